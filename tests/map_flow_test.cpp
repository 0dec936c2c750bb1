// A whole trip through the map: the bot finishes stage 1-3, the result screen
// goes back, the menu opens on the map where 2-1 pops open and car 1's padlock
// breaks; the player scrolls the map as the hint asks, goes to the garage and
// car 1 drops in. The save holds the new stage, the car and the flags.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/save/save_manager.h"
#include "engine/input/input_system.h"
#include "engine/platform/file_writer.h"
#include "map_world.h"
#include "progression/chests/chests_ui_controller.h"
#include "progression/chests/map_chest_panel.h"
#include "scenes/lvl_test_scene.h"
#include "stage/hud/result_screen_controller.h"

namespace {

nlohmann::json SavedInt(const std::filesystem::path& dataDir, const std::string& key) {
  engine::platform::WaitForWrites();
  std::ifstream in(dataDir / "savedata.json");
  nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
  if (save.is_discarded()) return -1;
  const auto& keys = save["ints"]["_keys"];
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return save["ints"]["_values"][i];
  }
  return -1;
}

TEST(MapFlow, AFinishedLevelOpensTheMapOnItsUnlockAndTheNewCarDropsIntoTheGarage) {
  menu_testing::MenuWorld m;
  map_testing::WriteProgress(1, 3);
  GameDataManager& gdm = m.Record();
  auto& levels = gdm.upgradeLevels[0];
  for (size_t u = 0; u < levels.size(); ++u) levels[u] = gdm.maxUpdateLevels[u];
  PlayerPrefsX::SetIntArray("car0", levels);
  scenes::SetAutoplay(true);
  m.OpenMenu();
  MenuController::I->playBtn->onClick.Invoke();
  ASSERT_TRUE(m.world.RunUntil([&] { return m.world.scene().name() == "lvl_1_3"; }, 600));
  ASSERT_TRUE(m.world.RunUntil(
      [] {
        return ResultScreenController::I && ResultScreenController::I->garageButton &&
               ResultScreenController::I->garageButton->gameObject().activeInHierarchy();
      },
      60 * 240));
  scenes::SetAutoplay(false);
  m.RunSeconds(1);
  // The first press may only skip the count-up; the next one leaves.
  for (int press = 0; press < 4 && m.world.scene().name() != "menu"; ++press) {
    if (ResultScreenController::I) ResultScreenController::I->BackToGarageFromResultScreen();
    m.world.RunUntil([&] { return m.world.scene().name() == "menu"; }, 60 * 4);
  }
  ASSERT_EQ(m.world.scene().name(), "menu");
  ASSERT_TRUE(m.world.RunUntil([] { return MenuController::I && !MenuController::I->opening().empty(); }, 600));
  EXPECT_EQ(MenuController::I->opening(), "level-up");
  MapController& map = *MapController::I;
  CarUIObject& car1 = *map.GetMapCarUIObject(1);
  EXPECT_TRUE(car1.lockParentCG->gameObject().activeSelf());
  m.RunSeconds(1.5f);
  // Every chest of the run broken: its reward is presented first, and collected.
  if (map.chestOnboardingRunning()) {
    MapChestPanel* panel = ChestsUIController::I->FindPanel(map.claimablePanelLevelID, map.claimablePanelSectionID);
    ASSERT_NE(panel, nullptr);
    panel->claimBtn->onClick.Invoke();
    ASSERT_TRUE(m.world.RunUntil([&] { return !map.chestOnboardingRunning(); }, 60 * 8));
  }
  m.RunSeconds(2.5f);
  const auto& cp = map.checkpointUIObjects[3];
  EXPECT_EQ(cp->checkpointImg->sprite, cp->checkpointSprites[0]) << "2-1 popped open";
  ASSERT_TRUE(m.world.RunUntil([] { return !MapController::isUnlockAnimationPlaying; }, 60 * 12));
  EXPECT_FALSE(car1.lockParentCG->gameObject().activeSelf()) << "the padlock broke";
  EXPECT_EQ(MenuController::dropCar, 1);

  // The hint asks for a scroll; the wheel over the cards gives it.
  ASSERT_TRUE(map.mapTutorialInProgress);
  m.RunSeconds(2.5f);
  auto& input = engine::InputSystem::Get();
  const engine::Vec2 over = map.mapCardsScrollRect->transform().position();
  const float h = static_cast<float>(engine::render::RenderSystem::Get().renderer().height());
  input.InjectMouseMove({over.x, h - over.y});
  m.RunSeconds(0.1f);
  input.InjectMouseScroll({0, -1});
  ASSERT_TRUE(m.world.RunUntil([&] { return !map.mapTutorialInProgress; }, 60 * 3));

  map.mapGarageBtn->onClick.Invoke();
  m.RunSeconds(3);
  EXPECT_TRUE(MenuController::I->hasFallenAlready) << "car 1 dropped in";
  EXPECT_EQ(MenuController::dropCar, -1);
  ASSERT_TRUE(SaveManager::Instance && SaveManager::Instance->SaveToDisk());
  const auto dir = m.world.dataDir();
  EXPECT_EQ(SavedInt(dir, "actualStageId"), 2);
  EXPECT_EQ(SavedInt(dir, "actualSectionId"), 1);
  EXPECT_EQ(SavedInt(dir, "actualCarIndex"), 1);
  EXPECT_EQ(SavedInt(dir, "DroppedCar1"), 1);
  EXPECT_EQ(SavedInt(dir, "completedMapTutorial"), 1);
}

}  // namespace
