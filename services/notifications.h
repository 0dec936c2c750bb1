#pragma once

#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/future.h"

namespace services {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  /// 4 is high.
  int importance = 4;
};

struct Notification {
  std::string title;
  std::string text;
  /// Red, green, blue, alpha, 0 to 1.
  float color[4] = {1, 1, 1, 1};
  std::string smallIcon;
  std::string largeIcon;
  /// Local time, as engine::Clock::LocalNow() gives it.
  engine::Clock::TimePoint fireTime{};
  std::string intentData;
};

/// A notification the player saw: the one that opened the app, or one that fired while it ran.
struct ShownNotification {
  int id = 0;
  std::string channel;
  Notification notification;
};

/// Local notifications of the platform.
class Notifications {
 public:
  virtual ~Notifications() = default;

  /// Registers or updates a channel.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// Schedules a notification on a registered channel; returns its id (at once).
  virtual int Schedule(const Notification& notification, const std::string& channelId) = 0;
  /// Cancels a scheduled or displayed notification; unknown ids are ignored.
  virtual void Cancel(int id) = 0;
  /// Removes every notification of the app that is on display.
  virtual void CancelAllDisplayed() = 0;
  /// The notification whose tap opened the app, if one did.
  virtual std::optional<ShownNotification> OpenedFromNotification() const = 0;
  /// A notification that fired while the app runs.
  engine::Event<const ShownNotification&> onNotificationReceived;

  /// The platform's API level (permission to post is asked from 33 on).
  virtual int ApiLevel() const = 0;
  virtual bool HasPostingPermission() const = 0;
  /// Shows the platform's permission dialog; the future tells whether it was granted.
  virtual engine::Future<bool> RequestPostingPermission() = 0;
};

}  // namespace services
