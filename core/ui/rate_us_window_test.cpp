/*
 * Tests the review prompt in a small UI world with scripted services: which checkpoints open it,
 * what a press does when the request fails or succeeds, and how a label follows a language change.
 * The fixture clears the service script and resets the services before each test, then builds an
 * inactive panel, a fader and a header for the window. The tests run frames after each call so
 * that the slides and the review routine can finish.
 */
#include "core/ui/rate_us_window.h"

#include <gtest/gtest.h>

#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "core/save/testing/started_save.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/ui_test_support.h"
#include "services/service_script.h"
#include "services/services.h"

namespace {

using engine::ui::test::UiWorld;

class RateUs : public ::testing::Test {
 protected:
  void SetUp() override {
    services::ServiceScript::Clear();
    services::Services::Reset();
    save_testing::StartSaveManager(ui.world);
    auto& panel = ui.Box("window", {0, 1200}, {800, 500});
    panel.gameObject().SetActive(false);
    auto& fader = ui.Picture("fader", {0, 0}, {1920, 1080}, engine::Color::black());
    fader.gameObject().SetActive(false);
    engine::BuildScope scope;
    window = &ui.world.CreateGameObject("RateUsWindow").AddComponent<RateUsWindow>();
    window->window = panel;
    window->windowCanvasRT = *ui.root;
    window->faderImage = fader;
    window->rateUsHeaderText = ui.Box("header", {0, 0}, {10, 10}, &panel).gameObject().AddComponent<engine::ui::Text>();
  }
  UiWorld ui;
  RateUsWindow* window = nullptr;
};

// The table of checkpoints has to run before the press, because the press stores a preference that
// turns the answer false for every checkpoint: 8 opens in the table and no longer does at the end.
TEST_F(RateUs, OpensAfterTheRightCheckpointsUntilTheButtonWasPressed) {
  struct Case {
    int checkpoint;
    bool opens;
  };
  for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, false}, Case{5, false}, Case{8, true},
                 Case{11, true}, Case{12, false}, Case{14, true}}) {
    EXPECT_EQ(RateUsWindow::ShouldShowAfterCheckpoint(c.checkpoint), c.opens) << c.checkpoint;
  }
  // The request will answer with this name as its error, so ReviewFlow stops before the launch.
  services::ServiceScript::Set("review.request", services::Behaviour::Fail("PlayStoreNotFound"));
  engine::testing::LogCapture log;
  window->ShowRateUs();
  ui.world.RunFrames(30);
  EXPECT_TRUE(window->IsOpen());
  // ShowRateUs passes the fader's own colour, so the 0.65 comes from the fade itself.
  EXPECT_EQ(window->faderImage->color.a, 0.65f);
  window->OnRateUsButtonClick();
  ui.world.RunFrames(30);
  EXPECT_FALSE(window->window->gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("Requesting native review flow."));
  EXPECT_TRUE(log.Contains("Error requesting review flow: PlayStoreNotFound"));
  EXPECT_FALSE(log.Contains("Review flow launched."));
  EXPECT_FALSE(RateUsWindow::ShouldShowAfterCheckpoint(8)) << "a failed flow still counts as rated";
  EXPECT_NEAR(window->window->anchoredPosition().y, 540 + 300, 1e-2f) << "half the canvas plus 0.6 of the window";
}

TEST_F(RateUs, ASuccessfulFlowIsLoggedAndALanguageChangeRewritesTheLabels) {
  engine::testing::LogCapture log;
  window->OnRateUsButtonClick();
  ui.world.RunFrames(10);
  EXPECT_TRUE(log.Contains("Review flow requested."));
  EXPECT_TRUE(log.Contains("Review flow launched."));
  // No failure is scripted in this test, so both steps of the flow are expected to succeed.
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0u);
  // SetText reads the static strings at the moment the event fires, so the new text must be in
  // place before Invoke.
  TextManager::rateUsText = "BEWERTEN";
  MenuTextController::OnLanguageChange.Invoke();
  EXPECT_EQ(window->rateUsHeaderText->text(), "BEWERTEN");
}

}  // namespace
