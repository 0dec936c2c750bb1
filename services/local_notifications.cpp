/*
 * Plays a phone's notification service on this machine: it keeps channels, the schedule and the
 * posting permission in memory and rewrites a JSON file when they change. The constructor loads
 * that file, marks what came due in the meantime as displayed, takes the launch intent and puts a
 * watch on the rest. Watch waits until an entry's fire time has passed, then Fire marks it
 * displayed and tells the listeners. Fire times are compared with local time, not UTC. Ids come
 * from a counter that is saved too, so a restart does not hand out an old one.
 */
#include "services/local_notifications.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/platform/file_io.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/platform.h"
#include "services/detail/data_file.h"
#include "services/detail/time_text.h"

namespace services {
namespace {

using nlohmann::json;

// Posting needs the player's permission from this API level on.
constexpr int kPermissionApiLevel = 33;
constexpr int kDefaultApiLevel = 34;

std::optional<std::string>& LaunchIntent() {
  static std::optional<std::string> intent;
  return intent;
}

// The variable exists to make Add run at program start; clearing the intent keeps it from leaking
// past a static reset.
[[maybe_unused]] const int kIntentReset = engine::StaticResets::Add([] { LaunchIntent().reset(); });

using Permission = LocalNotifications::Permission;

const char* PermissionName(Permission p) {
  return p == Permission::Granted ? "granted" : p == Permission::Denied ? "denied" : "notAsked";
}

Permission PermissionNamed(const std::string& name) {
  return name == "granted" ? Permission::Granted : name == "denied" ? Permission::Denied : Permission::NotAsked;
}

std::string Text(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

json EntryJson(const LocalNotifications::Entry& e) {
  const Notification& n = e.notification;
  return {{"id", e.id},
          {"channel", e.channel},
          {"title", n.title},
          {"text", n.text},
          {"color", {n.color[0], n.color[1], n.color[2], n.color[3]}},
          {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon},
          {"fireTime", detail::FormatIso(n.fireTime, false)},
          {"intentData", n.intentData},
          {"displayed", e.displayed}};
}

// An entry needs an integer id and a readable fire time, or it is dropped. Other fields fall back
// when missing or of the wrong type. The object check comes first because json::value throws on
// anything else.
std::optional<LocalNotifications::Entry> EntryFrom(const json& j) {
  if (!j.is_object() || !j.value("id", json()).is_number_integer()) return std::nullopt;
  auto fire = detail::ParseIso(Text(j, "fireTime"));
  if (!fire) return std::nullopt;
  LocalNotifications::Entry e;
  e.id = j["id"].get<int>();
  e.channel = Text(j, "channel");
  e.notification.title = Text(j, "title");
  e.notification.text = Text(j, "text");
  e.notification.smallIcon = Text(j, "smallIcon");
  e.notification.largeIcon = Text(j, "largeIcon");
  e.notification.intentData = Text(j, "intentData");
  e.notification.fireTime = *fire;
  // A colour that is not an array of four keeps the default; a component that is not a number
  // becomes 1.
  if (auto c = j.value("color", json()); c.is_array() && c.size() == 4) {
    for (int i = 0; i < 4; ++i) e.notification.color[i] = c[i].is_number() ? c[i].get<float>() : 1.f;
  }
  e.displayed = j.value("displayed", json()).is_boolean() && j["displayed"].get<bool>();
  return e;
}

}  // namespace

void LocalNotifications::SetLaunchIntent(std::string intentData) { LaunchIntent() = std::move(intentData); }

std::filesystem::path LocalNotifications::File() { return engine::platform::DataFolder() / "notifications.json"; }

LocalNotifications::LocalNotifications() {
  Load();
  // Applied after Load, so the scripted permission wins over the saved one, and the Save below
  // writes it to the file.
  if (auto forced = ServiceScript::Option("notifications.permission"); forced && forced->is_string()) {
    permission_ = PermissionNamed(forced->get<std::string>());
  }
  // What came due while the game was closed is on display now.
  auto now = engine::Clock::LocalNow();
  for (Entry& e : entries_) {
    // Set directly instead of through Fire: nobody can have subscribed while the constructor runs.
    if (!e.displayed && e.notification.fireTime <= now && HasPostingPermission()) e.displayed = true;
  }
  // Needs the displayed marks from the loop above to find its match, and runs before Watch so that
  // a tapped entry is already gone.
  TakeLaunchIntent();
  for (const Entry& e : entries_) {
    if (!e.displayed) Watch(e.id);
  }
  Save();
}

void LocalNotifications::TakeLaunchIntent() {
  if (!LaunchIntent()) return;
  ShownNotification shown;
  shown.notification.intentData = *LaunchIntent();
  // The tapped one is the newest shown notification with that intent; tapping dismisses it.
  auto it = std::find_if(entries_.rbegin(), entries_.rend(),
                         [&](const Entry& e) { return e.displayed && e.notification.intentData == *LaunchIntent(); });
  // Without a match the app still counts as opened from a notification, with id 0 and just the
  // intent data.
  if (it != entries_.rend()) {
    shown = {it->id, it->channel, it->notification};
    // A reverse iterator's base() points one element further on, hence std::next: with a match at
    // index 1, it.base() is index 2 and std::next(it).base() is index 1.
    entries_.erase(std::next(it).base());
  }
  opened_ = shown;
  engine::LogInfo(fmt::format("[Notifications] Opened from notification {} ('{}')", shown.id, *LaunchIntent()));
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  channels_[channel.id] = channel;
  Save();
}

int LocalNotifications::Schedule(const Notification& notification, const std::string& channelId) {
  // A warning and no refusal, since Fire looks the channel up when the notification is due and it
  // may be registered by then.
  if (!channels_.count(channelId)) {
    engine::LogWarning(
        fmt::format("[Notifications] Channel '{}' is not registered; the notification will not show", channelId));
  }
  Entry e{nextId_++, channelId, notification, false};
  entries_.push_back(e);
  Save();
  Watch(e.id);
  engine::LogInfo(fmt::format("[Notifications] Scheduled {} on '{}' for {}", e.id, channelId,
                              detail::FormatIso(notification.fireTime, false)));
  return e.id;
}

void LocalNotifications::Watch(int id) {
  // The id is captured because cancelling and scheduling move or free the entries in the vector.
  auto due = [this, id] {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    // A cancelled entry also ends the wait; Fire then finds nothing and returns.
    return it == entries_.end() || it->notification.fireTime <= engine::Clock::LocalNow();
  };
  detail::PostWhen(answers_.GuardCondition(due), answers_.Guard([this, id] { Fire(id); }));
}

void LocalNotifications::Fire(int id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end() || it->displayed) return;  // cancelled meanwhile
  // The entry stays undisplayed and is not watched again in this run; the next start looks at it
  // afresh.
  if (!HasPostingPermission() || !channels_.count(it->channel)) {
    engine::LogInfo(fmt::format("[Notifications] {} came due but may not be shown", id));
    return;
  }
  it->displayed = true;
  Save();
  // A copy, because a listener may cancel or schedule and so invalidate the iterator.
  ShownNotification shown{it->id, it->channel, it->notification};
  onNotificationReceived.Invoke(shown);
}

void LocalNotifications::Cancel(int id) {
  auto before = entries_.size();
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  if (entries_.size() != before) Save();
}

void LocalNotifications::CancelAllDisplayed() {
  auto before = entries_.size();
  std::erase_if(entries_, [](const Entry& e) { return e.displayed; });
  if (entries_.size() != before) Save();
}

int LocalNotifications::ApiLevel() const {
  return ServiceScript::OptionInt("notifications.apiLevel", kDefaultApiLevel);
}

bool LocalNotifications::HasPostingPermission() const {
  return ApiLevel() < kPermissionApiLevel || permission_ == Permission::Granted;
}

engine::Future<bool> LocalNotifications::RequestPostingPermission() {
  engine::Promise<bool> p;
  Behaviour b = HasPostingPermission() ? Behaviour::Succeed() : ServiceScript::Get("notifications.requestPermission");
  answers_.Send(b, [this, b, p]() mutable {
    bool granted = b.outcome == Outcome::Succeed;
    if (ApiLevel() >= kPermissionApiLevel) {
      permission_ = granted ? Permission::Granted : Permission::Denied;
      Save();
    }
    engine::LogInfo(fmt::format("[Notifications] Posting permission {}", granted ? "granted" : "denied"));
    p.Resolve(granted);
  });
  return p.GetFuture();
}

void LocalNotifications::Load() {
  auto read = detail::ReadOwnFile(File(), "[Notifications]", "starting with no schedule");
  if (!read) return;
  const json& j = *read;
  // Ids start at 1, which leaves 0 for an opened notification that matched no entry.
  if (j.value("nextId", json()).is_number_integer()) nextId_ = std::max(1, j["nextId"].get<int>());
  permission_ = PermissionNamed(Text(j, "permission"));
  for (const json& c : j.value("channels", json::array())) {
    if (!c.is_object() || Text(c, "id").empty()) continue;
    int importance = c.value("importance", json()).is_number_integer() ? c["importance"].get<int>() : 4;
    channels_[Text(c, "id")] = {Text(c, "id"), Text(c, "name"), Text(c, "description"), importance};
  }
  for (const json& n : j.value("notifications", json::array())) {
    if (auto e = EntryFrom(n)) {
      // Covers a counter that is missing or too low: an entry with id 8 raises it to at least 9.
      nextId_ = std::max(nextId_, e->id + 1);
      entries_.push_back(*e);
    }
  }
}

void LocalNotifications::Save() const {
  json j;
  j["nextId"] = nextId_;
  j["permission"] = PermissionName(permission_);
  j["channels"] = json::array();
  for (auto& [id, c] : channels_) {
    j["channels"].push_back(
        {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
  }
  j["notifications"] = json::array();
  for (const Entry& e : entries_) j["notifications"].push_back(EntryJson(e));
  // The text is built now and written later, so a failure can only be logged. The callback does
  // not touch the service, which may be gone by then.
  engine::platform::WriteFileLater(File(), j.dump(2), [](const engine::platform::WriteResult& r) {
    if (!r.ok) engine::LogError("[Notifications] " + r.error);
  });
}

}  // namespace services
