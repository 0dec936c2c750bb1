// A run with drawn quests: the development stage driven by the bot moves the
// distance and airtime quests, the save holds their progress, and the result
// screen's rows show the slots that moved (screenshots in English, German and
// Russian, kept with HILLHORDE_KEEP_SHOTS).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/ui/layers.h"
#include "engine/core/random.h"
#include "engine/platform/file_writer.h"
#include "engine/render/render_system.h"
#include "progression/quests/quest_item.h"
#include "progression/quests/testing/quest_world.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/test_road.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"

namespace {

using namespace quest_testing;

int DefinitionOf(Types type) {
  for (const auto& d : QuestManager::Definitions().questDataItems) {
    if (d.type == type) return d.ID;
  }
  return -2;
}

std::string SavedString(const std::filesystem::path& dir, const std::string& key) {
  engine::platform::WaitForWrites();
  std::ifstream in(dir / "savedata.json");
  auto j = nlohmann::json::parse(in, nullptr, false);
  const auto& keys = j["strings"]["_keys"];
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return j["strings"]["_values"][i].get<std::string>();
  }
  return "";
}

TEST(QuestRun, AnAutoplayRunMovesItsQuestsAndTheResultRowsShowThem) {
  QuestWorld q;
  auto& rs = engine::render::RenderSystem::Get();
  rs.UseHeadless(1280, 720);
  Layers::RegisterNames();
  engine::Random::InitState(7);
  QuestManager::RegenerateAllQuests();
  // Whatever was drawn, a distance and an airtime quest stand in the first two tiers.
  q.Slot(0, {DefinitionOf(Types::Drive), 0, 0, -1});
  q.Slot(2, {DefinitionOf(Types::Airtime), 0, 1, -1});
  scenes::SetAutoplay(true);
  scenes::RegisterAll(q.world.scenes());
  q.world.LoadScene("lvl_test");
  bool overTheJump = q.world.RunUntil(
      [] {
        return CarController::I && CarController::I->transform().position().x > scenes::TestRoad::kKickerX + 40 &&
               CarController::I->isGrounded;
      },
      60 * 60);
  ASSERT_TRUE(overTheJump);
  LevelController::I->GameLost();  // the run ends here, as running out of fuel would end it
  auto rows = q.quests->ProgressedQuestsThisRun();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].slot, 0);
  EXPECT_GT(rows[0].progress, static_cast<int>(scenes::TestRoad::kKickerX));
  EXPECT_EQ(rows[1].slot, 2);
  EXPECT_GE(rows[1].progress, 1) << "the jump kept the car aloft for 0.8 s at least";
  PlayerPrefsBridge::Flush();
  for (int slot : {0, 2}) {
    std::string key = "QUEST_2022_" + std::to_string(slot);
    EXPECT_EQ(SavedString(q.world.dataDir(), key), PlayerPrefsBridge::GetString(key)) << key;
  }

  const std::pair<int, const char*> languages[] = {{0, "en"}, {1, "de"}, {6, "ru"}};
  for (auto [language, code] : languages) {
    TextManager::languageIdx = language;
    TextManager::ChangeLanguage(language);
    q.world.LoadScene("questsdemo_result");
    q.world.RunFrames(60);
    auto* row = engine::FindObjectOfType<QuestItem>();
    ASSERT_NE(row, nullptr);
    auto path = q.world.dataDir() / (std::string("quest_run_result_") + code + ".png");
    rs.RequestScreenshot(path.string());
    q.world.RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(path));
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
      std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  TextManager::languageIdx = 0;
  TextManager::ChangeLanguage(0);
  scenes::SetAutoplay(false);
}

}  // namespace
