/*
 * Runs the stage controller in a headless world and checks what a run leaves behind: its counters,
 * its single ending, its clock, its festive flags and its snow; the last test covers the car
 * loader. Several tests lay a flat road, build a small car on it and step frames, so time passes
 * only through RunFrames. Much of the checked state is static and outlives a world, so tests set
 * the values they depend on and one puts the tutorial flag back at its end.
 */
#include "stage/run/level_controller.h"

#include <gtest/gtest.h>

#include "core/save/player_prefs_bridge.h"
#include "core/save/testing/started_save.h"
#include "engine/render/particle_system.h"
#include "engine/testing/log_capture.h"
#include "progression/chests/chests_manager.h"
#include "services/services.h"
#include "services/testing/service_test.h"
#include "stage/car/car_loader.h"
#include "stage/run/i_parallax.h"
#include "stage/testing/mini_car.h"

namespace stagetest {
namespace {

using engine::testing::HeadlessWorld;

// A backdrop that counts its Init calls. It registers itself in Awake, so it has to exist before
// the stage is built to be initialised with it.
class Band : public engine::Component, public IParallax {
 public:
  void Awake() override { LevelController::RegisterParallax(this); }
  void Init() override { ++inits; }
  void ScrollRight() override {}
  int inits = 0;
};

TEST(LevelController, InitStartsTheRunFromZeroAndInitialisesEachLiveBandOnce) {
  HeadlessWorld w;
  // Leftovers of an earlier run: Init has to clear these statics, because nothing else does so
  // between two stages.
  LevelController::chestsHit = 4;
  LevelController::zombieCoins = 90;
  LevelController::distance = 300;
  LevelController::totalCoins = 77;  // the last result stays readable
  FlatRoad(w);
  Band& kept = w.CreateGameObject("near hills").AddComponent<Band>();
  engine::GameObject& gone = w.CreateGameObject("far hills");
  gone.AddComponent<Band>();
  engine::Destroy(gone);
  // A frame passes between the destruction and the stage's set-up, so the set-up meets an entry
  // whose owner is gone.
  w.RunFrames(1);
  MiniCar m = BuildMiniCar(w);
  EXPECT_EQ(kept.inits, 1);
  EXPECT_EQ(LevelController::chestsHit, 0);
  EXPECT_EQ(LevelController::zombieCoins, 0);
  EXPECT_EQ(LevelController::distance, 0);
  EXPECT_EQ(LevelController::totalCoins, 77);
  EXPECT_EQ(m.level->carController.get(), m.car);
  EXPECT_EQ(m.level->zombiesHitCounter, std::vector<int>(4, 0));
  LevelController::LeftLevel();
  EXPECT_TRUE(LevelController::parallaxes.empty());
}

TEST(LevelController, HitsAreCountedByKindAndIgnoredBeforeInit) {
  HeadlessWorld w;
  LevelController& early = w.CreateGameObject("stage").AddComponent<LevelController>();
  LevelController::zombiesHit = 0;
  early.CountZombieHit(1, false);  // before Init: no counters yet
  EXPECT_EQ(LevelController::zombiesHit, 0);
  // Sized by hand, one counter per kind, so that counting works here without a full Init.
  early.zombiesHitCounter.assign(4, 0);
  // Which kinds count as big for the quests: all but the small for the legacy family, only big for the current.
  const bool legacyBig[] = {false, true, true, true}, currentBig[] = {false, true, false, false};
  for (int kind = 0; kind < 4; ++kind) {
    EXPECT_EQ(early.CountZombieHit(kind, true), legacyBig[kind]) << kind;
    EXPECT_EQ(early.CountZombieHit(kind, false), currentBig[kind]) << kind;
  }
  // The loop hits each kind once as legacy and once as current, so 4 kinds give 2 each and 8 in
  // total.
  EXPECT_EQ(early.zombiesHitCounter, (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(LevelController::zombiesHit, 8);
  early.ChestHit();
  EXPECT_EQ(LevelController::chestsHit, 1);
}

TEST(LevelController, ALostRunEndsOnceAndMeasuresFromTheStart) {
  HeadlessWorld w;
  FlatRoad(w, -50, 500);
  MiniCar m = BuildMiniCar(w, MiniCarData(), {-10, 0});
  m.car->GasDown();
  w.RunFrames(180);
  engine::testing::LogCapture log;
  m.level->GameLost();
  EXPECT_TRUE(LevelController::gameLost);
  // The car started at x = -10, so a car now at x = 5 has driven 5 + 10 = 15.
  float driven = m.car->transform().position().x + 10;
  EXPECT_NEAR(LevelController::distance, driven, 0.01f);
  EXPECT_EQ(m.car->direction, 0);
  EXPECT_FALSE(m.car->checkDistance);
  // Moved on by 50 so that a second measurement would show up as a distance 50 too long.
  m.car->transform().position(m.car->transform().position() + Vec2{50, 0});
  m.level->GameLost();  // again: the once-only part does not run twice
  EXPECT_NEAR(LevelController::distance, driven, 0.01f);
  EXPECT_EQ(log.Count("Run lost"), 1u);
  // The car rolls out under drag and ignores the buttons.
  m.car->GasDown();
  EXPECT_EQ(m.car->direction, 0);
  w.RunFrames(120);
  EXPECT_LT(m.car->Speed(), 0.5f);
}

TEST(LevelController, TheRunClockCountsWholeGameSecondsWhileTheRunLasts) {
  HeadlessWorld w;
  FlatRoad(w);
  MiniCar m = BuildMiniCar(w);
  m.car->GasDown();
  // At 60 frames a second 130 frames are about 2.17 s, and only the 2 whole seconds count.
  w.RunFrames(130);
  EXPECT_EQ(m.level->time, 2);
  w.time().timeScale = 0;  // paused
  w.RunFrames(120);
  EXPECT_EQ(m.level->time, 2);
  w.time().timeScale = 1;
  // The part of a second from before the pause is kept: about 0.17 s and this 1 s complete the
  // third second, not the fourth.
  w.RunFrames(60);
  EXPECT_EQ(m.level->time, 3);
  LevelController::gameLost = true;
  w.RunFrames(120);
  EXPECT_LE(m.level->time, 4);  // the second under way when the run ended still counts
  float stopped = m.level->time;
  w.RunFrames(120);
  EXPECT_EQ(m.level->time, stopped);
}

TEST(LevelController, InitTakesTheFestiveSkinsTheSnowAndTheCollectedChestsForItsStage) {
  // The first four fields set the case up, the last three are the expected flags. Santa is added
  // only where the stage does not list him already, while the Christmas skin is added in each
  // case.
  struct Case {
    bool listsSanta, snow, tutorial, chestBroken;
    bool santa, christmas, allChests;
  } cases[] = {
      {false, true, false, true, true, true, true},
      {true, false, false, false, false, true, false},
      {false, false, true, true, true, true, false},  // the tutorial never counts its chests
  };
  for (const Case& c : cases) {
    // Each case starts with fresh services, so the configuration is read again from the file
    // written below.
    services::Services::Reset();
    HeadlessWorld w;
    save_testing::StartSaveManager(w);
    services::testing::WriteDataFile(w, "remote_config.json",
                                     R"({"christmasEnabled": true, "halloweenEnabled": true})");
    auto& remote = services::Services::remoteConfig();
    ASSERT_TRUE(services::testing::RunUntilDone(w, remote.InitializeOnlineServices()));
    ASSERT_TRUE(services::testing::RunUntilDone(w, remote.FetchConfigs({}, {}), 300));
    // One chest in each section, so breaking chest 0 of stage 1-1 is enough to have collected all
    // of that stage's chests.
    w.CreateGameObject("record").AddComponent<GameDataManager>().gameData.chestsCounts.assign(16, {1, 1, 1});
    w.CreateGameObject("chests").AddComponent<ChestsManager>();
    if (c.chestBroken) PlayerPrefsBridge::SetInt(ChestsManager::ChestDestroyedKey(1, 1, 0), 1);
    GameDataManager::ShowTutorial = c.tutorial;
    engine::GameObject& snowObject = w.CreateGameObject("snow");
    auto& snow = snowObject.AddComponent<engine::render::ParticleSystem>();
    auto& level = w.CreateGameObject("stage").AddComponent<LevelController>();
    // The stage data has to be in place before the first frame, in which the flags and the snow
    // are worked out from it.
    if (c.listsSanta) level.levelData.smallZombieSkins = {LevelData::SmallZombieSkin::Santa};
    level.levelData.enableSnow = c.snow;
    level.snowParticleSystems.emplace_back(&snow);
    w.RunFrames(1);
    EXPECT_EQ(level.needToAddSantaZombieSkinInList, c.santa);
    EXPECT_EQ(level.needToAddSanta2ZombieSkinInList, c.christmas);
    EXPECT_TRUE(level.needToAddHalloweenZombieSkinInList);
    EXPECT_EQ(snowObject.activeSelf(), c.snow);
    EXPECT_EQ(level.hasCollectedAllChestsLevel, c.allChests);
  }
  // The flag is static, so the last case's value would otherwise reach the tests that follow.
  GameDataManager::ShowTutorial = true;
}

TEST(LevelController, SnowRacesAndDriftsLeftUnderTurboAndSettlesAtNormalSpeed) {
  HeadlessWorld w;
  auto& snow = w.CreateGameObject("snow").AddComponent<engine::render::ParticleSystem>();
  auto& level = w.CreateGameObject("stage").AddComponent<LevelController>();
  level.snowParticleSystems.emplace_back(&snow);
  level.SetSnowSimulationSpeed(4);
  w.RunFrames(40);                     // the 0.55 s blend
  EXPECT_GE(snow.simulationSpeed, 1);  // 4 and a draw from -3 to 2
  EXPECT_LE(snow.simulationSpeed, 6);
  // The drift follows the speed that was drawn: a speed of 5 gives -9.
  EXPECT_FLOAT_EQ(snow.velocityOverLifetimeX, snow.simulationSpeed * -1.8f);
  level.SetSnowSimulationSpeed(1);
  w.RunFrames(40);
  // Back at speed 1 there is no random part and no drift, so both values are exact.
  EXPECT_FLOAT_EQ(snow.simulationSpeed, 1);
  EXPECT_EQ(snow.velocityOverLifetimeX, 0);
}

TEST(CarLoader, AnUnknownCarIdGivesTheFirstCarAndTheTutorialItsOwn) {
  HeadlessWorld w;
  w.CreateGameObject("record").AddComponent<GameDataManager>();
  CarLoader& loader = w.CreateGameObject("loader").AddComponent<CarLoader>();
  std::vector<std::string> made;
  for (int id = 0; id < 3; ++id) {
    // The id is captured by value, so each factory keeps its own number, while the list of made
    // cars is shared by reference.
    loader.cars.push_back([id, &made, &w]() -> engine::GameObject& {
      made.push_back("car" + std::to_string(id));
      return w.CreateGameObject(made.back());
    });
  }
  loader.tutorialCar = [&]() -> engine::GameObject& {
    made.push_back("tutorial");
    return w.CreateGameObject("tutorial");
  };
  engine::testing::LogCapture log;
  GameDataManager::ShowTutorial = false;
  GameDataManager::I->CarID(2);
  EXPECT_EQ(loader.GetCar()->name(), "car2");
  // Only ids 0 to 2 have a factory; 7 falls back to index 0, which the message calls car1 because
  // it counts from 1.
  GameDataManager::I->CarID(7);
  EXPECT_EQ(loader.GetCar()->name(), "car0");
  EXPECT_TRUE(log.Contains("Invalid car ID(7), returning car1!"));
  // The record still holds the invalid id 7 here, which shows that the tutorial car is chosen
  // before the id matters.
  GameDataManager::ShowTutorial = true;
  EXPECT_EQ(loader.GetCar()->name(), "tutorial");
  EXPECT_EQ(CarLoader::Instance.get(), &loader);
}

}  // namespace
}  // namespace stagetest
