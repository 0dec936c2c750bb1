/*
 * Keeps rows of backdrop tiles moving with the stage camera at a fraction of its speed, so that
 * they seem far away. A band registers on Awake, is laid out by Init, and from then on LateUpdate
 * runs FrameWork once a frame. FrameWork places and scales the band, corrects the tiles and calls
 * ScrollRight when the row runs short on the right. The derived bands supply the tiles, their
 * spacing and the picture changes through virtual hooks.
 */
#include "stage/run/parallax.h"

#include "core/ui/sprite_helpers.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "stage/run/level_controller.h"

namespace {

using engine::Vec2;
using engine::Vec3;

engine::render::Camera* StageCamera() {
  LevelController* level = LevelController::I.get();
  if (!level || !level->camerafollow) return nullptr;
  return level->camerafollow->gameCamera.get();
}

// A camera grown from size 5 to 7.5 gives 1.5. Without a positive original size the ratio is 1,
// which also avoids dividing by zero.
float ZoomRatio(const engine::render::Camera& cam) {
  LevelController* level = LevelController::I.get();
  float original = level && level->camerafollow ? level->camerafollow->camOriginalSize : 0.f;
  return original > 0 ? cam.orthographicSize / original : 1.f;
}

// Takes the first renderer that reports bounds, not the union of all, and gives 0 when none does.
float DrawnWidth(const engine::GameObject& tile) {
  engine::Rect box;
  for (auto* r : tile.GetComponentsInChildren<engine::render::WorldRenderer>(true)) {
    if (r->WorldBounds(box)) return box.width;
  }
  return 0;
}

}  // namespace

void ParallaxBand::Awake() { LevelController::RegisterParallax(this); }

// Without a camera or tiles it returns before inited is set, so LateUpdate goes on doing nothing.
// The tiles must be fitted before they are measured, since stretching changes their width.
void ParallaxBand::Init() {
  engine::render::Camera* cam = StageCamera();
  if (!cam || TileCount() == 0) return;
  cameraTransform = &cam->gameObject();
  leftIndex = 0;
  rightIndex = TileCount() - 1;
  Vec2 camPos = cam->transform().position();
  transform().position(camPos);
  FitTiles();
  backgroundWidth = MeasureWidth();
  float s = StartOffset(camPos.x);
  // Tile 0 goes one width left of tile 1 and tile 2 one width right. Tiles after the fourth keep
  // their own place.
  for (int i = 0; i < TileCount() && i < 4; ++i) {
    if (engine::Transform* tile = Tile(i))
      tile->position(camPos + Vec2{s + static_cast<float>(i - 1) * backgroundWidth, 0});
  }
  cameraBounds = CameraFollow::OrthographicBounds(*cam);
  offSet = cameraBounds.extents().x * 2 * 0.4f;
  enabled(true);
  // Read before FrameWork applies the zoom; otherwise the zoom would be counted twice.
  Vec2 scale = transform().localScale();
  startScale = {scale.x, scale.y, 1};
  inited = true;
  FrameWork();
}

void ParallaxBand::LateUpdate() {
  if (inited) FrameWork();
}

// The band rides with the camera and the tiles cancel that ride, keeping only
// their share of the camera's travel.
void ParallaxBand::FrameWork() {
  engine::render::Camera* cam = cameraTransform ? cameraTransform->GetComponent<engine::render::Camera>() : nullptr;
  if (!cam) return;
  // Must be read before the band is moved: c - r is the ride the child tiles are about to inherit.
  // If the camera moves 4 at speed 0.5, a tile is carried 4, then gets 2 - 4 = -2, and ends up 2
  // further on.
  float r = transform().position().x;
  Vec2 camPos = cam->transform().position();
  float c = camPos.x;
  transform().position(camPos);
  float zoom = ZoomRatio(*cam);
  // Scales from the stored start value, so the zoom does not build up from frame to frame.
  transform().localScale({startScale.x * zoom, startScale.y * zoom});
  Vec3 now{c * parallaxSpeed.x, camPos.y, cam->z};
  Vec2 delta{now.x - v3.x, now.y - v3.y};
  v3 = now;
  for (int i = 0; i < TileCount(); ++i) {
    engine::Transform* tile = Tile(i);
    if (!tile) continue;
    Vec2 p = tile->position() + delta;
    tile->position({p.x - (c - r), camPos.y + TileOffsetY()});
  }
  engine::Transform* right = Tile(rightIndex);
  // At most one tile wraps per frame, and only to the right. With a view 20 wide the margin is 8,
  // so a tile is moved once the rightmost one is less than 8 ahead of the camera.
  if (right && right->position().x < c + offSet) ScrollRight();
}

void ParallaxBand::ScrollRight() {
  engine::Transform* moved = Tile(leftIndex);
  engine::Transform* right = Tile(rightIndex);
  if (!moved || !right) return;
  engine::Transform* parent = transform().parent();
  float parentScale = parent ? parent->lossyScale().x : 1.f;
  // The step is in the band's local units: the parent's scale is divided out, while the band's own
  // zoom still widens the gap along with the tiles.
  moved->localPosition(right->localPosition() + Vec2{parentScale != 0 ? backgroundWidth / parentScale : 0, 0});
  int movedIndex = leftIndex;
  rightIndex = leftIndex;
  // With three tiles, left 0 and right 2 become left 1 and right 0.
  leftIndex = (leftIndex + 1) % TileCount();
  Wrapped(movedIndex);
}

float ParallaxBand::MeasureWidth() const {
  engine::Transform* tile = Tile(0);
  return tile ? DrawnWidth(tile->gameObject()) * 0.998f : 0.f;
}

engine::Transform* Parallax::Tile(int index) const {
  if (index < 0 || index >= TileCount() || !layers[static_cast<size_t>(index)]) return nullptr;
  return &layers[static_cast<size_t>(index)]->transform();
}

void Parallax::FitTiles() {
  for (auto& tile : layers) {
    if (tile) tile->Resize();
  }
}

float Parallax::MeasureWidth() const {
  return isManualBackgroundSpacing ? manualbackgroundSpacing : ParallaxBand::MeasureWidth();
}

float Parallax::StartOffset(float cameraX) const {
  return hasCustomStartXOffset ? customStartXOffset : ParallaxBand::StartOffset(cameraX);
}

// Only the wrap of tile 1 ends the different first picture. The collection's choice comes
// afterwards and so wins when both flags are set; an empty choice keeps the current picture.
void Parallax::Wrapped(int index) {
  auto sprite = [this](int i) -> engine::render::SpriteRenderer* {
    if (i < 0 || i >= TileCount() || !layers[static_cast<size_t>(i)]) return nullptr;
    return layers[static_cast<size_t>(i)]->spriteRenderer.get();
  };
  if (isFirstDiff && index == 1) {
    if (auto* first = sprite(0); first && sprite(1)) sprite(1)->sprite = first->sprite;
    isFirstDiff = false;
  }
  if (hasMultipleBGs) {
    auto* collection = GetComponent<SpriteCollection>();
    if (collection && sprite(index)) {
      if (auto next = collection->GetSprite()) sprite(index)->sprite = std::move(next);
    }
  }
}

engine::Transform* AnimatedParallax::Tile(int index) const {
  if (index < 0 || index >= TileCount() || !layers[static_cast<size_t>(index)]) return nullptr;
  return &layers[static_cast<size_t>(index)]->transform();
}
