// The welcome offer: its countdown from the stored start over menu visits and
// hanging panels, the big window's one forced opening, the expiry, the purchase.
#include "store/offers/welcome_offer_controller.h"

#include <gtest/gtest.h>

#include "core/data/balance_manager.h"
#include "core/save/player_prefs_x.h"
#include "core/text/menu_text_controller.h"
#include "engine/testing/log_capture.h"
#include "store/offers/testing/offer_shop.h"

namespace {

using namespace std::chrono;
using offer_testing::OfferShop;

TEST(WelcomeOfferTimer, ShowsHoursWhenThereAreAny) {
  const std::pair<system_clock::duration, const char*> cases[] = {
      {hours(48), "48:00:00"},
      {hours(1) + minutes(5) + seconds(30), "01:05:30"},
      {minutes(59) + seconds(59), "59:59"},
      {seconds(5), "00:05"},
      {milliseconds(900), "00:00"},
      {-seconds(3), "00:00"},
  };
  // The last two cases pin the rounding down and the stop at zero; one hour, five minutes and
  // thirty seconds pins the padding of each part.
  for (auto [left, text] : cases) EXPECT_EQ(WelcomeOfferController::FormatTimeLeft(left), text);
}

// One shop serves the whole test, so preferences and clock carry over from visit to visit while
// W() gives the latest visit's controller.
class WelcomeOffer : public ::testing::Test {
 protected:
  /// A menu visit with the offer set up, its duration `seconds` ("" for the console's own).
  void Visit(std::optional<int> seconds) {
    if (seconds) o.Remote(fmt::format(R"({{"WelcomeOfferDuration": {}}})", *seconds));
    // Without a duration an empty file is fetched, and just once per test.
    if (!seconds && !fetched_) o.Remote("");
    fetched_ = true;
    o.Visit();
    // OfferShop::Visit starts the shop but not this offer, so its Init is called here.
    o.welcome->Init();
  }
  WelcomeOfferController& W() { return *o.welcome; }
  bool SmallIn() { return W().smallWindow->gameObject().activeSelf(); }
  std::string Timer() { return W().smallWindowTimerText->text(); }
  /// The seconds the timer shows.
  int Shown() {
    int h = 0, m = 0, s = 0;
    std::string t = Timer();
    // Two colons mean hours are shown: 01:05:30 gives 3930 and 05:30 gives 330. A single
    // three-part format would take the minutes of 05:30 for hours.
    if (std::count(t.begin(), t.end(), ':') == 2) {
      std::sscanf(t.c_str(), "%d:%d:%d", &h, &m, &s);
    } else {
      std::sscanf(t.c_str(), "%d:%d", &m, &s);
    }
    return h * 3600 + m * 60 + s;
  }
  OfferShop o;
  bool fetched_ = false;
};

TEST_F(WelcomeOffer, AFreshInstallGetsTheConsolesFortyEightHours) {
  // With no served file the fetch can't supply a duration from the test, which leaves the default
  // one.
  std::filesystem::remove(o.w.world.dataDir() / "remote_config.json");
  auto& rc = services::Services::remoteConfig();
  auto init = rc.InitializeOnlineServices();
  o.w.world.RunUntil([&] { return init.IsDone(); }, 60);
  auto fetch = rc.FetchConfigs({}, {});
  o.w.world.RunUntil([&] { return fetch.IsDone(); }, 60);
  o.Visit();
  W().Init();
  o.Pass(1.5);
  EXPECT_EQ(Timer().size(), 8u) << "hours shown: " << Timer();
  // About a second and a half has passed, so 172799 with a tolerance of 1 covers the cut-off
  // fraction.
  EXPECT_NEAR(Shown(), 48 * 3600 - 1, 1);
  EXPECT_TRUE(W().timerRunning);
}

TEST_F(WelcomeOffer, TheFirstVisitOpensTheBigWindowOnceAndTheSmallOneASecondAfterTheCall) {
  Visit(3600);
  EXPECT_TRUE(W().BigWindowHasBeenForced());
  EXPECT_TRUE(W()._bigWindowOpened);
  // Run moves frames but not the wall clock. At 60 frames a second, 50 frames are about 0.83 s and
  // the 20 more below reach 1.17 s, one on each side of the slide's delay.
  o.Run(50);
  EXPECT_FALSE(SmallIn()) << "not before a second";
  o.Run(20);
  EXPECT_TRUE(SmallIn());
  EXPECT_EQ(W().smallWindowPurchaseButtonText->text(), TextManager::buyText + " $1.99");
  EXPECT_NE(W().smallWindowCoinsText->text().find(
                CoinAnimator::FormatN0(StoreData::Shared().GetItemValue(IAPManager::PRODUCT_WELCOME_OFFER))),
            std::string::npos);
  o.Leave();
  Visit(3600);
  EXPECT_FALSE(W()._bigWindowOpened) << "forced once per install";
}

TEST_F(WelcomeOffer, OneCountdownResumedAfterTheHangingPanelsRedInItsLastMinute) {
  Visit(100);
  // Forced, because the dimmer is still fading in from the first opening and a plain close would
  // be ignored.
  W().ToggleBigWindow(false, true);
  o.Pass(1.5);
  EXPECT_NEAR(Shown(), 99, 1);
  W().SmallWindowIn(5);  // the hanging panels come in again: the same countdown
  o.Pass(1);
  EXPECT_NEAR(Shown(), 98, 1);
  W().SmallWindowOut(0);  // the panels go out
  EXPECT_FALSE(W().timerRunning);
  std::string stopped = Timer();
  o.Pass(2);
  EXPECT_EQ(Timer(), stopped) << "no second countdown was left running";
  o.Pass(20);
  W().SmallWindowIn(0);
  // One frame is enough below, as the countdown writes its label before its first wait.
  o.Run(1);
  // The clock has moved 1.5 + 1 + 2 + 20 = 24.5 s since the start, which leaves 75.5 of the 100 s,
  // shown as 75.
  EXPECT_NEAR(Shown(), 75, 1) << "resumed from the stored start";
  EXPECT_NE(W().smallWindowTimerText->color, (engine::Color{1, 0, 0, 1}));
  // Now 43.5 s have passed and 56.5 s are left, which is inside the red minute.
  o.Pass(19);
  EXPECT_LT(Shown(), 60);
  EXPECT_EQ(W().smallWindowTimerText->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_NE(W().bigWindowOfferEndsInText->text().find("<color=red>" + Timer() + "</color>"), std::string::npos);
}

TEST_F(WelcomeOffer, AtTheEndTheOfferIsOverForGoodItsButtonsOffAndItsBigWindowClosed) {
  Visit(5);
  ASSERT_TRUE(W()._bigWindowOpened) << "the forced opening";
  o.Pass(6);
  EXPECT_TRUE(W().offerExpired);
  EXPECT_TRUE(PlayerPrefsX::GetBool(WelcomeOfferController::kExpiredKey));
  EXPECT_FALSE(W()._bigWindowOpened);
  EXPECT_FALSE(W().bigWindowPurchaseButton->interactable());
  EXPECT_FALSE(W().smallWindowPurchaseButton->interactable());
  EXPECT_EQ(Timer(), "00:00");
  o.Leave();
  Visit(5);
  // 90 frames are well past the one-second delay, so a window that was going to come in would be
  // in by now.
  o.Run(90);
  EXPECT_FALSE(SmallIn()) << "never again";
}

TEST_F(WelcomeOffer, ADurationOfZeroEndsItAtOnce) {
  Visit(0);
  // No frame has run since Init: the countdown expires before its first wait.
  EXPECT_TRUE(W().offerExpired);
  EXPECT_FALSE(W()._bigWindowOpened) << "closed even while its dimmer still fades in";
}

TEST(WelcomeOfferStart, AnUnreadableStartDateReadsAsOverAndIsLogged) {
  OfferShop other;
  other.Remote(R"({"WelcomeOfferDuration": 3600})");
  // Month, hour and minute are out of range, so the text has the look of a date but doesn't parse.
  // It has to be stored before Init starts the countdown.
  PlayerPrefsBridge::SetString(WelcomeOfferController::kStartDateKey, "31/31/26 25:61:00");
  engine::testing::LogCapture log;
  other.Visit();
  other.welcome->Init();
  EXPECT_TRUE(other.welcome->offerExpired);
  EXPECT_TRUE(log.Contains("unreadable"));
}

TEST_F(WelcomeOffer, NotShownDuringTheTutorialOrWithoutInternet) {
  o.Remote(R"({"WelcomeOfferDuration": 3600})");
  GameDataManager::ShowTutorial = true;
  o.Visit();
  W().Init();
  o.Run(90);
  EXPECT_FALSE(SmallIn());
  // The flag is static, so it must be put back for the tests that follow. Init can run again
  // because the first call returned before doing anything.
  GameDataManager::ShowTutorial = false;
  o.menu->hasInternet = false;
  W().Init();
  o.Run(90);
  EXPECT_FALSE(SmallIn());
  EXPECT_FALSE(PlayerPrefsBridge::HasKey(WelcomeOfferController::kStartDateKey)) << "its time hasn't started";
}

TEST_F(WelcomeOffer, AClockThatRanAheadNeverLengthensIt) {
  o.Remote(R"({"WelcomeOfferDuration": 600})");
  // Limiting the time left to the duration isn't enough here: it would stand at 600 s for 80
  // hours. The countdown has to replace the stored date with the current time.
  ShopClock::WriteDate(WelcomeOfferController::kStartDateKey, ShopClock::Now() + hours(80));
  o.Visit();
  W().Init();
  o.Pass(1.5);
  EXPECT_NEAR(Shown(), 599, 1) << "it starts now and counts down";
}

TEST_F(WelcomeOffer, BoughtWhileItRunsPaysItsCoinsOnceAndClosesBothWindows) {
  Visit(3600);
  // Lets the dimmer finish its fade and the small window come in, since an unforced close is
  // ignored during the fade.
  o.Run(90);
  int coins = BalanceManager::coins;
  W().BigWindowBuyButtonClicked();
  o.Run(120);
  EXPECT_EQ(BalanceManager::coins - coins, StoreData::Shared().GetItemValue(IAPManager::PRODUCT_WELCOME_OFFER));
  EXPECT_TRUE(W().offerExpired);
  EXPECT_FALSE(W().timerRunning);
  EXPECT_FALSE(W().smallWindowOfferEndsInText->gameObject().activeSelf());
  EXPECT_FALSE(W().bigWindowPurchaseButton->interactable());
  // The windows close in the callback of the coin flight, so the slide out needs these further
  // frames.
  o.Run(120);
  EXPECT_FALSE(SmallIn()) << "slid out after the flight";
  EXPECT_FALSE(W()._bigWindowOpened);
}

TEST_F(WelcomeOffer, ACancelledPurchaseSaysWhyAndTheOfferRunsOn) {
  Visit(3600);
  o.Run(90);
  // Scripted before the click, so the purchase started there meets the cancellation.
  services::ServiceScript::Set("purchases.purchase", services::Behaviour::Cancel());
  W().BigWindowBuyButtonClicked();
  o.Run(30);
  EXPECT_EQ(BalanceManager::coins, 0);
  EXPECT_FALSE(W().offerExpired);
  // A failed purchase must leave the countdown alone; the failure callback does no more than show
  // the message.
  EXPECT_TRUE(W().timerRunning);
  EXPECT_TRUE(W().purchaseMessage->gameObject().activeSelf());
  EXPECT_EQ(W().purchaseMessage->text(), "Purchase cancelled");
}

TEST_F(WelcomeOffer, AfterItsEndTheBuyButtonSellsNothing) {
  Visit(2);
  o.Pass(3);
  ASSERT_TRUE(W().offerExpired);
  // Calls the handler directly, past the disabled button, so the refusal comes from
  // PurchaseWelcomeOffer itself.
  W().BigWindowBuyButtonClicked();
  o.Run(30);
  EXPECT_EQ(BalanceManager::coins, 0);
  EXPECT_FALSE(IAPManager::I->purchaseInProgress());
  EXPECT_EQ(W().purchaseMessage->text(), "This offer has ended");
}

}  // namespace

namespace {

TEST(WelcomeOfferTexts, TheMenusTextsWriteItsLabelsOnlyWhileThePurchaseServiceIsReady) {
  // Each round builds a new shop, so text written in the ready round can't pass for text of the
  // other.
  for (bool ready : {true, false}) {
    offer_testing::OfferShop o;
    o.Visit();
    auto& texts = o.w.world.CreateGameObject("Texts").AddComponent<MenuTextController>();
    texts.welcomeOfferText = o.welcome->smallWindowOfferEndsInText;  // any label will do
    texts.endsInText = o.welcome->smallWindowTimerText;
    texts.welcomeOfferText->text("untouched");
    o.welcome->bigWindowPurchaseButtonText->text("untouched");
    // Set after the visit, so that the shop's start-up can't change it again before SetTexts.
    IAPManager::I->_isInitialized = ready;
    TextManager::languageIdx = 7;
    TextManager::ChangeLanguage(7);
    texts.SetTexts();
    EXPECT_EQ(texts.welcomeOfferText->text(), ready ? TextManager::welcomeOfferText : "untouched") << ready;
    // The welcome offer's Init isn't called in this test, so the timer label is still blank when
    // nothing writes it.
    EXPECT_EQ(texts.endsInText->text(), ready ? TextManager::endsInText : "") << ready;
    // This label is reached through the hook that the controller's Awake registers, not through a
    // field of the texts.
    EXPECT_EQ(o.welcome->bigWindowPurchaseButtonText->text(), ready ? TextManager::buyText + " $1.99" : "untouched");
    if (ready) {
      EXPECT_EQ(texts.welcomeOfferText->transform().localPosition().x, -20) << "not English";
    }
    // The language is static too and would carry over into later tests.
    TextManager::languageIdx = 0;
    TextManager::ChangeLanguage(0);
  }
}

}  // namespace
