/*
 * Routes the game's log lines to the engine's logger, putting a category tag in front of most of
 * them. The LogText calls pass their text on as it stands, while the tagged string_view calls trim
 * the surrounding space first. A separate pair of methods dumps the live object tree for
 * debugging.
 */
#include "core/util/log.h"

#include "core/save/round_trip_time.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "engine/core/static_resets.h"

// The constant exists only so that Keep is called for the counter during static initialisation;
// its value is not used.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(Log::LogCounter);

namespace {

// Reserves the combined length up front so the two appends need no further allocation.
void Tagged(engine::LogLevel level, std::string_view tag, std::string_view message) {
  std::string line;
  line.reserve(tag.size() + message.size());
  line += tag;
  line += message;
  engine::LogMessage(level, line);
}

void Trimmed(engine::LogLevel level, std::string_view tag, std::string_view message) {
  Tagged(level, tag, engine::TrimSpace(message));
}

constexpr auto kInfo = engine::LogLevel::Info;

}  // namespace

void Log::Message(const LogText& m) { engine::LogInfo(m.str()); }
void Log::Config(const LogText& m) { Tagged(kInfo, "  [CONFIGURATION]  ", m.str()); }
void Log::State(const LogText& m) { Tagged(kInfo, "  [STATE]  ", m.str()); }
void Log::Var(const LogText& m) { Tagged(kInfo, "  [VAR]  ", m.str()); }
void Log::Audio(const LogText& m) { Tagged(kInfo, "  [AUDIO]  ", m.str()); }
// Appends the local time in ticks after the message, so network lines can be placed in time
// against one another.
void Log::Net(const LogText& m) {
  int64_t ticks = RoundTripTime::TicksOf(engine::Clock::LocalNow());
  Tagged(kInfo, "  [NET]  ", m.str() + " - " + std::to_string(ticks));
}
void Log::Error(const LogText& m) { Tagged(engine::LogLevel::Error, " ", m.str()); }
void Log::Warning(const LogText& m) { Tagged(engine::LogLevel::Warning, " ", m.str()); }

void Log::Game(std::string_view m) { Trimmed(kInfo, "  [GAME]  ", m); }
void Log::AI(std::string_view m) { Trimmed(kInfo, "  [AI]  ", m); }
void Log::Analytics(std::string_view m) { Trimmed(kInfo, "  [ANALYTICS]  ", m); }
void Log::Auth(std::string_view m) { Trimmed(kInfo, "  [AUTHENTICATION]  ", m); }
void Log::LocalData(std::string_view m) { Trimmed(kInfo, "  [LOCAL DATA]  ", m); }
void Log::UI(std::string_view m) { Trimmed(kInfo, "  [UI]  ", m); }
void Log::File(std::string_view m) { Trimmed(kInfo, "  [FILE MANAGER]  ", m); }
void Log::GameState(std::string_view m) { Trimmed(kInfo, "  [GAME STATE]  ", m); }
void Log::CloudContent(std::string_view m) { Trimmed(kInfo, "  [CDN]  ", m); }
void Log::Inventory(std::string_view m) { Trimmed(kInfo, "  [INVENTORY]  ", m); }
void Log::Notification(std::string_view m) { Trimmed(kInfo, "  [NOTIFICATION]  ", m); }
// Unlike the other trimmed categories, this one is logged at error level.
void Log::Time(std::string_view m) { Trimmed(engine::LogLevel::Error, "  [TIME]  ", m); }

// Logged at info level, so a filter that shows only errors will not include these lines.
void Log::Exeption(const std::exception& e, std::string_view methodName, std::string_view filePath, int lineNumber) {
  engine::LogInfo(
      fmt::format("Exception in {} (File: {}, Line: {}): {}\n{}", methodName, filePath, lineNumber, e.what(), ""));
}

// The heading is written even when no engine is running; the check must come before Current is
// used. The active scene is listed first, then the persistent one.
void Log::DebugRoot() {
  engine::LogInfo("----- Debug root -----");
  if (!engine::Engine::HasCurrent()) return;
  auto& scenes = engine::Engine::Current().scenes();
  for (engine::Scene* scene : {&scenes.active(), &scenes.persistent()}) {
    auto roots = scene->GetRootGameObjects();  // a copy: logging can't change it, but stay safe
    for (engine::GameObject* root : roots) {
      // Only roots are filtered. An inactive child below an active root is still listed, marked as
      // not enabled.
      if (root->activeInHierarchy() && !root->isDestroying()) DebugDeeper(root->transform());
    }
  }
}

// Writes the parent before its children, going down each branch in turn, so a root with two
// childless children gives three lines. The number printed counts direct children only, and the
// lines are not indented by depth.
void Log::DebugDeeper(engine::Transform& transform) {
  engine::GameObject& go = transform.gameObject();
  engine::LogInfo(go.name() + " has " + std::to_string(transform.children().size()) +
                  " enabled: " + (go.activeInHierarchy() ? "True" : "False"));
  for (engine::Transform* child : transform.children()) DebugDeeper(*child);
}
