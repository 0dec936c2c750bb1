#pragma once

#include <functional>
#include <vector>

#include "engine/testing/headless_world.h"
#include "world/zombies/zombie_prefab.h"

class Obstacle;
class ZombieNew;

namespace bench_support {

/// The road's height at x, for standing things on it.
using Ground = std::function<float(float)>;

/// One current zombie of `kind` standing on the ground at x (skin 1), or null
/// when its rig is missing.
ZombieNew* AddZombie(ZombiePlacement::Kind kind, float x, const Ground& ground, const char* animation);

/// The benchmarks' crowd of 100 current zombies counted from x0: 40 of the
/// four kinds waiting far ahead (idle, from x0 + 60 m, 12 m apart), 40 small
/// ones walking in view (x0 + 6 … 30 m, told they were spawned) and 20 shot
/// into ragdolls near x0, one frame apart. Runs the frames it needs; returns
/// the zombies made.
std::vector<ZombieNew*> AddZombieCrowd(engine::testing::HeadlessWorld& world, float x0, const Ground& ground);

/// A drawn crate of the design x picks, resting on the ground at x (`lift`
/// metres above it), in a holder object of its own.
Obstacle* AddCrate(engine::testing::HeadlessWorld& world, float x, const Ground& ground, float lift = 0);

/// The benchmarks' 80 crates counted from x0: 40 resting far ahead (from
/// x0 + 80 m, 11 m apart, every other one raised), 20 in view stacked up to
/// three high, and 20 that burst as the run starts, one frame apart. Returns
/// the crates made (the burst ones included).
std::vector<Obstacle*> AddCrateField(engine::testing::HeadlessWorld& world, float x0, const Ground& ground);

}  // namespace bench_support
