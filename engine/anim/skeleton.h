#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/transform.h"

namespace engine::anim {

/// One posed instance of a rig: bone poses, slot states and the chosen skin.
/// World matrices are in the skeleton's own space (its object's local space).
class Skeleton {
 public:
  struct Bone {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Affine2 world;
    /// A physics body places this bone: `world` is taken as it stands and its
    /// children follow it.
    bool overridden = false;
  };
  struct Slot {
    Color color = Color::white();
    std::string attachmentName;
    const Attachment* attachment = nullptr;
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  /// Parents before children; overridden bones keep the world they were given.
  void UpdateWorldTransform();

  /// The look by its index in the rig's list; false (and unchanged) when there is none.
  bool SetSkin(int index);
  bool SetSkin(std::string_view name);
  int skinIndex() const { return skin_; }
  /// The current look's name, or "" without one.
  const std::string& skinName() const;
  /// Shows an attachment in a slot (looked up in the skin, then the default skin); "" hides it.
  void SetAttachment(int slot, const std::string& name);
  const Attachment* GetAttachment(int slot, const std::string& name) const;

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Bone* FindBone(std::string_view name);

  /// Multiplied into every polygon's colour.
  Color color = Color::white();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  int skin_ = -1;
};

}  // namespace engine::anim
