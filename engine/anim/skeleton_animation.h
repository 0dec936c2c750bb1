#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine::anim {

class SkeletonBone;

/// A rig playing on an object: its skeleton and animation state, stepped in
/// the frame's skeletal phase while the component is enabled (a disabled one
/// holds its pose). Bone components hand bones to physics or follow them.
class SkeletonAnimation : public Component {
 public:
  /// The rig; set before the object wakes.
  std::shared_ptr<const SkeletonData> skeletonData;
  /// Look and animation it starts with ("" for none).
  std::string initialSkinName;
  std::string AnimationName;
  bool loop = true;
  float timeScale = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Makes the skeleton and state (again, when `overwrite`); false without a rig.
  bool Initialize(bool overwrite = false);
  bool valid() const { return skeleton_.has_value(); }
  /// Made on first use when the rig was set after the object woke; only call
  /// with a rig set.
  Skeleton& skeleton() {
    Initialize();
    return *skeleton_;
  }
  AnimationState& state() {
    Initialize();
    return *state_;
  }

  /// One skeletal step: the state advances and poses the skeleton, physics
  /// bones place theirs, world matrices follow, follower bones move.
  void Animate(float deltaTime);
  /// Poses the skeleton from the state without advancing time.
  void Refresh();

  // Used by SkeletonBone.
  void AddBone(SkeletonBone& bone);
  void RemoveBone(SkeletonBone& bone);

 private:
  void Pose();
  std::optional<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  std::vector<SkeletonBone*> bones_;
};

/// Steps every enabled SkeletonAnimation once a frame, after the routines and
/// before LateUpdate.
class AnimationSystem : public EngineSystem {
 public:
  static AnimationSystem& Get() { return Engine::Current().GetSystem<AnimationSystem>(); }
  int order() const override { return 200; }
  void Animate(float deltaTime) override;
  void Add(SkeletonAnimation& a);
  void Remove(SkeletonAnimation& a);
  size_t count() const { return live_; }

 private:
  std::vector<SkeletonAnimation*> list_;
  size_t live_ = 0;
  bool walking_ = false;
};

}  // namespace engine::anim
