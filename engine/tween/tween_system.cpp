/*
 * Keeps root tweens in slots, steps them once a frame and finds them by serial, id or target. A
 * new tween goes to roots_, or to added_ while a step runs, so the vector being walked keeps its
 * size. Ended tweens hold their slots until Compact drops them after the step and moves added_
 * over. Kill and Complete calls collect pointers first and then look each tween up again by
 * serial, because a callback may free others. Code that moves a tween between slots must keep
 * rootSlot_ in line with its place.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

namespace engine::tween {
namespace {

// Slots past this mark the tween as waiting in added_.
constexpr size_t kAddedSlot = size_t{1} << 62;

// Fills the gap with the last entry instead of shifting, so a bucket loses its order. Candidates
// sorts by serial for that reason.
void EraseFrom(std::vector<Tween*>& bucket, const Tween* t) {
  auto it = std::find(bucket.begin(), bucket.end(), t);
  if (it == bucket.end()) return;
  *it = bucket.back();
  bucket.pop_back();
}

}  // namespace

TweenSystem::~TweenSystem() {
  // Tweens tell the tables when they go, so they go first.
  added_.clear();
  roots_.clear();
}

TweenSystem& TweenSystem::Get() { return Engine::Current().GetSystem<TweenSystem>(); }

void TweenSystem::Register(std::unique_ptr<Tween> t) {
  t->system_ = this;
  // Counting up before use keeps 0 from being given out, and a higher serial means a younger
  // tween.
  t->serial_ = ++nextSerial_;
  t->ease_ = dynamic_cast<Sequence*>(t.get()) ? Ease::Linear : defaultEase;
  bySerial_[t->serial_] = t.get();
  Index(*t);
  if (stepping_) {
    t->rootSlot_ = kAddedSlot + added_.size();
    added_.push_back(std::move(t));
  } else {
    t->rootSlot_ = roots_.size();
    roots_.push_back(std::move(t));
  }
}

void TweenSystem::Index(Tween& t) {
  if (!t.id_.empty()) byId_[t.id_].push_back(&t);
  if (t.target_) byTarget_[t.target_].push_back(&t);
}

// Searches under the current id_ and target_, so it has to run before either of them changes.
// Otherwise the old bucket keeps the pointer.
void TweenSystem::Unindex(Tween& t) {
  if (!t.id_.empty()) {
    if (auto it = byId_.find(t.id_); it != byId_.end()) {
      EraseFrom(it->second, &t);
      if (it->second.empty()) byId_.erase(it);
    }
  }
  if (t.target_) {
    if (auto it = byTarget_.find(t.target_); it != byTarget_.end()) {
      EraseFrom(it->second, &t);
      if (it->second.empty()) byTarget_.erase(it);
    }
  }
}

void TweenSystem::Forget(Tween& t) {
  bySerial_.erase(t.serial_);
  // A nested tween left the buckets in Detach, so only its serial has to go.
  if (!t.parent_) Unindex(t);
}

std::unique_ptr<Tween> TweenSystem::Detach(Tween& t) {
  std::unique_ptr<Tween> owned;
  if (t.rootSlot_ >= kAddedSlot) {
    size_t i = t.rootSlot_ - kAddedSlot;
    // A tween that is already nested carries a stale slot. The pointer comparison catches that and
    // the caller gets null.
    if (i >= added_.size() || added_[i].get() != &t) return nullptr;
    owned = std::move(added_[i]);
    added_.erase(added_.begin() + static_cast<long>(i));
    // Closes the gap in the numbering: with three waiting tweens and i = 1, the third moves to
    // kAddedSlot + 1.
    for (size_t k = i; k < added_.size(); ++k) added_[k]->rootSlot_ = kAddedSlot + k;
  } else {
    if (t.rootSlot_ >= roots_.size() || roots_[t.rootSlot_].get() != &t) return nullptr;
    owned = std::move(roots_[t.rootSlot_]);  // the empty slot goes at the next compaction
  }
  Unindex(t);  // a nested tween answers to its sequence only
  return owned;
}

void TweenSystem::AfterLateUpdate(float unscaledDt) {
  const double dt = static_cast<double>(unscaledDt) * std::max(0.f, timeScale);
  ++stepping_;
  const size_t n = roots_.size();
  for (size_t i = 0; i < n; ++i) {
    // A callback may have moved a root into a sequence during this step, which leaves a null slot
    // here.
    if (roots_[i]) roots_[i]->Step(dt);
  }
  --stepping_;
  Compact();
}

void TweenSystem::Compact() {
  // Erasing or appending now would shift the slots under the loop in AfterLateUpdate.
  if (stepping_) return;
  std::erase_if(roots_, [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); });
  // Appending after the older roots keeps step order equal to creation order.
  for (auto& t : added_) roots_.push_back(std::move(t));
  added_.clear();
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
}

void TweenSystem::SceneUnloading(Scene&) {
  // Their callbacks were made for the scene that goes; nothing tells them apart from it.
  for (auto* list : {&roots_, &added_}) {
    for (auto& t : *list) {
      // Only sets the flag: no callback runs here, and the memory is released by a later Compact.
      if (t && t->IsActive() && t->isUnbound() && !t->keepsAcrossScenes()) t->killed_ = true;
    }
  }
}

void TweenSystem::Shutdown() {
  KillAll(false);
  added_.clear();
  roots_.clear();
}

bool TweenSystem::Matches(const Tween& t, const TweenKey& key) const {
  if (!t.IsActive() || key.empty() || t.parent_) return false;
  if (t.id_ == key) return true;
  return key.object() && key.object() == t.target_ && t.TargetAlive();
}

namespace {
// The bucket's live tweens go to `out`; ended ones leave the bucket.
void TakeLive(std::vector<Tween*>& bucket, std::vector<Tween*>& out) {
  std::erase_if(bucket, [](Tween* t) { return !t->IsActive(); });
  out.insert(out.end(), bucket.begin(), bucket.end());
}
}  // namespace

std::vector<Tween*> TweenSystem::Candidates(const TweenKey& key) const {
  std::vector<Tween*> out;
  if (key.empty()) return out;
  if (auto it = byId_.find(key); it != byId_.end()) TakeLive(it->second, out);
  if (key.object()) {
    if (auto it = byTarget_.find(key.object()); it != byTarget_.end()) TakeLive(it->second, out);
  }
  std::erase_if(out, [&](Tween* t) { return !Matches(*t, key); });
  // Sorting puts a tween found by both id and target next to its duplicate, which std::unique
  // needs.
  std::sort(out.begin(), out.end(), [](Tween* a, Tween* b) { return a->serial_ < b->serial_; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

template <class F>
int TweenSystem::ForEach(std::vector<Tween*> tweens, F&& fn) {
  int count = 0;
  // A callback may end or free tweens further down the list: look each one up again.
  std::vector<uint64_t> serials;
  serials.reserve(tweens.size());
  for (Tween* t : tweens) serials.push_back(t->serial_);
  for (uint64_t serial : serials) {
    Tween* t = Find(serial);
    if (!t || !t->IsActive()) continue;
    if (fn(*t)) ++count;
  }
  return count;
}

int TweenSystem::Kill(const TweenKey& key, bool complete) {
  return ForEach(Candidates(key), [&](Tween& t) {
    t.Kill(complete);
    return true;
  });
}

int TweenSystem::Complete(const TweenKey& key) {
  return ForEach(Candidates(key), [](Tween& t) {
    // An endless tween has no last loop to jump to. It keeps running and isn't counted.
    if (t.loops() < 0) return false;
    t.Complete();
    return true;
  });
}

namespace {
std::vector<Tween*> Active(const std::vector<std::unique_ptr<Tween>>& a, const std::vector<std::unique_ptr<Tween>>& b) {
  std::vector<Tween*> out;
  for (auto* list : {&a, &b}) {
    for (auto& t : *list) {
      // Detach leaves null slots in roots_, hence the pointer check.
      if (t && t->IsActive()) out.push_back(t.get());
    }
  }
  return out;
}
}  // namespace

int TweenSystem::KillAll(bool complete) {
  return ForEach(Active(roots_, added_), [&](Tween& t) {
    t.Kill(complete);
    return true;
  });
}

int TweenSystem::CompleteAll() {
  return ForEach(Active(roots_, added_), [](Tween& t) {
    if (t.loops() < 0) return false;
    t.Complete();
    return true;
  });
}

bool TweenSystem::IsTweening(const TweenKey& key) const { return !Candidates(key).empty(); }

int TweenSystem::activeCount() const {
  int n = 0;
  for (auto* list : {&roots_, &added_}) {
    for (auto& t : *list) n += t && t->IsActive() ? 1 : 0;
  }
  return n;
}

// Nested tweens are found too, since Detach leaves bySerial_ alone. Serials aren't reused, so an
// old one gives null and not a younger tween.
Tween* TweenSystem::Find(uint64_t serial) const {
  auto it = bySerial_.find(serial);
  return it == bySerial_.end() ? nullptr : it->second;
}

}  // namespace engine::tween
