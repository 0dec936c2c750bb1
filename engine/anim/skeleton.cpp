/*
 * Holds the changing pose of one rig over shared, constant rig data. Bone positions, rotations and
 * scales are written first, then UpdateWorldTransform turns them into matrices, so a changed pose
 * shows in the matrices only after that call. Slots keep both an attachment's name and the pointer
 * found for it, which lets a change of skin resolve the same names again.
 */
#include "engine/anim/skeleton.h"

namespace engine::anim {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

// Resets only the local pose; world matrices and the overridden flags stay as they were.
void Skeleton::SetBonesToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& d = data_->bones[i];
    bones_[i].position = d.position;
    bones_[i].rotation = d.rotation;
    bones_[i].scale = d.scale;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SlotData& d = data_->slots[i];
    slots_[i].color = d.color;
    SetAttachment(static_cast<int>(i), d.attachment);
  }
}

void Skeleton::UpdateWorldTransform() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    if (b.overridden) continue;
    Affine2 local = Affine2::TRS(b.position, b.rotation, b.scale);
    int parent = data_->bones[i].parent;
    // Reads the parent's finished matrix, so parents must stand earlier in the list. With parent 0
    // at x = 2 and child 1 at local x = 3, both unrotated and unscaled, the child lands at x = 5.
    b.world = parent < 0 ? local : bones_[static_cast<size_t>(parent)].world * local;
  }
}

bool Skeleton::SetSkin(int index) {
  // An unknown name arrives here as -1 from FindSkin and is refused, so the current look stays.
  if (index < 0 || index >= static_cast<int>(data_->skins.size())) return false;
  skin_ = index;
  // Slots showing an attachment pick up the new look's version of it.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].attachmentName.empty()) SetAttachment(static_cast<int>(i), slots_[i].attachmentName);
  }
  return true;
}

bool Skeleton::SetSkin(std::string_view name) { return SetSkin(data_->FindSkin(name)); }

const std::string& Skeleton::skinName() const {
  static const std::string none;
  return skin_ < 0 ? none : data_->skins[static_cast<size_t>(skin_)].name;
}

const Attachment* Skeleton::GetAttachment(int slot, const std::string& name) const {
  if (name.empty()) return nullptr;
  if (skin_ >= 0) {
    if (const Attachment* a = data_->skins[static_cast<size_t>(skin_)].Find(slot, name)) return a;
  }
  return data_->defaultSkin.Find(slot, name);
}

void Skeleton::SetAttachment(int slot, const std::string& name) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
  Slot& s = slots_[static_cast<size_t>(slot)];
  s.attachmentName = name;
  // Null when neither skin has the name; the name is still kept, so a later SetSkin can find it.
  s.attachment = GetAttachment(slot, name);
}

Skeleton::Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

}  // namespace engine::anim
