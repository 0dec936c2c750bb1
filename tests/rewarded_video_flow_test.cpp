// Rewarded videos in the shop's window and on the top bar, as a player meets
// them: a claim pays once however it is tapped or how the video ends, the cards
// move on, and a kill while the reward flies loses nothing and pays nothing twice.
#include <gtest/gtest.h>

#include "core/save/player_prefs_x.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "scenes/demo_menu.h"
#include "scenes/menu/shop_window.h"
#include "scenes/menu/topbar_ad_button.h"
#include "scenes/ui_build.h"
#include "services/overlays/ad_overlay.h"
#include "services/testing/overlay_test.h"
#include "store/ads/ad_manager.h"
#include "store/ads/shop_ad_cards.h"
#include "store/ads/testing/started_ads.h"
#include "store/ads/topbar_ad_button_controller.h"
#include "store/shop/store_controller.h"
#include "store/shop/testing/shop_world.h"

namespace {

using namespace std::chrono;
using services::Behaviour;
using shop_testing::ShopWorld;

// The menu's shop with its video cards and the top bar's video button, started
// as the menu starts them.
struct VideoWorld {
  // Steps depend on each other: ads start first, then the card times are saved, then the scene is
  // built and the shop and button are set up from that state. Without a snapshot the player is
  // new; with one, the saved game is carried on, so leave prepareVideoCards off there or it
  // overwrites the saved times. EXPECT is used because a fatal ASSERT returns from its function,
  // which a constructor doesn't allow.
  explicit VideoWorld(const ShopWorld::Snapshot* from = nullptr, bool prepareVideoCards = false) : game(from) {
    // Ad state is static, so whatever the previous world left has to go before ads start again.
    AdManager::Reset();
    EXPECT_TRUE(ads_testing::StartAdsWithAVideo(game.world));
    if (prepareVideoCards) {
      // Today's bonus taken; the bottom card's video ready, the others waiting.
      const auto now = ShopClock::Now();
      AdCards::LastFreeBonusClaim(now);
      // Times run from the top card to the bottom one. A time in the past means ready, so the
      // bottom card can be claimed at once while the others wait six and two hours.
      AdCards::SaveAdDateTimes({now + hours(6), now + hours(2), now - minutes(1)});
    }
    // Built as a scene, so every part is wired before it wakes.
    game.world.LoadScene("videos", [this](engine::Scene& scene) {
      auto& canvas = scenes::ui_build::MakeCanvas(scene);
      menu = &scenes::BuildDemoMenu(canvas);
      topbar = &scenes::menu::BuildTopbarAdButton(*menu->topbar->GetComponent<engine::ui::RectTransform>(), {1, 0.5f},
                                                  {-1400, 0});
      shop = scenes::menu::BuildShopWindow(canvas).shop;
    });
    // Needs the finished scene: the pointers used here are filled in by the builder above.
    shop->Init();
    topbar->SetUI();
    cards = ShopAdCards::I.get();
  }
  // Runs before the members are destroyed, so the ads are reset while the game world still exists.
  ~VideoWorld() { AdManager::Reset(); }

  // Slot 0 is the top card and slot 2 the bottom one, where claims happen. A claim reorders the
  // cards, so a reference names a card and not a place; ask again after a move.
  StoreCard& Card(int slot) { return *shop->adCards[slot]; }
  void TapClaimCard() { Card(2).Buy(); }
  NotifIcon& BasicsTabBadge() { return *shop->categoryNotifIcons[1]; }
  // Rewards may be coins, gems or fuel. Adding them up lets a case notice a payment without
  // knowing its kind.
  int Total() const { return BalanceManager::coins + BalanceManager::gems + game.data->CurrentFuel(); }
  // Frames with the wall clock moving along (the test clock stands still otherwise).
  void Pass(seconds s) {
    // Sixty frames per second, each moving the clock by 16667 microseconds: Pass(10 s) is 600
    // frames and 10.0002 s.
    for (long i = 0; i < s.count() * 60; ++i) {
      engine::Clock::AdvanceTestTime(microseconds(16667));
      game.world.RunFrames(1);
    }
  }

  ShopWorld game;
  // These four point at objects of the loaded scene and own nothing.
  scenes::DemoMenuShell* menu;
  TopbarAdButtonController* topbar;
  StoreController* shop;
  ShopAdCards* cards;
};

TEST(VideoCardsInTheShop, TheFirstBonusIsClaimedOnceAndTheCardsMoveOn) {
  VideoWorld w;
  ASSERT_TRUE(w.cards->ClaimSlotIsFreeBonus());
  EXPECT_EQ(w.Card(2).priceText->text(), TextManager::claim);
  EXPECT_TRUE(w.Card(2).cg->interactable);
  EXPECT_FALSE(w.Card(2).adCard_Fade->activeSelf());
  EXPECT_EQ(w.Card(0).priceText->text(), TextManager::NEXT_REWARD);
  EXPECT_TRUE(w.Card(0).adCard_Fade->activeSelf()) << "only the bottom card can be claimed";
  // Kept as a pointer to recognise the same card once it has moved to the top.
  StoreCard* claimed = &w.Card(2);
  // Read before the tap, since the slots move on afterwards. A new player has no coins yet, so the
  // wallet should equal this reward exactly.
  const int coins = AdCards::CoinsOf(w.cards->slots().rewards[2]);
  ASSERT_GT(coins, 0);

  w.TapClaimCard();
  EXPECT_TRUE(w.cards->adAnimPlaying) << "the reward flies";
  w.TapClaimCard();
  w.Card(0).Buy();  // not the claim slot
  EXPECT_EQ(BalanceManager::coins, coins) << "paid once, at the first tap";
  EXPECT_EQ(w.game.SavedInt("coins"), coins) << "and saved before the flight";
  EXPECT_EQ(AdManager::CurrentShowOwner(), AdRequester::None) << "a bonus needs no video";

  // The flag drops when the flight ends; the second after it lets the cards settle into their new
  // places.
  ASSERT_TRUE(w.game.world.RunUntil([&] { return !w.cards->adAnimPlaying; }, 5 * 60));
  w.game.world.RunFrames(60);
  EXPECT_EQ(&w.Card(0), claimed) << "the claimed card is back on top";
  EXPECT_EQ(BalanceManager::coins, coins);
  EXPECT_FALSE(w.cards->ClaimSlotIsFreeBonus());
  EXPECT_TRUE(w.cards->ClaimSlotReady()) << "the card below was ready, and now claims";
  EXPECT_EQ(w.Card(2).priceText->text(), TextManager::WATCH_AD);
  EXPECT_EQ(w.Card(0).priceText->text(), TextManager::NEXT_REWARD) << "back five seconds ago: ready, not claimable";
}

// Saves the game in mid-flight, drops the whole world and starts another from the save. Payment
// and card move must therefore both be stored by the time the reward flies: a late payment would
// be lost, and a late move would let the same video be claimed twice.
TEST(VideoCardsInTheShop, AVideoWithDoubledEventsPaysOnceAlsoAcrossAKillDuringTheFlight) {
  for (const char* order : {"doubleRewarded", "doubleClosed", "closedFirst"}) {
    ShopWorld::Snapshot midFlight;
    AdCards::Slots before;
    int total = 0, paidTotal = 0;
    {
      VideoWorld w(nullptr, true);
      before = w.cards->slots();
      ASSERT_TRUE(w.cards->ClaimSlotReady()) << order;
      ASSERT_FALSE(w.cards->ClaimSlotIsFreeBonus()) << order;
      total = w.Total();
      services::ServiceScript::Set("advertising.show", Behaviour::Succeed(order));
      w.TapClaimCard();
      // Stops at the first frame on which the balance differs, which is early enough to catch the
      // reward still flying.
      ASSERT_TRUE(w.game.world.RunUntil([&] { return w.Total() != total; }, 60)) << order;
      paidTotal = w.Total();
      ASSERT_TRUE(w.cards->adAnimPlaying) << order << ": still flying";
      midFlight = w.game.Take();  // the process is killed here
    }
    // Started without preparing the cards, so their times come from the save.
    VideoWorld again(&midFlight);
    EXPECT_EQ(again.Total(), paidTotal) << order << ": paid once, and kept";
    EXPECT_GT(paidTotal, total) << order;
    const AdCards::Slots& after = again.cards->slots();
    // Each reward sinks one slot: the old top is now in the middle and the old middle at the
    // bottom. That bottom card brought its two-hour wait along, so it can't be claimed yet.
    EXPECT_EQ(after.rewards[1], before.rewards[0]) << order << ": the cards moved on";
    EXPECT_EQ(after.rewards[2], before.rewards[1]) << order;
    EXPECT_FALSE(again.cards->ClaimSlotReady()) << order << ": the same reward is not claimable again";
    // Doubled events must not count as two views either.
    EXPECT_EQ(PlayerPrefsBridge::GetInt("adViews"), 1) << order;
  }
}

TEST(VideoCardsInTheShop, AVideoClosedEarlyOrFailingPaysNothingAndTheCardStays) {
  // The third video does report a reward, but too late to count, so it has to end like the
  // cancelled and the failed one.
  for (Behaviour show : {Behaviour::Cancel(), Behaviour::Fail(), Behaviour::Succeed("lateRewarded")}) {
    VideoWorld w(nullptr, true);
    const AdCards::Slots before = w.cards->slots();
    const int total = w.Total();
    services::ServiceScript::Set("advertising.show", show);
    w.TapClaimCard();
    // Five seconds of frames, so that a delayed payment would have time to appear.
    w.game.world.RunFrames(5 * 60);
    EXPECT_EQ(w.Total(), total);
    EXPECT_FALSE(w.cards->adAnimPlaying);
    EXPECT_TRUE(w.cards->ClaimSlotReady()) << "still there to try again";
    EXPECT_EQ(w.cards->slots().rewards[2], before.rewards[2]);
    EXPECT_FALSE(engine::AudioSystem::Get().paused());
  }
}

TEST(VideoCardsInTheShop, AWaitingCardCountsDownAndBecomesClaimableWithinTenSeconds) {
  VideoWorld w(nullptr, true);
  EXPECT_EQ(w.shop->GetNotificationCount(), 1) << "the shop button counts a ready video";
  // Claim the ready video; the card below waits two hours.
  w.TapClaimCard();
  ASSERT_TRUE(w.game.world.RunUntil([&] { return w.cards->adAnimPlaying; }, 60));
  ASSERT_TRUE(w.game.world.RunUntil([&] { return !w.cards->adAnimPlaying; }, 6 * 60));
  EXPECT_EQ(w.Card(2).priceText->text(), "NEXT IN 02h\u00A000m");
  EXPECT_EQ(w.Card(0).priceText->text(), "NEXT IN 08h\u00A000m") << "the claimed card, back on top";
  EXPECT_TRUE(w.Card(2).adCard_Fade->activeSelf());
  EXPECT_FALSE(w.BasicsTabBadge().gameObject().activeSelf()) << "nothing to claim: the tab has no badge";
  EXPECT_EQ(w.shop->GetNotificationCount(), 0);
  // A jump changes the clock but not the label, which needs frames to refresh. Two hours less
  // 30:30 and the 10 s passed leave 1:29:20, shown with the seconds dropped as 01h 29m.
  engine::Clock::AdvanceTestTime(minutes(30) + seconds(30));
  w.Pass(seconds(10));
  EXPECT_EQ(w.Card(2).priceText->text(), "NEXT IN 01h\u00A029m") << "refreshed every 10 s";
  // From 1:29:20 this leaves five seconds. The 11 s that follow pass the due time and are also
  // longer than one refresh interval, so the card must have turned by then.
  engine::Clock::AdvanceTestTime(hours(1) + minutes(29) + seconds(15));  // five seconds to go
  w.Pass(seconds(11));
  EXPECT_EQ(w.Card(2).priceText->text(), TextManager::WATCH_AD);
  EXPECT_TRUE(w.cards->ClaimSlotReady());
  EXPECT_TRUE(w.Card(2).notifIcon->activeSelf());
  EXPECT_TRUE(w.BasicsTabBadge().gameObject().activeSelf()) << "the tab tells of the card";
  EXPECT_EQ(w.BasicsTabBadge().GetText(), "1");
  EXPECT_EQ(w.shop->GetNotificationCount(), 1);
}

TEST(TopbarVideoInTheMenu, ASecondTapWhileTheRewardFliesDoesNothing) {
  VideoWorld w;
  ASSERT_TRUE(w.topbar->adButton->gameObject().activeSelf());
  const int fuel = w.game.data->CurrentFuel();
  w.topbar->OnAdButtonClick();
  ASSERT_TRUE(w.game.world.RunUntil([&] { return w.topbar->animating; }, 60));
  // Fuel is paid when the animation begins, not when it lands, so the second tap comes after
  // payment and must add nothing.
  EXPECT_EQ(w.game.data->CurrentFuel(), fuel + 5);
  w.game.world.RunFrames(2);
  w.topbar->OnAdButtonClick();
  ASSERT_TRUE(w.game.world.RunUntil([&] { return !w.topbar->animating; }, 5 * 60));
  w.game.world.RunFrames(60);
  EXPECT_EQ(w.game.data->CurrentFuel(), fuel + 5);
  // One watch used of three; the ignored tap didn't take another.
  EXPECT_EQ(TopbarAdButtonController::WatchesLeft(), 2);
  EXPECT_EQ(w.menu->fuelText()->text(), "<sprite=2> " + std::to_string(fuel + 5) + "/100") << "counted up on the bar";
}

TEST(RewardedVideosInAWindow, WatchedToTheEndPaysOnceClosedEarlyPaysNothingAndTheSoundComesBack) {
  VideoWorld w(nullptr, true);
  // From here on a video is a drawn overlay that plays or is closed with its button, where the
  // cases above script the outcome.
  services::testing::UseOverlaysHeadless();
  auto& music = w.game.world.CreateGameObject("music").AddComponent<engine::AudioSource>();
  // Twenty seconds of a constant level, looped so the music can't run out while its position is
  // being compared.
  music.clip = engine::AudioClip::FromFloats("hum", std::vector<float>(44100 * 20, 0.1f), 44100);
  music.loop(true);
  music.Play();
  // Searches afresh at each call and gives null when no overlay is there, so no pointer is held
  // after one has closed.
  auto overlay = [] { return engine::FindObjectOfType<services::overlays::AdOverlay>(); };

  // The shop's video, left to run out.
  const int total = w.Total();
  w.TapClaimCard();
  ASSERT_TRUE(w.game.world.RunUntil([&] { return overlay() != nullptr; }, 60));
  // Taken as the overlay appears. After 60 frames under the video the position may differ by a
  // millisecond at most, and it must be larger once the sound is back.
  const float musicAt = music.time();
  w.game.world.RunFrames(60);
  EXPECT_TRUE(engine::AudioSystem::Get().paused()) << "the game is quiet under the video";
  EXPECT_NEAR(music.time(), musicAt, 1e-3) << "and its music waits in its place";
  ASSERT_TRUE(w.game.world.RunUntil([&] { return w.Total() != total; }, 8 * 60));
  const int paid = w.Total();
  // Five more seconds, so that a second payment for the same video would show up.
  w.game.world.RunFrames(5 * 60);
  EXPECT_EQ(w.Total(), paid) << "once";
  EXPECT_FALSE(engine::AudioSystem::Get().paused());
  EXPECT_GT(music.time(), musicAt) << "the music goes on from where it was";
  EXPECT_EQ(w.game.world.time().timeScale, 1);
  services::testing::Screenshot(w.game.world, "video_window_after.png");

  // The top bar's video, closed with the overlay's button.
  ASSERT_TRUE(w.topbar->adButton->gameObject().activeInHierarchy());
  w.topbar->OnAdButtonClick();
  // Asking for an overlay that isn't over keeps a finished one from being taken for the new video.
  ASSERT_TRUE(w.game.world.RunUntil([&] { return overlay() && !overlay()->over(); }, 60));
  w.game.world.RunFrames(60);
  services::testing::Screenshot(w.game.world, "video_window_showing.png");
  services::testing::Tap(w.game.world, services::testing::CentreOf(overlay()->closeButton()));
  w.game.world.RunFrames(3 * 60);
  EXPECT_EQ(w.Total(), paid) << "closed early: nothing";
  // Closing early uses up no watch: three are left, where the watched video in the case before
  // left two.
  EXPECT_EQ(TopbarAdButtonController::WatchesLeft(), 3);
  EXPECT_FALSE(engine::AudioSystem::Get().paused()) << "the sound is back";
  EXPECT_EQ(w.game.world.time().timeScale, 1);
}

}  // namespace
