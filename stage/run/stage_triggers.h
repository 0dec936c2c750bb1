#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
namespace render {
class Camera;
}
}  // namespace engine

/// A part of a stage actor that the collector behind the car reports to
/// instead of switching it off (a zombie's bone tears or fades; a geyser stops its sound).
class CollectorReceiver {
 public:
  virtual ~CollectorReceiver() = default;
  virtual void ReportCollectorCollision(const std::string& objectName) = 0;
};

/// An actor that the spawner ahead of the car wakes as it comes into reach.
class SpawnerReceiver {
 public:
  virtual ~SpawnerReceiver() = default;
  virtual void ReportSpawnerCollision() = 0;
};

/// A trigger behind the car that retires what the car has left behind.
class ObjectCollector : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

/// A trigger ahead of the car that wakes the zombies it meets.
class ObjectSpawner : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

/// The tutorial's trigger before its climb: the first thing that enters it starts the turbo hint.
class TurboTutorialTrigger : public engine::Component {
 public:
  /// Raised once per stage load, when the trigger fires; the stage HUD starts its turbo hint on it.
  static inline engine::Event<> Triggered;
  bool triggered = false;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

/// Keeps a trigger at one edge of the stage camera's view, on an awake dynamic
/// body that gravity leaves alone: Box2D makes no contacts between bodies that
/// are static, kinematic or asleep, and what the triggers meet often is.
class TriggerFollower : public engine::Component {
 public:
  engine::Ref<engine::render::Camera> view;
  /// +1 the right edge, −1 the left edge.
  float side = 1;
  /// Distance beyond that edge, world units.
  float margin = 2;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  /// Where the trigger belongs now.
  engine::Vec2 Target() const;

 private:
  engine::Ref<engine::Rigidbody2D> body_;
};
