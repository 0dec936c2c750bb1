/*
 * Checks the local analytics and attribution services by scripting their behaviour and then
 * reading the event file or the captured log. A HeadlessWorld is set up before the services are
 * used, and RunFrames moves time on so that held answers arrive. Services::Reset stands in for a
 * restart.
 */
#include "services/local_analytics.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/log_capture.h"
#include "services/local_attribution.h"
#include "services/services.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

using engine::testing::HeadlessWorld;
using engine::testing::LogCapture;
using testing::RunUntilDone;

TEST(Analytics, BothServicesAppendOneLinePerEventThatSurvivesARestart) {
  HeadlessWorld world;
  LogCapture log;
  Services::analytics().CustomEvent(
      "shop_event",
      {{"shop_event_itemId", "mega_box"}, {"shop_event_levelNumber", 3}, {"ratio", 0.5}, {"first", true}});
  Services::secondAnalytics().LogEvent("level_complete", {{"levelID", "32"}});
  // Reset plays the restart: the third event goes through a new service object and must land
  // behind the first two in the same file.
  Services::Reset();
  Services::analytics().CustomEvent("notification_clicked_event");

  auto lines = AnalyticsLog::ReadAll();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["service"], "analytics");
  EXPECT_EQ(lines[0]["event"], "shop_event");
  // Comparing the dumped text checks key order as well as types: ordered_json keeps the keys in
  // the order they were added, and 3, 0.5 and true stay unquoted.
  EXPECT_EQ(lines[0]["params"].dump(),
            R"({"shop_event_itemId":"mega_box","shop_event_levelNumber":3,"ratio":0.5,"first":true})");
  EXPECT_EQ(lines[0]["time"], "2026-06-15T12:00:00.0000000Z");
  EXPECT_EQ(lines[1]["service"], "secondAnalytics");
  EXPECT_EQ(lines[1]["params"]["levelID"], "32");
  EXPECT_TRUE(lines[2]["params"].empty());
  EXPECT_TRUE(log.Contains("[SecondAnalytics] level_complete levelID=32"));
}

TEST(Analytics, ScriptedEventsAreHeldDroppedOrLost) {
  HeadlessWorld world;
  LogCapture log;
  ServiceScript::Set("analytics.event", Behaviour::Fail());
  Services::analytics().CustomEvent("dropped");
  EXPECT_TRUE(log.Contains("Event 'dropped' not sent: NetworkError"));

  ServiceScript::Set("analytics.event", Behaviour::Never());
  Services::analytics().CustomEvent("lost");
  ServiceScript::Set("secondAnalytics.event", Behaviour::Succeed().After(1.0));
  Services::secondAnalytics().LogEvent("late");
  // The event is due after one second: 59 frames must fall short of it and 61 must be past it.
  world.RunFrames(59);
  EXPECT_TRUE(AnalyticsLog::ReadAll().empty());
  world.RunFrames(2);
  auto lines = AnalyticsLog::ReadAll();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "late");
}

TEST(Analytics, ALineCutShortByACrashIsSkipped) {
  HeadlessWorld world;
  Services::analytics().CustomEvent("a");
  // Adds an unfinished object with no newline, so the file holds one good line and a broken tail;
  // only the event "a" may come back.
  std::ofstream(AnalyticsLog::File(), std::ios::app) << "{\"time\": \"2026";
  EXPECT_EQ(AnalyticsLog::ReadAll().size(), 1u);
}

TEST(Analytics, ReadinessCheckAnswersLaterWithItsStatus) {
  struct Case {
    Behaviour behaviour;
    bool ok;
    const char* name;
  };
  for (const Case& c :
       {Case{Behaviour::Succeed(), true, "Available"}, Case{Behaviour::Fail(), false, "UnavailableOther"},
        Case{Behaviour::Fail("UnavailableMissing"), false, "UnavailableMissing"}}) {
    HeadlessWorld world;
    ServiceScript::Clear();
    Services::Reset();
    ServiceScript::Set("secondAnalytics.checkDependencies", c.behaviour);
    auto f = Services::secondAnalytics().CheckDependencies();
    // Even an undelayed success must not be ready inside the call; it takes a frame to arrive.
    EXPECT_FALSE(f.IsDone());
    world.RunFrames(1);
    ASSERT_TRUE(f.IsDone());
    EXPECT_EQ(f.Get().ok, c.ok);
    EXPECT_EQ(f.Get().name, c.name);
  }
  HeadlessWorld world;
  ServiceScript::Set("secondAnalytics.checkDependencies", Behaviour::Never());
  auto never = Services::secondAnalytics().CheckDependencies();
  world.RunFrames(600);
  EXPECT_FALSE(never.IsDone());
}

TEST(Attribution, StartsOnceAndLogsWhatHappened) {
  HeadlessWorld world;
  LogCapture log;
  ServiceScript::Set("attribution.start", Behaviour::Fail());
  auto& a = Services::attribution();
  a.Start();
  a.Start();
  EXPECT_TRUE(a.started());
  EXPECT_EQ(log.Count("[Attribution] Starting"), 1u);
  EXPECT_TRUE(log.Contains("Already started"));
  // The failure is logged only after a frame, so at this point started() is already true while the
  // outcome is still open.
  EXPECT_FALSE(log.Contains("Start failed"));
  world.RunFrames(1);
  EXPECT_TRUE(log.Contains("[Attribution] Start failed: NetworkError"));

  // The earlier object keeps started_ set even after its failure, so a second attempt needs a new
  // one from Reset.
  Services::Reset();
  ServiceScript::Set("attribution.start", Behaviour::Succeed());
  Services::attribution().Start();
  world.RunFrames(1);
  EXPECT_TRUE(log.Contains("[Attribution] Started; install recorded"));
}

}  // namespace
}  // namespace services
