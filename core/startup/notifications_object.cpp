/*
 * Start asks for the posting permission and puts the object in the start-up queue; the queue later
 * calls Init, which does the rest in one go and sets loaded. Init handles the notification that
 * opened the app, clears the displayed ones and renews the retention reminders. Each reminder's id
 * and text variant are kept in the player preferences by slot, so that the next start can cancel
 * the old reminder and switch to the other text.
 */
#include "core/startup/notifications_object.h"

#include <chrono>
#include <string>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/startup/long_task_manager.h"
#include "core/text/text_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "services/services.h"

namespace {

constexpr const char* kChannel = "retentionNotifChannel";

services::Notifications& Service() { return services::Services::notifications(); }

// Slot 2 gives "scheduledRetentionNotif_2_id". With another pattern the ids stored by earlier
// starts would not be found, and their reminders could not be cancelled.
std::string IdKey(int slot) { return "scheduledRetentionNotif_" + std::to_string(slot) + "_id"; }
std::string VariantKey(int slot) { return "scheduledRetentionNotif_" + std::to_string(slot) + "_var"; }

// The rows must stay in the order of kSlotDays: slot 2 is the 5-day reminder in both. The variant
// is 0 or 1.
const std::string& ReminderText(int slot, int variant) {
  const std::string* texts[NotificationsObject::kSlots][2] = {
      {&TextManager::RETENTION_D1_1, &TextManager::RETENTION_D1_2},
      {&TextManager::RETENTION_D3_1, &TextManager::RETENTION_D3_2},
      {&TextManager::RETENTION_D5_1, &TextManager::RETENTION_D5_2},
      {&TextManager::RETENTION_D7_1, &TextManager::RETENTION_D7_2},
      {&TextManager::RETENTION_D14_1, &TextManager::RETENTION_D14_2},
      {&TextManager::RETENTION_D21_1, &TextManager::RETENTION_D21_2},
      {&TextManager::RETENTION_D30_1, &TextManager::RETENTION_D30_2}};
  return *texts[slot][variant];
}

void HandleOpeningNotification() {
  auto opened = Service().OpenedFromNotification();
  if (!opened) return;
  services::Services::analytics().CustomEvent("notification_clicked_event");
  engine::LogInfo("STARTUP NOTI  ID " + std::to_string(opened->id));
  // The reminders scheduled below set no intentData, so opening one records the event but adds no
  // fuel.
  if (opened->notification.intentData != "fuel" || !GameDataManager::I) return;
  auto& gdm = *GameDataManager::I;
  gdm.SetCurrentFuel(gdm.CurrentFuel() + 1, true);
  engine::LogInfo("Fuel noti clicked");
}

}  // namespace

int NotificationsObject::GetAndroidSdkInt() { return Service().ApiLevel(); }

void NotificationsObject::Start() {
  // The answer is not awaited: refused, the reminders are still scheduled and
  // the platform keeps them hidden.
  if (GetAndroidSdkInt() > 32 && !Service().HasPostingPermission()) Service().RequestPostingPermission();
  LongTaskManager::SubscribeTask(*this);
}

void NotificationsObject::Init() {
  HandleOpeningNotification();
  Service().CancelAllDisplayed();
  // A reminder that fires while the game runs is of no use: take it down at once.
  Service().onNotificationReceived.Subscribe(
      [](const services::ShownNotification& shown) { Service().Cancel(shown.id); });
  // Once the game is finished this step is skipped whole, so reminders from an earlier start are
  // neither cancelled nor renewed.
  if (!GameDataManager::I || !GameDataManager::I->GameFinished()) ScheduleNewRetentionNotification();
  loaded = true;
}

void NotificationsObject::ScheduleNewRetentionNotification() {
  Service().RegisterChannel({kChannel, "Retention Channel", "Retention notification", 4});
  for (int slot = 0; slot < kSlots; ++slot) {
    int storedId = PlayerPrefsBridge::GetInt(IdKey(slot), -1);
    int storedVariant = PlayerPrefsBridge::GetInt(VariantKey(slot), -1);
    if (storedId != -1) Service().Cancel(storedId);
    // A stored -1 or 1 gives 0, and a stored 0 gives 1.
    int variant = storedVariant == 0 ? 1 : 0;  // alternates, starting with the first text
    services::Notification n;
    n.title = "";
    n.text = ReminderText(slot, variant);
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.fireTime = engine::Clock::LocalNow() + std::chrono::hours(24 * kSlotDays[slot]);
    int id = Service().Schedule(n, kChannel);
    // Replaces the id cancelled above, ready for the next start to cancel in its turn.
    PlayerPrefsBridge::SetInt(IdKey(slot), id);
    PlayerPrefsBridge::SetInt(VariantKey(slot), variant);
  }
}
