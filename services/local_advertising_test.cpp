/*
 * Drives the local advertising service frame by frame in a headless world and checks what a game
 * would hear from it. Each test scripts the answers, runs frames and compares `events`, one list
 * fed by both the ad and the service so that the order between them counts. Services::Reset gives
 * a new service but leaves the script alone; ServiceScript::Clear is what empties it.
 */
#include "services/local_advertising.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/testing/log_capture.h"
#include "services/services.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

using engine::testing::HeadlessWorld;
using testing::RunUntilDone;

// Records what a requester of rewarded ads would hear.
class AdTest : public ::testing::Test {
 protected:
  // A fresh service each time: the listeners below die with the test.
  AdTest() {
    ServiceScript::Clear();
    Services::Reset();
  }
  // Runs before the members are destroyed, so no listener is left pointing at a dead `events`.
  ~AdTest() override {
    ServiceScript::Clear();
    Services::Reset();
  }

  // Gives a started service with game pausing on and an ad that is listened to but not yet loaded.
  // It relies on a scripted start that succeeds.
  RewardedAd& StartedAd() {
    auto& ads = Services::advertising();
    ads.SetPauseGame(true);
    auto start = ads.Start(AdvertisingSettings::Load().appKey);
    EXPECT_TRUE(RunUntilDone(world, start));
    EXPECT_TRUE(start.Get().ok) << start.Get().name;
    return Listen(ads.GetRewardedAd(AdvertisingSettings::Load().rewardedAdUnitId));
  }
  // Subscribes anew on each call, so a second call on the same service would record everything
  // twice; the loops below reset the services first.
  RewardedAd& Listen(RewardedAd& ad) {
    ad.onAdLoaded.Subscribe([this](const AdInfo&) { events.push_back("loaded"); });
    ad.onAdLoadFailed.Subscribe([this](const AdError& e) { events.push_back("load failed: " + e.message); });
    ad.onAdDisplayFailed.Subscribe(
        [this](const AdInfo&, const AdError& e) { events.push_back("display failed: " + e.message); });
    ad.onAdRewarded.Subscribe(
        [this](const AdInfo& i, const AdReward&) { events.push_back("rewarded " + i.placement); });
    ad.onAdClosed.Subscribe([this](const AdInfo&) { events.push_back("closed"); });
    Services::advertising().onImpression.Subscribe(
        [this](const AdInfo& i) { events.push_back("impression " + i.placement); });
    return ad;
  }
  // One frame is enough for a load scripted without delay.
  void Load(RewardedAd& ad) {
    ad.LoadAd();
    world.RunFrames(1);
  }

  HeadlessWorld world;
  std::vector<std::string> events;
};

TEST_F(AdTest, StartUsesTheKeyFromTheSettingsAndAnswersLater) {
  AdvertisingSettings settings = AdvertisingSettings::Load();
  // Only the lengths are pinned, so the settings file may change its values.
  EXPECT_EQ(settings.appKey.size(), 9u);
  EXPECT_EQ(settings.rewardedAdUnitId.size(), 16u);
  auto& ads = Services::advertising();
  auto start = ads.Start(settings.appKey);
  // Even without a delay the answer is posted, so it cannot be there yet.
  EXPECT_FALSE(start.IsDone());
  world.RunFrames(1);
  ASSERT_TRUE(start.IsDone());
  EXPECT_TRUE(start.Get().ok);
  EXPECT_TRUE(ads.started());
  // The second id is ignored and the first ad returned.
  EXPECT_EQ(&ads.GetRewardedAd("a"), &ads.GetRewardedAd("b"));

  // A script option wins over the file.
  ServiceScript::SetOption("advertising.appKey", "0123abcde");
  EXPECT_EQ(AdvertisingSettings::Load().appKey, "0123abcde");
}

TEST_F(AdTest, StartFailuresAndSilence) {
  struct Case {
    Behaviour behaviour;
    std::string key;
    const char* status;
  };
  // An empty key turns a scripted success into a failure; the other two show the usual reason and
  // a scripted one.
  for (const Case& c :
       {Case{Behaviour::Succeed(), "", "Missing app key"}, Case{Behaviour::Fail(), "1e3f7a9c2", "Network error"},
        Case{Behaviour::Fail("Init failed"), "1e3f7a9c2", "Init failed"}}) {
    Services::Reset();
    ServiceScript::Set("advertising.start", c.behaviour);
    auto f = Services::advertising().Start(c.key);
    ASSERT_TRUE(RunUntilDone(world, f));
    EXPECT_EQ(f.Get().name, c.status);
    EXPECT_FALSE(Services::advertising().started());
  }
  // Without a start the SDK loads nothing.
  auto& ad = Listen(Services::advertising().GetRewardedAd("unit"));
  // The load itself is scripted to succeed; the last case's failed start is what makes it fail.
  Load(ad);
  EXPECT_EQ(events, std::vector<std::string>{"load failed: SDK not initialised"});
  EXPECT_FALSE(ad.IsAdReady());

  Services::Reset();
  ServiceScript::Set("advertising.start", Behaviour::Never());
  auto never = Services::advertising().Start("1e3f7a9c2");
  // Ten seconds at 60 frames a second.
  world.RunFrames(600);
  EXPECT_FALSE(never.IsDone());
}

// Follows one ad from load to close. The show's delay counts real seconds, so it runs out although
// the game's time scale is 0 throughout.
TEST_F(AdTest, WatchedToTheEndRewardsThenClosesAndPausesTheGameMeanwhile) {
  auto& ad = StartedAd();
  ad.LoadAd();
  EXPECT_FALSE(ad.IsAdReady());
  world.RunFrames(1);
  ASSERT_TRUE(ad.IsAdReady());

  ServiceScript::Set("advertising.show", Behaviour::Succeed().After(30));
  std::vector<bool> showing;
  Services::advertising().onAdShowing.Subscribe([&](bool s) { showing.push_back(s); });
  ad.ShowAd("DefaultRewardedVideo");
  // Spent at once, before the ad has opened.
  EXPECT_FALSE(ad.IsAdReady());
  world.RunFrames(1);
  EXPECT_EQ(world.time().timeScale, 0);
  // 30 s are 1800 frames: this stops at frame 1799 with the ad still open, and the two frames
  // after it carry the show past its end.
  world.RunFrames(30 * 60 - 2);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression DefaultRewardedVideo"}));
  world.RunFrames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression DefaultRewardedVideo",
                                              "rewarded DefaultRewardedVideo", "closed"}));
  EXPECT_EQ(showing, (std::vector<bool>{true, false}));
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(ad.IsAdReady());  // a shown ad is used up
}

// Each case has an impression, because the ad opens before its outcome is known; none may bring a
// reward.
TEST_F(AdTest, ClosedEarlyFailedOrNeverEnding) {
  struct Case {
    Behaviour show;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {Behaviour::Cancel(), {"impression P", "closed"}},
      {Behaviour::Fail(), {"impression P", "display failed: Show failed"}},
      {Behaviour::Never(), {"impression P"}},
  };
  for (const Case& c : cases) {
    Services::Reset();
    events.clear();
    // Starts each case from a running game, whatever the case before left behind.
    world.time().timeScale = 1;
    auto& ad = StartedAd();
    Load(ad);
    // Drops "loaded", so the expected lists hold the show's events only.
    events.clear();
    ServiceScript::Set("advertising.show", c.show);
    ad.ShowAd("P");
    world.RunFrames(120);
    EXPECT_EQ(events, c.after);
    // A show that never answers never reaches Finished, which is what ends the showing and
    // restores the time scale.
    bool stuck = c.show.outcome == Outcome::NeverAnswer;
    EXPECT_EQ(world.time().timeScale, stuck ? 0 : 1);
    EXPECT_EQ(static_cast<LocalRewardedAd&>(ad).showing(), stuck);
  }
}

// Runs each variant and checks both the order of the events and the frames between close and
// reward. "sideways" is no known variant and must behave like the empty one.
TEST_F(AdTest, AWatchedVideoEndsInTheScriptedOrder) {
  struct Case {
    const char* variant;
    std::vector<std::string> events;
    int rewardedFrame;  // frames after the close when the (last) rewarded came; -1 for before it
  };
  const Case cases[] = {
      {"", {"rewarded P", "closed"}, -1},
      {"closedFirst", {"closed", "rewarded P"}, 1},
      {"lateRewarded", {"closed", "rewarded P"}, 3 * 60},
      {"doubleRewarded", {"rewarded P", "rewarded P", "closed"}, -1},
      {"doubleClosed", {"rewarded P", "closed", "closed"}, -1},
      {"sideways", {"rewarded P", "closed"}, -1},
  };
  for (const Case& c : cases) {
    Services::Reset();
    events.clear();
    auto& ad = StartedAd();
    Load(ad);
    events.clear();
    ServiceScript::Set("advertising.show", Behaviour::Succeed(c.variant));
    ad.ShowAd("P");
    // Keeps the first close but the last reward, so doubled events still give one distance to
    // compare.
    int closedAt = -1, rewardedAt = -1;
    // 300 frames leave room for the 3 s late reward. `seen` carries over between frames, so each
    // event is dated by the frame it arrived in.
    for (int frame = 0, seen = 0; frame < 5 * 60; ++frame) {
      world.RunFrames(1);
      for (; seen < static_cast<int>(events.size()); ++seen) {
        if (events[seen] == "closed" && closedAt < 0) closedAt = frame;
        if (events[seen] == "rewarded P") rewardedAt = frame;
      }
    }
    std::erase(events, "impression P");
    EXPECT_EQ(events, c.events) << c.variant;
    if (c.rewardedFrame < 0) {
      // Both events come from one call, so the frames must be equal; the list above proves which
      // was first.
      EXPECT_EQ(rewardedAt, closedAt) << c.variant << ": in the same frame, before it";
    } else {
      // One frame of leeway for rounding: a 3 s delay may take 179 to 181 frames.
      EXPECT_NEAR(rewardedAt - closedAt, c.rewardedFrame, 1) << c.variant;
    }
    EXPECT_EQ(world.time().timeScale, 1) << c.variant;
  }
  // Half a second is 30 frames: after 20 only the close has come, and after 60 the reward too. Set
  // before the reset, the option still applies.
  ServiceScript::SetOption("advertising.lateRewardSeconds", 0.5);
  Services::Reset();
  events.clear();
  auto& ad = StartedAd();
  Load(ad);
  ServiceScript::Set("advertising.show", Behaviour::Succeed("lateRewarded"));
  ad.ShowAd("P");
  world.RunFrames(20);
  EXPECT_EQ(events.back(), "closed");
  world.RunFrames(40);
  EXPECT_EQ(events.back(), "rewarded P");
}

// Shows without a loaded ad, then loads that fail or stay silent: neither may leave an ad ready.
TEST_F(AdTest, NothingLoadedMeansNothingShows) {
  auto& ad = StartedAd();
  ad.ShowAd("P");
  world.RunFrames(1);
  EXPECT_EQ(events, std::vector<std::string>{"display failed: No ads to show"});

  events.clear();
  ServiceScript::Set("advertising.load", Behaviour::Fail());
  Load(ad);
  ServiceScript::Set("advertising.load", Behaviour::Never());
  // This request stays open for all 600 frames, so the earlier failure remains the only event.
  ad.LoadAd();
  world.RunFrames(600);
  EXPECT_EQ(events, std::vector<std::string>{"load failed: No Fill"});
  EXPECT_FALSE(ad.IsAdReady());
}

}  // namespace
}  // namespace services
