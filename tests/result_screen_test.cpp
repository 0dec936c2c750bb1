// The result screen on a real stage: the wallet is credited when counting
// starts and keeps the coins when the player leaves early; the garage button
// skips first and leaves second; the offers add up and pay once, whichever
// order the video reports in; short gems only open the dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/data/balance_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/ui/button_tween.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "services/local_analytics.h"
#include "services/service_script.h"
#include "stage/hud/level_ad_controller.h"
#include "stage/hud/result_not_enough_gems_dialog.h"
#include "stage/hud/result_screen_controller.h"
#include "stage/run/level_controller.h"
#include "store/ads/ad_manager.h"
#include "store/ads/testing/started_ads.h"
#include "store/shop/product_grants.h"
#include "tests/hud_rig.h"

namespace stagetest {
namespace {

// Puts a made-up run result on a real stage's result screen through the HUD, lets time pass, then
// presses the screen's buttons and compares wallet, saved values and labels. A result must be
// shown first and usually counted to its end before an offer is pressed. Wallet, service script
// and start delay are static and outlive a stage, so the rig sets them on the way in and resets
// them on the way out. Scripted service behaviour has to be in place before the step that triggers
// it.
constexpr int kStartCoins = 1000;
// The sum of the 50 distance and 35 zombie coins in Lose(). Expected balances are multiples of it
// on top of the start: 1085 after the plain credit, 1170 once doubled.
constexpr int kTotal = 85;

class ResultRig : public HudRig {
 public:
  explicit ResultRig(const std::string& scene = "lvl_1_2", bool pictures = false, int language = 0)
      : HudRig(scene, false, pictures, language) {
    // The delay and the service script are cleared before Start(), so the stage doesn't start with
    // settings from an earlier case.
    ResultScreenController::delay = 0;
    services::ServiceScript::Clear();
    Start();
    // Set after Start(), so the count begins at 1000 coins and no gems whatever starting the stage
    // left in the wallet.
    BalanceManager::coins = kStartCoins;
    BalanceManager::gems = 0;
  }
  ~ResultRig() {
    services::ServiceScript::Clear();
    ResultScreenController::delay = 0;
    BalanceManager::coins = BalanceManager::gems = 0;
  }
  // Looked up anew on each call, so it still finds the current screen after a case reloads the
  // stage. Don't keep the reference across a scene load.
  ResultScreenController& screen() const { return *ResultScreenController::I; }

  // A lost run of 120 m in a 500 m section with 85 coins; the screen is told as the HUD tells it.
  void Lose() {
    ResultScreenData d;
    d.sectionLength = 500;
    d.distance = 120;
    d.bestDistance = 200;
    // 120 - 200: this run fell short of the best, so the difference is negative.
    d.distanceDiff = -80;
    d.zombiesHit = 7;
    d.distanceCoins = 50;
    d.zombieCoins = 35;
    d.totalCoins = kTotal;
    // No run is really played, so the level's own total has to be set by hand to agree with the
    // data handed to the screen.
    LevelController::totalCoins = kTotal;
    hud().ShowGameLostRS(d);
  }
  // A finished section that beat its best of 300 m.
  void Finish() {
    ResultScreenData d;
    d.sectionLength = 500;
    d.distance = 500;
    d.bestDistance = 300;
    d.distanceDiff = 200;
    d.zombiesHit = 12;
    d.zombiesHitDiff = 3;
    d.chestsHit = 1;
    d.distanceCoins = 250;
    d.zombieCoins = 60;
    d.chestCoins = 100;
    // 250 + 60 + 100, the three coin sources above.
    d.totalCoins = 410;
    LevelController::totalCoins = d.totalCoins;
    hud().ShowSectionFinishedRS(d);
  }
  // The length comes from the screen's own plan, so the wait follows when the counting times
  // change; the extra second is slack.
  void CountToTheEnd() { Seconds(screen().CountUpPlan().End() + 1.0f); }
};

// Checks the wallet at two moments: 0.3 s in, before the credit, and 0.8 s in, after it, while the
// label still reads 0. Since the credit comes ahead of the visible count, skipping or leaving
// early can't cost the player coins, and neither press may credit them again.
TEST(ResultScreen, TheWalletHasTheCoinsOnceCountingStartsAndKeepsThemOnLeaving) {
  ResultRig rig;
  rig.Lose();
  rig.Seconds(0.3f);
  EXPECT_EQ(BalanceManager::coins, kStartCoins) << "nothing is credited while the window slides in";
  rig.Seconds(0.5f);
  EXPECT_EQ(BalanceManager::coins, kStartCoins + kTotal);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins", 0), kStartCoins + kTotal) << "saved at once";
  EXPECT_EQ(rig.screen().totalCoinsText->text(), "0 <sprite=0>") << "still counting";

  rig.screen().BackToGarageFromResultScreen();
  EXPECT_TRUE(rig.screen().WindowOpen()) << "the first press during counting only skips";
  EXPECT_TRUE(rig.screen().countedAllMinorValues);
  EXPECT_EQ(rig.screen().totalCoinsText->text(), "85 <sprite=0>");
  EXPECT_EQ(rig.screen().zombiesHitText->text(), "7");
  rig.screen().BackToGarageFromResultScreen();
  rig.Seconds(0.2f);
  EXPECT_EQ(BalanceManager::coins, kStartCoins + kTotal) << "leaving credits nothing more";
}

// The two offers add up and don't multiply: 85 becomes 170 with the video, then the gems add ten
// times the original 85, giving 1020. Had the tenfold been taken from the doubled amount, the
// result would be 1870. With the starting 1000 the wallet ends at 2020.
TEST(ResultScreen, TheVideoThenTenTimesForGemsEndsAtTwelveTimesTheTotal) {
  ResultRig rig;
  rig.Lose();
  rig.CountToTheEnd();
  ASSERT_EQ(AdManager::adReward, kTotal);
  // Calls the reward handler directly, so this case needs neither a loaded video nor its events.
  rig.screen().OnDoubleForAdWatched();
  EXPECT_EQ(rig.screen().data.totalCoins, 2 * kTotal);
  // Exactly the price, so a single purchase leaves zero gems.
  BalanceManager::gems = ResultScreenController::kSecondBtnCostInGems;
  rig.screen().OnTenTimesForGemsClicked();
  rig.screen().OnTenTimesForGemsClicked();
  EXPECT_EQ(rig.screen().data.totalCoins, 12 * kTotal);
  EXPECT_EQ(BalanceManager::coins, kStartCoins + 12 * kTotal) << "the second press found the offer taken";
  EXPECT_EQ(BalanceManager::gems, 0);
  auto* press = rig.screen().cg_TenTimesForGems->GetComponent<ButtonTween>();
  ASSERT_NE(press, nullptr);
  EXPECT_FALSE(press->enabled()) << "a taken offer no longer shrinks under a press";
  // The scale must be back at its stored size too, or the button would stay shrunk once its tween
  // is switched off.
  EXPECT_EQ(press->transform().localScale(), press->ogSize);
}

TEST(ResultScreen, TooFewGemsOpenTheDialogAndSpendNothing) {
  ResultRig rig;
  rig.Lose();
  rig.CountToTheEnd();
  // One gem under the price, the closest amount that must still be refused.
  BalanceManager::gems = ResultScreenController::kSecondBtnCostInGems - 1;
  rig.screen().OnTenTimesForGemsClicked();
  rig.Seconds(0.5f);
  ASSERT_TRUE(ResultScreenNotEnoughGemsDialog::I);
  EXPECT_TRUE(ResultScreenNotEnoughGemsDialog::I->isOpened);
  // Looks at the first character alone, so the rest of the label can change freely.
  EXPECT_EQ(ResultScreenNotEnoughGemsDialog::I->valueText->text().substr(0, 1), "+");
  EXPECT_EQ(BalanceManager::gems, ResultScreenController::kSecondBtnCostInGems - 1);
  EXPECT_EQ(BalanceManager::coins, kStartCoins + kTotal);
  EXPECT_EQ(rig.screen().data.totalCoins, kTotal);
}

// The offer shows the video through the game's one show at a time; the video's
// reports come in the order each case names (the stand-in is told never to
// answer, so the case alone speaks).
TEST(ResultScreen, AVideoGrantsOnceFiveFramesAfterItsSecondReport) {
  // Two orders carry a reward and two don't. Each gets a fresh rig, so balances and the saved view
  // count can be compared with fixed numbers.
  enum class Order { RewardedThenClosed, ClosedThenRewarded, FailedToShow, ClosedWithoutReward };
  for (Order order :
       {Order::RewardedThenClosed, Order::ClosedThenRewarded, Order::FailedToShow, Order::ClosedWithoutReward}) {
    SCOPED_TRACE(static_cast<int>(order));
    ResultRig rig;
    // The video has to be loaded before the result is shown, for the asserts below expect it to be
    // on offer by the end of the count.
    ASSERT_TRUE(ads_testing::StartAdsWithAVideo(rig.world));
    services::ServiceScript::Set("advertising.show", services::Behaviour::Never());
    rig.Lose();
    rig.CountToTheEnd();
    ASSERT_TRUE(LevelAdController::IsAdActive()) << "a loaded video is offered";
    ASSERT_TRUE(rig.screen().cg_DoubleForAd->interactable);
    LevelAdController::I->OnAdButtonClick();
    EXPECT_FALSE(rig.screen().cg_DoubleForAd->interactable) << "one press per video";
    // The press doesn't show the video at once: first the level has to own the show, then a set
    // number of frames passes. The sound is checked one frame beyond that.
    ASSERT_TRUE(rig.world.RunUntil([] { return AdManager::CurrentShowOwner() == AdRequester::Level; }, 2));
    rig.world.RunFrames(AdManager::kFramesBeforeShow + 1);
    EXPECT_TRUE(engine::AudioSystem::Get().paused()) << "the video has the sound";

    services::RewardedAd& ad = AdManager::RewardedAd();
    const services::AdInfo info{};
    // A reward counts on either side of the close, so a close on its own can't yet be taken as a
    // refusal.
    const bool grants = order == Order::RewardedThenClosed || order == Order::ClosedThenRewarded;
    switch (order) {
      case Order::RewardedThenClosed:
        ad.onAdRewarded.Invoke(info, services::AdReward{});
        ad.onAdClosed.Invoke(info);
        break;
      case Order::ClosedThenRewarded:
        ad.onAdClosed.Invoke(info);
        ad.onAdRewarded.Invoke(info, services::AdReward{});
        break;
      case Order::FailedToShow:
        ad.onAdDisplayFailed.Invoke(info, services::AdError{});
        break;
      case Order::ClosedWithoutReward:
        ad.onAdClosed.Invoke(info);
        break;
    }
    EXPECT_FALSE(engine::AudioSystem::Get().paused()) << "the sound is back whatever the video did";
    // Stops one frame short of the grant to prove the wait, then three more frames carry past it.
    // With a reward the wallet goes from 1085 to 1170; without one it stays at 1085.
    rig.world.RunFrames(LevelAdController::kGrantFrames - 1);
    EXPECT_EQ(BalanceManager::coins, kStartCoins + kTotal) << "not before the fifth frame end";
    rig.world.RunFrames(3);
    EXPECT_EQ(BalanceManager::coins, kStartCoins + kTotal + (grants ? kTotal : 0));
    EXPECT_EQ(PlayerPrefsBridge::GetInt("adViews", 0), grants ? 1 : 0);
    EXPECT_EQ(rig.screen().data.totalCoins, (grants ? 2 : 1) * kTotal);

    // The same events again once the show is over (a reward late by more than
    // the SDK's grace counts for nothing): nothing more.
    for (int i = 0; i < 2 * 60; ++i) {
      // Running frames doesn't move the test clock, so it is pushed by about a sixtieth of a
      // second per frame. The 120 rounds make two seconds, enough for the show to be given up and
      // its owner to return to None.
      engine::Clock::AdvanceTestTime(std::chrono::microseconds(16667));
      rig.world.RunFrames(1);
    }
    ASSERT_EQ(AdManager::CurrentShowOwner(), AdRequester::None);
    // With no owner left, a full reward and close must reach nobody. The ten frames leave room for
    // a late grant to show itself.
    ad.onAdRewarded.Invoke(info, services::AdReward{});
    ad.onAdClosed.Invoke(info);
    rig.world.RunFrames(10);
    EXPECT_EQ(BalanceManager::coins, kStartCoins + kTotal + (grants ? kTotal : 0));
  }
}

// The scripted video never reports, so no event of its own can resume the sound; leaving the
// screen has to do it. The wallet keeps the normal 85 coins and gets nothing for the unfinished
// video.
TEST(ResultScreen, LeavingDuringAVideoThatNeverAnswersGivesTheSoundBack) {
  ResultRig rig;
  ASSERT_TRUE(ads_testing::StartAdsWithAVideo(rig.world));
  services::ServiceScript::Set("advertising.show", services::Behaviour::Never());
  rig.Lose();
  rig.CountToTheEnd();
  LevelAdController::I->OnAdButtonClick();
  rig.world.RunFrames(AdManager::kFramesBeforeShow + 2);
  ASSERT_TRUE(engine::AudioSystem::Get().paused());
  rig.Seconds(0.6f);  // the garage button is back
  rig.screen().BackToGarageFromResultScreen();
  EXPECT_FALSE(engine::AudioSystem::Get().paused());
  EXPECT_EQ(BalanceManager::coins, kStartCoins + kTotal);
}

TEST(ResultScreen, WithNoVideoLoadedTheOfferStaysHiddenAndTheNextStageAsksForOne) {
  ResultRig rig;
  // Scripted before the service starts, so that loads fail from the beginning.
  services::ServiceScript::Set("advertising.load", services::Behaviour::Fail());
  auto& ads = services::Services::advertising();
  auto started = ads.Start(services::AdvertisingSettings::Load().appKey);
  // Waits for the start to finish before asking for a video, so the missing video comes from the
  // failed load and not from a service that isn't up yet.
  ASSERT_TRUE(rig.world.RunUntil([&] { return started.IsDone(); }, 10));
  AdManager::RewardedAd().LoadAd();
  rig.world.RunFrames(3);
  ASSERT_FALSE(AdManager::IsAdReady());
  rig.Lose();
  rig.CountToTheEnd();
  EXPECT_FALSE(LevelAdController::IsAdActive());
  EXPECT_TRUE(rig.screen().cg_TenTimesForGems->gameObject().activeSelf()) << "the gem offer stands alone";

  // Playing the stage again asks for a video as it starts, and its screen offers it.
  services::ServiceScript::Set("advertising.load", services::Behaviour::Succeed());
  // The rig and the running ad service stay; just the stage is loaded again. No load is requested
  // here by hand, so a ready video proves that starting the stage asked for it.
  rig.world.LoadScene("lvl_1_2");
  rig.Start();
  ASSERT_TRUE(rig.world.RunUntil([] { return AdManager::IsAdReady(); }, 10));
  rig.Lose();
  rig.CountToTheEnd();
  EXPECT_TRUE(LevelAdController::IsAdActive());
}

// The saved value is read right after the click with no frame run between, so it must be written
// inside the click itself. The fallback of -1 tells a missing entry from a stored one; the
// expected amount is 850.
TEST(ResultScreen, ThePurchasedTenfoldIsStoredBeforeThePurchaseStarts) {
  ResultRig rig;
  rig.Lose();
  rig.CountToTheEnd();
  rig.screen().OnTenTimesForIAPClicked();
  EXPECT_EQ(PlayerPrefsBridge::GetInt(ProductGrants::kResultMultiplierRewardKey, -1), 10 * kTotal);
}

// Pictures to look at (HILLHORDE_KEEP_SHOTS=DIR keeps them): mid-count,
// finished, a new best on a stage's last section, and the not-enough-gems dialog.
TEST(ResultScreenLook, EveryStateDrawsInEnglishGermanAndRussian) {
  const std::pair<int, const char*> languages[] = {{0, "en"}, {1, "de"}, {6, "ru"}};
  for (auto [language, code] : languages) {
    SCOPED_TRACE(code);
    {
      // The inner blocks destroy one rig before the next is built. Both use the same static wallet
      // and service script, and a late destructor would reset them under the second stage.
      ResultRig rig("lvl_1_2", true, language);
      ASSERT_TRUE(ads_testing::StartAdsWithAVideo(rig.world)) << "the video offer is in the picture";
      rig.Lose();
      // Late enough for the window to be in, early enough for the numbers to be still moving.
      rig.Seconds(2.6f);
      EXPECT_TRUE(std::filesystem::exists(rig.Shot(std::string("result_counting_") + code)));
      rig.CountToTheEnd();
      EXPECT_TRUE(std::filesystem::exists(rig.Shot(std::string("result_finished_") + code)));
      // With no gems the tenfold button leads to the dialog instead of a purchase; the 0.6 s after
      // it let the dialog open before the picture.
      BalanceManager::gems = 0;
      rig.screen().OnTenTimesForGemsClicked();
      rig.Seconds(0.6f);
      EXPECT_TRUE(std::filesystem::exists(rig.Shot(std::string("result_gems_dialog_") + code)));
    }
    {
      ResultRig rig("lvl_1_3", true, language);
      rig.Finish();
      // Here the count's length is added to 0.7 s for what comes before it and a second of slack,
      // as this state has more values to show than the lost run.
      rig.Seconds(0.7f + rig.screen().CountUpPlan().End() + 1.0f);
      EXPECT_TRUE(rig.screen().finishedStage);
      EXPECT_TRUE(std::filesystem::exists(rig.Shot(std::string("result_new_best_") + code)));
    }
  }
}

}  // namespace
}  // namespace stagetest
