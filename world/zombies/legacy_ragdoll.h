#pragma once

#include <string>

#include "engine/anim/ragdoll.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Rigidbody2D;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

/// The ready-made ragdoll of the older zombies: on demand the whole skeleton
/// becomes bodies in one piece (no bone tears off), placed at its current pose.
class LegacyRagdoll : public engine::Component {
 public:
  engine::Ref<engine::anim::SkeletonAnimation> skeletonAnimation;
  /// Kilograms of the root body.
  float rootMass = 1;
  /// The bone whose body leads ("" for the topmost physical one).
  std::string startingBoneName;
  int colliderLayer = 0;
  /// Multiplies the rig's mass of every body but the root.
  float massScale = 1;
  /// What the bodies feel like to what they touch.
  engine::PhysicsMaterial2D material{0.6f, 0.05f};

  void Apply();
  bool applied() const { return !ragdoll_.parts.empty(); }
  /// The leading body once applied, else null.
  engine::Rigidbody2D* RootRigidbody() const;
  const engine::anim::Ragdoll& ragdoll() const { return ragdoll_; }

 private:
  engine::anim::Ragdoll ragdoll_;
  engine::Ref<engine::GameObject> holder_;
};
