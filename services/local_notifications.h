#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/detail/answers.h"
#include "services/notifications.h"

namespace services {

/// Local notifications on this machine. Channels, the schedule and the posting
/// permission are kept in <data>/notifications.json. A notification whose time
/// comes while the game runs is "displayed" and reported; one whose time passed
/// while the game was closed is displayed from the next start on. The
/// notification that opened the app is the one named by SetLaunchIntent
/// (--opened-from-notification DATA).
class LocalNotifications : public Notifications {
 public:
  struct Entry {
    int id = 0;
    std::string channel;
    Notification notification;
    bool displayed = false;
  };

  enum class Permission { NotAsked, Granted, Denied };

  LocalNotifications();

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const Notification& notification, const std::string& channelId) override;
  void Cancel(int id) override;
  void CancelAllDisplayed() override;
  std::optional<ShownNotification> OpenedFromNotification() const override { return opened_; }
  int ApiLevel() const override;
  bool HasPostingPermission() const override;
  engine::Future<bool> RequestPostingPermission() override;

  const std::vector<Entry>& entries() const { return entries_; }
  const std::map<std::string, NotificationChannel>& channels() const { return channels_; }

  /// The intent data of the notification the player tapped to start the app; read
  /// by the notification service made after this call.
  static void SetLaunchIntent(std::string intentData);
  static std::filesystem::path File();

 private:
  void Watch(int id);
  void Fire(int id);
  void TakeLaunchIntent();
  void Load();
  void Save() const;

  detail::Answers answers_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<Entry> entries_;
  int nextId_ = 1;
  Permission permission_ = Permission::NotAsked;
  std::optional<ShownNotification> opened_;
};

}  // namespace services
