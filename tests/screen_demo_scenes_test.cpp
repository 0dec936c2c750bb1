// The development scenes that bring one screen each up on the real menu or
// stage: each is registered, loads headless as the command line loads it (no
// save manager), logs no error, and ends with its screen open.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ui/rate_us_window.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/button.h"
#include "menu/garage/upgrade_window.h"
#include "progression/collection/collection_standalone.h"
#include "progression/passes/steel_pass_window.h"
#include "stage/hud/level_ui_controller.h"
#include "tests/map_world.h"

namespace {

bool Open(const engine::Ref<engine::ui::RectTransform>& window) {
  return window && window->gameObject().activeInHierarchy();
}
bool MapShown() { return MapController::I && MapController::I->IsShown(); }
MenuController& Menu() { return *MenuController::I; }

struct Screen {
  const char* scene;
  int frames;
  std::function<bool()> shows;
};

const Screen kScreens[] = {
    {"menu_upgrades", 200,
     [] { return UpgradeWindow::I && UpgradeWindow::I->window->anchoredPosition() == UpgradeWindow::kOpenAt; }},
    {"menu_map", 200, MapShown},
    {"menu_levelup", 200, [] { return MapShown() && Menu().opening() == "level-up"; }},
    {"menu_cardrop", 300, [] { return !MapShown() && Menu().hasFallenAlready; }},
    {"menu_passes", 200, [] { return SteelPassWindow::I && SteelPassWindow::I->Shown(); }},
    {"menu_collection", 220, [] { return CollectionStandalone::I && CollectionStandalone::I->windowOpened; }},
    {"menu_mapchest", 220, [] { return MapShown() && Menu().map.claimableChestCount() > 0; }},
    {"menu_settings", 200, [] { return Open(Menu().settingsWindow); }},
    {"menu_reset", 260, [] { return Open(Menu().resetWindow); }},
    {"menu_quit", 200, [] { return Open(Menu().quitWindow); }},
    {"menu_rateus", 200, [] { return RateUsWindow::I && Open(RateUsWindow::I->window); }},
    {"lvl_1_1_pause", 200, [] { return LevelUIController::I && LevelUIController::I->PauseWindowOpen(); }},
    {"lvl_tutorial_hint", 150,
     [] { return LevelUIController::I && LevelUIController::I->turboHoldText->gameObject().activeInHierarchy(); }},
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.scene; }

class ScreenDemoScenes : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenDemoScenes, LoadsWithoutErrorsAndShowsItsScreen) {
  const Screen& s = GetParam();
  menu_testing::MenuWorld m(false);
  ASSERT_TRUE(m.world.scenes().HasScene(s.scene));
  engine::testing::LogCapture log;
  m.world.LoadScene(s.scene);
  m.world.RunFrames(s.frames);
  EXPECT_TRUE(s.shows()) << s.scene;
  // The progress record announces a fresh store at error level on purpose.
  size_t errors = 0;
  for (auto& line : log.lines) {
    if (line.level == engine::LogLevel::Error && line.text != "Reset save data!") ++errors;
  }
  EXPECT_EQ(errors, 0u) << log.Joined();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenDemoScenes, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.scene); });

// A player who doesn't want to rate closes the prompt with its own button (the
// back key leaves it open).
TEST(RateUsPrompt, ItsCloseButtonClosesIt) {
  menu_testing::MenuWorld m(false);
  m.world.LoadScene("menu_rateus");
  m.world.RunFrames(200);
  ASSERT_TRUE(RateUsWindow::I && RateUsWindow::I->IsOpen());
  engine::ui::Button* close = nullptr;
  for (auto* b : engine::FindObjectsOfType<engine::ui::Button>(false)) {
    const engine::Transform* parent = b->transform().parent();
    if (b->gameObject().name() == "Close" && parent && parent->gameObject().name() == "RateUsPanel") close = b;
  }
  ASSERT_NE(close, nullptr);
  close->onClick.Invoke();
  m.world.RunFrames(60);
  EXPECT_FALSE(Open(RateUsWindow::I->window) && RateUsWindow::I->window->anchoredPosition().y < 100);
}

}  // namespace
