#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "world/obstacles/obstacle.h"

class Explosion;

/// A sea mine on a chain: a hard hit blows it, hurls the car away from its
/// head and drops its chain; it stays gone for the rest of the run.
class Mine : public Obstacle {
 public:
  /// The push on the car away from the mine's head.
  static constexpr float kCarPush = 100000;
  /// The most speed that push may give the car in its one step, metres per
  /// second. Our cars weigh 6 to 32: the full push would throw a light one at
  /// over 100 m/s, high over the finish line and out of the stage.
  static constexpr float kMostCarThrow = 10;
  /// Chain link spacing, metres.
  static constexpr float kLinkLength = 1.42f;

  engine::Ref<engine::GameObject> mineHead;
  bool editing = false;
  float length = 1;
  engine::Ref<engine::GameObject> chain;
  engine::Ref<engine::GameObject> mine;
  engine::Ref<engine::GameObject> colliders;
  /// Makes one chain link under its parent.
  std::function<engine::GameObject&(engine::Transform& parent)> chainPartTemplate;
  std::vector<engine::Ref<engine::GameObject>> mineParts;
  engine::Ref<Explosion> explosion;

  Mine() { brakeForce = 15; }
  void Start() override;
  void OnEnable() override;
  /// The chain layout aid: n links under `chain`, the last hinged to the mine.
  void UpdateChainParts(int partsCount);
  /// The push on a car of `carMass` for one physics step.
  static float CarPush(float carMass);
  void Collided(engine::GameObject& other, engine::Vec2 relativeVelocity) override;

 private:
  void SetMask();
  static void MoveUpOneLevel(engine::Transform& t);
};

/// On a child collider of a mine: passes its contacts to the mine.
class MineCollisionCatcher : public engine::Component {
 public:
  engine::Ref<Mine> mine;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// The contact as the mine sees it.
  void Forward(engine::GameObject& other, engine::Vec2 relativeVelocity);
};
