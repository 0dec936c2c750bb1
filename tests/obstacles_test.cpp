/*
 * Takes crates, planks, cones and chests through their life on a test road: placed from a pool by
 * a spawner, broken, scattered in pieces, laid to rest and taken back whole. Most tests build an
 * obstacle with Make, or a group with Pools and Group, and call Collided, Destroy or
 * GenerateObstacles themselves; frames are run where physics or the timed return matters. Results
 * are read from the obstacle's flags, its pieces, the quest progress and the pools' counts. The
 * counters and weights in LevelController are static, so a test that changes them sets them back
 * at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "scenes/stage_scenes.h"
#include "tests/obstacle_world.h"

namespace obstacletest {
namespace {

using Kind = GameDataManager::Obstacle;
using QT = QuestManager::QuestTypes;

// The world is a base class, so the tests use w, Make and Pools as their own. GoogleTest makes a
// new fixture object for each test, and with it a new world.
class Obstacles : public ::testing::Test, public ObstacleWorld {};

// A crate's threshold lies anywhere from 3 to 7, so speeds are given as multiples of it. With a
// threshold of 5, the car at 5 leaves the crate whole and at 5.005 breaks it, while the saw breaks
// it even at speed 0.
TEST_F(Obstacles, BreaksOnlyAboveItsThresholdOrAtTheSaw) {
  struct Case {
    int layer;
    float speed;  // relative, in units of the crate's own threshold
    bool breaks;
  };
  const Case cases[] = {{Layers::CAR, 1.0f, false},
                        {Layers::CAR, 1.001f, true},
                        {Layers::CAR, 0.5f, false},
                        {Layers::CIRCULAR, 0, true},
                        {Layers::ZOMBIE, 3, true}};
  for (const Case& c : cases) {
    // A new crate for each case, since one broken by an earlier case would still be broken.
    GameObject& crate = Make({0, 30}, [](engine::Transform& t) -> GameObject& { return prefabs::Crate(t, 1, false); });
    auto& o = *crate.GetComponent<Obstacle>();
    EXPECT_GE(o.brakeForce, 3);
    EXPECT_LE(o.brakeForce, 7);
    // The collision is reported by hand: the toucher is made at height 50, well away from the
    // crate at 30, so no real contact adds a hit of its own.
    o.Collided(Toucher(c.layer), {o.brakeForce * c.speed, 0});
    EXPECT_EQ(o.isDestroyed, c.breaks) << "layer " << c.layer << " speed x" << c.speed;
  }
}

TEST_F(Obstacles, AnObstacleWithoutADesignBreaksAboveSixAndKeepsItsOwnMass) {
  // Set before the obstacles are made, so it is in force when they take their mass. The crate's
  // mass follows it, and the cone, having no design, stays at 0.3.
  LevelController::obstacleWeightsCoef = 3;
  GameObject& cone = Make({0, 30}, [](engine::Transform& t) -> GameObject& { return prefabs::Cone(t, false); });
  GameObject& crate = Make({5, 30}, [](engine::Transform& t) -> GameObject& { return prefabs::Crate(t, 2, false); });
  auto& o = *cone.GetComponent<Obstacle>();
  EXPECT_EQ(o.brakeForce, 6);
  EXPECT_FLOAT_EQ(o.rb2D->mass(), 0.3f);
  const float coef = GameDataManager::I->gameData.GetCrateWeightCoef(2);
  EXPECT_FLOAT_EQ(crate.GetComponent<Obstacle>()->rb2D->mass(), 3 * coef);
  // The limit itself is not enough: exactly 6 leaves the cone whole and 6.01 breaks it.
  o.Collided(Toucher(Layers::CAR), {6, 0});
  EXPECT_FALSE(o.isDestroyed);
  o.Collided(Toucher(Layers::CAR), {6.01f, 0});
  EXPECT_TRUE(o.isDestroyed);
  LevelController::obstacleWeightsCoef = 1;
}

TEST_F(Obstacles, ABreakThrowsAboutSevenInTenPieces) {
  // Pieces whose index is at most count / 1.43 fly; the rest stay hidden.
  const std::pair<int, int> thrown[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 4},
                                        {6, 5}, {7, 5}, {8, 6}, {9, 7}, {10, 7}};
  for (auto [count, expected] : thrown) {
    int n = 0;
    // For 4 pieces the limit is 4 / 1.43 = 2.8, so indexes 0, 1 and 2 fly, which makes 3. For 10
    // it is 6.99, so indexes 0 to 6 fly, which makes 7.
    for (int i = 0; i < count; ++i) n += Obstacle::PieceThrown(i, count);
    EXPECT_EQ(n, expected) << count << " pieces";
  }
  // And through a real break: a 3-piece cone throws all three, a 6-piece crate five.
  GameObject& cone = Make({0, 30}, [](engine::Transform& t) -> GameObject& { return prefabs::Cone(t, false); });
  GameObject& crate = Make({5, 30}, [](engine::Transform& t) -> GameObject& { return prefabs::Crate(t, 0, false); });
  cone.GetComponent<Obstacle>()->Destroy();
  crate.GetComponent<Obstacle>()->Destroy();
  // Read with no frame run in between: the pieces are already switched on when Destroy returns.
  EXPECT_EQ(ActivePieces(cone), 3);
  EXPECT_EQ(ActivePieces(crate), 5);
}

// Thrown pieces land on the road, never through it, however hard they are
// thrown down, and all lie asleep well before their obstacle is taken back.
TEST_F(Obstacles, ThrownPiecesComeToRestOnTheRoadBeforeTheyVanish) {
  using Build = GameObject& (*)(engine::Transform&);
  struct Case {
    const char* name;
    Build build;
    // The speed of the whole obstacle just before it breaks; a negative y throws it down at the
    // road.
    Vec2 throwBy;
  };
  const Case cases[] = {
      {"crate along", [](engine::Transform& t) -> GameObject& { return prefabs::Crate(t, 0, false); }, {5, 2}},
      {"crate down", [](engine::Transform& t) -> GameObject& { return prefabs::Crate(t, 3, false); }, {1, -40}},
      {"plank", [](engine::Transform& t) -> GameObject& { return prefabs::Plank(t, 4, false); }, {-1, 2}},
      {"cone", [](engine::Transform& t) -> GameObject& { return prefabs::Cone(t, false); }, {3, -25}},
      {"chest", [](engine::Transform& t) -> GameObject& { return prefabs::Chest(t, false); }, {2, 6}},
  };
  float x = 30;
  for (const Case& c : cases) {
    // Each case stands 40 units past the one before, which keeps its pieces apart from the earlier
    // debris.
    GameObject& o = Make({x += 40, 0.6f}, c.build);
    auto& obstacle = *o.GetComponent<Obstacle>();
    obstacle.rb2D->velocity(c.throwBy);
    obstacle.Destroy();
    float lowest = 10;
    int awake = 0;
    // 175 frames are just under the 180 that three seconds take, so the pieces are still out when
    // they are counted.
    for (int frame = 0; frame < 175; ++frame) {  // the 3 s before it is taken back
      w.RunFrames(1);
      for (auto& part : obstacle.obstacleParts) {
        // Taken on every frame, so a piece that dips below the road and comes back up is noticed
        // as well. Pieces that were not thrown stay inactive and are left out.
        if (part->gameObject().activeSelf()) lowest = std::min(lowest, part->transform().position().y);
      }
    }
    for (auto& part : obstacle.obstacleParts) awake += part->gameObject().activeSelf() && part->rb2D->IsAwake();
    EXPECT_GT(lowest, 0.f) << c.name;
    EXPECT_EQ(awake, 0) << c.name;
    // Still broken means it has not been taken back yet, so the pieces were at rest and not merely
    // put away.
    EXPECT_TRUE(obstacle.isDestroyed) << c.name;
  }
}

// Debris lands on the road and on what stands on it, and falls through other
// debris, the car and the zombies: heaped up there it stays awake and jostling.
TEST_F(Obstacles, PiecesLandOnWhatStandsButFallThroughDebrisTheCarAndZombies) {
  // The table below holds for the stage's own layer setup, so that is applied before anything
  // falls.
  scenes::SetStageLayers();
  struct Case {
    int shelfLayer;
    bool lands;
  };
  const Case cases[] = {{Layers::OBSTACLE, true}, {Layers::BEAM, true},    {Layers::CRATEPART, false},
                        {Layers::CAR, false},     {Layers::ZOMBIE, false}, {Layers::ZOMBIEASOBSTACLE, false}};
  float x = 30;
  for (const Case& c : cases) {
    GameObject& shelf = w.CreateGameObject("shelf");
    shelf.layer = c.shelfLayer;
    shelf.transform().position({x += 20, 3});
    // The shelf is 0.4 thick around height 3, so its top is at 3.2, and the crate breaks above it
    // at about 5.
    shelf.AddComponent<engine::BoxCollider2D>().size({4, 0.4f});
    auto& obstacle = *Make({x, 5}, [](engine::Transform& t) -> GameObject& {
                        return prefabs::Crate(t, 0, false);
                      }).GetComponent<Obstacle>();
    // Make has already run a frame, in which the crate may have picked up speed; stopping it gives
    // every case the same still start.
    obstacle.rb2D->velocity({0, 0});
    obstacle.Destroy();
    w.RunFrames(90);
    float lowest = 10;
    for (auto& part : obstacle.obstacleParts) {
      if (part->gameObject().activeSelf()) lowest = std::min(lowest, part->transform().position().y);
    }
    if (c.lands) {
      // The lowest piece decides, so on a shelf that holds debris a single piece slipping past
      // fails the case.
      EXPECT_GT(lowest, 3.f) << "on layer " << c.shelfLayer;
    } else {
      EXPECT_LT(lowest, 1.f) << "on layer " << c.shelfLayer;
    }
  }
}

// Pieces flung where no camera looks stop where they are until one does.
TEST_F(Obstacles, PiecesOutOfSightSleepUntilACameraSeesThem) {
  auto& camera = w.CreateGameObject("camera");
  camera.AddComponent<engine::render::Camera>().orthographicSize = 5;
  camera.transform().position({0, 2});
  // Built with its pictures, unlike the crates of the other tests, because this one is about what
  // a camera sees.
  auto build = [](engine::Transform& t) -> GameObject& { return prefabs::Crate(t, 0, true); };
  auto& seen = *Make({2, 0.6f}, build).GetComponent<Obstacle>();
  auto& far = *Make({60, 0.6f}, build).GetComponent<Obstacle>();
  for (Obstacle* o : {&seen, &far}) {
    // Thrown upwards, so the pieces are in the air when they are stopped and a later fall can be
    // measured.
    o->rb2D->velocity({0, 8});
    o->Destroy();
  }
  w.RunFrames(6);
  // Piece 0 is thrown whatever the number of pieces, so it can stand for the rest.
  auto thrown = [](Obstacle& o) { return o.obstacleParts[0]->rb2D; };
  EXPECT_TRUE(thrown(seen)->IsAwake());
  EXPECT_FALSE(thrown(far)->IsAwake());
  const float held = thrown(far)->position().y;
  w.RunFrames(10);
  // Ten frames in mid-air without any change of height: gravity does not act on a piece while it
  // sleeps.
  EXPECT_FLOAT_EQ(thrown(far)->position().y, held);
  camera.transform().position({60, 2});
  w.RunFrames(2);
  EXPECT_TRUE(thrown(far)->IsAwake());
  w.RunFrames(5);
  // Once seen, the piece drops below the height it was held at, so it is really moving again and
  // not just marked awake.
  EXPECT_LT(thrown(far)->position().y, held);
}

TEST_F(Obstacles, ABrokenObstacleGoesBackToItsPoolWholeAndUpright) {
  GameObject& crate = Make({0, 30}, [](engine::Transform& t) -> GameObject& { return prefabs::Crate(t, 0, false); });
  auto& o = *crate.GetComponent<Obstacle>();
  o.rb2D->mass(0.01f);  // as water caps it
  // Mass and angle are both spoiled first, so the checks below can tell a real reset from values
  // that never changed.
  crate.transform().rotation(30);
  o.Destroy();
  EXPECT_TRUE(o.destroyCoroutineIsRunning);
  // The return comes three seconds after the break, which is 180 frames; two more let it finish.
  w.RunFrames(3 * 60 + 2);
  EXPECT_FALSE(crate.activeSelf());
  EXPECT_FALSE(o.isDestroyed);
  EXPECT_EQ(ActivePieces(crate), 0);
  EXPECT_FLOAT_EQ(crate.transform().rotation(), 0);
  // This crate is built without pictures and may have no renderer at all; if it has one, it must
  // be switched on again.
  EXPECT_TRUE(o.spriteRenderer.get() == nullptr || o.spriteRenderer->enabled());
  EXPECT_TRUE(o.boxColl2D->enabled());
  EXPECT_EQ(o.rb2D->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(o.rb2D->mass(), o.authoredMass);

  // Retired while broken (the collector behind the car), it comes back whole too.
  crate.SetActive(true);
  o.Destroy();
  // No frame runs after this, so the reset has to happen as the object is switched off and cannot
  // wait for the timed return.
  crate.SetActive(false);
  EXPECT_FALSE(o.isDestroyed);
  EXPECT_EQ(ActivePieces(crate), 0);
}

TEST_F(Obstacles, ABreakThatFailsLeavesItWholeAndCountedNowhere) {
  Quests({QT::Crates});
  GameObject& crate = Make({0, 30}, [](engine::Transform& t) -> GameObject& { return prefabs::Crate(t, 0, false); });
  auto& o = *crate.GetComponent<Obstacle>();
  // Piece 2 is among the five that a six-piece crate throws, so the break is sure to meet the gap.
  // The frame after it lets the removal take effect.
  engine::Destroy(o.obstacleParts[2]->gameObject());
  w.RunFrames(1);
  o.Destroy();
  EXPECT_FALSE(o.isDestroyed);
  // Pieces 0 and 1 come before the missing one, yet none may stay out: a break happens completely
  // or not at all.
  EXPECT_EQ(ActivePieces(crate), 0);
  EXPECT_EQ(QuestProgress(0), 0);
  // With its collider still on, the crate can be hit and driven into as before.
  EXPECT_TRUE(o.boxColl2D->enabled());
}

TEST_F(Obstacles, OnlyCratesCountForTheCratesQuest) {
  Quests({QT::Crates});
  GameObject& holder = w.CreateGameObject("holder");
  std::vector<GameObject*> made = {
      &prefabs::Crate(holder.transform(), 0, false), &prefabs::Plank(holder.transform(), 2, false),
      &prefabs::Cone(holder.transform(), false), &prefabs::Chest(holder.transform(), false),
      &prefabs::Crate(holder.transform(), 1, false)};
  w.RunFrames(1);
  for (GameObject* o : made) o->GetComponent<Obstacle>()->Destroy();
  // A second break of a broken crate counts nothing.
  made[0]->GetComponent<Obstacle>()->Destroy();
  // Six calls on five obstacles give 2: the crates at indexes 0 and 4 count once each, and the
  // plank, the cone and the chest add nothing.
  EXPECT_EQ(QuestProgress(0), 2);
}

TEST_F(Obstacles, AChestIsStoredBeforeItIsCountedOpensTheWindowOnceAndNeverComesBack) {
  // Level, section and chest number together form the stored key, here ChestLevelDestroyed3_2_0,
  // so all three are set before the chest breaks.
  GameDataManager::I->LevelID(3);
  GameDataManager::I->SectionID(2);
  int windows = 0;
  Chest::OpenChestWindow.Subscribe([&] { ++windows; });
  bool storedWhenCounted = false;
  LevelController::chestsHit = 0;

  GameObject& first = Make({0, 30}, [](engine::Transform& t) -> GameObject& { return prefabs::Chest(t, false); });
  auto& chest = *first.GetComponent<Chest>();
  chest.chestID = 0;
  chest.Destroy();
  storedWhenCounted = PlayerPrefsX::GetBool("ChestLevelDestroyed3_2_0", false) && LevelController::chestsHit == 1;
  EXPECT_TRUE(storedWhenCounted);
  // This stored mark outlasts the chest that set it; the second chest below is counted but opens
  // no window.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("HasShowChestWindow", 0), 1);
  EXPECT_EQ(windows, 1);

  GameObject& second = Make({5, 30}, [](engine::Transform& t) -> GameObject& { return prefabs::Chest(t, false); });
  second.GetComponent<Chest>()->chestID = 1;
  second.GetComponent<Chest>()->Destroy();
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(LevelController::chestsHit, 2);

  // The next run: the broken chest's placeholder is gone, the other one's single spawner places nothing.
  Pools();
  // Carries the number of the chest broken above, under the same level and section, so the stored
  // key applies to it.
  GameObject& placeholder = w.CreateGameObject("chest");
  placeholder.AddComponent<ObstacleId>().obstacle = Kind::Chest;
  placeholder.AddComponent<ChestID>().chestID = 0;
  GameObject& trigger = w.CreateGameObject("spawner");
  auto& single = trigger.AddComponent<SingleObstacleSpawner>();
  single.obstacle = placeholder.GetComponent<ObstacleId>();
  w.RunFrames(2);
  EXPECT_FALSE(single.obstacle);
  // With its placeholder gone the spawner has nothing to place, so no chest leaves the pool and
  // the free count still equals the size.
  single.GenerateObstacles();
  EXPECT_EQ(LevelObjectPooler::I->chestOP->freeCount(), LevelObjectPooler::I->chestOP->size());
  LevelController::chestsHit = 0;
}

TEST_F(Obstacles, PlaceholdersOfOneKindGetObjectsOfTheirOwnAndAFullPoolGrowsByOne) {
  Pools(1);
  // The number in a plank's name picks its pool: "Plank 1" takes from woodPlankOPs[0].
  auto& spawner = Group(
      {20, 0}, {{Kind::Cone, "cone"}, {Kind::Cone, "cone"}, {Kind::WoodPlank, "Plank 1"}, {Kind::Crate, "crate"}});
  spawner.GenerateObstacles();
  auto& cones = *LevelObjectPooler::I->coneOP;
  // The first cone uses up the pool of one and the second makes it grow to 2, just enough for the
  // request.
  EXPECT_EQ(cones.size(), 2);
  EXPECT_EQ(cones.freeCount(), 0);
  EXPECT_EQ(LevelObjectPooler::I->woodPlankOPs[0]->freeCount(), 0);
  // Having placed its group, the spawner switches itself off along with the placeholders.
  EXPECT_FALSE(spawner.gameObject().activeSelf());
  for (auto& p : spawner.obstacles) EXPECT_FALSE(p->gameObject().activeSelf());
  // The two cones stand where their placeholders stood.
  std::vector<float> xs;
  // Placed objects stay children of their pool, which is how the two cones are found here.
  for (auto* t : cones.transform().children()) xs.push_back(t->position().x);
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NE(xs[0], xs[1]);
}

TEST_F(Obstacles, PlaceholdersThatNameNoPoolAreLoggedAndSkipped) {
  Pools(1);
  std::vector<std::string> warnings;
  auto listener = engine::AddLogListener([&](engine::LogLevel level, std::string_view text) {
    // Only warnings are collected, so other log lines cannot upset the count.
    if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
  });
  // A plank without a number or out of range, a barrel of no known type, a stage without crate designs.
  auto& mixed =
      Group({20, 0},
            {{Kind::WoodPlank, "Plank"}, {Kind::WoodPlank, "Plank 7"}, {Kind::Barrel, "barrel"}, {Kind::Cone, "cone"}});
  mixed.GenerateObstacles();
  // The empty list at the end means a stage with no crate designs, so even a proper crate
  // placeholder has nothing to choose from.
  auto& crates = Group({40, 0}, {{Kind::Crate, "crate"}}, {});
  crates.GenerateObstacles();
  // The listener writes into a local vector, so it has to be gone before the test returns.
  engine::RemoveLogListener(listener);
  // Three come from the mixed group, two planks and the barrel, and one from the crate.
  EXPECT_EQ(warnings.size(), 4u);
  EXPECT_EQ(LevelObjectPooler::I->coneOP->freeCount(), 0);  // the good one after them is placed
  EXPECT_EQ(LevelObjectPooler::I->woodPlankOPs[0]->freeCount(), 1);
}

TEST_F(Obstacles, OnlyTheCarOrTheCameraTriggerFireASpawnerAndOnlyOnce) {
  Pools(1);
  auto& spawner = Group({20, 0}, {{Kind::Cone, "cone"}});
  for (int layer : {Layers::ZOMBIE, Layers::CRATEPART, Layers::OBSTACLE, Layers::ROAD}) {
    // The trigger is called by hand, so only the layer of the toucher decides, not where it
    // stands.
    spawner.OnTriggerEnter2D(*Toucher(layer).GetComponent<engine::Collider2D>());
    EXPECT_FALSE(spawner.isTriggered) << layer;
  }
  spawner.OnTriggerEnter2D(*Toucher(Layers::CAMTRIGGER).GetComponent<engine::Collider2D>());
  EXPECT_TRUE(spawner.isTriggered);
  EXPECT_EQ(LevelObjectPooler::I->coneOP->freeCount(), 0);
  // A second entry would take a second cone.
  spawner.gameObject().SetActive(true);
  spawner.OnTriggerEnter2D(*Toucher(Layers::CAR).GetComponent<engine::Collider2D>());
  // The pool's only cone is already out, so another placement would have made it grow to 2.
  EXPECT_EQ(LevelObjectPooler::I->coneOP->size(), 1);
}

TEST_F(Obstacles, TheCarBreaksACrateItDrivesInto) {
  Quests({QT::Crates});
  GameObject& crate = Make({8, 0.5f}, [](engine::Transform& t) -> GameObject& { return prefabs::Crate(t, 0, false); });
  auto& o = *crate.GetComponent<Obstacle>();
  // Here the hit comes from the physics, with the car driven into a crate on the road, where the
  // tests above call Collided or Destroy themselves.
  EXPECT_TRUE(DriveUntil(
      {14, 0}, [&] { return o.isDestroyed; }, 120));
  EXPECT_EQ(QuestProgress(0), 1);
}

}  // namespace
}  // namespace obstacletest
