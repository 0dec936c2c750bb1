#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine::tween {

/// Owns and plays every tween of an engine, after LateUpdate, on real time.
/// Reach it through the free functions of tweens.h.
class TweenSystem : public EngineSystem {
 public:
  TweenSystem() = default;
  ~TweenSystem() override;

  static TweenSystem& Get();

  void AfterLateUpdate(float unscaledDt) override;
  void Shutdown() override;

  /// Takes a new tween. It first moves in this frame's step; one made inside a
  /// step (in a tween's callback) first moves in the next frame's.
  template <class T>
  T& Add(std::unique_ptr<T> t) {
    T& ref = *t;
    Register(std::move(t));
    return ref;
  }

  int Kill(const TweenKey& key, bool complete);
  int Complete(const TweenKey& key);
  int KillAll(bool complete);
  int CompleteAll();
  bool IsTweening(const TweenKey& key) const;
  /// Active root tweens (sequences count once).
  int activeCount() const;
  Tween* Find(uint64_t serial) const;

  /// The ease a tween gets when it is made without one; sequences use Linear.
  Ease defaultEase = Ease::OutQuad;
  /// Scales the real time every tween sees.
  float timeScale = 1;

 private:
  friend class Tween;
  friend class Sequence;

  void Register(std::unique_ptr<Tween> t);
  /// Hands a root tween over to a sequence.
  std::unique_ptr<Tween> Detach(Tween& t);
  void Forget(uint64_t serial) { bySerial_.erase(serial); }
  void Remember(Tween& t) { bySerial_[t.serial_] = &t; }
  bool Matches(const Tween& t, const TweenKey& key) const;
  template <class F>
  int ForEachMatch(const TweenKey* key, F&& fn);
  void Compact();

  std::vector<std::unique_ptr<Tween>> roots_;  // null slots are compacted after a step
  std::vector<std::unique_ptr<Tween>> added_;  // made during a step; they join after it
  std::unordered_map<uint64_t, Tween*> bySerial_;
  uint64_t nextSerial_ = 0;
  int stepping_ = 0;
};

}  // namespace engine::tween
