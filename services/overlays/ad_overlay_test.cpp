/*
 * Runs the rewarded ad from the service down to its overlay in a headless world. ReadyAd starts
 * the service, records its events as strings and loads an ad; Shown puts the overlay up, and Gone
 * waits for it to leave. SetUp has overlays appear without a window, and the first test goes back
 * to Auto to see them left out. Waits are counted in frames at 60 to the second, so 120 frames
 * take the countdown from 5 to 3.
 */
#include "services/overlays/ad_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "services/local_advertising.h"
#include "services/overlays/overlay_kit.h"
#include "services/services.h"
#include "services/testing/overlay_test.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

using engine::Vec2;
using engine::testing::HeadlessWorld;
using overlays::AdOverlay;
using testing::RunUntilDone;
using Events = std::vector<std::string>;

// A rewarded ad shown the way a window shows it, on a headless output.
class AdOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseOverlaysHeadless(); }

  RewardedAd& ReadyAd() {
    auto& ads = Services::advertising();
    // Lets the ad set the time scale to 0, which the countdown has to run through.
    ads.SetPauseGame(true);
    auto start = ads.Start("1e3f7a9c2");
    EXPECT_TRUE(RunUntilDone(world, start));
    RewardedAd& ad = ads.GetRewardedAd("unit");
    // All three handlers write to one list, so comparing it checks the order and the number of
    // events as well as their kind.
    ad.onAdRewarded.Subscribe(
        [this](const AdInfo& i, const AdReward&) { events.push_back("rewarded " + i.placement); });
    ad.onAdClosed.Subscribe([this](const AdInfo&) { events.push_back("closed"); });
    ad.onAdDisplayFailed.Subscribe(
        [this](const AdInfo&, const AdError& e) { events.push_back("failed " + e.message); });
    ad.LoadAd();
    world.RunFrames(1);
    EXPECT_TRUE(ad.IsAdReady());
    return ad;
  }
  // Shows the ad and runs the frame that puts the overlay up.
  AdOverlay& Shown(RewardedAd& ad) {
    ad.ShowAd("DoubleReward");
    EXPECT_EQ(engine::FindObjectOfType<AdOverlay>(), nullptr);  // not inside the call
    world.RunFrames(1);
    AdOverlay* overlay = engine::FindObjectOfType<AdOverlay>();
    EXPECT_NE(overlay, nullptr);
    return *overlay;
  }
  // Allows one second, well over the 0.2 s fade-out after which the overlay destroys itself.
  bool Gone() {
    return world.RunUntil([] { return engine::FindObjectOfType<AdOverlay>() == nullptr; }, 60);
  }

  HeadlessWorld world;
  Events events;
};

TEST_F(AdOverlayTest, HeadlessWithoutBeingForcedNoOverlayShows) {
  overlays::SetMode(overlays::Mode::Auto);
  EXPECT_FALSE(overlays::Enabled());
  auto& ad = ReadyAd();
  ad.ShowAd("P");
  world.RunFrames(2);
  EXPECT_EQ(engine::FindObjectOfType<AdOverlay>(), nullptr);
  // With no overlay to ask the player, the scripted outcome stands, which here is a reward.
  EXPECT_EQ(events, (Events{"rewarded P", "closed"}));
}

TEST_F(AdOverlayTest, WatchedToTheEndAtTimeScaleZeroRewardsThenClosesOnALaterFrame) {
  auto& ad = ReadyAd();
  AdOverlay& overlay = Shown(ad);
  EXPECT_EQ(world.time().timeScale, 0);  // the game is paused under the ad
  EXPECT_EQ(overlay.countdownText().text(), "Reward in 5");
  float gameTime = world.time().time;
  double shownAt = world.engine().realTime();

  world.RunFrames(120);
  // Two of the five seconds have passed. The label rounds up, so anything above 2 and up to 3
  // reads 3.
  EXPECT_EQ(overlay.countdownText().text(), "Reward in 3");
  EXPECT_NEAR(overlay.remaining(), 3, 0.05);
  ASSERT_TRUE(world.RunUntil([&] { return overlay.over(); }, 240));
  EXPECT_NEAR(world.engine().realTime() - shownAt, 5, 0.05);
  EXPECT_EQ(world.time().time, gameTime);  // no game time passed meanwhile
  // The overlay is over, but the service passes the result on only in a later frame.
  EXPECT_TRUE(events.empty());
  world.RunFrames(1);
  EXPECT_EQ(events, (Events{"rewarded DoubleReward", "closed"}));
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_TRUE(Gone());
  // Another five seconds, in which a second report of the same ad would show up.
  world.RunFrames(300);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(AdOverlayTest, ClosedEarlyGivesClosedOnly) {
  auto& ad = ReadyAd();
  AdOverlay& overlay = Shown(ad);
  // 1.5 s, well short of the five seconds that earn the reward.
  world.RunFrames(90);
  testing::Click(overlay.closeButton());
  EXPECT_TRUE(events.empty());
  world.RunFrames(1);
  EXPECT_EQ(events, Events{"closed"});
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_TRUE(Gone());
  // Ten seconds outlast the original countdown, so a reward still coming from its routine would be
  // caught.
  world.RunFrames(600);
  EXPECT_EQ(events, Events{"closed"});
  // Closing early uses the ad up as well; showing another takes a new load.
  EXPECT_FALSE(ad.IsAdReady());
}

TEST_F(AdOverlayTest, TheGameBelowGetsNoPointerWhileTheAdShows) {
  // A full-screen button of the game under the ad.
  auto& canvasGo = world.CreateGameObject("GameCanvas");
  auto& canvas = canvasGo.AddComponent<engine::ui::Canvas>();
  auto& area = engine::ui::CreateUIObject("Area", canvas.rectTransform());
  area.Stretch();
  area.gameObject().AddComponent<engine::ui::Image>();
  int gameClicks = 0;
  area.gameObject().AddComponent<engine::ui::Button>().onClick.AddListener([&] { ++gameClicks; });
  // The centre of a 1280 by 720 output.
  Vec2 middle{640, 360};

  auto& ad = ReadyAd();
  AdOverlay& overlay = Shown(ad);
  world.RunFrames(30);
  testing::Tap(world, middle);
  auto hits = engine::ui::EventSystem::Get().RaycastAll(middle);
  ASSERT_FALSE(hits.empty());
  // The front hit is the topmost one, and it belongs to the ad's canvas rather than the game's
  // button.
  EXPECT_EQ(hits.front().sortingOrder, overlays::kAdSortingOrder);
  testing::Tap(world, testing::CentreOf(overlay.closeButton()));
  world.RunFrames(1);
  EXPECT_EQ(events, Events{"closed"});
  EXPECT_EQ(gameClicks, 0);

  EXPECT_TRUE(Gone());
  // The same tap now reaches the game. This shows that the button works and that the zero above
  // came from the ad covering it.
  testing::Tap(world, middle);
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdOverlayTest, ScriptedFailuresShowNothingAndADelaySetsTheLength) {
  struct Case {
    Behaviour show;
    bool overlay;
    Events after;
  };
  // Failing or silent behaviours put up no overlay. With a delay the behaviour only sets the ad's
  // length, so even Cancel ends in a reward when nobody presses close.
  const Case cases[] = {
      {Behaviour::Fail(), false, {"failed Show failed"}},
      {Behaviour::Never(), false, {}},
      {Behaviour::Succeed().After(2), true, {"rewarded DoubleReward", "closed"}},
      {Behaviour::Cancel().After(2), true, {"rewarded DoubleReward", "closed"}},  // the player decides
  };
  for (const Case& c : cases) {
    // Fresh services for each case, so the ad of the case before can't report into the list.
    Services::Reset();
    events.clear();
    ServiceScript::Set("advertising.show", c.show);
    auto& ad = ReadyAd();
    ad.ShowAd("DoubleReward");
    world.RunFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<AdOverlay>() != nullptr, c.overlay);
    // Two seconds, the length of the delayed ads.
    world.RunFrames(2 * 60);
    EXPECT_EQ(events, c.after);
    EXPECT_TRUE(Gone());
  }
}

TEST_F(AdOverlayTest, SurvivesASceneLoad) {
  auto& ad = ReadyAd();
  AdOverlay& overlay = Shown(ad);
  world.LoadScene("Other", [](engine::Scene& s) { s.CreateGameObject("Thing"); });
  // Compares addresses, so an overlay made anew after the load would not pass.
  EXPECT_EQ(engine::FindObjectOfType<AdOverlay>(), &overlay);
  // The five seconds of the ad and one to spare.
  EXPECT_TRUE(world.RunUntil([&] { return !events.empty(); }, 6 * 60));
  EXPECT_EQ(events, (Events{"rewarded DoubleReward", "closed"}));
}

// The overlay outlives the service that showed it: after the reset its close button still works
// and it still fades away, but no handler is called.
TEST_F(AdOverlayTest, ServiceGoneBeforeTheAdEndsHearsNothing) {
  auto& ad = ReadyAd();
  AdOverlay& overlay = Shown(ad);
  Services::Reset();
  testing::Click(overlay.closeButton());
  world.RunFrames(2);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Gone());
}

TEST_F(AdOverlayTest, Screenshot) {
  auto& ad = ReadyAd();
  AdOverlay& overlay = Shown(ad);
  // After one second the fade-in and the bar's slide, done at 0.45 s, are over. The progress
  // covers a fifth of the width, about 256 of 1280 pixels, so the sample at x 30 falls inside it.
  world.RunFrames(60);
  auto path = testing::Screenshot(world, "ad_overlay.png");
  ASSERT_TRUE(std::filesystem::exists(path));
  auto& r = engine::render::RenderSystem::Get().renderer();
  // Sky behind the headline, the dark bar at the top, the gold progress at the bottom left.
  auto sky = r.ReadPixel(80, 300);
  EXPECT_GT(sky.b, 200);
  EXPECT_GT(sky.g, 170);
  auto bar = r.ReadPixel(400, 20);
  // The bar lets some sky through: in the plain colours red comes to about 34 * 0.72 + 136 * 0.28
  // = 63.
  EXPECT_LT(bar.r, 80);
  auto progress = r.ReadPixel(30, 716);
  EXPECT_GT(progress.r, 200);
  EXPECT_GT(progress.g, 160);
  EXPECT_LT(progress.b, 120);
  EXPECT_EQ(overlay.countdownText().text(), "Reward in 4");
}

}  // namespace
}  // namespace services
