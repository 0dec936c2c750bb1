// Whole stages driven by the autoplay bot: the first on a bare car, the last on
// a fully upgraded one (every stage with HH_ALL_STAGES=1), a replayed run, and a
// stage whose file is damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "core/util/resources.h"
#include "engine/core/clock.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/file_writer.h"
#include "engine/testing/log_capture.h"
#include "scenes/scene_registry.h"
#include "stage/run/autoplay_driver.h"
#include "stage/run/drive_recording.h"
#include "stage/run/stage_name.h"
#include "tests/stage_rig.h"

namespace stagetest {
namespace {

struct Drive {
  const char* scene;
  bool full;
  float seconds;
};

void ExpectFinished(const Drive& d) {
  StageRig rig(d.scene, d.full);
  StageRig::Outcome outcome = rig.Drive(d.seconds);
  ASSERT_NE(rig.car(), nullptr) << d.scene;
  float x = rig.car()->transform().position().x;
  EXPECT_EQ(outcome, StageRig::Outcome::Finished)
      << d.scene << (d.full ? " fully upgraded" : " with no upgrades") << ": the run ended at x " << x << " after "
      << rig.world.time().time << " s";
  // Braked at the end mark, and the section's best distance stored.
  EXPECT_GE(x, rig.finish()->transform().parent()->Find("end")->position().x - 1.5f) << d.scene;
  StageId id = *StageName::Parse(d.scene);
  EXPECT_EQ(rig.record->GetBestDistance(id.level, id.section),
            rig.record->gameData.GetSectionDistance(id.level, id.section));
}

TEST(StageRun, TheBotFinishesTheFirstStageOnABareCarAndTheLastFullyUpgraded) {
  for (Drive d : {Drive{"lvl_1_1", false, 150}, Drive{"lvl_16_3", true, 400}}) ExpectFinished(d);
}

// The car crosses the line however it comes: on the road, flying high over it, or
// so fast that it moves more than the line's width between two steps.
TEST(StageRun, ACarCrossingTheLineHighOrFastFinishes) {
  struct Crossing {
    float height, speed;
  };
  for (Crossing c : {Crossing{1.5f, 15}, Crossing{60, 15}, Crossing{2, 110}}) {
    StageRig rig("lvl_1_1", true);
    rig.world.RunFrames(30);
    const float lineX = rig.finish()->transform().position().x;
    const float groundY = rig.finish()->transform().position().y;
    std::vector<engine::Rigidbody2D*> bodies{rig.car()->_rigidbody2D.get()};
    for (auto& wheel : rig.car()->wheelRigidbodies) bodies.push_back(wheel.get());
    const engine::Vec2 shift = engine::Vec2{lineX - 3, groundY + c.height} - bodies[0]->position();
    for (engine::Rigidbody2D* b : bodies) {
      b->position(b->position() + shift);
      b->velocity({c.speed, 0});
    }
    rig.world.RunFrames(20);
    EXPECT_TRUE(rig.finish()->isFinished) << "at " << c.height << " m over the road, " << c.speed << " m/s";
  }
}

// Slowed for the roll-out, the car doesn't tip over its nose: what is fixed to it
// (a heavy zombie holding on to the roof) lets go.
TEST(StageRun, TheRollOutShakesOffWhatHoldsOnToTheCar) {
  StageRig rig("lvl_1_1", true);
  rig.world.RunFrames(30);
  engine::Rigidbody2D& chassis = *rig.car()->_rigidbody2D;
  const float lineX = rig.finish()->transform().position().x;
  const engine::Vec2 shift =
      engine::Vec2{lineX - 4, rig.finish()->transform().position().y + 1.2f} - chassis.position();
  std::vector<engine::Rigidbody2D*> bodies{&chassis};
  for (auto& wheel : rig.car()->wheelRigidbodies) bodies.push_back(wheel.get());
  for (engine::Rigidbody2D* b : bodies) {
    b->position(b->position() + shift);
    b->velocity({24, 0});
  }
  engine::GameObject& hand = rig.world.CreateGameObject("hand");
  hand.transform().position(chassis.position() + engine::Vec2{0, 1.5f});
  auto& handBody = hand.AddComponent<engine::Rigidbody2D>();
  handBody.mass(10);
  hand.AddComponent<engine::CircleCollider2D>().radius(0.3f);
  hand.AddComponent<engine::FixedJoint2D>().connectedBody(&chassis);
  handBody.velocity({24, 0});
  ASSERT_TRUE(rig.world.RunUntil([&] { return rig.finish()->isFinished; }, 60));
  float worst = 0;
  for (int frame = 0; frame < 60; ++frame) {
    rig.world.RunFrames(1);
    const float r = std::fmod(chassis.rotation() + 360, 360);
    worst = std::max(worst, std::min(r, 360 - r));
  }
  EXPECT_LT(worst, 30) << "degrees from upright in the roll-out's first second";
  EXPECT_FALSE(hand.GetComponent<engine::FixedJoint2D>()->enabled()) << "the hand let go";
}

// Every body of the car, bit for bit.
uint64_t StateHash(const CarController& car) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
  };
  std::vector<engine::Rigidbody2D*> bodies{car._rigidbody2D.get()};
  for (auto& wheel : car.wheelRigidbodies) bodies.push_back(wheel.get());
  for (engine::Rigidbody2D* b : bodies) {
    mix(b->position().x);
    mix(b->position().y);
    mix(b->rotation());
    mix(b->velocity().x);
    mix(b->velocity().y);
    mix(b->angularVelocity());
  }
  mix(car.FuelAmount);
  mix(car.TurboAmount);
  return h;
}

TEST(StageRun, ARecordedRunReplayedEndsInTheSameState) {
  constexpr int kFrames = 60 * 25;
  auto recording = std::make_shared<DriveRecording>();
  uint64_t recorded = 0;
  {
    StageRig rig("lvl_3_2", true);
    rig.world.scene().FindObjectOfType<AutoplayDriver>()->recording = recording;
    rig.world.RunFrames(kFrames);
    recorded = StateHash(*rig.car());
    EXPECT_GT(rig.car()->transform().position().x, 200);
  }
  ASSERT_GT(recording->changes.size(), 5u);
  ASSERT_EQ(recording->chestWindowCloses.size(), 1u) << "the run meets the first chest's window";
  StageRig replay("lvl_3_2", true, false, false);
  engine::GameObject* driver = replay.world.scene().Find("driver");
  ASSERT_NE(driver, nullptr);
  driver->AddComponent<RecordedDriver>().recording = recording;
  replay.world.RunFrames(kFrames);
  EXPECT_EQ(StateHash(*replay.car()), recorded);
}

TEST(StageRun, ADamagedStageFileIsNamedAndTheMenuReturnsWithNothingStored) {
  namespace fs = std::filesystem;
  engine::testing::HeadlessWorld world;
  services::Services::Reset();
  engine::render::RenderSystem::Get().UseHeadless(1280, 720);
  const fs::path original = Resources::AssetsFolder();
  const fs::path copy = world.dataDir() / "assets";
  fs::copy(original, copy, fs::copy_options::recursive);
  {
    std::string text = Resources::LoadText("stages/lvl_2_1").value_or("");
    size_t at = text.find("\"start\": 0.0");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 12, "\"start\": \"zero\"");
    std::ofstream(copy / "stages" / "lvl_2_1.json", std::ios::trunc) << text;
  }
  Resources::SetAssetsFolder(copy);
  save_testing::StartSaveManager(world);
  world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>().LoadGameData();
  // The quest pass of this month is under way, so the menu starts no new one.
  auto today = std::chrono::floor<std::chrono::days>(engine::Clock::LocalNow());
  PlayerPrefsBridge::SetInt("QuestPass_Month",
                            static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day{today}.month())));
  SaveManager::Instance->SaveToDisk();
  // The progress, the wallet and the tank live in the save's numbers; the menu it
  // returns to writes its own timers among the texts, and the counters of its video
  // cards and video button among the numbers; the loading screen on the way remembers its tip.
  auto bytes = [&world] {
    engine::platform::WaitForWrites();
    std::ifstream f(world.dataDir() / "savedata.json", std::ios::binary);
    nlohmann::json save = nlohmann::json::parse(f, nullptr, false);
    if (save.is_discarded()) return std::string();
    nlohmann::json ints = nlohmann::json::object();
    const auto& keys = save["ints"]["_keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string key = keys[i].get<std::string>();
      const bool menusOwn = key == "TopbarAdWatchesLeft" || key == "adRewardIndex__" ||
                            key.rfind("rewardLastPickedElement_", 0) == 0 || key == "LastTip";
      if (!menusOwn) ints[key] = save["ints"]["_values"][i];
    }
    return ints.dump() + save["floats"].dump();
  };
  const std::string before = bytes();
  scenes::RegisterAll(world.scenes());
  engine::testing::LogCapture log;
  world.LoadScene("lvl_2_1");
  bool inMenu = world.RunUntil([&] { return world.scene().name() == "menu"; }, 60 * 10);
  world.RunFrames(60 * 12);  // past a tick of the save ticker
  Resources::SetAssetsFolder(original);
  EXPECT_TRUE(inMenu);
  EXPECT_EQ(log.Count("stages/lvl_2_1.json: field \"start\" is not a number"), 1u) << log.Joined();
  EXPECT_TRUE(log.Contains("Scene loaded: gameToMenuLoadingScene"));
  EXPECT_EQ(bytes(), before);
}

class EveryStage : public ::testing::TestWithParam<int> {};

TEST_P(EveryStage, TheBotFinishesItFullyUpgraded) {
  if (!std::getenv("HH_ALL_STAGES")) GTEST_SKIP() << "set HH_ALL_STAGES=1 to drive every stage";
  int index = GetParam();
  std::string scene = StageName::Of(index / 3 + 1, index % 3 + 1);
  ExpectFinished({scene.c_str(), true, 500});
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStage, ::testing::Range(0, 48), [](const ::testing::TestParamInfo<int>& info) {
  return "lvl_" + std::to_string(info.param / 3 + 1) + "_" + std::to_string(info.param % 3 + 1);
});

}  // namespace
}  // namespace stagetest
