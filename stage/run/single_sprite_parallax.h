#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

/// A single picture pinned to the stage camera (a sky, a sun, a moon) that
/// grows and shrinks with the camera's altitude zoom, so it keeps covering the view.
class SingleSpriteParallax : public engine::Component {
 public:
  static constexpr int kExecutionOrder = 100;
  /// Where it sits relative to the camera, world units.
  float offsetX = 0;
  float offsetY = 0;
  engine::Ref<engine::GameObject> cameraTransform;
  /// Its world scale when it was pinned.
  engine::Vec2 startScale{1, 1};

  void Start() override;
  void LateUpdate() override;
};
