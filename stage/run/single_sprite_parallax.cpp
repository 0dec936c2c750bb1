/*
 * Start parents the picture to the stage camera once, and LateUpdate then scales it by the
 * camera's current size over its original size. LateUpdate does nothing unless Start found a
 * camera and set cameraTransform.
 */
#include "stage/run/single_sprite_parallax.h"

#include <algorithm>

#include "core/ui/sprite_helpers.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "stage/run/camera_follow.h"
#include "stage/run/level_controller.h"

namespace {

CameraFollow* Follower() {
  LevelController* level = LevelController::I.get();
  return level ? level->camerafollow.get() : nullptr;
}

}  // namespace

void SingleSpriteParallax::Start() {
  CameraFollow* follow = Follower();
  if (!follow || !follow->gameCamera) return;
  engine::GameObject& cam = follow->gameCamera->gameObject();
  cameraTransform = &cam;
  transform().position(cam.transform().position());
  // Resize comes before startScale is read, so any scale it sets becomes the base for the zoom.
  if (auto* stretch = GetComponent<AutoStretchSprite>()) stretch->Resize();
  startScale = transform().lossyScale();
  transform().SetParent(&cam.transform());
  // Narrow screens keep the picture at the camera's centre height.
  float aspect = static_cast<float>(engine::render::Screen::width()) /
                 static_cast<float>(std::max(1, engine::render::Screen::height()));
  if (aspect < 1.36f) offsetY = 0;
  transform().localPosition({offsetX, offsetY});
}

void SingleSpriteParallax::LateUpdate() {
  CameraFollow* follow = Follower();
  if (!cameraTransform || !follow || !follow->gameCamera || follow->camOriginalSize <= 0) return;
  float zoom = follow->gameCamera->orthographicSize / follow->camOriginalSize;
  // Scaling from startScale, not the current scale, keeps zoom from compounding: a camera grown
  // from 5 to 7.5 gives 1.5 times the base every frame.
  transform().localScale(startScale * zoom);
}
