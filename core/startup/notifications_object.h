#pragma once

#include "core/startup/long_task.h"

/// The start-up task of local notifications: asks for the permission to post,
/// answers the notification that opened the app (a fuel reminder adds one fuel
/// unit), clears the shown ones and schedules seven retention reminders 1 to
/// 30 days from now. Every start reschedules them, so one shows only when the
/// player has stayed away that long.
class NotificationsObject : public LongTask {
 public:
  static constexpr int kSlots = 7;
  static constexpr int kSlotDays[kSlots] = {1, 3, 5, 7, 14, 21, 30};

  /// The permission request, then the subscription to the task queue.
  void Start() override;
  void Init() override;
  void ScheduleNewRetentionNotification();
  static int GetAndroidSdkInt();
};
