/*
 * Drives the static AchievementsManager against a local games service in a headless world and
 * checks both ends: the manager's caches with their stored copies, and the steps and unlocks that
 * reached the service. Scripted behaviours decide whether a service call succeeds, fails or
 * answers late. The cases mostly report progress, run frames so that answers arrive, then restart
 * the manager and look at what was sent or kept. The script, the preference store, the installed
 * service and the manager's statics outlive a single test, so the fixture resets them around each
 * one.
 */
#include "progression/achievements/achievements_manager.h"

#include <gtest/gtest.h>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/local_games_service.h"
#include "services/services.h"
#include "services/testing/service_test.h"

namespace {

using services::Behaviour;
using services::ServiceScript;

class AchievementsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A behaviour scripted by an earlier test, such as a failing increment, would otherwise still
    // apply here.
    ServiceScript::Clear();
    PlayerPrefsBridge::DeleteAll();  // the caches of the test before stay out
    auto local = std::make_unique<services::LocalGamesService>();
    // The raw pointer has to be taken before the move below, which leaves local empty. Services
    // owns the object, so games is valid only until TearDown resets it.
    games = local.get();
    services::Services::Install(std::move(local));
    PlayerPrefsBridge::DeleteAll();  // each case starts from an empty store
    // Initialize is left out on purpose of the setup: a test begins with a manager that hasn't
    // loaded its stored cache, and calls Restart or Initialize when it wants the load.
    AchievementsManager::RuntimeInit();
  }
  void TearDown() override { services::Services::Reset(); }
  // A fatal assertion in here returns from this helper only; the calling test is marked as failed
  // but runs on.
  void SignIn() {
    games->Activate();
    ASSERT_TRUE(services::testing::RunUntilDone(world, games->SignInSilently()));
    ASSERT_TRUE(games->IsSignedIn());
  }
  // A new start of the app: memory empty, the store as it was.
  void Restart() {
    // The reset comes first so that what Initialize finds can only come from the store, not from
    // memory left by the earlier start.
    AchievementsManager::RuntimeInit();
    AchievementsManager::Initialize();
  }
  // Lets the service's answers arrive; long enough for undelayed behaviours, while a scripted
  // delay needs more frames.
  void Settle() { world.RunFrames(10); }

  engine::testing::HeadlessWorld world;
  engine::testing::LogCapture log;
  services::LocalGamesService* games = nullptr;
  const std::string& ads = AchievementsManager::TenAdsWatched;
};

TEST_F(AchievementsFixture, IncrementsMadeOfflineAreSentAsOneAtTheNextSignedInStart) {
  int callbacks = 0;
  // Three reports of one step for the same id must merge into a single entry: 1 + 1 + 1 = 3, with
  // each callback still run.
  for (int i = 0; i < 3; ++i) AchievementsManager::UpdateAchievementProgress(ads, 1, [&] { ++callbacks; });
  EXPECT_EQ(callbacks, 3);  // at once, while signed out
  ASSERT_EQ(AchievementsManager::cachedIncrements().size(), 1u);
  EXPECT_EQ(AchievementsManager::cachedIncrements()[0].second, 3);
  // The store holds the merged sum as well, so a start after this point loads one increment of 3.
  EXPECT_EQ(PlayerPrefsX::GetIntArray("achievement_cache_update_value"), std::vector<int>{3});

  Restart();  // still signed out: nothing leaves the cache
  Settle();
  ASSERT_EQ(AchievementsManager::cachedIncrements().size(), 1u);
  EXPECT_EQ(AchievementsManager::cachedIncrements()[0].second, 3);

  // Signing in comes before the restart, so that Initialize finds a service it can send the 3
  // cached steps to.
  SignIn();
  Restart();
  Settle();
  EXPECT_EQ(games->achievement(ads).steps, 3);
  // Memory and store must both be empty after the send, or the next start would add the same 3
  // steps again.
  EXPECT_TRUE(AchievementsManager::cachedIncrements().empty());
  EXPECT_TRUE(PlayerPrefsX::GetIntArray("achievement_cache_update_value").empty());
  EXPECT_EQ(PlayerPrefsBridge::GetInt("AchievementsExists"), 1);
}

TEST_F(AchievementsFixture, AFailedUnlockIsCachedOnceAndSentLater) {
  SignIn();
  ServiceScript::Set("gamesService.unlockAchievement", Behaviour::Fail("NetworkError"));
  const std::string& id = AchievementsManager::StageCompleted[3];
  int callbacks = 0;
  AchievementsManager::UnlockAchievement(id, [&] { ++callbacks; });
  // The same id fails twice: both callbacks run and both failures are logged, yet the cache keeps
  // one entry, since an unlock has nothing to add up.
  AchievementsManager::UnlockAchievement(id, [&] { ++callbacks; });
  Settle();
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(log.Count("Achievement unlock failed."), 2u);
  EXPECT_EQ(AchievementsManager::cachedUnlocks(), std::vector<std::string>{id});
  EXPECT_EQ(PlayerPrefsX::GetStringArray("achievement_cache_unlock"), std::vector<std::string>{id});

  // The service has to recover before the restart, because the re-send happens during it.
  ServiceScript::Set("gamesService.unlockAchievement", Behaviour::Succeed());
  Restart();
  Settle();
  EXPECT_TRUE(games->achievement(id).unlocked);
  EXPECT_TRUE(AchievementsManager::cachedUnlocks().empty());
}

TEST_F(AchievementsFixture, AFailedIncrementStaysForTheNextStart) {
  SignIn();
  ServiceScript::Set("gamesService.incrementAchievement", Behaviour::Fail());
  AchievementsManager::UpdateAchievementProgress(ads, 2);
  Settle();
  EXPECT_TRUE(log.Contains("Achievement update failed."));
  Restart();  // the re-send fails too
  Settle();
  // A failed re-send must neither drop the steps nor cache them a second time: the entry stays 2,
  // not 0 and not 4.
  ASSERT_EQ(AchievementsManager::cachedIncrements().size(), 1u);
  EXPECT_EQ(AchievementsManager::cachedIncrements()[0].second, 2);
  EXPECT_EQ(games->achievement(ads).steps, 0);
}

TEST_F(AchievementsFixture, SetAtLeastWhileSignedOutIsDroppedAndOnlineNeverLowers) {
  int callbacks = 0;
  // Unlike an increment, a set-at-least call made while signed out isn't kept for later; the
  // callback runs all the same, so a caller waiting for it isn't stuck.
  AchievementsManager::SetAchievementProgress(AchievementsManager::QuestPassCompleted, 5, [&] { ++callbacks; });
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(AchievementsManager::cachedIncrements().empty());
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("achievement_cache_update_key"));
  SignIn();
  AchievementsManager::SetAchievementProgress(AchievementsManager::QuestPassCompleted, 5);
  // The lower value counts as a success too, which gives two success lines in the log, but the
  // service stays at max(5, 2) = 5.
  AchievementsManager::SetAchievementProgress(AchievementsManager::QuestPassCompleted, 2);
  Settle();
  EXPECT_EQ(games->achievement(AchievementsManager::QuestPassCompleted).steps, 5);
  EXPECT_EQ(log.Count("Achievement progress successfully set."), 2u);
}

TEST_F(AchievementsFixture, ReportsBeforeInitializeKeepTheStoredCache) {
  const std::string& a = AchievementsManager::StageCompleted[0];
  const std::string& b = AchievementsManager::StageCompleted[1];
  AchievementsManager::UnlockAchievement(a);
  AchievementsManager::UpdateAchievementProgress(ads, 4);
  // Next start: the progress record reports before the manager has loaded its cache.
  AchievementsManager::RuntimeInit();
  // These reports reach a manager whose memory is empty while the store still holds a and 4 steps.
  // Writing memory over the store here would lose both.
  AchievementsManager::UnlockAchievement(b);
  AchievementsManager::UpdateAchievementProgress(ads, 1);
  AchievementsManager::Initialize();
  // Stored unlocks come first and the early report is appended, while the increments for one id
  // are summed: 4 + 1 = 5.
  EXPECT_EQ(AchievementsManager::cachedUnlocks(), (std::vector<std::string>{a, b}));
  ASSERT_EQ(AchievementsManager::cachedIncrements().size(), 1u);
  EXPECT_EQ(AchievementsManager::cachedIncrements()[0].second, 5);
  EXPECT_EQ(PlayerPrefsX::GetStringArray("achievement_cache_unlock"), (std::vector<std::string>{a, b}));
}

TEST_F(AchievementsFixture, StepsCachedWhileTheResendWaitsAreKept) {
  AchievementsManager::UpdateAchievementProgress(ads, 3);
  SignIn();
  // The delay keeps the re-send of the 3 steps open while the next lines run. The change to Fail
  // afterwards touches only calls made from then on, so the 3 still succeed.
  ServiceScript::Set("gamesService.incrementAchievement", Behaviour::Succeed().After(0.5));
  Restart();
  ServiceScript::Set("gamesService.incrementAchievement", Behaviour::Fail());
  AchievementsManager::UpdateAchievementProgress(ads, 1);  // fails now, cached beside the 3 in flight
  // Settle's ten frames are replaced by sixty to outlast the half-second delay.
  world.RunFrames(60);
  EXPECT_EQ(games->achievement(ads).steps, 3);
  ASSERT_EQ(AchievementsManager::cachedIncrements().size(), 1u);
  // Only the steps that were sent may leave the cache: 3 + 1 - 3 = 1. Clearing the whole entry
  // would lose the 1, and keeping it whole would send the 3 twice.
  EXPECT_EQ(AchievementsManager::cachedIncrements()[0].second, 1);
}

TEST_F(AchievementsFixture, LifetimeCountersLoadAtStartAndAreStored) {
  EXPECT_EQ(AchievementsManager::GetTotalKilledZombies(2), 0);  // nothing loaded yet: no failure
  PlayerPrefsX::SetIntArray("achievement_totalKilledZombies", std::vector<int>{1, 2, 3, 4});
  PlayerPrefsBridge::SetFloat("achievement_totalDistance", 250.f);
  AchievementsManager::Initialize();
  EXPECT_EQ(AchievementsManager::GetTotalKilledZombies(2), 3);
  // Index 9 lies past the four stored counters and reads as 0.
  EXPECT_EQ(AchievementsManager::GetTotalKilledZombies(9), 0);
  EXPECT_FLOAT_EQ(AchievementsManager::totalDistance, 250.f);
  // The values are added per index, {1, 2, 3, 4} plus ones giving {2, 3, 4, 5}; the two surplus
  // entries don't lengthen the array.
  AchievementsManager::SetTotalKilledZombies(std::vector<int>{1, 1, 1, 1, 1, 1});
  EXPECT_EQ(PlayerPrefsX::GetIntArray("achievement_totalKilledZombies"), (std::vector<int>{2, 3, 4, 5}));
  AchievementsManager::AddToTotalDistance(50);
  EXPECT_FLOAT_EQ(PlayerPrefsBridge::GetFloat("achievement_totalDistance"), 300.f);
  AchievementsManager::SetMaxAvgSpeed(12);
  // A lower speed leaves the stored maximum at 12.
  AchievementsManager::SetMaxAvgSpeed(8);
  EXPECT_FLOAT_EQ(PlayerPrefsBridge::GetFloat("achievement_maxAvgSpeed"), 12.f);
}

// What the progress record counts at its load reaches the games service
// through its events, for as long as the listener lives.
TEST_F(AchievementsFixture, TheProgressRecordsFinishedStagesAndUpgradedCarsAreReported) {
  SignIn();
  PlayerPrefsX::SetBool("showTutorial", false);
  auto& gdm = world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
  engine::GameObject& listener = world.CreateGameObject("listener");
  // The subscription is tied to the listener object, which is why destroying that object further
  // down ends the reports.
  AchievementsManager::HearProgressRecord(listener);
  PlayerPrefsX::SetBoolArray("unlockedCars", std::vector<bool>{true, true, true, false, true});
  gdm.SetFullyUpgradedAchievementForCar(1);
  gdm.SetFullyUpgradedAchievementForCar(4);
  gdm.LoadGameData();
  Settle();
  const auto& stages = AchievementsManager::StageCompleted;
  EXPECT_TRUE(games->achievement(stages[0]).unlocked);
  EXPECT_TRUE(games->achievement(stages[1]).unlocked);
  EXPECT_FALSE(games->achievement(stages[2]).unlocked);
  EXPECT_EQ(games->achievement(AchievementsManager::MaxOutEveryCar).steps, 2);

  gdm.FinishGame(true);
  gdm.ResetUpgradeLevels();  // every car known: no new car to choose
  // The second load goes over the same two upgraded cars, yet the steps are still 2 at the end of
  // the test: they aren't counted again.
  gdm.LoadGameData();
  Settle();
  for (const std::string& id : stages) EXPECT_TRUE(games->achievement(id).unlocked) << id;

  engine::Destroy(listener);
  // A frame runs so that the destruction has taken effect before car 7 is reported.
  world.RunFrames(1);
  gdm.SetFullyUpgradedAchievementForCar(7);
  Settle();
  EXPECT_EQ(games->achievement(AchievementsManager::MaxOutEveryCar).steps, 2) << "nobody listens any more";
}

TEST_F(AchievementsFixture, StagesFinishedUnlockTheirLevelsOrEveryOne) {
  struct Case {
    int levels;
    bool wholeGame;
    // Expected cache size: a negative level count gives none, 25 is cut to the 20 stages there
    // are, and wholeGame overrides the count, so 2 also gives 20.
    size_t unlocked;
  } cases[] = {{0, false, 0}, {2, false, 2}, {-3, false, 0}, {25, false, 20}, {2, true, 20}};
  for (const Case& c : cases) {
    // Without this reset the unlocks would pile up from case to case, and the -3 case would still
    // see the 2 from the case before it.
    AchievementsManager::RuntimeInit();
    AchievementsManager::StagesFinished(c.levels, c.wholeGame);  // signed out: everything waits in the cache
    EXPECT_EQ(AchievementsManager::cachedUnlocks().size(), c.unlocked) << c.levels << " " << c.wholeGame;
    if (c.unlocked > 0) {
      EXPECT_EQ(AchievementsManager::cachedUnlocks()[0], AchievementsManager::StageCompleted[0]);
    }
  }
  AchievementsManager::RuntimeInit();
}

}  // namespace
