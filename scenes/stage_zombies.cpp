#include "scenes/stage_zombies.h"

#include "engine/core/game_object.h"
#include "engine/core/game_object_pool.h"
#include "stage/run/level_controller.h"
#include "stage/run/stage_prefabs.h"
#include "world/zombies/zombie_effects.h"
#include "world/zombies/zombie_prefab.h"

namespace scenes {

void RegisterZombiePrefabs() {
  for (const std::string& kind : StageZombieKinds()) {
    StagePrefabs::Register(kind, [](StageContext& ctx, const StageEntity& e) {
      if (auto placement = PlacementOfStageEntity(e.kind, e.position))
        BuildZombie(*placement, &ctx.entities.transform());
    });
  }
  // Enough that a normal run never grows them: a few bones bleed or burn at once.
  StageParts::Set(StageParts::Slot::Pools, "zombie effects", [](StageContext& ctx) {
    ctx.level.bloodPool = &zombie_effects::MakeBloodPool(nullptr, 16);
    ctx.level.firePool = &zombie_effects::MakeFirePool(nullptr, 12);
  });
}

}  // namespace scenes
