#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"

namespace engine {
class GameObject;
namespace render {
class Camera;
}
}  // namespace engine

/// A scene's camera shaker: noise-driven rolls, moves and lens shifts that fade
/// along a damper curve. Explosions shake the stage camera with ShakeCamera; the
/// car's turbo rolls it with `turboDamper`.
class CameraShake : public engine::Component {
 public:
  /// The first shaker created.
  static inline engine::Ref<CameraShake> Instance;

  /// Explosion shake length, seconds.
  float duration = 2;
  /// Noise speed.
  float speed = 20;
  /// Roll strength: the roll swings within ± magnitude / 2 degrees.
  float magnitude = 2;
  /// Fade of the explosion shake over its length.
  engine::AnimationCurve damper{{0, 1, 0, 0}, {0.9f, 0.33f, -2, -2}, {1, 0, -5.65f, -5.65f}};
  /// Fade of the turbo roll.
  engine::AnimationCurve turboDamper{{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {1, 0.3f, 0, 0}};
  engine::Ref<engine::render::Camera> mainCamera;
  engine::Vec2 originalPos;
  float originalRot = 0;

  void Awake() override;
  void Start() override;

  /// The explosion shake: cuts off any running shake and rolls the main camera from rest.
  void ShakeCamera();

  using Damper = std::optional<engine::AnimationCurve>;
  /// Rolls the main camera about its rest rotation (the target is not used, the main camera is).
  engine::Routine ShakeRotation(engine::Ref<engine::GameObject> target, float restRotation, float duration, float speed,
                                float magnitude, Damper damper = std::nullopt);
  /// Rolls the given object about its rest rotation.
  engine::Routine ShakeRotationTransform(engine::Ref<engine::GameObject> target, float restRotation, float duration,
                                         float speed, float magnitude, Damper damper = std::nullopt);
  /// Moves the given object about its rest position.
  engine::Routine ShakePosition(engine::Ref<engine::GameObject> target, engine::Vec2 restPosition, float duration,
                                float speed, float magnitude, Damper damper = std::nullopt);
  /// Shifts the camera's lens.
  engine::Routine ShakeCameraProjection(engine::Ref<engine::render::Camera> camera, float duration, float speed,
                                        float magnitude, Damper damper = std::nullopt);

  /// Strength after `elapsed` of `length` seconds.
  static float Strength(float magnitude, const Damper& damper, float elapsed, float length);
};
