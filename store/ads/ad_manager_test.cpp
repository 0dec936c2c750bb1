// The rewarded-video protocol: every show belongs to the requester that asked,
// pays once when rewarded and closed have both come, and gives the game its sound
// back whatever the SDK does.
#include "store/ads/ad_manager.h"

#include <gtest/gtest.h>

#include "core/save/player_prefs_bridge.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/service_script.h"
#include "services/services.h"
#include "store/ads/ad_show.h"

namespace {

using services::Behaviour;

// The kind is a template parameter, so one class yields three component types that differ only in
// the slot they answer for. The counters are what the tests compare.
template <AdRequester Kind>
class Counting : public RewardedAdRequester {
 public:
  int paid = 0, ended = 0;
  AdRequester requesterKind() const override { return Kind; }
  void OnAdReward() override {
    // AdShow sets both flags on the requester before it pays, so seeing either one false here
    // means the payment came too early.
    EXPECT_TRUE(success && closed) << "paid before both events";
    ++paid;
  }
  void OnAdClose() override { ++ended; }
};

// A game with a started SDK, a loaded video and the three requesters; the stand-in
// holds the time scale at 0 while a video shows, as the game asks it to.
class AdWorld {
 public:
  AdWorld() {
    services::ServiceScript::Clear();
    services::Services::Reset();
    // The manager's state is static and would carry over from the previous test. This also puts
    // the time limit back to 90 seconds, so a test that wants a shorter one sets it after building
    // its AdWorld.
    AdManager::Reset();
    auto& ads = services::Services::advertising();
    ads.SetPauseGame(true);
    auto started = ads.Start(services::AdvertisingSettings::Load().appKey);
    // The tests need a started SDK, so the world runs until the start has been answered.
    world.RunUntil([&] { return started.IsDone(); }, 10);
    level = &world.CreateGameObject("level").AddComponent<Counting<AdRequester::Level>>();
    shop = &world.CreateGameObject("shop").AddComponent<Counting<AdRequester::Shop>>();
    topbar = &world.CreateGameObject("topbar").AddComponent<Counting<AdRequester::Topbar>>();
    AdManager::OnGamePausedForAd.Subscribe(*shop, [this] { ++pauses; });
    AdManager::OnGameResumedAfterAd.Subscribe(*shop, [this] { ++resumes; });
  }
  ~AdWorld() {
    // The body of the destructor runs before the members are destroyed, so a show that is still
    // open is ended while its world exists.
    AdManager::Reset();
    services::ServiceScript::Clear();
  }
  void Load() {
    AdManager::RewardedAd().LoadAd();
    // The load is answered within one frame, after which IsAdReady holds.
    world.RunFrames(1);
  }
  bool Show(AdRequester who) {
    // Does what a real menu requester must do before asking. The level requester is picked by the
    // argument alone and leaves the field as it is.
    if (who != AdRequester::Level) AdManager::currentActiveMenuAdController = who;
    return AdManager::ShowRewardedAd(who == AdRequester::Level);
  }
  int Paid(AdRequester who) const {
    return who == AdRequester::Level ? level->paid : who == AdRequester::Shop ? shop->paid : topbar->paid;
  }
  bool SoundPaused() { return engine::AudioSystem::Get().paused(); }

  engine::testing::HeadlessWorld world;
  Counting<AdRequester::Level>* level;
  Counting<AdRequester::Shop>* shop;
  Counting<AdRequester::Topbar>* topbar;
  int pauses = 0, resumes = 0;
};

// Runs nine SDK behaviours for each of the three requesters, 27 shows in all, each in a fresh
// world. Every run must give back sound, timer and time scale exactly once, whether or not it
// pays.
TEST(RewardedVideos, EveryRequesterIsPaidOnceForAWatchedVideoAndNeverOtherwise) {
  struct Case {
    const char* what;
    Behaviour show;
    int paid;
    // Simulated seconds to run after the request. Six leaves room for the slowest answer, at 3
    // seconds; the silent case needs only to pass the 2 second limit, so 4 will do.
    double runSeconds = 6;
  };
  // The case that answers after 3 seconds outlasts the 2 second limit, so the game resumes first
  // and the payment follows. The closedFirst case pays through OnRewarded, while the ordinary
  // order pays through OnClosed.
  const Case cases[] = {
      {"watched to the end", Behaviour::Succeed(), 1},
      {"watched, answering late", Behaviour::Succeed().After(3), 1},
      {"closed early", Behaviour::Cancel(), 0},
      {"display failed", Behaviour::Fail("Show failed"), 0},
      {"never answers", Behaviour::Never(), 0, 4},
      {"rewarded after closed", Behaviour::Succeed("closedFirst"), 1},
      {"rewarded twice", Behaviour::Succeed("doubleRewarded"), 1},
      {"closed twice", Behaviour::Succeed("doubleClosed"), 1},
      {"rewarded seconds after the close", Behaviour::Succeed("lateRewarded"), 0},
  };
  for (AdRequester who : {AdRequester::Level, AdRequester::Shop, AdRequester::Topbar}) {
    for (const Case& c : cases) {
      const std::string label = std::string(AdRequesterName(who)) + ", " + c.what;
      AdWorld w;
      // Has to follow the AdWorld, whose constructor restores the default limit.
      AdManager::showTimeLimitSeconds = 2;
      w.Load();
      // The constructor also clears every script, so the behaviour is set only now.
      services::ServiceScript::Set("advertising.show", c.show);
      ASSERT_TRUE(w.Show(who)) << label;
      EXPECT_TRUE(w.SoundPaused()) << label << ": the sound waits from the request on";
      EXPECT_EQ(w.pauses, 1) << label << ": the survivors' timer pauses";
      // At 60 frames a second, 6 seconds make 360 frames and 4 make 240.
      w.world.RunFrames(static_cast<int>(c.runSeconds * 60));
      EXPECT_EQ(w.Paid(who), c.paid) << label;
      // Together with the check above, an equal sum means the other two requesters got nothing.
      EXPECT_EQ(w.level->paid + w.shop->paid + w.topbar->paid, c.paid) << label << ": nobody else is paid";
      EXPECT_FALSE(w.SoundPaused()) << label << ": the sound is back";
      EXPECT_EQ(w.resumes, 1) << label << ": the survivors' timer resumes once";
      EXPECT_EQ(w.world.time().timeScale, 1) << label << ": the game runs again";
      // A silent show gives the game back but does not end. It keeps its owner and goes on
      // listening, and no new video has been asked for.
      if (c.show.outcome != services::Outcome::NeverAnswer) {
        EXPECT_EQ(AdManager::CurrentShowOwner(), AdRequester::None) << label << ": the show is over";
        EXPECT_EQ(AdManager::currentActiveMenuAdController, AdRequester::None) << label;
        EXPECT_TRUE(AdManager::IsAdReady()) << label << ": the next video is loaded";
      }
    }
  }
}

TEST(RewardedVideos, ASilentVideoThatEndsWellAfterTheLimitStillPaysOnce) {
  AdWorld w;
  AdManager::showTimeLimitSeconds = 2;
  w.Load();
  services::ServiceScript::Set("advertising.show", Behaviour::Succeed().After(5));
  ASSERT_TRUE(w.Show(AdRequester::Shop));
  // Stops at 3 seconds, past the limit of 2 but before the answer at 5. The next 3 seconds take
  // the run past the answer.
  w.world.RunFrames(3 * 60);
  EXPECT_FALSE(w.SoundPaused()) << "the limit gave the sound back";
  EXPECT_EQ(w.world.time().timeScale, 1) << "and the game its time";
  EXPECT_EQ(w.shop->paid, 0);
  w.world.RunFrames(3 * 60);
  EXPECT_EQ(w.shop->paid, 1) << "both events came after all";
  // The close arrives after the limit has already resumed the game, so it must not raise the event
  // again.
  EXPECT_EQ(w.resumes, 1);
}

TEST(RewardedVideos, OneShowAtATimeAndOnlyWhenAVideoIsLoaded) {
  AdWorld w;
  engine::testing::LogCapture log;
  // A request without a loaded video is refused before anything is paused, but it does ask for a
  // load.
  EXPECT_FALSE(w.Show(AdRequester::Topbar)) << "nothing loaded yet";
  EXPECT_FALSE(w.SoundPaused());
  EXPECT_EQ(w.pauses, 0);
  w.world.RunFrames(2);
  ASSERT_TRUE(AdManager::IsAdReady()) << "the press asked for a load";

  services::ServiceScript::Set("advertising.show", Behaviour::Succeed().After(1));
  ASSERT_TRUE(w.Show(AdRequester::Topbar));
  // This press writes Shop into the menu field, and the refusal must put Topbar back so that the
  // running show can clear it when it ends.
  EXPECT_FALSE(w.Show(AdRequester::Shop)) << "a second press while the first video runs";
  EXPECT_FALSE(w.Show(AdRequester::Level));
  w.world.RunFrames(3 * 60);
  EXPECT_EQ(w.topbar->paid, 1);
  EXPECT_EQ(w.shop->paid + w.level->paid, 0);
  EXPECT_FALSE(w.shop->success || w.shop->closed) << "the shop never heard the top bar's events";

  // Calls the manager directly because Show would name a requester first. The finished show has
  // left the field at None.
  EXPECT_FALSE(AdManager::ShowRewardedAd(false)) << "no menu requester named";
  EXPECT_TRUE(log.Contains("no menu requester named"));
}

TEST(RewardedVideos, ARequesterGoneMidShowIsNotPaidAndTheGameGetsItsSoundBack) {
  AdWorld w;
  w.Load();
  services::ServiceScript::Set("advertising.show", Behaviour::Succeed().After(1));
  ASSERT_TRUE(w.Show(AdRequester::Shop));
  engine::Destroy(w.shop->gameObject());
  // Two frames are fewer than the five that pass before the video goes up, so the requester is
  // gone before the SDK is asked to show anything.
  w.world.RunFrames(2);
  EXPECT_EQ(AdManager::currentActiveMenuAdController, AdRequester::None) << "a destroyed requester is no one's";
  EXPECT_EQ(AdManager::Requester(AdRequester::Shop), nullptr);
  // The video is still shown and answered after a second. The show finds no requester to pay, yet
  // ends and gives the sound back.
  w.world.RunFrames(2 * 60);
  EXPECT_EQ(w.topbar->paid + w.level->paid, 0);
  EXPECT_FALSE(w.SoundPaused());
  // A new shop requester asks again: its flags start clear, and it is paid.
  auto& again = w.world.CreateGameObject("shop again").AddComponent<Counting<AdRequester::Shop>>();
  // No Load is needed here, since the finished show asked for the next video itself.
  ASSERT_TRUE(w.Show(AdRequester::Shop));
  w.world.RunFrames(2 * 60);
  EXPECT_EQ(again.paid, 1);
}

TEST(RewardedVideos, WatchedVideosAreCountedWithTheirMilestones) {
  engine::testing::HeadlessWorld world;
  // The count is kept in the preferences, so it has to start from nothing for 35 calls to give 35.
  PlayerPrefsBridge::DeleteAll();
  engine::testing::LogCapture log;
  for (int i = 0; i < 35; ++i) AdManager::SentAdEvents();
  EXPECT_EQ(PlayerPrefsBridge::GetInt("adViews"), 35);
  auto milestone = [&](int n) {
    for (const auto& line : log.lines) {
      // Matches the end of the line, because a plain search for AdsView_1 would also find
      // AdsView_10 and AdsView_15.
      if (line.text.ends_with("AdsView_" + std::to_string(n))) return true;
    }
    return false;
  };
  for (int n : {5, 10, 15, 20, 25, 30}) EXPECT_TRUE(milestone(n)) << n;
  // 35 is a multiple of five but lies past the last milestone, 30.
  for (int n : {1, 4, 6, 35}) EXPECT_FALSE(milestone(n)) << n;
  EXPECT_TRUE(log.Contains("[AD STUFF] Total ads viewed: 35"));
}

}  // namespace
