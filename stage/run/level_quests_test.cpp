// What a run tells the quests: its zombie hits, its chests, its distance once, its airtime.
#include <gtest/gtest.h>

#include "progression/quests/testing/quest_world.h"
#include "stage/car/car_loader.h"
#include "stage/run/level_controller.h"
#include "stage/testing/mini_car.h"

namespace stagetest {
namespace {

using namespace quest_testing;
constexpr std::array<int, 4> kBig = {999, 999, 999, 999};

TEST(LevelQuests, ARunReportsItsHitsItsDistanceOnceAndStartsFromZero) {
  QuestWorld q(Defs({Def(Types::Drive, kBig, kBig), Def(Types::Zombies_all, kBig, kBig),
                     Def(Types::Zombies_big, kBig, kBig), Def(Types::Chests_all, {0, 0, 0, 0}, {0, 0, 1, 1})}));
  q.ClearSlots();
  for (int slot = 0; slot < 3; ++slot) q.Slot(slot, {slot, 0, 0, -1});
  q.Slot(6, {3, 0, 3, 0});
  q.quests->questProgressesThisRun[5] = 9;  // the last run's
  FlatRoad(q.world, -50, 500);
  MiniCar m = BuildMiniCar(q.world, MiniCarData(), {-10, 0});
  EXPECT_EQ(q.quests->questProgressesThisRun[5], 0) << "a stage start forgets the last run";
  m.level->CountZombieHit(1, false);  // a current big zombie
  m.level->CountZombieHit(2, false);  // a current large one: not big
  m.level->CountZombieHit(2, true);   // a legacy large one: big
  EXPECT_EQ(q.Progress(1), 3);
  EXPECT_EQ(q.Progress(2), 2);
  PlayerPrefsBridge::SetInt("ChestLevelDestroyed1_2_0", 1);
  m.level->ChestHit();
  EXPECT_EQ(q.Progress(6), 1);
  m.car->GasDown();
  q.world.RunFrames(120);
  m.level->GameLost();
  int driven = q.Progress(0);
  EXPECT_GT(driven, 0);
  m.car->transform().position(m.car->transform().position() + Vec2{40, 0});
  m.level->GameLost();
  m.level->GameEnded(false);  // the pause menu's way out after the loss
  EXPECT_EQ(q.Progress(0), driven) << "a run's distance counts once";
  auto rows = q.quests->ProgressedQuestsThisRun();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].progressBefore, 0);
  EXPECT_EQ(rows[0].progress, driven);
}

TEST(LevelQuests, TheCarCountsAPointOfAirtimeForEvery0Point8SecondsAloft) {
  QuestWorld q(Defs({Def(Types::Airtime, kBig, kBig)}));
  q.ClearSlots();
  q.Slot(0, {0, 0, 0, -1});
  FlatRoad(q.world);
  MiniCar m = BuildMiniCar(q.world);
  m.car->GasDown();
  q.world.RunFrames(30);
  EXPECT_EQ(q.Progress(0), 0) << "on the road";
  // Thrown up at 15 m/s: about 3 s in the air.
  m.body().velocity({2, 15});
  for (auto& wheel : m.car->wheelRigidbodies) wheel->velocity({2, 15});
  q.world.RunFrames(240);
  EXPECT_GE(q.Progress(0), 3);
  EXPECT_LE(q.Progress(0), 4);
}

// A stage started again with the same car (a second or third Init) hears each
// of the car's reports once.
TEST(LevelQuests, AnInitAgainWithTheSameCarCountsEachAirtimeOnce) {
  for (int inits : {1, 2, 3}) {
    QuestWorld q(Defs({Def(Types::Airtime, kBig, kBig)}));
    q.ClearSlots();
    q.Slot(0, {0, 0, 0, -1});
    FlatRoad(q.world);
    MiniCar m = BuildMiniCar(q.world);
    // The loader hands out the car that stands there now, as a stage started again does.
    auto* loader = m.level->gameObject().GetComponent<CarLoader>();
    ASSERT_NE(loader, nullptr);
    loader->cars = {[&m]() -> engine::GameObject& { return *m.object; }};
    for (int i = 1; i < inits; ++i) m.level->Init();
    ASSERT_EQ(m.level->carController.get(), m.car);
    m.car->onAirtime.Invoke();
    EXPECT_EQ(q.Progress(0), 1) << inits << " Init";
  }
}

}  // namespace
}  // namespace stagetest
