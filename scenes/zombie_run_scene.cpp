/*
 * Adds a fixed line-up of zombies and their effect pools to the test stage. BuildZombieRunScene
 * builds the stage, then the pools, then places each zombie at the road's height and lists it with
 * ZombieWaker. That component checks the car's distance every frame and wakes those in reach.
 */
#include "scenes/zombie_run_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/game_object_pool.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/test_road.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"
#include "world/zombies/zombie_effects.h"
#include "world/zombies/zombie_new.h"
#include "world/zombies/zombie_prefab.h"

namespace scenes {
namespace {

using Kind = ZombiePlacement::Kind;

struct Spot {
  Kind kind;
  float x;
  int skin;
  const char* animation;
  float lift = 0;  // hanging and flying zombies, above the road
};

// Stands in for the stage's spawner trigger: wakes the zombies the car comes near.
class ZombieWaker : public engine::Component {
 public:
  std::vector<engine::Ref<ZombieNew>> zombies;
  void Update() override {
    CarController* car = CarController::I.get();
    if (!car) return;
    float x = car->transform().position().x;
    for (auto& z : zombies) {
      // Zombies that are gone or already initialized are passed over. With the car at x 5, the
      // zombie at 22 is 17 ahead and wakes, while the one at 26 waits until the car is past 8.
      if (z && !z->initialized && z->transform().position().x - x < 18) z->ReportSpawnerCollision();
    }
  }
};

}  // namespace

void AddZombieEffectPools(engine::Scene& scene) {
  LevelController* level = scene.FindObjectOfType<LevelController>(true);
  if (!level) return;
  level->bloodPool = &zombie_effects::MakeBloodPool(nullptr, 12);
  level->firePool = &zombie_effects::MakeFirePool(nullptr, 12);
}

void BuildZombieRunScene(engine::Scene& scene) {
  // The stage comes first because AddZombieEffectPools searches the scene for its LevelController
  // and makes no pools without one.
  BuildLvlTestScene(scene);
  AddZombieEffectPools(scene);
  auto& waker = scene.CreateGameObject("zombie waker").AddComponent<ZombieWaker>();
  const Spot spots[] = {
      {Kind::Small, 22, 1, "walk"},     {Kind::Small, 26, 5, "idle"},    {Kind::Small, 30, 8, "Run"},
      {Kind::Big, 38, 0, "walk"},       {Kind::Small, 44, 12, "walk_2"}, {Kind::Large, 52, 1, ""},
      {Kind::Hanging, 62, 6, "", 4.2f}, {Kind::Small, 70, 17, "walk"},   {Kind::Flying, 80, 10, "", 4.0f},
      {Kind::Boss, 92, 0, "idle"},      {Kind::Small, 100, 19, "Run"},   {Kind::Big, 108, 5, "run"},
  };
  for (const Spot& s : spots) {
    ZombiePlacement p;
    p.kind = s.kind;
    p.position = {s.x, TestRoad::Height(s.x) + s.lift};
    p.skin = s.skin;
    p.animation = s.animation;
    p.randomFall = false;
    // The depth grows with the lift: 2 for a walker, 6.2 for the zombie hanging 4.2 above the
    // road.
    p.triggerDepth = s.lift + 2;
    if (ZombieNew* z = BuildZombie(p)) waker.zombies.emplace_back(z);
  }
}

}  // namespace scenes
