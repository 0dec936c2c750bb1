#pragma once

#include "engine/physics/joint2d.h"

namespace engine {

/// Degrees, relative to the angle the joint was made at.
struct JointAngleLimits2D {
  float min = 0;
  float max = 360;
};

/// A pin: the connected body turns about the anchor, optionally within limits
/// and driven by a motor. Switch it off with `enabled(false)`.
class HingeJoint2D : public Joint2D {
 public:
  bool useLimits() const { return useLimits_; }
  void useLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void limits(JointAngleLimits2D l);
  bool useMotor() const { return useMotor_; }
  void useMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void motor(JointMotor2D m);
  /// Degrees of the connected body against this one since the joint was made.
  float jointAngle() const;
  /// Degrees per second.
  float jointSpeed() const;

 protected:
  b2Joint* Create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) override;

 private:
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace engine
