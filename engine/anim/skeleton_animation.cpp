/*
 * Runs each registered rig through one skeletal step: time advances, the state is applied to the
 * skeleton, and bone components exchange poses with it around the world matrix update. Components
 * join the system's list when enabled and leave it when disabled or destroyed. Rig and state are
 * created together on first need, so a rig assigned after waking still starts at its next step.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>

#include "engine/anim/skeleton_bone.h"
#include "engine/core/game_object.h"

namespace engine::anim {

void SkeletonAnimation::Awake() { Initialize(); }

bool SkeletonAnimation::Initialize(bool overwrite) {
  if (valid() && !overwrite) return true;
  if (!skeletonData) return false;
  skeleton_.emplace(skeletonData);
  state_ = std::make_unique<AnimationState>(skeletonData);
  if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
  skeleton_->SetSlotsToSetupPose();
  if (!AnimationName.empty()) state_->SetAnimation(0, AnimationName, loop);
  Refresh();
  return true;
}

void SkeletonAnimation::OnEnable() { AnimationSystem::Get().Add(*this); }
void SkeletonAnimation::OnDisable() { AnimationSystem::Get().Remove(*this); }
void SkeletonAnimation::OnDestroy() {
  // The engine may already be gone at this point, and Get needs a current one. Removing a
  // component that OnDisable already took out does nothing.
  if (Engine::HasCurrent()) AnimationSystem::Get().Remove(*this);
}

void SkeletonAnimation::Pose() {
  state_->Apply(*skeleton_);
  // Pushing must come before the matrix update so that children of driven bones follow them, and
  // pulling after it so that followers read this step's matrices.
  if (!bones_.empty()) {
    Affine2 toSkeleton = transform().localToWorldMatrix().Inverse();
    for (SkeletonBone* b : bones_) b->PushPose(*skeleton_, toSkeleton);
  }
  skeleton_->UpdateWorldTransform();
  if (!bones_.empty()) {
    Affine2 toWorld = transform().localToWorldMatrix();
    for (SkeletonBone* b : bones_) b->PullPose(*skeleton_, toWorld);
  }
}

void SkeletonAnimation::Animate(float deltaTime) {
  if (!Initialize()) return;
  state_->Update(deltaTime * timeScale);
  // A callback may have taken the rig away or switched the component off.
  if (valid()) Pose();
}

void SkeletonAnimation::Refresh() {
  if (valid()) Pose();
}

void SkeletonAnimation::AddBone(SkeletonBone& bone) {
  if (std::find(bones_.begin(), bones_.end(), &bone) == bones_.end()) bones_.push_back(&bone);
}

void SkeletonAnimation::RemoveBone(SkeletonBone& bone) { std::erase(bones_, &bone); }

void AnimationSystem::Add(SkeletonAnimation& a) {
  if (std::find(list_.begin(), list_.end(), &a) != list_.end()) return;
  list_.push_back(&a);
  ++live_;
}

void AnimationSystem::Remove(SkeletonAnimation& a) {
  auto it = std::find(list_.begin(), list_.end(), &a);
  if (it == list_.end()) return;
  // Counted apart from the list, whose size still includes emptied entries during a walk.
  --live_;
  // Erasing during a walk would shift later entries down and make the loop skip one, so the entry
  // is nulled and swept out afterwards.
  if (walking_) {
    *it = nullptr;
  } else {
    list_.erase(it);
  }
}

void AnimationSystem::Animate(float deltaTime) {
  walking_ = true;
  // Animations added during the walk start next frame.
  size_t n = list_.size();
  // Goes by index because a callback may add a component, and the growing vector would invalidate
  // iterators.
  for (size_t i = 0; i < n; ++i) {
    if (SkeletonAnimation* a = list_[i]) a->Animate(deltaTime);
  }
  walking_ = false;
  std::erase(list_, nullptr);
}

}  // namespace engine::anim
