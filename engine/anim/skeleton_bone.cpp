/*
 * Passes poses between one bone and this object's transform, in a direction set by the mode.
 * SkeletonAnimation calls PushPose before it computes world matrices and PullPose after, and each
 * returns at once in the other's mode. Leaving Override or disabling the component clears the
 * bone's flag, which hands the bone back to the animation.
 */
#include "engine/anim/skeleton_bone.h"

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"

namespace engine::anim {
namespace {

void PlaceFromMatrix(Transform& t, const Affine2& m) {
  // The angle is that of the matrix's x axis: a = 0, b = 1 gives 90 degrees. Scale is not carried
  // over to the object.
  t.SetPositionAndRotation({m.tx, m.ty}, std::atan2(m.b, m.a) * Mathf::Rad2Deg);
}

}  // namespace

Skeleton::Bone* SkeletonBone::Bone() const {
  SkeletonAnimation* a = skeletonAnimation.get();
  // Testing valid() first matters, as skeleton() would otherwise try to create the rig.
  if (!a || !a->valid() || boneIndex < 0 || boneIndex >= static_cast<int>(a->skeleton().bones().size())) return nullptr;
  return &a->skeleton().bones()[static_cast<size_t>(boneIndex)];
}

void SkeletonBone::OnEnable() {
  if (SkeletonAnimation* a = skeletonAnimation.get()) {
    a->AddBone(*this);
    registered_ = true;
  }
}

void SkeletonBone::OnDisable() {
  if (Skeleton::Bone* b = Bone()) b->overridden = false;
  if (SkeletonAnimation* a = skeletonAnimation.get(); a && registered_) a->RemoveBone(*this);
  registered_ = false;
}

void SkeletonBone::SnapToBone() {
  SkeletonAnimation* a = skeletonAnimation.get();
  Skeleton::Bone* b = Bone();
  if (!a || !b) return;
  PlaceFromMatrix(transform(), a->transform().localToWorldMatrix() * b->world);
}

void SkeletonBone::mode(Mode m) {
  if (m == mode_) return;
  // Without this the next PushPose would pull the bone to wherever the object happened to be.
  if (m == Mode::Override) SnapToBone();
  if (m == Mode::Follow) {
    if (Skeleton::Bone* b = Bone()) b->overridden = false;
  }
  mode_ = m;
}

void SkeletonBone::PushPose(Skeleton& skeleton, const Affine2& worldToSkeleton) {
  if (mode_ != Mode::Override || boneIndex < 0) return;
  Skeleton::Bone& b = skeleton.bones()[static_cast<size_t>(boneIndex)];
  Transform& t = transform();
  // Takes the bone's own scale, so the animated scale survives while the object supplies place and
  // angle.
  Affine2 world = Affine2::TRS(t.position(), t.rotation(), b.scale);
  b.world = worldToSkeleton * world;
  b.overridden = true;
}

void SkeletonBone::PullPose(const Skeleton& skeleton, const Affine2& skeletonToWorld) {
  if (mode_ != Mode::Follow || boneIndex < 0) return;
  PlaceFromMatrix(transform(), skeletonToWorld * skeleton.bones()[static_cast<size_t>(boneIndex)].world);
}

}  // namespace engine::anim
