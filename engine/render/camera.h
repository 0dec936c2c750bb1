#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/matrix4x4.h"

namespace engine::render {

enum class CameraClearFlags { SolidColor, Nothing };

/// An orthographic 2D camera. It looks at the world plane z = 0 from its own
/// z, centred on its transform's position and rolled by its rotation.
///
/// Screen points are output pixels from the bottom left (y up); viewport points
/// run 0..1 over the camera's rect; both carry the distance from the camera in z.
class Camera : public Component {
 public:
  /// Half the view's height in world units.
  float orthographicSize = 5;
  Color backgroundColor = Color::FromRGB(0x31507a);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  /// Cameras draw from the lowest depth up.
  float depth = 0;
  /// The part of the output it draws to, 0..1 from the bottom left.
  Rect rect{0, 0, 1, 1};
  /// Bit i set: draws objects on layer i.
  uint32_t cullingMask = 0xffffffffu;
  /// The camera's distance plane: it sits at this z and the world at z = 0.
  float z = -10;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// Not used by the orthographic projection; kept for code that derives lens shifts from it.
  float fieldOfView = 60;

  void OnEnable() override;
  void OnDisable() override;

  /// The enabled camera tagged "MainCamera" (the first one enabled), or null.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  /// The camera's rect in output pixels, from the bottom left.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4x4 projectionMatrix() const;
  /// Replaces the projection until ResetProjectionMatrix (lens shifts for shakes).
  void projectionMatrix(const Matrix4x4& m) { customProjection_ = m; }
  void ResetProjectionMatrix() { customProjection_.reset(); }
  /// World to view space (the view looks down −z, so the world plane is at z = −distance).
  Matrix4x4 worldToCameraMatrix() const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

  /// World box around everything the camera can see (larger than the view when rolled).
  Rect viewBounds() const;
  /// World plane to output pixels (top left, y down): what drawing uses.
  Affine2 worldToOutputPixels() const;
  bool Sees(int layer) const { return layer < 0 || layer > 31 || (cullingMask >> layer) & 1u; }

 private:
  std::optional<Matrix4x4> customProjection_;
};

}  // namespace engine::render
