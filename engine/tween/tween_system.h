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
/// Reach it through the free functions of tweens.h. Root tweens are indexed by
/// id and by target, so Kill, Complete and IsTweening cost what they find, not
/// what is running (a menu runs hundreds of tweens).
class TweenSystem : public EngineSystem {
 public:
  TweenSystem() = default;
  ~TweenSystem() override;

  static TweenSystem& Get();

  void AfterLateUpdate(float unscaledDt) override;
  /// Tweens bound to nothing die with the scene they were made in.
  void SceneUnloading(Scene& scene) override;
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

  struct KeyHash {
    size_t operator()(const TweenKey& k) const { return k.hash(); }
  };
  using Bucket = std::vector<Tween*>;

  void Register(std::unique_ptr<Tween> t);
  /// Hands a root tween over to a sequence.
  std::unique_ptr<Tween> Detach(Tween& t);
  void Forget(Tween& t);
  void Index(Tween& t);
  void Unindex(Tween& t);
  bool Matches(const Tween& t, const TweenKey& key) const;
  /// The active root tweens a key matches, oldest first.
  std::vector<Tween*> Candidates(const TweenKey& key) const;
  template <class F>
  int ForEach(std::vector<Tween*> tweens, F&& fn);
  void Compact();

  std::vector<std::unique_ptr<Tween>> roots_;  // null slots are compacted after a step
  std::vector<std::unique_ptr<Tween>> added_;  // made during a step; they join after it
  std::unordered_map<uint64_t, Tween*> bySerial_;
  // Tweens that ended stay in their buckets until a lookup passes them.
  mutable std::unordered_map<TweenKey, Bucket, KeyHash> byId_;
  mutable std::unordered_map<const void*, Bucket> byTarget_;
  uint64_t nextSerial_ = 0;
  int stepping_ = 0;
};

}  // namespace engine::tween
