// A bare car with the bot at the wheel meets the dead on the road: it drives on
// over them or shoves them aside, and they still bump and fly when hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/legacy_zombie_prefabs.h"
#include "tests/car_driving_rig.h"
#include "world/zombies/legacy_ragdoll.h"
#include "world/zombies/legacy_zombie.h"
#include "world/zombies/zombie_new.h"
#include "world/zombies/zombie_prefab.h"

namespace cartest {
namespace {

using Kind = ZombiePlacement::Kind;

struct Heap {
  const char* name;
  float rampDegrees;  // 0: flat
  std::vector<scenes::LegacyKind> legacy;
  std::vector<Kind> current;
};

// Kills each zombie where it stands, so its body lies in the car's way; gathers the bodies.
void LayDead(DrivingRig& rig, const Heap& heap, float x, std::vector<engine::Rigidbody2D*>* bodies) {
  for (scenes::LegacyKind kind : heap.legacy) {
    Zombie* z = scenes::BuildLegacyZombie(kind, {x, 0}, nullptr, 0);
    ASSERT_NE(z, nullptr);
    rig.world.RunFrames(1);
    z->OnBecameVisible();
    z->HitZombie(Vec2{});
    for (const auto& part : z->ragdoll->ragdoll().parts) bodies->push_back(part.body);
    x += 0.6f;
  }
  for (Kind kind : heap.current) {
    ZombiePlacement p;
    p.kind = kind;
    p.position = {x, 0};
    ZombieNew* z = BuildZombie(p, nullptr);
    ASSERT_NE(z, nullptr);
    rig.world.RunFrames(1);
    z->ReportBulletCollision({});  // shot dead
    for (auto* body : z->skeletonRoot->GetComponentsInChildren<engine::Rigidbody2D>()) bodies->push_back(body);
    x += 0.6f;
  }
}

TEST(DeadBodies, ABareCarGetsOverOrPastAHeapOfTheDeadWithinSeconds) {
  const Heap heaps[] = {
      {"a dead boss on the flat", 0, {scenes::LegacyKind::Boss}, {}},
      {"a dead boss on a climb", 8, {scenes::LegacyKind::Boss}, {}},
      {"a heap of older small ones", 0, {4, scenes::LegacyKind::Small}, {}},
      {"a heap of older small ones on a climb", 8, {3, scenes::LegacyKind::Small}, {}},
      {"a heap of small and big ones on a climb", 8, {}, {Kind::Small, Kind::Big, Kind::Small, Kind::Big}},
  };
  for (const Heap& heap : heaps) {
    constexpr float kRamp = 20;
    const std::vector<Vec2> road = heap.rampDegrees > 0 ? RampRoad(kRamp, heap.rampDegrees, 60) : FlatRoad(-20, 400);
    DrivingRig rig(8, false, road);
    const float start = rig.x();
    const float heapX = start + 25;
    std::vector<engine::Rigidbody2D*> bodies;
    LayDead(rig, heap, heapX, &bodies);
    ASSERT_FALSE(bodies.empty()) << heap.name;
    rig.world.RunFrames(60);  // the bodies come to rest
    std::vector<Vec2> rest;
    for (auto* b : bodies) rest.push_back(b->position());
    rig.Bot();
    EXPECT_TRUE(rig.RunFor(20, [&] { return rig.x() > heapX + 15; }))
        << heap.name << ": the car stopped at " << rig.x() - heapX << " m from the heap";
    // Not driven through as if they weren't there: the car shoved the bodies.
    float moved = 0;
    for (size_t i = 0; i < bodies.size(); ++i) moved = std::max(moved, (bodies[i]->position() - rest[i]).magnitude());
    EXPECT_GT(moved, 0.5f) << heap.name;
  }
}

}  // namespace
}  // namespace cartest
