#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine::render {

/// The render-interpolation hook for moving bodies. A physics body that
/// interpolates keeps one on its object, calls StorePrevious() before each
/// physics step and sets `interpolate`; renderers of the object and its
/// children are then drawn at the pose between the last two steps, matching
/// the time the frame shows. The transform itself is never changed.
class InterpolatedPose : public Component {
 public:
  bool interpolate = true;
  Vec2 previousPosition;
  /// Degrees.
  float previousRotation = 0;
  bool hasPrevious = false;

  void StorePrevious() {
    previousPosition = transform().position();
    previousRotation = transform().rotation();
    hasPrevious = true;
  }
  /// Maps the object's current world pose to the pose `alpha` (0..1) of the way from the previous one.
  Affine2 Correction(float alpha) const;

  /// The interpolating pose that moves `t` on screen (on its object or above), if any.
  static const InterpolatedPose* Of(const Transform& t);
  /// Where `t`'s origin is drawn this frame. Whatever follows a body on screen
  /// (a camera, a marker) follows this rather than the raw pose, which moves
  /// only at physics steps: at a low time scale, or on a display that is not
  /// 60 Hz, the raw pose jumps while the drawn body glides.
  static Vec2 DrawnPosition(const Transform& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Changes whenever a pose is made or destroyed anywhere (renderers look theirs up again).
  static uint64_t generation() { return generation_; }

 private:
  struct Kept {
    bool valid = false;
    float alpha = 0;
    uint64_t placed = 0;
    Vec2 previousPosition;
    float previousRotation = 0;
    Affine2 correction;
  };
  mutable Kept kept_;
  static inline uint64_t generation_ = 0;
};

}  // namespace engine::render
