/*
 * Checks scheduling, restarts, taps and the posting permission of the notification service without
 * a device. The fixture grants permission and a helper registers a channel, because at the default
 * API level Fire needs both. Tests move the test clock forward and then run frames, as a due
 * notification is reported during a frame and not while the clock moves. Services::Reset() acts as
 * closing the app: the next access builds a service from the saved file, so a launch intent or
 * script option must be set before that access.
 */
#include "services/local_notifications.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/testing/log_capture.h"
#include "services/services.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

using engine::testing::HeadlessWorld;
using testing::RunUntilDone;
using namespace std::chrono_literals;

// Counts the fire time from the test clock's local time, the clock the service compares it with.
Notification Reminder(std::chrono::system_clock::duration in, std::string intent = "") {
  Notification n;
  n.title = "Tank full";
  n.text = "Your fuel is back";
  n.color[1] = 0.5f;
  n.smallIcon = "icon_0";
  n.largeIcon = "icon_1";
  n.fireTime = engine::Clock::LocalNow() + in;
  n.intentData = std::move(intent);
  return n;
}

class NotificationsTest : public ::testing::Test {
 protected:
  NotificationsTest() { ServiceScript::SetOption("notifications.permission", "granted"); }
  // The listeners a test leaves on the service die with it.
  ~NotificationsTest() override {
    // Done in the destructor body, while world still exists; members are destroyed after it.
    Services::Reset();
    ServiceScript::Clear();
  }
  LocalNotifications& Local() { return static_cast<LocalNotifications&>(Services::notifications()); }
  Notifications& WithChannel() {
    auto& n = Services::notifications();
    n.RegisterChannel({"fuelFullNotifChannel", "Fuel Full Channel", "Fuel full notification", 4});
    return n;
  }
  HeadlessWorld world;
};

TEST_F(NotificationsTest, TheScheduleSurvivesARestart) {
  auto& n = WithChannel();
  int a = n.Schedule(Reminder(24h, "fuel"), "fuelFullNotifChannel");
  int b = n.Schedule(Reminder(72h), "fuelFullNotifChannel");
  int c = n.Schedule(Reminder(120h), "fuelFullNotifChannel");
  EXPECT_NE(a, b);
  n.Cancel(b);
  // An id that was never handed out is ignored.
  n.Cancel(12345);

  Services::Reset();
  auto& local = Local();
  ASSERT_EQ(local.entries().size(), 2u);
  const auto& first = local.entries()[0];
  EXPECT_EQ(first.id, a);
  EXPECT_EQ(first.channel, "fuelFullNotifChannel");
  EXPECT_EQ(first.notification.text, "Your fuel is back");
  EXPECT_EQ(first.notification.intentData, "fuel");
  EXPECT_EQ(first.notification.largeIcon, "icon_1");
  EXPECT_FLOAT_EQ(first.notification.color[1], 0.5f);
  EXPECT_EQ(first.notification.fireTime, engine::Clock::LocalNow() + 24h);
  EXPECT_EQ(local.entries()[1].id, c);
  EXPECT_EQ(local.channels().at("fuelFullNotifChannel").name, "Fuel Full Channel");
  // Ids go on after a restart, so an old stored id never names a new notification.
  EXPECT_GT(local.Schedule(Reminder(1h), "fuelFullNotifChannel"), c);
}

TEST_F(NotificationsTest, ANotificationDueWhileRunningIsReportedOnALaterFrame) {
  auto& n = WithChannel();
  std::vector<int> received;
  n.onNotificationReceived.Subscribe([&](const ShownNotification& s) { received.push_back(s.id); });
  int soon = n.Schedule(Reminder(1min), "fuelFullNotifChannel");
  int cancelled = n.Schedule(Reminder(1min), "fuelFullNotifChannel");
  int later = n.Schedule(Reminder(1h), "fuelFullNotifChannel");
  world.RunFrames(10);
  EXPECT_TRUE(received.empty());
  n.Cancel(cancelled);
  // Two minutes pass both one-minute reminders but not the one-hour one; of those two, the
  // cancelled one must stay silent.
  engine::Clock::AdvanceTestTime(2min);
  EXPECT_TRUE(received.empty());
  world.RunFrames(1);
  EXPECT_EQ(received, std::vector<int>{soon});

  n.CancelAllDisplayed();
  ASSERT_EQ(Local().entries().size(), 1u);
  EXPECT_EQ(Local().entries()[0].id, later);
}

TEST_F(NotificationsTest, TappingOneThatFiredWhileClosedOpensTheApp) {
  auto& n = WithChannel();
  int fuel = n.Schedule(Reminder(2h, "fuel"), "fuelFullNotifChannel");
  n.Schedule(Reminder(30h), "fuelFullNotifChannel");
  Services::Reset();

  // Three hours pass the 2-hour reminder while no service exists, and leave the 30-hour one
  // waiting.
  engine::Clock::AdvanceTestTime(3h);
  // Has to come before Local(), because the constructor is what reads the intent.
  LocalNotifications::SetLaunchIntent("fuel");
  std::vector<int> received;
  auto& local = Local();
  local.onNotificationReceived.Subscribe([&](const ShownNotification& s) { received.push_back(s.id); });
  auto opened = local.OpenedFromNotification();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->id, fuel);
  EXPECT_EQ(opened->notification.intentData, "fuel");
  EXPECT_EQ(opened->channel, "fuelFullNotifChannel");
  ASSERT_EQ(local.entries().size(), 1u);  // the tapped one is gone
  world.RunFrames(5);
  EXPECT_TRUE(received.empty());  // it fired while the app was closed

  Services::Reset();
  LocalNotifications::SetLaunchIntent("unknown");
  auto other = Local().OpenedFromNotification();
  ASSERT_TRUE(other);
  // No entry carries this intent, so the id keeps its default of 0 and the intent data is passed
  // on alone.
  EXPECT_EQ(other->id, 0);
  EXPECT_EQ(other->notification.intentData, "unknown");
}

TEST_F(NotificationsTest, NotOpenedFromANotification) {
  EXPECT_FALSE(Services::notifications().OpenedFromNotification());
}

TEST_F(NotificationsTest, PostingNeedsPermissionFromApiLevel33) {
  // Drops the granted permission set by the fixture, so the service starts as not asked at level
  // 34.
  ServiceScript::Clear();
  auto& n = WithChannel();
  EXPECT_EQ(n.ApiLevel(), 34);
  EXPECT_FALSE(n.HasPostingPermission());
  std::vector<int> received;
  n.onNotificationReceived.Subscribe([&](const ShownNotification& s) { received.push_back(s.id); });
  n.Schedule(Reminder(1min), "fuelFullNotifChannel");
  engine::Clock::AdvanceTestTime(2min);
  world.RunFrames(2);
  // The reminder came due, but Fire holds it back without permission.
  EXPECT_TRUE(received.empty());

  ServiceScript::Set("notifications.requestPermission", Behaviour::Cancel());
  auto denied = n.RequestPostingPermission();
  EXPECT_FALSE(denied.IsDone());
  ASSERT_TRUE(RunUntilDone(world, denied));
  // An outcome other than success counts as denied.
  EXPECT_FALSE(denied.Get());

  ServiceScript::Set("notifications.requestPermission", Behaviour::Never());
  auto never = n.RequestPostingPermission();
  world.RunFrames(600);
  EXPECT_FALSE(never.IsDone());

  ServiceScript::Set("notifications.requestPermission", Behaviour::Succeed());
  auto granted = n.RequestPostingPermission();
  ASSERT_TRUE(RunUntilDone(world, granted));
  EXPECT_TRUE(granted.Get());
  Services::Reset();
  // No option forces the permission now, so this one was read back from the file.
  EXPECT_TRUE(Services::notifications().HasPostingPermission());

  // 32 is below 33, so even a denied permission does not stop posting.
  ServiceScript::SetOption("notifications.apiLevel", 32);
  ServiceScript::SetOption("notifications.permission", "denied");
  Services::Reset();
  EXPECT_TRUE(Services::notifications().HasPostingPermission());
}

TEST_F(NotificationsTest, ACorruptScheduleIsLoggedAndIgnored) {
  testing::WriteDataFile(world, "notifications.json", "{\"nextId\": 4, \"notifications\": [");
  engine::testing::LogCapture log;
  auto& n = WithChannel();
  EXPECT_TRUE(log.Contains("notifications.json is corrupt"));
  EXPECT_TRUE(Local().entries().empty());
  // The first id is 1 and not 4: nothing is taken from the broken file, not even the readable
  // nextId.
  EXPECT_EQ(n.Schedule(Reminder(1h), "fuelFullNotifChannel"), 1);

  // An entry without a readable time is dropped, the rest kept.
  testing::WriteDataFile(world, "notifications.json",
                         R"({"notifications": [{"id": 7, "fireTime": "soon"},
                             {"id": 8, "fireTime": "2026-06-20T10:00:00.0000000", "color": "red"}]})");
  Services::Reset();
  // Entry 7 is dropped for its time; entry 8 stays, as a colour that is no array just leaves the
  // default.
  ASSERT_EQ(Local().entries().size(), 1u);
  EXPECT_EQ(Local().entries()[0].id, 8);
}

}  // namespace
}  // namespace services
