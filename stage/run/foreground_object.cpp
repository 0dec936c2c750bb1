/*
 * Scrolls a foreground picture against the movement of the camera follower. Awake fixes the start
 * position and rolls the random speeds and height, and Start takes the first camera sample.
 * LateUpdate then tracks the camera, but moves the picture only after OnBecameVisible has set the
 * flag and stored the camera's x as the zero point of the drift. OnBecameInvisible destroys the
 * component only if the picture is left of the follower.
 */
#include "stage/run/foreground_object.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "stage/run/camera_follow.h"
#include "stage/run/level_controller.h"

namespace {

CameraFollow* Follower() {
  LevelController* level = LevelController::I.get();
  return level ? level->camerafollow.get() : nullptr;
}

}  // namespace

void ForegroundObject::Awake() {
  startPos = transform().position();
  auto& random = engine::Random::Global();
  scrollSpeed.x += random.Range(-scrollSpeedRandomAddition.x, scrollSpeedRandomAddition.x);
  scrollSpeed.y += random.Range(-scrollSpeedRandomAddition.y, scrollSpeedRandomAddition.y);
  positionYOffset += random.Range(0.f, positionYOffsetRandomAddition);
}

void ForegroundObject::Start() {
  if (CameraFollow* follow = Follower()) {
    xx = follow->transform().position();
    lastCamY = xx.y;
  }
}

void ForegroundObject::LateUpdate() {
  CameraFollow* follow = Follower();
  if (!follow) return;
  engine::Vec2 cam = follow->transform().position();
  float t = std::clamp(engine::time().deltaTime * 16, 0.f, 1.f);
  xx = xx + (cam - xx) * t;
  float d = cam.y - lastCamY;
  // Updated before the visibility check, so the first visible frame sees one frame of camera
  // movement, not all of it since Start.
  lastCamY = cam.y;
  if (!visible) return;
  if (d < 0) d *= 2;
  engine::Vec2 own = transform().position();
  float target = cam.y - follow->camHeight / 2 + positionYOffset;
  if (target > own.y - d) target = own.y - d * scrollSpeed.y;
  if (d == 0 || scrollSpeed.y == 0) target = own.y;
  // With scrollSpeed.x at 1.2, a smoothed camera 10 units past the stored x puts the picture 12
  // units left of its start.
  transform().position({startPos.x - (xx.x - onBecomeVisibleCarPosX) * scrollSpeed.x, std::min(target, startPos.y)});
}

void ForegroundObject::OnBecameVisible() {
  if (visible) return;
  visible = true;
  if (CameraFollow* follow = Follower()) onBecomeVisibleCarPosX = follow->transform().position().x;
}

void ForegroundObject::OnBecameInvisible() {
  CameraFollow* follow = Follower();
  if (!visible || !follow) return;
  if (transform().position().x < follow->transform().position().x) engine::Destroy(*this);
}
