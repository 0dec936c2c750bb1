/*
 * Fills a benchmark's world with a repeatable crowd of zombies and a field of crates, placed by
 * fixed formulas along a ground height function. The crowd and field builders run frames
 * themselves, so the world has already advanced when they return. Pieces that could not be made
 * are left out of the returned lists, which may therefore be shorter than planned.
 */
#include "bench/support/bench_population.h"

#include "engine/core/game_object.h"
#include "scenes/obstacle_prefabs.h"
#include "world/obstacles/obstacle.h"
#include "world/zombies/zombie_new.h"

namespace bench_support {

using Kind = ZombiePlacement::Kind;

ZombieNew* AddZombie(Kind kind, float x, const Ground& ground, const char* animation) {
  ZombiePlacement p;
  p.kind = kind;
  p.position = {x, ground(x)};
  p.skin = 1;
  p.animation = animation;
  return BuildZombie(p);
}

std::vector<ZombieNew*> AddZombieCrowd(engine::testing::HeadlessWorld& world, float x0, const Ground& ground) {
  std::vector<ZombieNew*> made;
  auto add = [&](Kind kind, float x, const char* animation) {
    ZombieNew* z = AddZombie(kind, x0 + x, ground, animation);
    if (z) made.push_back(z);
    return z;
  };
  const Kind kinds[] = {Kind::Small, Kind::Small, Kind::Big, Kind::Large};
  for (int i = 0; i < 40; ++i) add(kinds[i % 4], 60 + i * 12.f, "idle");
  for (int i = 0; i < 40; ++i) {
    // The walkers stand 0.6 m apart, from x0 + 6 to x0 + 29.4.
    if (ZombieNew* z = add(Kind::Small, 6 + i * 0.6f, "walk")) z->ReportSpawnerCollision();
  }
  world.RunFrames(1);
  for (int i = 0; i < 20; ++i) {
    if (ZombieNew* z = add(kinds[i % 4], 2 + i * 0.8f, "idle")) {
      // Each zombie gets a frame in the world before its hit, which also spreads the 20 hits over
      // separate frames.
      world.RunFrames(1);
      z->ReportBulletCollision({2000, 500});
    }
  }
  return made;
}

Obstacle* AddCrate(engine::testing::HeadlessWorld& world, float x, const Ground& ground, float lift) {
  auto& holder = world.CreateGameObject("crates");
  // x is truncated before the remainder picks the design: 83.7 gives 83 % 6 = 5.
  engine::GameObject& o = scenes::obstacle_prefabs::Crate(holder.transform(), static_cast<int>(x) % 6, true);
  o.transform().position({x, ground(x) + 0.55f + lift});
  return o.GetComponent<Obstacle>();
}

std::vector<Obstacle*> AddCrateField(engine::testing::HeadlessWorld& world, float x0, const Ground& ground) {
  std::vector<Obstacle*> made;
  auto add = [&](float x, float lift) {
    Obstacle* c = AddCrate(world, x0 + x, ground, lift);
    if (c) made.push_back(c);
    return c;
  };
  for (int i = 0; i < 40; ++i) add(80 + i * 11.f, (i % 2) * 1.0f);
  // Lifts cycle through 0, 1 and 2 m while x advances 0.7 m, so neighbouring crates start at
  // staggered heights.
  for (int i = 0; i < 20; ++i) add(3 + i * 0.7f, (i % 3) * 1.0f);
  world.RunFrames(1);
  for (int i = 0; i < 20; ++i) {
    if (Obstacle* c = add(5 + i * 0.9f, 0)) {
      world.RunFrames(1);
      c->Destroy();
    }
  }
  return made;
}

}  // namespace bench_support
