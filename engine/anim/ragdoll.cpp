/*
 * Gives every bone with physics hints a game object carrying a body, a box and a bone link, and
 * hinges it to its nearest ancestor that also has hints. BuildRagdoll does this in one pass, which
 * relies on parents coming before their children in the bone list. SetRagdollDriving later swaps
 * link mode and body type together, so that either the skeleton leads the bodies or the bodies
 * lead the skeleton.
 */
#include "engine/anim/ragdoll.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_bone.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::anim {

int NewCollisionGroup() {
  // Counting starts at 1 because 0 in a RagdollDef asks for a fresh group.
  static int next = 0;
  return ++next;
}

Ragdoll BuildRagdoll(SkeletonAnimation& animation, Transform& parent, const RagdollDef& def) {
  Ragdoll r;
  if (!animation.valid()) return r;
  // Fields first, then the components wake (the bone links register with their skeleton).
  BuildScope scope;
  const SkeletonData& data = animation.skeleton().data();
  int group = def.collisionGroup != 0 ? def.collisionGroup : NewCollisionGroup();
  std::vector<int> partOfBone(data.bones.size(), -1);
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const BoneData& bone = data.bones[i];
    if (!bone.physics) continue;
    const PhysicsHints& h = *bone.physics;
    GameObject& o = CreateGameObject(bone.name, &parent);
    o.layer = def.layer;
    RagdollPart part;
    part.bone = static_cast<int>(i);
    part.object = &o;
    // Points into the skeleton's data, which has to outlive the ragdoll.
    part.hints = &h;
    part.link = &o.AddComponent<SkeletonBone>();
    part.link->skeletonAnimation = &animation;
    part.link->boneIndex = part.bone;
    part.link->SnapToBone();
    part.body = &o.AddComponent<Rigidbody2D>();
    part.body->bodyType(RigidbodyType2D::Kinematic);
    part.body->mass(h.mass * def.massScale);
    part.box = &o.AddComponent<BoxCollider2D>();
    part.box->size(h.box);
    part.box->offset(h.boxOffset);
    part.box->sharedMaterial(def.material);
    part.box->collisionGroup(group);
    // Steps over bones without hints, whose entry in partOfBone is -1. In a chain hip, spine,
    // chest where spine has none, chest passes spine and is hinged to hip. A bone that runs out of
    // parents gets no hinge, and part.hinge stays null.
    int ancestor = bone.parent;
    while (ancestor >= 0 && partOfBone[static_cast<size_t>(ancestor)] < 0)
      ancestor = data.bones[static_cast<size_t>(ancestor)].parent;
    if (ancestor >= 0) {
      const RagdollPart& up = r.parts[static_cast<size_t>(partOfBone[static_cast<size_t>(ancestor)])];
      part.hinge = &o.AddComponent<HingeJoint2D>();
      part.hinge->connectedBody(up.body);
      part.hinge->useLimits(true);
      part.hinge->limits({h.limitMin, h.limitMax});
    }
    partOfBone[i] = static_cast<int>(r.parts.size());
    r.parts.push_back(part);
  }
  return r;
}

void SetRagdollDriving(const Ragdoll& ragdoll, bool driving) {
  for (const RagdollPart& p : ragdoll.parts) {
    p.link->mode(driving ? SkeletonBone::Mode::Override : SkeletonBone::Mode::Follow);
    p.body->bodyType(driving ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
    // A sleeping body is not simulated and would hang in place after the switch.
    if (driving) p.body->WakeUp();
  }
}

}  // namespace engine::anim
