/*
 * Recycles objects by toggling their active flag: an inactive entry counts as free, and Take
 * returns the first one before falling back to Make. Spawn reparents that object and activates it,
 * and Despawn reverses both. Entries are handles that empty when their target is freed, so an
 * instance destroyed elsewhere drops out of the counts.
 */
#include "engine/core/game_object_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void GameObjectPool::Awake() { Prewarm(); }

void GameObjectPool::Prewarm() {
  for (int i = size(); i < initialSize; ++i) Make();
}

GameObject* GameObjectPool::Make() {
  if (!prefab) return nullptr;
  GameObject& o = prefab(transform());
  o.SetActive(false);
  if (o.transform().parent() != &transform()) o.transform().SetParent(&transform(), false);
  instances_.emplace_back(&o);
  return &o;
}

GameObject* GameObjectPool::Take() {
  // Dead and dying entries go first, so the loop below can dereference what is left.
  std::erase_if(instances_, [](const Ref<GameObject>& r) { return !r || r->isDestroying(); });
  for (auto& r : instances_) {
    // Nothing is reserved here: until the caller activates the object, another Take returns the
    // same one.
    if (!r->activeSelf()) return r.get();
  }
  return canGrow ? Make() : nullptr;
}

GameObject* GameObjectPool::Spawn(Transform* parent, bool worldPositionStays) {
  GameObject* found = Take();
  if (!found) return nullptr;
  Transform& t = found->transform();
  t.SetParent(parent ? parent : &transform(), worldPositionStays);
  if (!worldPositionStays) {
    t.localPosition({0, 0});
    t.localRotation(0);
  }
  // Activation comes last, so OnEnable sees the final parent and position.
  found->SetActive(true);
  return found;
}

void GameObjectPool::Despawn(GameObject& instance) {
  instance.SetActive(false);
  if (instance.transform().parent() != &transform()) instance.transform().SetParent(&transform(), false);
}

int GameObjectPool::size() const {
  return static_cast<int>(std::count_if(instances_.begin(), instances_.end(),
                                        [](const Ref<GameObject>& r) { return r && !r->isDestroying(); }));
}

int GameObjectPool::freeCount() const {
  return static_cast<int>(std::count_if(instances_.begin(), instances_.end(), [](const Ref<GameObject>& r) {
    return r && !r->isDestroying() && !r->activeSelf();
  }));
}

}  // namespace engine
