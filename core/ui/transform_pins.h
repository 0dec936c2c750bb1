#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

// Small components that pin an object's rotation or position, or point it at
// another object. None holds state beyond its own object.

/// Keeps the world rotation the object had when it was created.
class RotationFix : public engine::Component {
 public:
  /// World rotation in degrees, captured at creation.
  float rotation = 0;
  void Awake() override;
  void LateUpdate() override;
};

/// Holds the world rotation at a fixed angle after every frame's updates.
class RotationFixOn : public engine::Component {
 public:
  /// World rotation in degrees (the angle about the view axis).
  float fixedRotation = 0;
  void LateUpdate() override;
};

/// Keeps the object unrotated, whatever its parent does.
class AudioListenerRotationKeeper : public engine::Component {
 public:
  void Update() override;
};

/// Copies the target's local position into its own after every frame's updates.
class SetPositionToOtherObject : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  void LateUpdate() override;
};

/// Turns its object so that its local down axis points at `endPoint` and
/// stretches it along that axis to reach it.
class StretchSpriteToPoint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> endPoint;
  /// Length per unit of distance.
  float lengthFactorIDk = 1;
  /// Its own object's picture, taken at creation.
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
  void Awake() override;
  void Update() override;
  /// Only the turning, for pictures whose size is left alone.
  static void PointAt(engine::Transform& tr, engine::Vec2 target);
};
