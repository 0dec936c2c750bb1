#include "services/service_script.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/platform/file_io.h"
#include "engine/platform/json_read.h"
#include "engine/platform/platform.h"

namespace services {
namespace {

constexpr std::string_view kFileName = "services.json";

// A file entry named neither here nor in kOptions is dropped, so a new call must be listed before
// services.json can script it. Set merely warns about an unlisted name.
constexpr std::string_view kCalls[] = {
    "gamesService.signInSilently",
    "gamesService.signInInteractively",
    "gamesService.openSlot",
    "gamesService.readSlot",
    "gamesService.commitSlot",
    "gamesService.unlockAchievement",
    "gamesService.incrementAchievement",
    "gamesService.setAchievementSteps",
    "remoteConfig.initialize",
    "remoteConfig.fetch",
    "analytics.event",
    "secondAnalytics.checkDependencies",
    "secondAnalytics.event",
    "attribution.start",
    "advertising.start",
    "advertising.load",
    "advertising.show",
    "purchases.start",
    "purchases.purchase",
    "notifications.requestPermission",
    "review.request",
    "review.launch",
    "externalLinks.open",
};

// Values under these keys are stored unchecked; the typed readers test the type when the option is
// asked for.
constexpr std::string_view kOptions[] = {
    "notifications.apiLevel",       "notifications.permission",      "advertising.appKey",
    "advertising.rewardedAdUnitId", "advertising.lateRewardSeconds", "externalLinks.opener",
};

struct State {
  bool loaded = false;
  // The folder of the last read. Loaded compares it with the current one, so moving to another
  // data folder brings in that folder's file.
  std::filesystem::path loadedFrom;
  // Holds calls and options alike as raw JSON under "service.name". std::less<> lets a string_view
  // be looked up without building a string.
  std::map<std::string, nlohmann::json, std::less<>> file;
  std::map<std::string, Behaviour, std::less<>> calls;
  std::map<std::string, nlohmann::json, std::less<>> options;
};

// Built on first use, so it is ready even when another source file's static initialiser asks for
// it early.
State& TheState() {
  static State s;
  return s;
}

// The constant exists for its initialiser, which registers the reset; its value is not used.
[[maybe_unused]] const int kStateReset = engine::StaticResets::Add([] { TheState() = State{}; });

void LoadFile(State& s) {
  s.file.clear();
  // Marked as loaded before anything can fail, so a missing or corrupt file is not read and logged
  // again at each lookup.
  s.loaded = true;
  s.loadedFrom = engine::platform::DataFolder();
  auto path = s.loadedFrom / kFileName;
  auto text = engine::platform::ReadFile(path);
  if (!text) return;
  // Text that does not parse becomes a null value, which is not an object, so it ends in the same
  // error as a file holding a list.
  nlohmann::json root = engine::platform::ParseJson(*text).value_or(nlohmann::json());
  if (!root.is_object()) {
    engine::LogError(fmt::format("[Services] {} is not a JSON object; ignored", path.string()));
    return;
  }
  for (auto& [service, entries] : root.items()) {
    if (!entries.is_object()) {
      engine::LogWarning(fmt::format("[Services] {}: \"{}\" is not an object; ignored", kFileName, service));
      continue;
    }
    for (auto& [name, value] : entries.items()) {
      // {"purchases": {"start": "fail"}} is stored under "purchases.start".
      std::string key = service + "." + name;
      if (ServiceScript::IsKnownCall(key)) {
        std::string error;
        // The parsed result is used only to report mistakes while the key is at hand. The raw
        // value is what gets stored, and Get parses it again.
        if (!ServiceScript::Parse(value, &error)) {
          engine::LogWarning(fmt::format("[Services] {}: \"{}\": {}; ignored", kFileName, key, error));
          continue;
        }
      } else if (!ServiceScript::IsKnownOption(key)) {
        engine::LogWarning(fmt::format("[Services] {}: unknown entry \"{}\"; ignored", kFileName, key));
        continue;
      }
      s.file[key] = value;
    }
  }
  engine::LogInfo(fmt::format("[Services] Read {} ({} entries)", path.string(), s.file.size()));
}

State& Loaded() {
  State& s = TheState();
  if (!s.loaded || s.loadedFrom != engine::platform::DataFolder()) LoadFile(s);
  return s;
}

std::optional<Outcome> OutcomeNamed(std::string_view name) {
  if (name == "succeed" || name == "success") return Outcome::Succeed;
  if (name == "fail") return Outcome::Fail;
  if (name == "cancel") return Outcome::Cancel;
  if (name == "never") return Outcome::NeverAnswer;
  return std::nullopt;
}

std::optional<Behaviour> ParseText(std::string_view text, std::string* error) {
  // Without a colon, find gives npos and the head is the whole text. "fail:unavailable" gives the
  // head "fail" and a reason starting at index 5; later colons stay in the reason, and "fail:"
  // leaves it empty.
  std::string_view head = text.substr(0, text.find(':'));
  auto outcome = OutcomeNamed(head);
  if (!outcome) {
    if (error) *error = fmt::format("unknown outcome \"{}\"", head);
    return std::nullopt;
  }
  Behaviour b;
  b.outcome = *outcome;
  if (head.size() < text.size()) b.reason = std::string(text.substr(head.size() + 1));
  return b;
}

}  // namespace

std::optional<Behaviour> ServiceScript::Parse(const nlohmann::json& value, std::string* error) {
  if (value.is_string()) return ParseText(value.get<std::string>(), error);
  if (!value.is_object()) {
    if (error) *error = "expected a text or an object";
    return std::nullopt;
  }
  // An object without "outcome" keeps the default, so {"delay": 2} is a success after two seconds.
  // Fields with other names are ignored.
  Behaviour b;
  if (auto it = value.find("outcome"); it != value.end()) {
    if (!it->is_string()) {
      if (error) *error = "\"outcome\" is not a text";
      return std::nullopt;
    }
    auto parsed = ParseText(it->get<std::string>(), error);
    if (!parsed) return std::nullopt;
    // This replaces the whole behaviour, so it must come before "reason" and "delay" are read. A
    // separate "reason" then wins over one written after the colon.
    b = *parsed;
  }
  if (auto it = value.find("reason"); it != value.end()) {
    if (!it->is_string()) {
      if (error) *error = "\"reason\" is not a text";
      return std::nullopt;
    }
    b.reason = it->get<std::string>();
  }
  if (auto it = value.find("delay"); it != value.end()) {
    // The type is tested first because get<double> throws on a text such as "2".
    if (!it->is_number() || it->get<double>() < 0) {
      if (error) *error = "\"delay\" is not a number of seconds";
      return std::nullopt;
    }
    b.delaySeconds = it->get<double>();
  }
  return b;
}

bool ServiceScript::IsKnownCall(std::string_view call) {
  for (auto c : kCalls) {
    if (c == call) return true;
  }
  return false;
}

bool ServiceScript::IsKnownOption(std::string_view key) {
  for (auto o : kOptions) {
    if (o == key) return true;
  }
  return false;
}

Behaviour ServiceScript::Get(std::string_view call) {
  State& s = Loaded();
  if (auto it = s.calls.find(call); it != s.calls.end()) return it->second;
  if (auto it = s.file.find(call); it != s.file.end()) {
    // No error text is wanted here: LoadFile has already logged and dropped calls that do not
    // parse.
    if (auto b = Parse(it->second, nullptr)) return *b;
  }
  return Behaviour::Succeed();
}

void ServiceScript::Set(std::string call, Behaviour behaviour) {
  // Logged before the name is moved into the map below. An unknown call is still stored.
  if (!IsKnownCall(call)) engine::LogWarning(fmt::format("[Services] Scripted an unknown call \"{}\"", call));
  TheState().calls[std::move(call)] = std::move(behaviour);
}

std::optional<nlohmann::json> ServiceScript::Option(std::string_view key) {
  State& s = Loaded();
  if (auto it = s.options.find(key); it != s.options.end()) return it->second;
  // A JSON null in the file counts as set, so the typed readers warn about it and use their
  // fallback.
  if (auto it = s.file.find(key); it != s.file.end()) return it->second;
  return std::nullopt;
}

void ServiceScript::SetOption(std::string key, const nlohmann::json& value) {
  TheState().options[std::move(key)] = value;
}

int ServiceScript::OptionInt(std::string_view key, int fallback) {
  auto v = Option(key);
  if (!v) return fallback;
  // 32 passes but 32.0 does not, since JSON keeps it as a floating-point value.
  if (v->is_number_integer()) return v->get<int>();
  engine::LogWarning(fmt::format("[Services] Option \"{}\" is not a whole number; using {}", key, fallback));
  return fallback;
}

bool ServiceScript::OptionBool(std::string_view key, bool fallback) {
  auto v = Option(key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  engine::LogWarning(fmt::format("[Services] Option \"{}\" is not true or false; using {}", key, fallback));
  return fallback;
}

double ServiceScript::OptionNumber(std::string_view key, double fallback) {
  auto v = Option(key);
  if (!v) return fallback;
  // Accepts whole and fractional numbers alike, so both 2 and 2.5 are read.
  if (v->is_number()) return v->get<double>();
  engine::LogWarning(fmt::format("[Services] Option \"{}\" is not a number; using {}", key, fallback));
  return fallback;
}

std::string ServiceScript::OptionText(std::string_view key, const std::string& fallback) {
  auto v = Option(key);
  if (!v) return fallback;
  if (v->is_string()) return v->get<std::string>();
  engine::LogWarning(fmt::format("[Services] Option \"{}\" is not a text; using \"{}\"", key, fallback));
  return fallback;
}

// Also drops the loaded mark, so the next lookup reads services.json afresh.
void ServiceScript::Clear() { TheState() = State{}; }

}  // namespace services
