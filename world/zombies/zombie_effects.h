#pragma once

namespace engine {
class GameObject;
class GameObjectPool;
class Transform;
}  // namespace engine

/// The particle effects zombies show: made under a parent, stopped, ready to play.
namespace zombie_effects {

/// Drops of blood spurting from a torn bone.
engine::GameObject& Blood(engine::Transform& parent);
/// Flames licking a bone that a blast tore off.
engine::GameObject& Fire(engine::Transform& parent);
/// Blue sparks crackling around an electric zombie (plays while shown).
engine::GameObject& Lightning(engine::Transform& parent);
/// Shreds of rubber flying from a popped balloon (plays once).
engine::GameObject& BalloonPop(engine::Transform& parent);

/// A pool of blood or fire effects under a new object of the parent's scene.
engine::GameObjectPool& MakeBloodPool(engine::Transform* parent, int size);
engine::GameObjectPool& MakeFirePool(engine::Transform* parent, int size);

}  // namespace zombie_effects
