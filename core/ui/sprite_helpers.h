#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

/// A list of pictures handed out in order or at random (the backdrops take
/// their next picture from one).
class SpriteCollection : public engine::Component {
 public:
  bool keepTheOrder = false;
  std::vector<engine::render::SpritePtr> sprites;
  int currentIndex = 0;

  /// In order when keepTheOrder is set, else at random; null for an empty list.
  engine::render::SpritePtr GetSprite();
  /// The sprite at currentIndex, then the next one (back to the first after the last).
  engine::render::SpritePtr GetInOrderSprite();
  engine::render::SpritePtr GetRandomSprite() const;
};

/// Scales a backdrop sprite to the stage camera's view.
class AutoStretchSprite : public engine::Component {
 public:
  enum class FillMode : int { fillAll = 0, fillX = 1, fillY = 2 };
  FillMode fillMode = FillMode::fillAll;
  bool preserveAspect = false;
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
  /// The camera Resize() fits to; the stage sets its game camera here when it starts.
  static inline engine::Ref<engine::render::Camera> stageCamera;

  /// Scales to the stage's game camera on the current screen (nothing without one).
  void Resize();
  /// Scales to the view of `gameCamera` on a screen of the given pixel size.
  void Resize(const engine::render::Camera& gameCamera, float screenWidth, float screenHeight);
};
