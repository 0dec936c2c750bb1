/*
 * Checks remote configuration through the Services registry: when values become visible, how each
 * typed read treats a value of the wrong kind, and what remains after failures. Tests write
 * remote_config.json into the world's data folder, script the two steps, and run frames until the
 * futures are done. Start-up has to succeed before a fetch can, and the values live in the service
 * object, so Services::Reset discards them while the file stays.
 */
#include "services/local_remote_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/assets.h"
#include "engine/testing/log_capture.h"
#include "services/services.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

using engine::testing::HeadlessWorld;
using testing::RunUntilDone;
using testing::WriteDataFile;

// One value for each reading rule. fuelCosts is JSON text inside a string while gameData0 is a
// real object; whole and half differ only in their fraction; huge exceeds an int and tooBig a
// float.
constexpr const char* kValues = R"({
  "fuelCosts": "{\"fuelCosts\":[\"a:1,2,3\"]}",
  "gameData0": {"version": 2, "chestCoins": [1.5]},
  "SurvivorsWaitDuration": 90,
  "whole": 5.0,
  "half": 5.5,
  "huge": 9999999999,
  "christmasEnabled": true,
  "ratio": 0.25,
  "tooBig": 1e300
})";

class RemoteConfigTest : public ::testing::Test {
 protected:
  // Runs both steps in their required order. On later calls the start-up is already done and its
  // finished future comes back, so only the fetch is repeated.
  Status Fetch() {
    auto& rc = Services::remoteConfig();
    auto init = rc.InitializeOnlineServices();
    EXPECT_TRUE(RunUntilDone(world, init));
    auto f = rc.FetchConfigs({}, {});
    EXPECT_TRUE(RunUntilDone(world, f, 300));
    return f.Get();
  }
  HeadlessWorld world;
};

TEST_F(RemoteConfigTest, ValuesAppearOnlyWhenTheFetchCompletes) {
  WriteDataFile(world, "remote_config.json", kValues);
  ServiceScript::Set("remoteConfig.fetch", Behaviour::Succeed().After(2.0));
  auto& rc = Services::remoteConfig();
  auto init = rc.InitializeOnlineServices();
  EXPECT_FALSE(init.IsDone());
  ASSERT_TRUE(RunUntilDone(world, init));
  EXPECT_TRUE(rc.onlineServicesReady());

  auto fetch = rc.FetchConfigs({{"user", "1"}}, {});
  // At 60 frames a second 100 frames are about 1.7 seconds, short of the scripted two. The file is
  // already on disk, so the default below shows that values wait for the fetch to complete.
  world.RunFrames(100);
  EXPECT_FALSE(fetch.IsDone());
  EXPECT_FALSE(rc.HasKey("SurvivorsWaitDuration"));
  EXPECT_EQ(rc.GetInt("SurvivorsWaitDuration", 30), 30);
  ASSERT_TRUE(RunUntilDone(world, fetch, 30));
  EXPECT_TRUE(fetch.Get().ok);
  EXPECT_EQ(rc.GetInt("SurvivorsWaitDuration", 30), 90);
}

TEST_F(RemoteConfigTest, TypedReadsGiveTheDefaultForAnythingElse) {
  WriteDataFile(world, "remote_config.json", kValues);
  ASSERT_TRUE(Fetch().ok);
  auto& rc = Services::remoteConfig();
  EXPECT_EQ(rc.GetInt("SurvivorsWaitDuration", -1), 90);
  EXPECT_EQ(rc.GetInt("whole", -1), 5);
  EXPECT_EQ(rc.GetInt("half", -1), -1);
  EXPECT_EQ(rc.GetInt("huge", -1), -1);
  EXPECT_EQ(rc.GetInt("christmasEnabled", -1), -1);
  EXPECT_EQ(rc.GetInt("fuelCosts", -1), -1);
  EXPECT_EQ(rc.GetInt("missing", -1), -1);
  EXPECT_FLOAT_EQ(rc.GetFloat("ratio", -1), 0.25f);
  // Whole numbers are accepted as floats, but the boolean on the next line is not.
  EXPECT_FLOAT_EQ(rc.GetFloat("SurvivorsWaitDuration", -1), 90);
  EXPECT_FLOAT_EQ(rc.GetFloat("christmasEnabled", -1), -1);
  EXPECT_FLOAT_EQ(rc.GetFloat("tooBig", -1), -1) << "no float holds it";
  EXPECT_TRUE(rc.GetBool("christmasEnabled", false));
  EXPECT_TRUE(rc.GetBool("SurvivorsWaitDuration", true));
  EXPECT_FALSE(rc.GetBool("halloweenEnabled", false));
  EXPECT_EQ(rc.GetJson("fuelCosts", "d"), "{\"fuelCosts\":[\"a:1,2,3\"]}");
  // The keys come out sorted and without spaces, chestCoins before version, although the file has
  // them the other way round.
  EXPECT_EQ(rc.GetJson("gameData0", "d"), "{\"chestCoins\":[1.5],\"version\":2}");
  EXPECT_EQ(rc.GetJson("SurvivorsWaitDuration", "d"), "d");
  EXPECT_EQ(rc.GetJson("missing", "d"), "d");
}

TEST_F(RemoteConfigTest, AFreshInstallGetsTheConsolesValuesAndABrokenCopyOfThemNone) {
  ASSERT_TRUE(Fetch().ok);
  // No remote_config.json was written, so this value comes from the file shipped in the assets
  // folder.
  EXPECT_EQ(Services::remoteConfig().GetInt("WelcomeOfferDuration", 0), 48 * 3600);

  const std::filesystem::path shipped = engine::platform::AssetsFolder();
  const auto assets = world.dataDir() / "assets";
  std::filesystem::create_directories(assets / "services");
  // The temporary stream closes at the end of the statement, so the broken text is on disk before
  // the fetch reads it.
  std::ofstream(assets / "services/remote_config.json") << "{\"WelcomeOfferDuration\": ";
  engine::platform::SetAssetsFolder(assets);
  Services::Reset();
  engine::testing::LogCapture log;
  Status s = Fetch();
  // Put back before the checks, so that later tests find the shipped assets whatever the outcome
  // here.
  engine::platform::SetAssetsFolder(shipped);
  EXPECT_TRUE(s.ok) << "the service answers; it just has no values";
  EXPECT_EQ(Services::remoteConfig().GetInt("WelcomeOfferDuration", 0), 0);
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(std::filesystem::exists(assets / "services/remote_config.json")) << "a shipped file is never moved";
}

TEST_F(RemoteConfigTest, CorruptFileIsLoggedAndChangesNothing) {
  WriteDataFile(world, "remote_config.json", kValues);
  ASSERT_TRUE(Fetch().ok);
  // A cut-off object, an array, a bare string and an empty file. The middle two are valid JSON,
  // but only an object counts as configuration.
  for (const char* bad : {"{\"fuelCosts\": ", "[1, 2]", "\"text\"", ""}) {
    // Written anew each round because the fetch moves a corrupt file away. Without it the next
    // round would find no file and load the shipped defaults.
    WriteDataFile(world, "remote_config.json", bad);
    engine::testing::LogCapture log;
    Status s = Fetch();
    EXPECT_FALSE(s.ok) << bad;
    EXPECT_TRUE(log.Contains("remote_config.json is corrupt")) << bad;
    EXPECT_FALSE(std::filesystem::exists(LocalRemoteConfig::File())) << "kept aside: " << bad;
    // The 90 from the first good fetch has to last through all four rounds.
    EXPECT_EQ(Services::remoteConfig().GetInt("SurvivorsWaitDuration", 30), 90) << bad;
  }
}

TEST_F(RemoteConfigTest, FailuresLeaveEveryReadAtItsDefault) {
  WriteDataFile(world, "remote_config.json", kValues);
  ServiceScript::Set("remoteConfig.fetch", Behaviour::Fail());
  EXPECT_EQ(Fetch().name, "NetworkError");
  EXPECT_EQ(Services::remoteConfig().GetInt("SurvivorsWaitDuration", 30), 30);

  // A fetch before the online services are up fails too.
  Services::Reset();
  // Removes the fetch failure scripted above; it would otherwise answer NetworkError and hide the
  // NotInitialized expected below.
  ServiceScript::Clear();
  ServiceScript::Set("remoteConfig.initialize", Behaviour::Fail("ServiceUnavailable"));
  auto& rc = Services::remoteConfig();
  auto init = rc.InitializeOnlineServices();
  ASSERT_TRUE(RunUntilDone(world, init));
  EXPECT_EQ(init.Get().name, "ServiceUnavailable");
  auto fetch = rc.FetchConfigs({}, {});
  ASSERT_TRUE(RunUntilDone(world, fetch));
  EXPECT_EQ(fetch.Get().name, "NotInitialized");
  EXPECT_FALSE(rc.HasKey("SurvivorsWaitDuration"));

  // A failed start-up is tried again.
  ServiceScript::Set("remoteConfig.initialize", Behaviour::Succeed());
  // Called on the same service object without a Reset, so this tests the way out of the failed
  // state.
  auto retry = rc.InitializeOnlineServices();
  ASSERT_TRUE(RunUntilDone(world, retry));
  EXPECT_TRUE(retry.Get().ok);
}

TEST_F(RemoteConfigTest, OneStartUpForEveryoneEvenWhenItNeverAnswers) {
  ServiceScript::Set("remoteConfig.initialize", Behaviour::Never());
  auto& rc = Services::remoteConfig();
  auto first = rc.InitializeOnlineServices();
  // The second call joins the start-up still under way, so neither future finishes.
  auto second = rc.InitializeOnlineServices();
  world.RunFrames(600);
  EXPECT_FALSE(first.IsDone());
  EXPECT_FALSE(second.IsDone());
  EXPECT_FALSE(rc.onlineServicesReady());
}

}  // namespace
}  // namespace services
