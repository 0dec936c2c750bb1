#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Collider2D;
}  // namespace engine

/// A stretch of water or mud; its box collider (on the same object) is the
/// zone's extent. The triggers below read it.
class Water : public engine::Component {
 public:
  enum class Type { Water = 0, Mud = 1 };
  float slowdownForce = 0.1f;
  float gravityScale = 2;
  Type type = Type::Water;

  /// The upper edge of the zone's box in world space.
  float Top() const;
};

/// The zone's trigger: tells the car when it enters and leaves (counting the
/// metres driven through for the quests), ripples the surface at the entry,
/// lets zombies swim or drown and lets crates float.
class WaterCarCollider : public engine::Component {
 public:
  engine::Vec2 carEntryPosition;
  engine::Ref<Water> water;

  /// The older zombie family joins through these: `legacyZombieInWater` lets
  /// the zombie on the object swim or drown (given the water's top) and says
  /// whether there was one; `isObstacle` tells a crate (whose body then floats).
  static inline std::function<bool(engine::GameObject&, float waterTop)> legacyZombieInWater;
  static inline std::function<bool(engine::GameObject&)> isObstacle;

  /// Metres a crossing adds to the water quests: whole metres forward, never
  /// less than 0 nor more than 99999.
  static int CrossingMetres(float entryX, float exitX);

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void CarEntered();
  void CarLeft();
  void ZombieEntered(engine::GameObject& o);
  engine::Routine RippleNextFrame();

  /// Root colliders of the car inside (a car body may have several shapes).
  int carCollidersInside_ = 0;
};

/// Keeps a water surface switched off until the car comes near it.
class WaterCarSensor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> water;

  void ToggleWater(bool on);
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  int carCollidersInside_ = 0;
};

/// Tells the car's mud spray when the rear wheel is in mud.
class MudTrigger : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};

/// Tells the tractor's grain thrower when the rear wheel is in a wheat field.
class Klas_Trigger : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};
