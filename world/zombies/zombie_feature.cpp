/*
 * Shows, hides and hands back the effect objects placed under a zombie or its bone. Awake settles
 * the source, OnToggle fills instance from the last object, the template or the pool, and Release
 * undoes the loan by what fromPool_ recorded.
 */
#include "world/zombies/zombie_feature.h"

#include "engine/core/game_object.h"
#include "engine/core/game_object_pool.h"
#include "stage/run/level_controller.h"
#include "world/zombies/zombie_new.h"

void ZombieFeature::Awake() { controller = GetComponent<ZombieNew>(); }

void ZombieBleeding::Awake() {
  ZombieFeature::Awake();
  // A template or pool set beforehand wins over the stage's; without a level no pool is taken.
  if (!attachment && !objectPool && LevelController::I) objectPool = LevelController::I->bloodPool;
}

void ZombieBurning::Awake() {
  ZombieFeature::Awake();
  if (!attachment && !objectPool && LevelController::I) objectPool = LevelController::I->firePool;
}

void ZombieFeature::OnToggle(bool on) {
  if (!on) {
    if (instance) instance->SetActive(false);
    return;
  }
  engine::GameObject* shown = nullptr;
  // The last instance comes back while it is still ours (a pool may have lent it out since).
  if (instance && instance->transform().parent() == &transform() && !instance->activeSelf()) {
    shown = instance.get();
    shown->SetActive(true);
  } else if (attachment) {
    shown = &attachment(transform());
    fromPool_ = false;
  } else if (objectPool) {
    shown = objectPool->Spawn(&transform(), false);
    fromPool_ = shown != nullptr;
  }
  if (!shown) return;
  instance = shown;
  engine::Transform& t = shown->transform();
  t.localPosition(position);
  t.localRotation(rotation);
  t.localScale(scale);
}

engine::Transform* ZombieFeature::GetInstance() const { return instance ? &instance->transform() : nullptr; }

void ZombieFeature::Release() {
  if (!instance) return;
  if (fromPool_ && objectPool) {
    objectPool->Despawn(*instance);
  } else {
    instance->SetActive(false);
  }
  // A returned object may be lent out elsewhere, so it is forgotten; a template's copy is kept for
  // the next toggle.
  if (fromPool_) instance = nullptr;
}
