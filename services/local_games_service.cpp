/*
 * Keeps saved-game slots and achievements as files in a local folder and answers requests through
 * Futures. A request usually picks up its scripted Behaviour at once, but sign-in state and files
 * are examined in the callback given to answers_, when the answer is due. Sign-in comes first,
 * since Refusal turns slot and achievement requests away without it. A slot goes through OpenSlot,
 * which settles a conflicting version and issues a handle, then ReadSlot as often as wanted, then
 * CommitSlot, which uses the handle up. Achievements are loaded by the constructor, held in memory
 * and written back whole after a change.
 */
#include "services/local_games_service.h"

#include <fmt/format.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "services/detail/data_file.h"
#include "services/detail/time_text.h"

namespace services {
namespace {

namespace fs = std::filesystem;
using engine::Future;
using engine::Promise;

constexpr const char* kNotSignedIn = "AuthenticationError";
constexpr const char* kBadInput = "BadInputError";
constexpr const char* kInternal = "InternalError";

// The name becomes part of a file name, so path separators are refused and a leading dot too,
// which rules out "..". A name has 1 to 100 characters: "save_1" passes, "a/b" and ".x" do not.
bool ValidSlotName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

fs::path SlotPath(const std::string& name, std::string_view suffix) {
  return LocalGamesService::Folder() / (name + std::string(suffix));
}

bool WriteFile(const fs::path& path, std::string_view data) {
  std::error_code ec;
  // An error here is not looked at: without the folder the write below fails and is logged.
  fs::create_directories(path.parent_path(), ec);
  std::string error;
  if (engine::platform::WriteFileAtomic(path, data, &error)) return true;
  engine::LogError("[GamesService] " + error);
  return false;
}

std::string MetaText(const std::string& description, engine::Clock::TimePoint lastModified) {
  nlohmann::ordered_json j;
  j["description"] = description;
  j["lastModified"] = detail::FormatIso(lastModified);
  return j.dump(2);
}

struct Meta {
  std::string description;
  engine::Clock::TimePoint lastModified{};
};

// Metadata that is missing or unreadable gives a Meta with the default time, so in a conflict a
// version with a later time wins. Without a time the description is dropped as well.
Meta ReadMeta(const fs::path& path) {
  Meta m;
  auto j = detail::ReadOwnFile(path, "[GamesService]", "the slot counts as never written");
  if (!j) return m;
  std::optional<engine::Clock::TimePoint> time;
  if (j->value("lastModified", nlohmann::json()).is_string()) {
    time = detail::ParseIso((*j)["lastModified"].get<std::string>());
  }
  if (!time) {
    engine::LogWarning(fmt::format("[GamesService] {} has no time; the slot counts as never written", path.string()));
    return m;
  }
  m.lastModified = *time;
  if (j->value("description", nlohmann::json()).is_string()) m.description = (*j)["description"].get<std::string>();
  return m;
}

}  // namespace

LocalGamesService::LocalGamesService() { LoadAchievements(); }

fs::path LocalGamesService::Folder() { return engine::platform::DataFolder() / "games_service"; }

void LocalGamesService::Activate() { activated_ = true; }

Future<Status> LocalGamesService::SignInSilently() { return SignIn("gamesService.signInSilently"); }

Future<Status> LocalGamesService::SignInInteractively() { return SignIn("gamesService.signInInteractively"); }

Future<Status> LocalGamesService::SignIn(const char* call) {
  Activate();
  Behaviour b = ServiceScript::Get(call);
  Promise<Status> p;
  answers_.Send(b, [this, b, p]() mutable {
    Status s = detail::StatusOf(b, kInternal);
    // Set from the outcome, so a failed sign-in also ends an earlier successful one.
    signedIn_ = s.ok;
    engine::LogInfo(fmt::format("[GamesService] Sign-in: {}", s.name));
    p.Resolve(s);
  });
  return p.GetFuture();
}

// The scripted outcome comes before the sign-in check, so a scripted timeout shows even when
// signed out. Callers ask when their answer is due, so a sign-in that finishes in the meantime
// counts.
std::optional<Status> LocalGamesService::Refusal(const Behaviour& b, std::string_view usualFailure) const {
  if (b.outcome != Outcome::Succeed) return detail::StatusOf(b, usualFailure);
  if (!IsSignedIn()) return Status::Failure(kNotSignedIn);
  return std::nullopt;
}

Future<SlotOpenResult> LocalGamesService::OpenSlot(const std::string& name) {
  Behaviour b = ServiceScript::Get("gamesService.openSlot");
  Promise<SlotOpenResult> p;
  answers_.Send(b, [this, b, p, name]() mutable {
    SlotOpenResult r;
    r.slot.name = name;
    if (auto refused = Refusal(b, "TimeoutError")) {
      r.status = *refused;
    } else if (!ValidSlotName(name)) {
      r.status = Status::Failure(kBadInput);
    } else {
      SlotMeta meta = ResolveAndReadMeta(name);
      r.slot.description = meta.description;
      r.slot.lastModified = meta.lastModified;
      // A new open replaces the stored handle: on a new service, open "a" twice and it holds 2, so
      // the slot with handle 1 gets BadInputError from read and commit.
      r.slot.handle = nextHandle_++;
      openSlots_[name] = r.slot.handle;
    }
    p.Resolve(std::move(r));
  });
  return p.GetFuture();
}

LocalGamesService::SlotMeta LocalGamesService::ResolveAndReadMeta(const std::string& name) const {
  Meta current = ReadMeta(SlotPath(name, ".json"));
  fs::path otherBin = SlotPath(name, ".conflict.bin"), otherMeta = SlotPath(name, ".conflict.json");
  std::error_code ec;
  // The .json file marks a conflict as complete, as WriteConflictingVersion writes it after the
  // bytes.
  if (fs::exists(otherMeta, ec)) {
    Meta other = ReadMeta(otherMeta);
    // Strictly newer: with equal times the current version stays.
    if (other.lastModified > current.lastModified) {
      fs::rename(otherBin, SlotPath(name, ".bin"), ec);
      // The metadata moves only after the bytes did, so a failed first rename does not put the new
      // time on the old bytes.
      if (!ec) fs::rename(otherMeta, SlotPath(name, ".json"), ec);
      if (ec) {
        engine::LogError(
            fmt::format("[GamesService] Slot '{}': could not keep the newer version: {}", name, ec.message()));
      } else {
        current = other;
      }
    }
    fs::remove(otherBin, ec);
    fs::remove(otherMeta, ec);
    engine::LogInfo(fmt::format("[GamesService] Slot '{}': conflict resolved, kept the version of {}", name,
                                detail::FormatIso(current.lastModified)));
  }
  return {current.description, current.lastModified};
}

Future<SlotReadResult> LocalGamesService::ReadSlot(const SavedGameSlot& slot) {
  Behaviour b = ServiceScript::Get("gamesService.readSlot");
  Promise<SlotReadResult> p;
  answers_.Send(b, [this, b, p, slot]() mutable {
    SlotReadResult r;
    auto open = openSlots_.find(slot.name);
    if (auto refused = Refusal(b, "TimeoutError")) {
      r.status = *refused;
    } else if (open == openSlots_.end() || open->second != slot.handle) {
      // Reached for a slot that is not open, was committed already or was opened again since.
      r.status = Status::Failure(kBadInput);
    } else {
      fs::path path = SlotPath(slot.name, ".bin");
      std::error_code ec;
      // A slot without a .bin has no save yet: the status keeps its default and bytes stays empty,
      // which sets it apart from a failed read.
      if (fs::exists(path, ec)) {
        auto text = engine::platform::ReadFile(path);
        if (text) {
          r.bytes.assign(text->begin(), text->end());
        } else {
          r.status = Status::Failure(kInternal);
        }
      }
    }
    p.Resolve(std::move(r));
  });
  return p.GetFuture();
}

Future<Status> LocalGamesService::CommitSlot(const SavedGameSlot& slot, std::vector<uint8_t> bytes,
                                             const std::string& description) {
  Behaviour b = ServiceScript::Get("gamesService.commitSlot");
  // Taken at the call, not when the answer is due, so a delayed commit carries the time of the
  // save into conflict checks.
  auto stamp = engine::Clock::UtcNow();
  Promise<Status> p;
  answers_.Send(b, [this, b, p, slot, bytes = std::move(bytes), description, stamp]() mutable {
    auto open = openSlots_.find(slot.name);
    Status s;
    if (auto refused = Refusal(b, "TimeoutError")) {
      s = *refused;
    } else if (open == openSlots_.end() || open->second != slot.handle) {
      s = Status::Failure(kBadInput);
    } else {
      std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      // The && stops after a failed .bin, so the old .json stays as it was.
      bool written = WriteFile(SlotPath(slot.name, ".bin"), data) &&
                     WriteFile(SlotPath(slot.name, ".json"), MetaText(description, stamp));
      if (!written) s = Status::Failure(kInternal);
      // The handle is used up even when writing failed; another try has to start with OpenSlot.
      openSlots_.erase(open);
    }
    p.Resolve(s);
  });
  return p.GetFuture();
}

bool LocalGamesService::WriteConflictingVersion(const std::string& name, const std::vector<uint8_t>& bytes,
                                                const std::string& description, engine::Clock::TimePoint lastModified) {
  if (!ValidSlotName(name)) return false;
  std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return WriteFile(SlotPath(name, ".conflict.bin"), data) &&
         WriteFile(SlotPath(name, ".conflict.json"), MetaText(description, lastModified));
}

Future<Status> LocalGamesService::UnlockAchievement(const std::string& id) {
  return ChangeAchievement(
      "gamesService.unlockAchievement", id, [](AchievementState& a) { a.unlocked = true; }, "unlocked");
}

Future<Status> LocalGamesService::IncrementAchievement(const std::string& id, int steps) {
  if (steps <= 0) {
    Promise<Status> p;
    // Sent through answers_ like the other results, so the caller gets this refusal the same way;
    // the scripted behaviour and the sign-in state are not consulted.
    answers_.Send(Behaviour::Succeed(), [p]() mutable { p.Resolve(Status::Failure(kBadInput)); });
    return p.GetFuture();
  }
  return ChangeAchievement(
      "gamesService.incrementAchievement", id, [steps](AchievementState& a) { a.steps += steps; }, "incremented");
}

Future<Status> LocalGamesService::SetAchievementStepsAtLeast(const std::string& id, int steps) {
  // Steps do not go down: with 7 held, a call with 5 leaves 7 and one with 9 gives 9.
  return ChangeAchievement(
      "gamesService.setAchievementSteps", id, [steps](AchievementState& a) { a.steps = std::max(a.steps, steps); },
      "steps set");
}

Future<Status> LocalGamesService::ChangeAchievement(const char* call, const std::string& id,
                                                    std::function<void(AchievementState&)> change, const char* what) {
  Behaviour b = ServiceScript::Get(call);
  Promise<Status> p;
  answers_.Send(b, [this, b, p, id, change, what]() mutable {
    Status s;
    if (auto refused = Refusal(b, "NetworkError")) {
      s = *refused;
    } else if (id.empty()) {
      s = Status::Failure(kBadInput);
    } else {
      // The whole map is copied because the next line may add an entry; if saving fails, the copy
      // goes back and the change leaves no trace in memory.
      auto before = achievements_;
      change(achievements_[id]);
      if (SaveAchievements()) {
        engine::LogInfo(
            fmt::format("[GamesService] Achievement '{}' {} (steps {})", id, what, achievements_[id].steps));
      } else {
        achievements_ = std::move(before);
        s = Status::Failure(kInternal);
      }
    }
    p.Resolve(s);
  });
  return p.GetFuture();
}

LocalGamesService::AchievementState LocalGamesService::achievement(const std::string& id) const {
  auto it = achievements_.find(id);
  return it == achievements_.end() ? AchievementState{} : it->second;
}

void LocalGamesService::LoadAchievements() {
  auto j = detail::ReadOwnFile(Folder() / "achievements.json", "[GamesService]", "starting without achievements");
  if (!j) return;
  for (auto& [id, entry] : j->items()) {
    if (!entry.is_object()) continue;
    AchievementState a;
    // Each field is checked by itself: a wrong type leaves that field at its default and does not
    // affect the other.
    if (entry.value("unlocked", nlohmann::json()).is_boolean()) a.unlocked = entry["unlocked"].get<bool>();
    if (entry.value("steps", nlohmann::json()).is_number_integer()) a.steps = entry["steps"].get<int>();
    achievements_[id] = a;
  }
}

bool LocalGamesService::SaveAchievements() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (auto& [id, a] : achievements_) j[id] = {{"unlocked", a.unlocked}, {"steps", a.steps}};
  return WriteFile(Folder() / "achievements.json", j.dump(2));
}

}  // namespace services
