#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

/// A gate whose pillars rise on red and drop on green, for ever.
class GateBuilding : public engine::Component {
 public:
  enum class LightColor { Green = 0, Red = 1 };

  float slideUpDuration = 2;
  float slideDownDuration = 1;
  float stayUpDuration = 0.5f;
  float stayDownDuration = 0.5f;
  engine::tween::Ease slideEase = engine::tween::Ease::InOutSine;
  /// Moved up and down.
  engine::Ref<engine::GameObject> _pillars;
  std::vector<engine::Ref<engine::GameObject>> _redLights, _greenLights;
  float _pillarPosDown = -2;
  float _pillarPosUp = 0;

  LightColor light() const { return light_; }
  void ToggleLights(LightColor color);
  void Start() override;

 private:
  engine::Routine Cycle();
  LightColor light_ = LightColor::Green;
};

/// The pillars' collider: a kinematic body that follows the sliding pillars
/// through the physics step. Set straight to the slid place, the body would
/// jump into a car above it and fling it away; moved, it lifts the car.
class GatePillarBody : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pillars;
  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Rigidbody2D> body_;
};
