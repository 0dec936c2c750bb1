/*
 * Checks the coin flight against a simulated clock, with frames of 1/60 s. Each test starts an
 * animation, runs a number of frames and then compares icons made, icons landed and the counter's
 * text. Landings are observed through the sound effects played, so the fixture needs a music
 * controller with a coin clip, and the fuel text needs the data manager. Expected times follow
 * from the default 0.65 s flight and 0.1 s between departures.
 */
#include "core/ui/coin_animator.h"

#include <gtest/gtest.h>

#include "core/audio/menu_music_controller.h"
#include "core/audio/sound_effects.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::ui::test::UiWorld;

class CoinFlight : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefsBridge::RuntimeInit();
    ui.world.CreateGameObject("Save").AddComponent<SaveManager>();
    ui.world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
    {
      engine::BuildScope scope;
      auto& board = ui.world.CreateGameObject("MenuMusicController").AddComponent<MenuMusicController>();
      board.soundSource = ui.world.CreateGameObject("sound").AddComponent<engine::AudioSource>();
      board.coin1 = engine::AudioClip::FromFloats("coin", std::vector<float>(4410, 0.3f), 44100);
    }
    auto& holder = ui.Box("holder", {0, 0}, {10, 10});
    animator = &ui.world.CreateGameObject("CoinAnimator").AddComponent<CoinAnimator>();
    animator->coinsHolder = holder;
    // Counts its calls in `made`, which tells icons created apart from icons still alive.
    animator->coinTemplate = [this](engine::ui::RectTransform& parent) -> engine::ui::RectTransform& {
      ++made;
      auto& rt = engine::ui::CreateUIObject("coin", parent, {40, 40});
      rt.gameObject().AddComponent<engine::ui::Image>();
      return rt;
    };
    counter = &ui.Box("counter", {600, 400}, {300, 60}).gameObject().AddComponent<engine::ui::Text>();
    ui.world.RunFrames(1);
  }
  // The sound count is global and outlives a test, so soundsBefore must be taken before the flight
  // starts.
  int Landed() const { return sound_effects::LastPlayed().count - soundsBefore; }
  int Live() const { return static_cast<int>(animator->coinsHolder->transform().children().size()); }

  UiWorld ui;
  CoinAnimator* animator = nullptr;
  engine::ui::Text* counter = nullptr;
  int made = 0;
  int soundsBefore = 0;
};

TEST_F(CoinFlight, TheIconCountFollowsTheAmount) {
  struct Case {
    int added, perIcon, icons;
  };
  // Covers both sides of the limit at 5, where coinsPerIcon starts to matter, the cap of 30, and
  // zero, negative and zero-per-icon input.
  for (Case c : {Case{3, 4200, 3}, Case{3, 1, 3}, Case{5, 4200, 5}, Case{6, 4200, 6}, Case{200000, 4200, 30},
                 Case{50000, 4200, 11}, Case{0, 4200, 0}, Case{100, 0, 6}, Case{-20, 4200, 0}}) {
    animator->coinsPerIcon = c.perIcon;
    EXPECT_EQ(animator->IconCount(c.added), c.icons) << c.added << " per " << c.perIcon;
  }
  animator->coinsPerIcon = 4200;
  EXPECT_FLOAT_EQ(animator->CountSpan(1), 0);
  EXPECT_FLOAT_EQ(animator->CountSpan(11), 1.0f);
}

TEST_F(CoinFlight, TheFirstIconLandsAsTheCountBeginsAndTheLastAsItEnds) {
  soundsBefore = sound_effects::LastPlayed().count;
  bool done = false;
  // 50 000 coins: 11 icons, one every 0.1 s, each flying 0.65 s; the count runs 0.65 s to 1.65 s.
  animator->AnimateFromPositionToPosition({100, 100}, {900, 600}, *counter, 30, 50, 50000, 61000, [&] { done = true; });
  EXPECT_EQ(made, 11);
  EXPECT_EQ(counter->text(), "11 000");
  ui.world.RunFrames(36);  // 0.6 s
  EXPECT_EQ(Landed(), 0);
  EXPECT_EQ(counter->text(), "11 000");
  ui.world.RunFrames(4);  // 0.67 s
  EXPECT_EQ(Landed(), 1);
  ui.world.RunFrames(30);  // 1.17 s
  // Icons land at 0.65, 0.75 and so on up to 1.15 s, which makes six by 1.17 s.
  EXPECT_EQ(Landed(), 6);
  EXPECT_NE(counter->text(), "11 000");
  EXPECT_NE(counter->text(), "61 000");
  EXPECT_FALSE(done);
  ui.world.RunFrames(30);  // 1.67 s
  EXPECT_EQ(Landed(), 11);
  EXPECT_EQ(counter->text(), "61 000");
  EXPECT_TRUE(done);
  // One more frame lets the destruction of the last icon take effect before the children are
  // counted.
  ui.world.RunFrames(1);
  EXPECT_EQ(Live(), 0) << "every icon is gone once it landed";
}

TEST_F(CoinFlight, OneIconJumpsTheTextAndNoneShowsTheFinalValue) {
  animator->AnimateFromPositionToPosition({0, 0}, {500, 500}, *counter, 30, 30, 1, 1234567);
  // One icon means a span of 0, so the text jumps to its end once the 0.65 s wait is over; 42
  // frames are 0.7 s.
  ui.world.RunFrames(42);
  EXPECT_EQ(counter->text(), "1 234 567");
  // The flight above made one icon, so the counter has to start over for the case without any.
  made = 0;
  animator->AnimateFromPositionToPosition({0, 0}, {500, 500}, *counter, 30, 30, 0, 42);
  ui.world.RunFrames(42);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(counter->text(), "42");
}

TEST_F(CoinFlight, FuelCountsAgainstTheTankCapacity) {
  animator->AnimateFromPositionToPosition({0, 0}, {500, 500}, *counter, 30, 30, 30, 80, nullptr, true);
  EXPECT_EQ(counter->text(), "50/100");
  // 30 units fly as the minimum of 6 icons, so the count ends at 0.65 + 0.5 = 1.15 s, well within
  // these 2 s.
  ui.world.RunFrames(120);
  EXPECT_EQ(counter->text(), "80/100");
}

TEST_F(CoinFlight, WithTheNotEnoughDialogOpenTheTextCountsButNothingFlies) {
  // The hook is static and would carry over into later tests, hence the reset at the end.
  CoinAnimator::notEnoughDialogOpen = [] { return true; };
  bool done = false;
  animator->AnimateFromPositionToPosition({0, 0}, {500, 500}, *counter, 30, 30, 9000, 9500, [&] { done = true; });
  ui.world.RunFrames(180);
  EXPECT_EQ(made, 0);
  // The callback hangs on the flight, so it stays uncalled even though the count finishes.
  EXPECT_FALSE(done);
  EXPECT_EQ(counter->text(), "9 500");
  CoinAnimator::notEnoughDialogOpen = nullptr;
}

TEST_F(CoinFlight, FromTextToTextStartsAtTheLastCharacterAndStoppingLandsEveryIcon) {
  auto& source = ui.Box("source", {-600, -300}, {400, 80}).gameObject().AddComponent<engine::ui::Text>();
  source.text("300");  // the reward on show
  source.fontSize = 50;
  counter->text("1 000");
  soundsBefore = sound_effects::LastPlayed().count;
  engine::Vec2 start = CoinAnimator::GetLastCharPosition(source);
  animator->AnimateCoinsFromTextToText(source, *counter, 300, 1300, true);
  ASSERT_GT(Live(), 0);
  auto* icon = animator->coinsHolder->transform().children().front();
  EXPECT_NEAR(icon->position().x, start.x, 0.5f);
  // A distance of over 40 from the first digit rules out that the flight starts there.
  EXPECT_GT(start.x, CoinAnimator::GetFirstCharPosition(source).x + 40) << "the last of three digits";
  animator->StopCoinAnimation();
  ui.world.RunFrames(1);
  // 300 coins are below 6 times 4200, so the minimum of 6 icons flies, and completing the flight
  // sounds each landing.
  EXPECT_EQ(Landed(), 6);
  EXPECT_EQ(Live(), 0);
  // Stopping leaves the counts alone; they need until 1.15 s, and 90 frames give 1.5 s.
  ui.world.RunFrames(90);
  EXPECT_EQ(counter->text(), "1 300");
  EXPECT_EQ(source.text(), "0") << "the source counted down";
}

}  // namespace
