/*
 * Hooks the older zombies into water and geysers: a zombie meeting water either starts swimming or
 * goes limp, and a geyser's push goes straight into its kill.
 */
#include "world/zombies/legacy_water.h"

#include "engine/core/game_object.h"
#include "world/obstacles/geyser.h"
#include "world/obstacles/obstacle.h"
#include "world/obstacles/water.h"
#include "world/zombies/legacy_zombie.h"

namespace legacy_water {
namespace {

template <class Kind>
bool Swim(engine::GameObject& o, float waterTop) {
  auto* zombie = o.GetComponent<Kind>();
  if (!zombie) return false;
  // A zombie reaching the water again (a second collider, a jump back in) keeps its first stroke.
  if (zombie->isSwimming || zombie->ragdollApplied) return true;
  // Must be set before StartSwimming, whose routine steers towards this height.
  zombie->waterPosY = waterTop;
  zombie->StartSwimming();
  return true;
}

}  // namespace

bool ZombieInWater(engine::GameObject& o, float waterTop) {
  // The swimming kinds are tried first, because the base class lookup below would match them too
  // and kill them.
  if (Swim<SmallZombie>(o, waterTop) || Swim<BigZombie>(o, waterTop) || Swim<RunningZombie>(o, waterTop)) return true;
  auto* zombie = o.GetComponent<Zombie>();
  if (!zombie) return false;
  zombie->KillZombie();
  return true;
}

// Until this runs, the hooks do not hold these rules.
void Join() {
  WaterCarCollider::legacyZombieInWater = ZombieInWater;
  WaterCarCollider::isObstacle = [](engine::GameObject& o) { return o.GetComponent<Obstacle>() != nullptr; };
  GeyserZombieKill::killLegacyZombie = [](engine::GameObject& o, engine::Vec2 push) {
    if (auto* zombie = o.GetComponent<Zombie>()) zombie->KillZombie(push);
  };
}

}  // namespace legacy_water
