// The new-quest reminder of a slot: one local notification for the moment its
// cool-down ends, replaced by the next claim and cancelled when the player buys
// the next quest at once.
#include <algorithm>
#include <array>
#include <string>

#include "core/save/player_prefs_bridge.h"
#include "core/text/text_manager.h"
#include "core/util/reminder_time.h"
#include "engine/core/clock.h"
#include "progression/quests/quest_item.h"
#include "services/notifications.h"
#include "services/services.h"

namespace {

constexpr const char* kChannel = "questNotifChannel";
constexpr const char* kTextIndexKey = "QuestNotifTextIndex";

std::string IdKey(int slot) { return "NewQuestLastNotifID" + std::to_string(slot); }

}  // namespace

std::chrono::system_clock::time_point QuestItem::ReminderFireTime(std::chrono::system_clock::time_point localNow,
                                                                  int hoursFromNow) {
  int hours = std::clamp(hoursFromNow, 1, 1000);
  return ReminderTime::OutOfNightHours(localNow + std::chrono::hours(hours)) + std::chrono::minutes(1);
}

void QuestItem::SetNotification(int hoursFromNow) {
  auto fire = ReminderFireTime(engine::Clock::LocalNow(), hoursFromNow);
  CancelScheduledNotif();
  // The three texts take turns across all slots; a damaged index starts over.
  int stored = PlayerPrefsBridge::GetInt(kTextIndexKey, -1);
  int next = stored >= -1 && stored < 2 ? stored + 1 : 0;
  PlayerPrefsBridge::SetInt(kTextIndexKey, next);
  const std::array<const std::string*, 3> titles = {
      &TextManager::NOTIF_QUEST_4_TITLE, &TextManager::NOTIF_QUEST_5_TITLE, &TextManager::NOTIF_QUEST_6_TITLE};
  const std::array<const std::string*, 3> texts = {&TextManager::NOTIF_QUEST_4_TEXT, &TextManager::NOTIF_QUEST_5_TEXT,
                                                   &TextManager::NOTIF_QUEST_6_TEXT};
  services::Notifications& notifications = services::Services::notifications();
  notifications.RegisterChannel({kChannel, "Quest Channel", "Quest notification", 4});
  services::Notification n;
  n.title = *titles[static_cast<size_t>(next)];
  n.text = *texts[static_cast<size_t>(next)];
  n.largeIcon = "icon_1";
  n.smallIcon = "icon_0";
  n.fireTime = fire;
  PlayerPrefsBridge::SetInt(IdKey(index), notifications.Schedule(n, kChannel));
}

void QuestItem::CancelScheduledNotif() {
  int id = PlayerPrefsBridge::GetInt(IdKey(index), -1);
  if (id != -1) services::Services::notifications().Cancel(id);
}
