#pragma once

#include "engine/anim/skeleton.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::anim {

class SkeletonAnimation;

/// Ties one bone of a skeleton to this object. Following, the object is put
/// where the animation has the bone (a kinematic body goes with it); driving,
/// the object (moved by its physics body) places the bone and the bone's
/// children follow it.
class SkeletonBone : public Component {
 public:
  enum class Mode { Follow, Override };

  Ref<SkeletonAnimation> skeletonAnimation;
  int boneIndex = -1;

  Mode mode() const { return mode_; }
  /// Switching to Override first puts the object at the bone's animated pose.
  void mode(Mode m);

  void OnEnable() override;
  void OnDisable() override;

  // Used by SkeletonAnimation in each skeletal step.
  void PushPose(Skeleton& skeleton, const Affine2& worldToSkeleton);
  void PullPose(const Skeleton& skeleton, const Affine2& skeletonToWorld);
  /// Puts the object at the bone's current world pose.
  void SnapToBone();

 private:
  Skeleton::Bone* Bone() const;
  Mode mode_ = Mode::Follow;
  bool registered_ = false;
};

}  // namespace engine::anim
