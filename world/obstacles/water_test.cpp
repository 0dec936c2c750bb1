// Water and mud zones: the car wading in and out, the metres it counts, the
// surface it ripples and switches on, and what falls in.
#include "world/obstacles/water.h"

#include <gtest/gtest.h>

#include "core/audio/level_music_controller.h"
#include "core/audio/sound_effects.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/water_surface.h"
#include "stage/car/car_tech.h"
#include "world/testing/zombie_world.h"
#include "world/zombies/zombie_bone.h"

namespace {

using engine::Vec2;
using zombietest::ZombieWorld;
using Types = QuestManager::QuestTypes;
using Kind = ZombiePlacement::Kind;

/// A pool: the surface object holds the zone; the sensor beside it reaches
/// further so the surface is on before the car gets there.
struct Pool {
  engine::GameObject* surfaceObject;
  // Null when the pool is made without a surface.
  engine::render::WaterSurface2D* surface;
  Water* water;
  WaterCarCollider* zone;
  WaterCarSensor* sensor;
};

// Builds a pool from x left to left + width. The zone and the sensor are both children of the
// surface object, which is what makes the sensor's move to another parent at its start necessary.
Pool MakePool(engine::testing::HeadlessWorld& w, float left, float width, Water::Type type = Water::Type::Water,
              bool withSurface = true) {
  engine::GameObject& root = w.CreateGameObject("pool");
  engine::GameObject& s = w.CreateGameObject("surface", &root.transform());
  s.transform().position({left + width / 2, 0.5f});
  engine::render::WaterSurface2D* surface = nullptr;
  if (withSurface) {
    s.AddComponent<engine::render::ShapeRenderer>();
    surface = &s.AddComponent<engine::render::WaterSurface2D>();
    surface->width = width;
    surface->Rebuild();
  }
  engine::GameObject& z = w.CreateGameObject("zone", &s.transform());
  // The surface lies at y 0.5, so this centres the zone on y 0. With a height of 1 its top is
  // again at 0.5, the number the zombie tests expect.
  z.transform().localPosition({0, -0.5f});
  auto& box = z.AddComponent<engine::BoxCollider2D>();
  box.size({width, 1});
  box.isTrigger(true);
  auto& water = z.AddComponent<Water>();
  water.type = type;
  water.slowdownForce = 0.4f;
  water.gravityScale = 0.6f;
  auto& zone = z.AddComponent<WaterCarCollider>();
  engine::GameObject& n = w.CreateGameObject("sensor", &s.transform());
  auto& near = n.AddComponent<engine::BoxCollider2D>();
  // The extra 8 metres put the sensor 4 metres beyond the zone on either side.
  near.size({width + 8, 8});
  near.isTrigger(true);
  auto& sensor = n.AddComponent<WaterCarSensor>();
  sensor.water = &s;
  return {&s, surface, &water, &zone, &sensor};
}

// The box on the object that carries the car's controller, the kind of collider the zone counts.
engine::Collider2D& RootCollider(ZombieWorld& zw) { return *zw.m.object->GetComponent<engine::BoxCollider2D>(); }

// A wheel has its own object without the controller, so the zone has to ignore it although it is
// on the car's layer.
engine::Collider2D& AWheel(ZombieWorld& zw) {
  return *zw.m.car->wheelRigidbodies[0]->gameObject().GetComponent<engine::CircleCollider2D>();
}

TEST(WaterZone, CrossingMetresTable) {
  struct Case {
    float entry, exit;
    int metres;
  };
  const Case cases[] = {
      {3, 15.7f, 12},          // whole metres only
      {3, 3, 0},               // in and straight out
      {15, 3, 0},              // left backwards
      {0, 250000, 99999},      // a very long crossing
      {-5, -4.01f, 0},         // under a metre
      {-1e30f, 1e30f, 99999},  // no overflow
  };
  for (const Case& c : cases)
    EXPECT_EQ(WaterCarCollider::CrossingMetres(c.entry, c.exit), c.metres) << c.entry << " to " << c.exit;
}

// Drives a car right through a pool and follows the whole course: surface on, gravity and slowdown
// taken from the zone, a ripple, the metres counted, gravity given back and the surface off again.
TEST(WaterZone, DrivingThroughSlowsSinksRipplesAndCountsTheWholeMetres) {
  ZombieWorld zw;
  zw.Quests({Types::Drive_water, Types::Drive});
  // A width that is not a whole number helps show that the metres are cut, not rounded up.
  Pool p = MakePool(zw.w, 8, 12.7f);
  // Read before the water changes it, so that the value restored at the end can be compared.
  float ownGravity = zw.m.body().gravityScale();
  // The sensor's start switches the surface off, so a frame has to run before that can be checked.
  zw.w.RunFrames(1);
  EXPECT_FALSE(p.surfaceObject->activeSelf()) << "off until the car is near";
  ASSERT_TRUE(zw.DriveUntil(
      {8, 0}, [&] { return zw.m.car->isInWater; }, 200));
  EXPECT_TRUE(p.surfaceObject->activeSelf());
  EXPECT_FLOAT_EQ(zw.m.body().gravityScale(), 0.6f);
  EXPECT_FLOAT_EQ(zw.m.car->waterSlowdownForce, 0.4f);
  float entry = p.zone->carEntryPosition.x;
  zw.w.RunFrames(3);
  EXPECT_GT(p.surface->MaxHeight(), 0) << "the entry rippled the surface";
  ASSERT_TRUE(zw.DriveUntil(
      {8, 0}, [&] { return !zw.m.car->isInWater; }, 300));
  float exit = zw.m.object->transform().position().x;
  // Both positions are the car's own, while the contact is made by its box. The box adds its
  // length, so the distance comes out longer than the pool.
  EXPECT_GT(exit - entry, 12.7f);
  EXPECT_EQ(ZombieWorld::QuestProgress(0), static_cast<int>(exit - entry));
  EXPECT_EQ(ZombieWorld::QuestProgress(1), 0) << "only the water quests";
  EXPECT_FLOAT_EQ(zw.m.body().gravityScale(), ownGravity);
  // Out of the water the car is still within the sensor's wider reach, so it has to drive on
  // before the surface goes off.
  ASSERT_TRUE(zw.DriveUntil(
      {8, 0}, [&] { return !p.surfaceObject->activeSelf(); }, 300));
}

// The pools span 30 to 40 and 35 to 45 and so overlap. Each zone keeps its own count, and leaving
// one must not end the water while the car is still in the other.
TEST(WaterZone, OnlyTheCarsRootCountsAndOverlappingZonesKeepItInWater) {
  ZombieWorld zw;
  Pool a = MakePool(zw.w, 30, 10);
  Pool b = MakePool(zw.w, 35, 10);
  zw.w.RunFrames(1);
  a.zone->OnTriggerEnter2D(AWheel(zw));
  EXPECT_FALSE(zw.m.car->isInWater) << "a wheel entering first changes nothing";
  a.zone->OnTriggerEnter2D(RootCollider(zw));
  b.zone->OnTriggerEnter2D(RootCollider(zw));
  a.zone->OnTriggerExit2D(AWheel(zw));
  a.zone->OnTriggerExit2D(RootCollider(zw));
  EXPECT_TRUE(zw.m.car->isInWater) << "still in the second zone";
  b.zone->OnTriggerExit2D(RootCollider(zw));
  EXPECT_FALSE(zw.m.car->isInWater);
  // This zone's count is already 0, so it returns before telling the car that it left a second
  // time.
  b.zone->OnTriggerExit2D(RootCollider(zw));  // a stray second exit
  a.zone->OnTriggerEnter2D(RootCollider(zw));
  EXPECT_TRUE(zw.m.car->isInWater) << "the count never went below zero";
}

TEST(WaterZone, MudPassesItsTypeSoTheMudDivePlays) {
  ZombieWorld zw;
  auto& go = zw.w.CreateGameObject("board");
  auto& board = go.AddComponent<LevelMusicController>();
  board.soundSource = &go.AddComponent<engine::AudioSource>();
  // The clips are silent and told apart by name, which is what the test compares.
  board.waterDive = engine::AudioClip::FromFloats("water", std::vector<float>(800, 0.f), 8000);
  board.mudDives = {engine::AudioClip::FromFloats("mud", std::vector<float>(800, 0.f), 8000)};
  zw.m.level->levelMusicController = &board;
  // Mud comes first and plain water second, so a zone that passed one fixed type would fail one of
  // the two.
  for (auto [type, clip] : {std::pair{Water::Type::Mud, "mud"}, std::pair{Water::Type::Water, "water"}}) {
    Pool p = MakePool(zw.w, 30, 10, type);
    p.zone->OnTriggerEnter2D(RootCollider(zw));
    EXPECT_EQ(sound_effects::LastPlayed().clip, clip);
    // Leaving before the next pool is made means the second entry again takes the car from dry to
    // wet.
    p.zone->OnTriggerExit2D(RootCollider(zw));
  }
}

TEST(WaterZone, NoSurfaceOrNoWheelBodiesRipplesNothing) {
  ZombieWorld zw;
  // Only the ripple depends on a surface. The car must still count as in the water.
  Pool bare = MakePool(zw.w, 30, 10, Water::Type::Water, false);
  bare.zone->OnTriggerEnter2D(RootCollider(zw));
  zw.w.RunFrames(2);
  EXPECT_TRUE(zw.m.car->isInWater);
  bare.zone->OnTriggerExit2D(RootCollider(zw));
  Pool p = MakePool(zw.w, 0, 10);
  p.surfaceObject->SetActive(true);
  // The list is emptied before the entry. The ripple takes the last wheel, and asking an empty
  // vector for it would be undefined, so the zone has to check first.
  zw.m.car->wheelRigidbodies.clear();
  p.zone->OnTriggerEnter2D(RootCollider(zw));
  zw.w.RunFrames(2);
  EXPECT_FLOAT_EQ(p.surface->MaxHeight(), 0);
}

// A zombie's own collider and a bone's collider take different branches in the zone: the first
// reports the height of the water, the second only makes the bone lighter.
TEST(WaterZone, CurrentZombiesReportTheTopAndTheirBonesFloat) {
  ZombieWorld zw;
  Pool p = MakePool(zw.w, 15, 10);
  auto& z = zw.Place(Kind::Small, 20, 3, 1, "idle");
  p.zone->OnTriggerEnter2D(*z.gameObject().GetComponent<engine::Collider2D>());
  EXPECT_NEAR(z.waterPosY, 0.5f, 1e-4f);
  EXPECT_TRUE(z.isSwimming);
  std::string before = z.animationNameBeforeSwimming;
  // The animation stored is the one to go back to, so it must not be a swimming one itself.
  EXPECT_EQ(before.find("Swim"), std::string::npos) << before;
  Pool higher = MakePool(zw.w, 15, 10);
  // Raising the surface to y 3 carries the zone along and puts its top at 3. A second report that
  // took effect would therefore show as 3 in place of 0.5.
  higher.surfaceObject->transform().position({20, 3});
  higher.zone->OnTriggerEnter2D(*z.gameObject().GetComponent<engine::Collider2D>());
  EXPECT_NEAR(z.waterPosY, 0.5f, 1e-4f) << "a second report changes nothing";
  EXPECT_EQ(z.animationNameBeforeSwimming, before);
  ASSERT_FALSE(z.bones.empty());
  engine::GameObject* bone = &z.bones.front()->gameObject();
  ASSERT_TRUE(bone->GetComponent<ZombieBone>() && bone->GetComponent<engine::Collider2D>());
  p.zone->OnTriggerEnter2D(*bone->GetComponent<engine::Collider2D>());
  EXPECT_FLOAT_EQ(bone->GetComponent<engine::Rigidbody2D>()->mass(), 0.21f);
}

TEST(WaterZone, TheOlderZombiesAndCratesJoinThroughTheirHooks) {
  ZombieWorld zw;
  Pool p = MakePool(zw.w, 15, 10);
  std::vector<float> tops;
  // The hooks are static, and this one refers to a local list, so both are cleared at the end of
  // the test.
  WaterCarCollider::legacyZombieInWater = [&](engine::GameObject&, float top) {
    tops.push_back(top);
    return true;
  };
  WaterCarCollider::isObstacle = [](engine::GameObject& o) { return o.name() == "crate"; };
  // Makes an object on the given layer with the given mass, sends it into the zone and returns its
  // body. The return type is written out because a deduced one would return a copy.
  auto body = [&](const char* name, int layer, float mass) -> engine::Rigidbody2D& {
    engine::GameObject& o = zw.w.CreateGameObject(name);
    o.layer = layer;
    o.transform().position({20, 0});
    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    rb.mass(mass);
    o.AddComponent<engine::BoxCollider2D>();
    p.zone->OnTriggerEnter2D(*o.GetComponent<engine::Collider2D>());
    return rb;
  };
  body("older zombie", Layers::ZOMBIE, 3);
  // The object has neither of the newer zombie components, so the hook alone handles it. It runs
  // once and gets the zone's top, 0.5.
  EXPECT_EQ(tops, std::vector<float>{0.5f});
  // A crate of 9 comes down to 7, while the lighter one of 5 is left as it is. The other two keep
  // 9, each failing a different one of the two conditions.
  EXPECT_FLOAT_EQ(body("crate", Layers::OBSTACLE, 9).mass(), 7);
  EXPECT_FLOAT_EQ(body("crate", Layers::OBSTACLE, 5).mass(), 5);
  EXPECT_FLOAT_EQ(body("plank", Layers::OBSTACLE, 9).mass(), 9) << "not an obstacle";
  EXPECT_FLOAT_EQ(body("crate", Layers::DECOR, 9).mass(), 9) << "not on the obstacle layer";
  WaterCarCollider::legacyZombieInWater = nullptr;
  WaterCarCollider::isObstacle = nullptr;
}

TEST(WaterZone, TheRearWheelAloneTellsTheMudSprayAndTheGrainThrower) {
  ZombieWorld zw;
  auto& mud = zw.m.object->AddComponent<CarTech_MudParticles>();
  auto& tractor = zw.m.object->AddComponent<CarTech_Tractor>();
  engine::GameObject& rear = zw.m.car->wheelRigidbodies[0]->gameObject();
  auto& mudZone = zw.w.CreateGameObject("mud").AddComponent<MudTrigger>();
  auto& field = zw.w.CreateGameObject("field").AddComponent<Klas_Trigger>();
  engine::Collider2D& wheel = *rear.GetComponent<engine::CircleCollider2D>();
  mudZone.OnTriggerEnter2D(wheel);
  field.OnTriggerEnter2D(wheel);
  EXPECT_FALSE(mud.inMud || tractor.isInKlas) << "a wheel not named for the rear";
  // The same wheel is only renamed between the two rounds, so the name alone makes the difference.
  rear.name("rearWheel");
  mudZone.OnTriggerEnter2D(wheel);
  field.OnTriggerEnter2D(wheel);
  EXPECT_TRUE(mud.inMud && tractor.isInKlas);
  // The car's body is still in the mud when the wheel leaves. The spray must end all the same,
  // since it follows the rear wheel and not a count of colliders.
  mudZone.OnTriggerEnter2D(RootCollider(zw));
  mudZone.OnTriggerExit2D(wheel);
  field.OnTriggerExit2D(wheel);
  EXPECT_FALSE(mud.inMud || tractor.isInKlas);
}

}  // namespace
