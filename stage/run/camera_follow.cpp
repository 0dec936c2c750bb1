/*
 * Keeps the stage camera on the car. Init picks the car, places the camera and wall and records
 * the view box; until it succeeds, LateUpdate does nothing. Each LateUpdate then moves camera and
 * wall before it eases the zoom, so a zoom offset worked out in one frame shifts the position in
 * the next. AltitudeChangedBy only sets the goal that the zoom eases toward.
 */
#include "stage/run/camera_follow.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/interpolated_pose.h"
#include "engine/render/screen.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"

using engine::Vec2;
using engine::Vec3;

CameraFollow::Bounds CameraFollow::OrthographicBounds(const engine::render::Camera& camera) {
  Vec2 p = camera.transform().position();
  float size = camera.orthographicSize;
  return {Vec3(p.x, p.y, camera.z), Vec3(camera.aspect() * 2 * size, 2 * size, 0)};
}

void CameraFollow::Init() {
  LevelController* level = LevelController::I.get();
  carController = level && level->carController ? level->carController : CarController::I;
  altitude = 0;
  if (!gameCamera || !carController) return;
  engine::render::Camera& cam = *gameCamera;
  float screenAspect = static_cast<float>(engine::render::Screen::width()) /
                       static_cast<float>(std::max(1, engine::render::Screen::height()));
  // Squarer screens (4:3 tablets) see a little more of the stage.
  if (screenAspect > 1.3f && screenAspect < 1.5f) cam.orthographicSize *= 1.13f;
  camOriginalSize = cam.orthographicSize;
  Vec2 car = carController->transform().position();
  Vec3 start = Vec3(car) + cameraOffset + cameraOffsetForZoom;
  cam.transform().position({start.x, start.y});
  // Equal positions make the first update count as forward motion.
  newPosition = oldPosition = Vec3(car);
  cameraBounds = OrthographicBounds(cam);
  if (leftWall) {
    Vec2 camPos = cam.transform().position();
    leftWall->transform().position({camPos.x - cameraBounds.extents().x - 7, camPos.y});
    wallCameraMinDist = std::fabs(camPos.x - leftWall->transform().position().x);
  }
  inited_ = true;
  enabled(true);
}

void CameraFollow::LateUpdate() {
  if (!inited_ || !gameCamera || !carController) return;
  UpdatePosition();
  UpdateSize();
  camHeight = 2 * gameCamera->orthographicSize;
}

void CameraFollow::UpdatePosition() {
  engine::Transform& cam = gameCamera->transform();
  Vec2 camPos = cam.position();
  // The car as it is drawn: its physics pose moves only at steps, which in slow motion is not every frame.
  Vec2 car = engine::render::InterpolatedPose::DrawnPosition(carController->transform());
  // Uses the half width taken at Init, so zooming does not move this edge.
  float leftEdge = camPos.x - cameraBounds.extents().x;
  bool wallBehindView = !leftWall || leftWall->transform().position().x <= leftEdge;
  bool follow;
  // Compares the car's last two recorded positions, so the direction lags by a frame. Going
  // forward with the wall in view, the camera waits until the car catches up with its usual place
  // in the frame.
  if (newPosition.x >= oldPosition.x) {
    follow = wallBehindView || car.x >= camPos.x - cameraOffset.x - cameraOffsetForZoom.x;
  } else {
    follow = wallBehindView;
  }
  Vec3 target;
  if (follow) {
    target = Vec3(car) + cameraOffset + cameraOffsetForZoom;
    target.x -= camHeightForSurvivorsToAdd;
    target.y += camHeightForSurvivorsToAdd;
  } else {
    // Horizontally the camera stays put, apart from the rescue lift, while height still tracks the
    // car.
    target = {camPos.x - camHeightForSurvivorsToAdd, car.y + cameraOffset.y + camHeightForSurvivorsToAdd, 0};
  }
  desiredPosition = target;
  float dt = engine::time().deltaTime;
  float x = engine::Mathf::SmoothDamp(camPos.x, target.x, velocity.x, smoothSpeed, dt);
  smoothedPosition = {x, target.y, smoothedPosition.z};
  cam.position({x, target.y});
  // The wall advances in steps: with a half width of 10 it starts 17 behind, and once the gap
  // exceeds 17 it is set 16 behind.
  if (follow && leftWall && newPosition.x >= oldPosition.x) {
    Vec2 wall = leftWall->transform().position();
    if (std::fabs(x - wall.x) > wallCameraMinDist)
      leftWall->transform().position({x - cameraBounds.extents().x - 6, target.y});
  }
  oldPosition = newPosition;
  newPosition = Vec3(car);
}

void CameraFollow::UpdateSize() {
  engine::render::Camera& cam = *gameCamera;
  float target = camOriginalSize + altitude;
  float dt = engine::time().deltaTime;
  // Zooming out is quicker than zooming back in.
  float t = engine::Mathf::Clamp01(dt * (cam.orthographicSize < target ? 5.f : 2.f));
  // Closes a share of the gap: at 0.02 s per frame, a tenth when growing.
  cam.orthographicSize += t * (target - cam.orthographicSize);
  cameraOffsetForZoom = {cameraOffsetForZoom.x + t * (altitude * 2.8f - cameraOffsetForZoom.x), 0, 0};
}

void CameraFollow::AltitudeChangedBy(float delta) {
  float next = altitude + delta;
  // A step past the maximum is dropped whole, not clamped: 4.5 plus 1 stays 4.5.
  if (next > maxAltitude) return;
  altitude = next < 0 ? 0 : next;
}
