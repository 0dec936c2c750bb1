#pragma once

#include "engine/physics/joint2d.h"

namespace engine {

/// The spring of a wheel joint.
struct JointSuspension2D {
  float dampingRatio = 0.7f;
  /// Hertz; 0 holds the wheel rigidly on its axle.
  float frequency = 2;
  /// Degrees, in the own body's space: the direction the wheel may travel (90 is straight up).
  float angle = 90;
};

/// A wheel on a sprung axle: the connected body turns freely about the anchor
/// and slides along the suspension direction against a spring.
class WheelJoint2D : public Joint2D {
 public:
  JointSuspension2D suspension() const { return suspension_; }
  void suspension(JointSuspension2D s);
  JointMotor2D motor() const { return motor_; }
  void motor(JointMotor2D m);
  bool useMotor() const { return useMotor_; }
  void useMotor(bool on);
  /// Degrees per second of the wheel against the body.
  float jointSpeed() const;
  /// Metres along the suspension.
  float jointTranslation() const;

 protected:
  b2Joint* Create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) override;
  void RefreshSpring() override;
  bool hasSpring() const override { return true; }
  bool isWheel() const override { return true; }

 private:
  JointSuspension2D suspension_;
  JointMotor2D motor_;
  bool useMotor_ = false;
};

}  // namespace engine
