#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
namespace render {
class Camera;
}
}  // namespace engine

class CarController;

/// The stage camera's follower: smoothed horizontal follow, immediate vertical
/// follow, a zoom out while the car is airborne, and a wall dragged behind the
/// view so the camera never scrolls back past it. Works from Init on.
class CameraFollow : public engine::Component {
 public:
  /// An axis-aligned box in world units.
  struct Bounds {
    engine::Vec3 center;
    engine::Vec3 size;
    engine::Vec3 extents() const { return size * 0.5f; }
  };

  /// Smoothing time of the horizontal follow, seconds.
  float smoothSpeed = 0.1f;
  engine::Ref<engine::render::Camera> gameCamera;
  /// The view's height, refreshed every frame.
  float camHeight = 0;
  /// Camera position relative to the car.
  engine::Vec3 cameraOffset{6, 2, 0};
  /// The invisible wall behind the camera.
  engine::Ref<engine::GameObject> leftWall;
  /// Half the view height after Init.
  float camOriginalSize = 0;
  /// Extra size while airborne, 0 to maxAltitude.
  float altitude = 0;
  /// The view box at Init.
  Bounds cameraBounds;
  /// Extra forward offset while zoomed.
  engine::Vec3 cameraOffsetForZoom;
  engine::Ref<CarController> carController;
  engine::Vec3 desiredPosition{1, 1, 1};
  float maxAltitude = 5;
  engine::Vec3 newPosition, oldPosition;
  engine::Vec3 smoothedPosition{1, 1, 1};
  /// State of the smoothing.
  engine::Vec3 velocity;
  /// The wall's distance behind the camera centre at Init.
  float wallCameraMinDist = 0;
  /// The lift during the rescue scene: the camera moves left and up by it.
  float camHeightForSurvivorsToAdd = 0;

  void Init();
  void LateUpdate() override;
  void UpdatePosition();
  void UpdateSize();
  void AltitudeChangedBy(float delta);
  void ResetAltitude() { altitude = 0; }
  static Bounds OrthographicBounds(const engine::render::Camera& camera);

 private:
  bool inited_ = false;
};
