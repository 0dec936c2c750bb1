#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

/// Inactive copies of one prefab, handed out and taken back instead of being
/// made and destroyed during play: effects, shards, obstacles.
class GameObjectPool : public Component {
 public:
  /// Makes one instance under the given parent (the pool object); the pool deactivates it.
  std::function<GameObject&(Transform& parent)> prefab;
  /// Instances made when the pool wakes.
  int initialSize = 0;
  /// A new instance is made when none is free; otherwise Spawn gives null.
  bool canGrow = true;

  void Awake() override;
  /// Makes instances up to `initialSize` (Awake does; call it when the fields were set after).
  void Prewarm();

  /// The first inactive instance (or a new one), active, as a child of `parent`
  /// (the pool's own object when null) at the parent's origin unless
  /// `worldPositionStays`.
  GameObject* Spawn(Transform* parent = nullptr, bool worldPositionStays = false);
  /// The first inactive instance (or a new one when it may grow), left inactive
  /// where it is: the caller places and activates it. Null when none is free.
  GameObject* Take();
  /// Deactivates the instance and puts it back under the pool.
  void Despawn(GameObject& instance);
  /// Instances alive, free or in use.
  int size() const;
  int freeCount() const;

 private:
  GameObject* Make();
  std::vector<Ref<GameObject>> instances_;
};

}  // namespace engine
