#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class GameObjectPool;
class Transform;
}  // namespace engine

class ZombieNew;

/// An effect a zombie or one of its bones shows for a while: a copy of its own
/// template, or an object from a pool, placed under the feature's object.
/// Toggling on again reuses the instance it showed last.
class ZombieFeature : public engine::Component {
 public:
  /// Makes the attachment under the given parent; empty to take one from `objectPool`.
  std::function<engine::GameObject&(engine::Transform& parent)> attachment;
  engine::Vec2 position;
  /// Degrees.
  float rotation = 0;
  engine::Vec2 scale{1, 1};
  engine::Ref<ZombieNew> controller;
  engine::Ref<engine::GameObject> instance;
  engine::Ref<engine::GameObjectPool> objectPool;

  void Awake() override;
  virtual void OnToggle(bool on);
  virtual void OnToggle(bool on, int skinIndex) {
    (void)skinIndex;
    OnToggle(on);
  }
  /// The transform of the instance shown last, or null.
  engine::Transform* GetInstance() const;
  /// Hands a pooled instance back to its pool (the zombie is leaving).
  void Release();

 private:
  bool fromPool_ = false;
};

/// Blood from a torn bone; without a template it takes the stage's blood pool.
class ZombieBleeding : public ZombieFeature {
 public:
  void Awake() override;
};

/// Fire on a bone a blast tore off; without a template it takes the stage's fire pool.
class ZombieBurning : public ZombieFeature {
 public:
  void Awake() override;
};

/// The glow a zombie of an electric or toxic look carries while alive.
class ZombieLightning : public ZombieFeature {
 public:
  void OnToggle(bool on, int skinIndex) override {
    (void)skinIndex;
    OnToggle(on);
  }
  using ZombieFeature::OnToggle;
};
