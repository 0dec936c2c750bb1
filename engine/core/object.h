#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

/// Base of everything a Ref can point at (game objects and components). Each
/// object owns a slot in a generation table; destroying the object bumps the
/// slot's generation, so every Ref to it reads as empty from then on.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t handleSlot() const { return slot_; }
  uint32_t handleGeneration() const { return generation_; }
  static bool IsAlive(uint32_t slot, uint32_t generation);

 private:
  uint32_t slot_;
  uint32_t generation_;
};

/// A generation-checked handle: empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}              // NOLINT
  Ref(T* target) { Reset(target); }   // NOLINT
  Ref(T& target) { Reset(&target); }  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT
    Reset(other.get());
  }

  T* get() const { return ptr_ && Object::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void Reset(T* target = nullptr) {
    ptr_ = target;
    if (target) {
      const Object* o = target;
      slot_ = o->handleSlot();
      generation_ = o->handleGeneration();
    }
  }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
