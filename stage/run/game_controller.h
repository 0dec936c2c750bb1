#pragma once

#include <string>

#include "core/startup/long_task.h"
#include "engine/core/routine.h"

/// The persistent game controller: as a start-up task it loads the wallet, the
/// progress record, the quest pass, the quests, the sound settings and the achievements in a fixed order
/// a few frames apart; afterwards it opens stages. Its two flags carry a run's
/// outcome back to the menu.
class GameController : public LongTask {
 public:
  static inline engine::Ref<GameController> I;
  /// The last finished section opened a new one or finished the game.
  static inline bool isLevelUp = false;
  /// A section was finished: the menu opens on the map.
  static inline bool justShowMap = false;

  void Awake() override;
  void Init() override;

  /// The chosen stage, or the tutorial while it is pending.
  static void PlayGame();
  static void PlayGame(const std::string& levelName);
  static void PlayGame(int levelID, int sectionID);
  /// The whole progress back to a new game.
  static void ResetGameData();

  engine::Routine LoadSequence();

 private:
  /// The quest pass of the month; without its manager the step is logged and skipped.
  static void LoadQuestPass();
  /// The quests' step; a failure is logged and the sequence goes on.
  static void LoadQuests();
  static void OpenStage(const std::string& sceneName);
};
