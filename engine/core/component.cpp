/*
 * Gives components their memory from per-size free lists and carries out their calls on the
 * engine. Small sizes are cut from 64 KiB chunks and recycled through the pool of their size,
 * while larger ones go to the global heap. Routines and invokes are forwarded to the current
 * engine, so one must exist when they are called.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/safe_call.h"

namespace engine {

Component::~Component() = default;

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every component is its own allocation, so a use after
// destruction is caught instead of landing in a recycled pool slot.
void* Component::operator new(size_t size) { return ::operator new(size); }
void Component::operator delete(void* p, size_t) noexcept { ::operator delete(p); }
#else
namespace {

constexpr size_t kGranule = 16;
constexpr size_t kPooledMax = 512;
constexpr size_t kChunkBytes = 64 * 1024;

// Lives inside a freed slot itself, so the free list costs no extra memory; the 16-byte granule
// leaves room for the pointer.
struct FreeNode {
  FreeNode* next;
};

struct ChunkDelete {
  void operator()(std::byte* p) const { ::operator delete[](p, std::align_val_t(64)); }
};

struct SizeClassPool {
  FreeNode* free = nullptr;
  std::vector<std::unique_ptr<std::byte[], ChunkDelete>> chunks;
  // Starting at full makes the first allocation open a chunk, so chunks.back() is not reached
  // while the list is empty.
  size_t used = kChunkBytes;  // bytes handed out of the newest chunk
};

SizeClassPool* Pools() {
  // Never destroyed: components owned by statics may be freed at exit.
  static SizeClassPool* pools = new SizeClassPool[kPooledMax / kGranule + 1];
  return pools;
}

}  // namespace

void* Component::operator new(size_t size) {
  // Rounds up to the granule: 40 bytes become 48 and use pool 3. Operator delete must repeat the
  // same sum to find the same pool.
  size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
  if (rounded > kPooledMax) return ::operator new(size);
  SizeClassPool& pool = Pools()[rounded / kGranule];
  if (pool.free) {
    void* p = pool.free;
    pool.free = pool.free->next;
    return p;
  }
  if (pool.used + rounded > kChunkBytes) {
    // Cache-line aligned, so a 64-byte component sits on one line.
    pool.chunks.emplace_back(static_cast<std::byte*>(::operator new[](kChunkBytes, std::align_val_t(64))));
    pool.used = 0;
  }
  void* p = pool.chunks.back().get() + pool.used;
  pool.used += rounded;
  return p;
}

// The size comes from the object's dynamic type, because the destructor is virtual; that is what
// leads a slot back to the pool it came from, even through a base pointer.
void Component::operator delete(void* p, size_t size) noexcept {
  size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
  if (rounded > kPooledMax) {
    ::operator delete(p);
    return;
  }
  SizeClassPool& pool = Pools()[rounded / kGranule];
  auto* node = static_cast<FreeNode*>(p);
  node->next = pool.free;
  pool.free = node;
}
#endif

std::vector<detail::RoutineTask*>& Component::routines() {
  if (!routines_) routines_ = std::make_unique<std::vector<detail::RoutineTask*>>();
  return *routines_;
}

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!awoken_ || destroyed_) return;  // OnEnable comes with the wake-up
  bool wasLive = live_;
  // The live flag changes before the callback runs, so code called from OnEnable or OnDisable
  // already sees the new state.
  SetLive(enabled_ && owner_->activeInHierarchy());
  if (live_ && !wasLive) {
    detail::SafeCall(name(), "OnEnable", [&] { OnEnable(); });
    // OnEnable may have switched the component off again, in which case no Start is queued.
    if (live_) Engine::Current().QueueStart(*this);
  } else if (!live_ && wasLive) {
    detail::SafeCall(name(), "OnDisable", [&] { OnDisable(); });
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().routines().StopAll(*this); }

void Component::Invoke(std::string name, std::function<void()> fn, float seconds) {
  // A repeat of 0 marks a call that runs once.
  Engine::Current().AddInvoke(*this, std::move(name), std::move(fn), seconds, 0);
}

void Component::InvokeRepeating(std::string name, std::function<void()> fn, float seconds, float repeatRate) {
  Engine::Current().AddInvoke(*this, std::move(name), std::move(fn), seconds, repeatRate);
}

void Component::CancelInvoke(std::string_view name) { Engine::Current().CancelInvokes(*this, name, false); }

void Component::CancelInvoke() { Engine::Current().CancelInvokes(*this, {}, true); }

bool Component::IsInvoking(std::string_view name) const { return Engine::Current().HasInvoke(*this, name, false); }

bool Component::IsInvoking() const { return Engine::Current().HasInvoke(*this, {}, true); }

}  // namespace engine
