/*
 * Picks sprites from a list and scales a backdrop to a camera's view. GetSprite passes the choice
 * to the in-order or the random getter, of which only the first moves currentIndex. Resize without
 * arguments hands the shared stageCamera and the screen's pixel size to the overload that does the
 * arithmetic.
 */
#include "core/ui/sprite_helpers.h"

#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(AutoStretchSprite::stageCamera);

engine::render::SpritePtr SpriteCollection::GetSprite() {
  return keepTheOrder ? GetInOrderSprite() : GetRandomSprite();
}

engine::render::SpritePtr SpriteCollection::GetInOrderSprite() {
  if (sprites.empty()) return nullptr;
  // The index and the list are both public and may have changed since the last call, so an index
  // outside the list restarts at 0.
  if (currentIndex < 0 || currentIndex >= static_cast<int>(sprites.size())) currentIndex = 0;
  engine::render::SpritePtr s = sprites[currentIndex];
  currentIndex = (currentIndex + 1) % static_cast<int>(sprites.size());
  return s;
}

engine::render::SpritePtr SpriteCollection::GetRandomSprite() const {
  if (sprites.empty()) return nullptr;
  return sprites[engine::Random::Global().Range(0, static_cast<int>(sprites.size()))];
}

void AutoStretchSprite::Resize() {
  if (!stageCamera) return;
  Resize(*stageCamera, static_cast<float>(engine::render::Screen::width()),
         static_cast<float>(engine::render::Screen::height()));
}

void AutoStretchSprite::Resize(const engine::render::Camera& gameCamera, float screenWidth, float screenHeight) {
  engine::render::SpriteRenderer* sr = spriteRenderer.get();
  if (!sr || !sr->sprite || screenHeight <= 0) return;
  engine::Vec2 size = sr->sprite->worldSize();
  if (size.x <= 0 || size.y <= 0) return;
  // orthographicSize is half the view's height: a size of 5 on a 1280 by 640 screen gives a view
  // 10 high and 10 / 640 * 1280 = 20 wide.
  const float viewHeight = 2 * gameCamera.orthographicSize;
  const float viewWidth = viewHeight / screenHeight * screenWidth;
  engine::Vec2 scale = transform().localScale();
  if (!preserveAspect) {
    if (fillMode != FillMode::fillY) scale.x = viewWidth / size.x;
    if (fillMode != FillMode::fillX) scale.y = viewHeight / size.y;
  } else if (scale.x != 0 && scale.y != 0) {
    // One axis fills the view and the other follows, keeping the proportions the
    // picture had (the other way round would turn a wide band tall).
    if (fillMode == FillMode::fillX) {
      // For a view 20 wide, a sprite 4 wide and a scale of (2, 1), x becomes 5 and y becomes 5 * 1
      // / 2 = 2.5.
      float x = viewWidth / size.x;
      scale = {x, x * scale.y / scale.x};
    } else if (fillMode == FillMode::fillY) {
      float y = viewHeight / size.y;
      scale = {y * scale.x / scale.y, y};
    }
  }
  // With preserveAspect set, fillAll or a zero on either axis arrives here with the scale
  // unchanged; a zero has no proportion to keep and could end up as a divisor.
  transform().localScale(scale);
}
