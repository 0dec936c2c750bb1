/*
 * Stores each stage section's rescue state and wait start in the player prefs and works out the
 * time left from the wall clock. Nothing ticks: the remainder is start plus duration minus now, so
 * a wait goes on while the game is closed. A pause is made by moving the stored start: PauseTimer
 * notes the time and the stage, and ResumeTimer pushes that stage's start forward by the paused
 * length. The durations are read once, on first use, from the remote config with the built-in
 * balance data behind it.
 */
#include "world/survivors/survivors_manager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/util/date_text.h"
#include "core/util/log.h"
#include "engine/core/clock.h"
#include "engine/core/static_resets.h"
#include "services/services.h"
#include "world/survivors/survivors_level_manager.h"

const int SurvivorsManager::staticsKept_ = engine::StaticResets::Keep(
    SurvivorsManager::cachedSurvivorsWaitDurationJson, SurvivorsManager::isPaused, SurvivorsManager::PausedTime,
    SurvivorsManager::pausedStage_, SurvivorsManager::builtInDurations_);

namespace {

const char* const kPopupKey = "HasSeenSurvivorsPopup";
const char* const kRemoteKey = "SurvivorsWaitDuration";
// The wait when neither record has a single entry: what the first level waits in the balance data.
constexpr int kLastResortSeconds = 1200;

std::optional<SurvivorsManager::WaitDurations> ReadRecord(std::string_view text) {
  // With exceptions turned off, broken text comes back as a discarded value, which the next line
  // tests.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto it = j.find("durations");
  if (it == j.end() || !it->is_array()) return std::nullopt;
  SurvivorsManager::WaitDurations record;
  // The version is optional; a missing or non-integer one leaves the default of 1.
  if (auto v = j.find("version"); v != j.end() && v->is_number_integer()) record.version = v->get<int>();
  for (const auto& d : *it) {
    // One bad entry rejects the whole record, since skipping it would shift the later levels onto
    // the wrong waits.
    if (!d.is_number_integer()) return std::nullopt;
    record.durations.push_back(d.get<int>());
  }
  return record;
}

}  // namespace

std::string SurvivorsManager::StateKey(int levelID, int sectionID) {
  return fmt::format("SurvivorsState_{}_{}", levelID, sectionID);
}

std::string SurvivorsManager::TimerKey(int levelID, int sectionID) {
  return fmt::format("SurvivorsTimerStart_{}_{}", levelID, sectionID);
}

bool SurvivorsManager::HasSeenPopup() { return PlayerPrefsX::GetBool(kPopupKey, false); }

void SurvivorsManager::HasSeenPopup(bool seen) { PlayerPrefsX::SetBool(kPopupKey, seen); }

SurvivorsManager::SurvivorsState SurvivorsManager::GetSurvivorsState(int levelID, int sectionID) {
  const std::string key = StateKey(levelID, sectionID);
  if (!PlayerPrefsBridge::HasKey(key)) PlayerPrefsBridge::SetInt(key, 0);
  return static_cast<SurvivorsState>(PlayerPrefsBridge::GetInt(key, 0));
}

void SurvivorsManager::SetSurvivorsState(int levelID, int sectionID, SurvivorsState newState) {
  const SurvivorsState current = GetSurvivorsState(levelID, sectionID);
  // Returning here keeps a repeated call from writing or reporting again. EatenAlive can still be
  // left for another state; Rescued cannot.
  if (current == newState || current == SurvivorsState::Rescued) return;
  PlayerPrefsBridge::SetInt(StateKey(levelID, sectionID), static_cast<int>(newState));
  const char* event = newState == SurvivorsState::Rescued      ? "survivors_saved"
                      : newState == SurvivorsState::EatenAlive ? "survivors_failed"
                                                               : nullptr;
  if (event) services::Services::analytics().CustomEvent(event, {{"level", levelID}});
}

SurvivorsManager::TimePoint SurvivorsManager::GetSurvivorsWaitStart(int levelID, int sectionID) {
  const std::string text = PlayerPrefsBridge::GetString(TimerKey(levelID, sectionID));
  if (text.empty()) return engine::Clock::LocalNow();
  // The short form is the one SetSurvivorsWaitStart writes, so it is tried first.
  if (auto t = DateText::ParseShort(text)) return *t;
  if (auto t = DateText::ParseLong(text)) return *t;
  Log::Warning(
      fmt::format("Survivors wait start \"{}\" of {}_{} is unreadable; counting from now", text, levelID, sectionID));
  return engine::Clock::LocalNow();
}

void SurvivorsManager::SetSurvivorsWaitStart(int levelID, int sectionID, TimePoint wall) {
  PlayerPrefsBridge::SetString(TimerKey(levelID, sectionID), DateText::FormatShort(wall));
}

SurvivorsManager::Seconds SurvivorsManager::GetSurvivorsRemainingTime(int levelID, int sectionID) {
  // With no stored start, the start is now on each call, so the result stays at about the whole
  // wait until a start is written.
  const auto end = GetSurvivorsWaitStart(levelID, sectionID) +
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(GetSurvivorsWaitDuration(levelID));
  return end - engine::Clock::LocalNow();
}

SurvivorsManager::WaitDurations SurvivorsManager::ParseWaitDurations(std::string_view remoteJson,
                                                                     std::string_view builtInJson) {
  if (auto remote = ReadRecord(remoteJson)) return *remote;
  // Empty text also fails to parse but draws no warning: EnsureDurations passes it on purpose to
  // get the built-in record alone.
  if (!remoteJson.empty()) Log::Warning("The remote survivors' wait durations are unreadable; the built-in ones hold");
  if (auto builtIn = ReadRecord(builtInJson)) return *builtIn;
  Log::Error("The built-in survivors' wait durations are unreadable");
  return {};
}

int SurvivorsManager::DurationOf(const WaitDurations& remote, const WaitDurations& builtIn, int levelID) {
  // Levels count from 1. Level 0 or below takes the first entry, and the test keeps the
  // subtraction from wrapping to a huge index.
  const size_t index = levelID >= 1 ? static_cast<size_t>(levelID - 1) : 0;
  // With remote [10] and built-in [100, 200, 300], level 1 waits 10 s, level 2 waits 200 s and
  // level 9 waits 300 s.
  if (index < remote.durations.size()) return remote.durations[index];
  if (index < builtIn.durations.size()) return builtIn.durations[index];
  if (!builtIn.durations.empty()) return builtIn.durations.back();
  if (!remote.durations.empty()) return remote.durations.back();
  return kLastResortSeconds;
}

void SurvivorsManager::EnsureDurations() {
  // Tests one of the two records, so they must be filled, and emptied, together.
  if (cachedSurvivorsWaitDurationJson) return;
  // Tools and tests without a progress record read the balance asset themselves.
  const std::string builtIn = GameDataManager::I && GameDataManager::I->gameDataSet
                                  ? GameDataManager::I->gameData.defaultSurvivorsWaitDurationJSON
                                  : GameData::Load().defaultSurvivorsWaitDurationJSON;
  // Kept apart from the remote record because DurationOf needs it for levels past the end of a
  // shorter remote list.
  builtInDurations_ = ParseWaitDurations({}, builtIn);
  cachedSurvivorsWaitDurationJson =
      ParseWaitDurations(services::Services::remoteConfig().GetJson(kRemoteKey, builtIn), builtIn);
}

SurvivorsManager::Seconds SurvivorsManager::GetSurvivorsWaitDuration(int levelID) {
  EnsureDurations();
  return Seconds(DurationOf(*cachedSurvivorsWaitDurationJson, *builtInDurations_, levelID));
}

void SurvivorsManager::PauseTimer() {
  isPaused = true;
  // A second pause overwrites the first: paused at 0 s and again at 30 s, a resume at 35 s moves
  // the start by 5 s.
  PausedTime = engine::Clock::LocalNow();
  // Dropped first, so a pause taken without a waiting group cannot move the stage of an earlier
  // pause.
  pausedStage_.reset();
  const auto* stage = Survivors::SurvivorsLevelManager::I.get();
  if (stage && stage->isThereGroupInLevel) pausedStage_ = PausedStage{stage->startingLevelID, stage->startingSectionID};
}

void SurvivorsManager::ResumeTimer() {
  const bool wasPaused = isPaused;
  isPaused = false;
  const auto stage = pausedStage_;
  pausedStage_.reset();
  if (!wasPaused || !stage) return;
  // Whole seconds, like the stored text: 12.9 s paused moves the start by 12 s. A clock set back
  // gives a negative span, and the start then stays put.
  const auto paused = std::chrono::floor<std::chrono::seconds>(engine::Clock::LocalNow() - PausedTime);
  if (paused.count() <= 0) return;
  SetSurvivorsWaitStart(stage->levelID, stage->sectionID,
                        GetSurvivorsWaitStart(stage->levelID, stage->sectionID) + paused);
}

void SurvivorsManager::ClearPause() {
  isPaused = false;
  pausedStage_.reset();
}
