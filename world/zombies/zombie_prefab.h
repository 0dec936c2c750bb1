#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision2d.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ZombieNew;

/// What a dead zombie's bodies feel like to the car and the road, both families.
// Slippery: a heavy body lying in the car's way on a climb gets shoved along or
// climbed over instead of wedging the car, which spun on it for a minute at 0.6.
inline constexpr engine::PhysicsMaterial2D kDeadBodyMaterial{0.15f, 0.05f};

/// What the stage places: a current zombie of a kind, look and animation.
struct ZombiePlacement {
  enum class Kind { Small, Big, Large, Boss, Flying, Hanging };
  Kind kind = Kind::Small;
  /// Where its feet stand (for hanging and flying zombies: where they hang).
  engine::Vec2 position;
  /// The look by its skin index in the rig; −1 draws the stage's skin for the kind.
  int skin = -1;
  /// The animation's short name ("walk", "Run", "idle"); empty lets the kind choose.
  std::string animation;
  bool randomFall = true;
  /// How far below a hanging or flying zombie its fall trigger reaches, metres.
  float triggerDepth = 6;
};

/// The placement of a stage file's zombie entity ("zombie_small", "zombie_big",
/// "zombie_large", "zombie_boss", "zombie_flying", "zombie_hanging") at its
/// place, wearing the stage's skins; nothing for another kind.
std::optional<ZombiePlacement> PlacementOfStageEntity(std::string_view kind, engine::Vec2 position);
/// The stage file's zombie kinds, in the order above.
std::vector<std::string> StageZombieKinds();

/// Builds a whole current zombie: the root with its kind, skeleton, body and
/// box; the hidden skeleton root with one object per ragdoll bone (body, box,
/// hinge, bone link, hand, blood and fire); the flying kind's balloon and bob,
/// and the hanging and flying kinds' fall trigger. Null when the rig is missing
/// or damaged (logged once by the rig loader): the stage plays on without it.
ZombieNew* BuildZombie(const ZombiePlacement& placement, engine::Transform* parent = nullptr);

/// The car's trigger that turns a zombie dropping onto it into an attacker.
engine::GameObject& AddZombieAttackTrigger(engine::GameObject& car, engine::Vec2 size, engine::Vec2 offset);
