#pragma once

#include "world/obstacles/explosion.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

/// The stage's breakables and explosives, each built whole under `parent` and
/// left active for the caller (pools deactivate what they keep). `pictures`
/// off builds the same bodies without drawing anything.
namespace obstacle_prefabs {

engine::GameObject& Crate(engine::Transform& parent, int design, bool pictures);
/// Plank number n (1 to kPlanks), longer by number.
engine::GameObject& Plank(engine::Transform& parent, int n, bool pictures);
engine::GameObject& Cone(engine::Transform& parent, bool pictures);
engine::GameObject& Chest(engine::Transform& parent, bool pictures);
engine::GameObject& Barrel(engine::Transform& parent, BarrelID::BarrelType type, bool pictures);
/// A barrel under a balloon; it bobs where it is placed.
engine::GameObject& FlyingBarrel(engine::Transform& parent, BarrelID::BarrelType type, bool pictures);
/// A mine floating `length` metres above its anchor on a chain.
engine::GameObject& Mine(engine::Transform& parent, float length, bool pictures);

inline constexpr int kCrateDesigns = 6;
inline constexpr int kPlanks = 3;
/// Pieces a crate breaks into.
inline constexpr int kCratePieces = 6;

}  // namespace obstacle_prefabs
}  // namespace scenes
