#pragma once

#include "engine/physics/joint2d.h"

namespace engine {

/// Holds the connected body at its place and angle against this one; with a
/// frequency above 0 the hold is springy.
class FixedJoint2D : public Joint2D {
 public:
  float dampingRatio() const { return dampingRatio_; }
  void dampingRatio(float r);
  /// Hertz; 0 is rigid.
  float frequency() const { return frequency_; }
  void frequency(float hz);

 protected:
  b2Joint* Create(b2World& world, b2Body* own, b2Body* other, Vec2 ownAnchor, Vec2 otherAnchor) override;
  void RefreshSpring() override;
  bool hasSpring() const override { return frequency_ > 0; }

 private:
  float dampingRatio_ = 0;
  float frequency_ = 0;
};

}  // namespace engine
