#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The stored rescue state of every stage section and the wall-clock wait of its
/// survivors. Keys: "SurvivorsState_{L}_{S}" (int), "SurvivorsTimerStart_{L}_{S}"
/// (the short stored date text) and "HasSeenSurvivorsPopup" (0 or 1).
class SurvivorsManager {
 public:
  SurvivorsManager() = delete;

  enum class SurvivorsState : int { NotLocatedYet = 0, Waiting = 1, Rescued = 2, EatenAlive = 3 };
  using TimePoint = std::chrono::system_clock::time_point;
  using Seconds = std::chrono::duration<double>;

  /// The wait of each level in seconds ("durations"[level − 1]).
  struct WaitDurations {
    int version = 1;
    std::vector<int> durations;
  };

  static inline std::optional<WaitDurations> cachedSurvivorsWaitDurationJson;
  static inline const char* const DATE_TIME_FORMAT = "MM'/'dd'/'yy H:mm:ss";
  static inline bool isPaused = false;
  static inline TimePoint PausedTime{};

  static bool HasSeenPopup();
  static void HasSeenPopup(bool seen);

  /// The stored state; a section never read before is written as NotLocatedYet.
  static SurvivorsState GetSurvivorsState(int levelID, int sectionID);
  /// Rescued is final; a real change is stored and reported to analytics.
  static void SetSurvivorsState(int levelID, int sectionID, SurvivorsState newState);

  /// The stored start; a missing text, or one in no known form (logged), is now.
  static TimePoint GetSurvivorsWaitStart(int levelID, int sectionID);
  static void SetSurvivorsWaitStart(int levelID, int sectionID, TimePoint wall);

  /// Negative once the wait is over.
  static Seconds GetSurvivorsRemainingTime(int levelID, int sectionID);
  static Seconds GetSurvivorsWaitDuration(int levelID);

  /// The pause remembers the stage whose group is waiting, so the resume moves
  /// that stage's start even when the record has moved on to the next section.
  static void PauseTimer();
  static void ResumeTimer();
  /// A stage's start: a pause taken outside it (the menu's videos) measures nothing there.
  static void ClearPause();

  /// The remote text, else the built-in one; a level past the list takes the
  /// built-in entry, then the last entry of either.
  static WaitDurations ParseWaitDurations(std::string_view remoteJson, std::string_view builtInJson);
  static int DurationOf(const WaitDurations& remote, const WaitDurations& builtIn, int levelID);

  static std::string StateKey(int levelID, int sectionID);
  static std::string TimerKey(int levelID, int sectionID);

 private:
  struct PausedStage {
    int levelID = 0;
    int sectionID = 0;
  };
  static inline std::optional<PausedStage> pausedStage_;
  static inline std::optional<WaitDurations> builtInDurations_;
  static void EnsureDurations();
  static const int staticsKept_;
};
