/*
 * Tests the notification task against the local notification service, with a save manager and
 * progress record present and the clock moved by hand. The fixture's Start helper plays one
 * launch: it makes a new object, gives it a frame for its own Start, then calls Init directly in
 * place of the queue. The stored ids and variants live in the player preferences and not in the
 * object, so calling the helper again within a test acts as the next launch. Checks read the
 * service's entries, which Scheduled narrows to pending retention reminders.
 */
#include "core/startup/notifications_object.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "core/text/text_manager.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/local_notifications.h"
#include "services/service_script.h"
#include "services/services.h"

namespace {

using engine::testing::HeadlessWorld;
using services::LocalNotifications;

class RemindersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services::Services::Reset();
    PlayerPrefsBridge::RuntimeInit();
    world.CreateGameObject("Save").AddComponent<SaveManager>();
    world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
    world.RunFrames(1);
    for (int i = 0; i < 7; ++i) {
      // Texts that tell the slot and the variant apart.
      *Text(i, 0) = "slot " + std::to_string(i) + " first";
      *Text(i, 1) = "slot " + std::to_string(i) + " second";
    }
  }
  // Has the same layout as the table in ReminderText, and returns a pointer so that SetUp can
  // overwrite the text.
  static std::string* Text(int slot, int variant) {
    std::string* t[7][2] = {{&TextManager::RETENTION_D1_1, &TextManager::RETENTION_D1_2},
                            {&TextManager::RETENTION_D3_1, &TextManager::RETENTION_D3_2},
                            {&TextManager::RETENTION_D5_1, &TextManager::RETENTION_D5_2},
                            {&TextManager::RETENTION_D7_1, &TextManager::RETENTION_D7_2},
                            {&TextManager::RETENTION_D14_1, &TextManager::RETENTION_D14_2},
                            {&TextManager::RETENTION_D21_1, &TextManager::RETENTION_D21_2},
                            {&TextManager::RETENTION_D30_1, &TextManager::RETENTION_D30_2}};
    return t[slot][variant];
  }
  // The cast is to a reference, so another kind of service would throw std::bad_cast here instead
  // of giving a null.
  LocalNotifications& Local() { return dynamic_cast<LocalNotifications&>(services::Services::notifications()); }
  std::vector<LocalNotifications::Entry> Scheduled() {
    std::vector<LocalNotifications::Entry> out;
    for (auto& e : Local().entries()) {
      // Displayed entries are left out, so a reminder that has already been shown does not count
      // among the seven.
      if (e.channel == "retentionNotifChannel" && !e.displayed) out.push_back(e);
    }
    return out;
  }
  /// One start: the object's first frame, then its turn in the queue.
  void Start() {
    auto& obj = world.CreateGameObject("NotificationsObject").AddComponent<NotificationsObject>();
    world.RunFrames(1);
    obj.Init();
    EXPECT_TRUE(obj.loaded);
  }

  HeadlessWorld world;
};

TEST_F(RemindersTest, SevenRemindersAlternateTheirTextsFromOneStartToTheNext) {
  Start();
  auto first = Scheduled();
  ASSERT_EQ(first.size(), 7u);
  const int days[] = {1, 3, 5, 7, 14, 21, 30};
  auto now = engine::Clock::LocalNow();
  for (int i = 0; i < 7; ++i) {
    const auto& n = first[i].notification;
    EXPECT_EQ(n.text, *Text(i, 0));
    EXPECT_EQ(n.title, "");
    EXPECT_EQ(n.smallIcon, "icon_0");
    EXPECT_EQ(n.largeIcon, "icon_1");
    EXPECT_EQ(n.intentData, "");
    // The comparison is exact, so the test clock must not move between scheduling and reading now.
    EXPECT_EQ(n.fireTime - now, std::chrono::hours(24 * days[i]));
    std::string slot = std::to_string(i);
    EXPECT_EQ(PlayerPrefsBridge::GetInt("scheduledRetentionNotif_" + slot + "_id"), first[i].id);
    EXPECT_EQ(PlayerPrefsBridge::GetInt("scheduledRetentionNotif_" + slot + "_var"), 0);
  }
  ASSERT_EQ(Local().channels().count("retentionNotifChannel"), 1u);
  EXPECT_EQ(Local().channels().at("retentionNotifChannel").name, "Retention Channel");

  // The next start, two days later: the old ones go, new ones come from the new now.
  engine::Clock::AdvanceTestTime(std::chrono::hours(48));
  // Stored variant 0 now gives 1. Slot 0 moves from 24 h after the first start to 72 h after it,
  // 48 + 24.
  Start();
  auto second = Scheduled();
  ASSERT_EQ(second.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(second[i].notification.text, *Text(i, 1));
    EXPECT_EQ(second[i].notification.fireTime - engine::Clock::LocalNow(), std::chrono::hours(24 * days[i]));
    EXPECT_NE(second[i].id, first[i].id);
    EXPECT_EQ(PlayerPrefsBridge::GetInt("scheduledRetentionNotif_" + std::to_string(i) + "_var"), 1);
  }
  Start();
  EXPECT_EQ(Scheduled()[0].notification.text, *Text(0, 0)) << "and back to the first text";
}

TEST_F(RemindersTest, AFinishedGameSchedulesAndCancelsNothing) {
  Start();
  auto before = Scheduled();
  GameDataManager::I->GameFinished(true);
  Start();
  auto after = Scheduled();
  ASSERT_EQ(after.size(), before.size());
  // Equal ids show that the old reminders were left alone: renewing them would give new ids, as
  // the alternation test checks.
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].id, before[i].id);
}

TEST_F(RemindersTest, AFuelReminderThatOpenedTheAppAddsOneUnitAboveAFullTank) {
  engine::testing::LogCapture log;
  LocalNotifications::SetLaunchIntent("fuel");
  services::Services::Reset();
  auto& gdm = *GameDataManager::I;
  // Begins with a full tank, so the value expected below proves that the extra unit is not clipped
  // at the capacity.
  gdm.SetCurrentFuel(gdm.GetTankCapacity());
  Start();
  EXPECT_EQ(gdm.CurrentFuel(), gdm.GetTankCapacity() + 1);
  EXPECT_TRUE(log.Contains("STARTUP NOTI  ID "));
  EXPECT_TRUE(log.Contains("Fuel noti clicked"));
  LocalNotifications::SetLaunchIntent("");
}

TEST_F(RemindersTest, ThePermissionIsAskedFromApiLevel33WithoutIt) {
  struct Case {
    int api;
    const char* permission;
    bool asked;
  };
  // 33 is the first level above the limit of 32 in Start; the second case has the level but also
  // the permission, and the third lacks only the level.
  for (Case c : {Case{33, "notAsked", true}, Case{34, "granted", false}, Case{32, "notAsked", false}}) {
    services::ServiceScript::SetOption("notifications.apiLevel", c.api);
    services::ServiceScript::SetOption("notifications.permission", c.permission);
    services::Services::Reset();
    // A fresh capture for each case, so a request logged by an earlier one is not counted.
    engine::testing::LogCapture log;
    world.CreateGameObject("NotificationsObject").AddComponent<NotificationsObject>();
    world.RunFrames(3);
    EXPECT_EQ(log.Contains("Posting permission"), c.asked) << c.api << " " << c.permission;
  }
}

TEST_F(RemindersTest, AReminderThatFiresWhileTheGameRunsIsTakenDown) {
  Start();
  // A day and an hour on, the first reminder comes due while the game runs.
  engine::Clock::AdvanceTestTime(std::chrono::hours(25));
  world.RunFrames(120);
  bool firstStillThere = false;
  // Goes through all entries, displayed ones too; Scheduled would hide a reminder still on display
  // and the check would pass regardless.
  for (auto& e : Local().entries()) firstStillThere |= e.notification.text == *Text(0, 0);
  EXPECT_FALSE(firstStillThere);
}

}  // namespace
