#pragma once

#include <array>
#include <vector>

#include "core/ui/coin_animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui.h"
#include "progression/quests/quest_item_host.h"
#include "progression/quests/quest_pass_checkpoint.h"
#include "progression/quests/quest_pass_manager.h"
#include "progression/quests/quest_pass_ui_data_collection.h"

class QuestItem;
class QuestWindowGarageUI;

/// Where a strip position and the pass bars stand for some shown points, out of
/// the pass record alone.
class QuestPassView {
 public:
  QuestPassView() = delete;
  /// One of the bar's 31 equal steps.
  static constexpr float s = 0.03225806f;
  /// The strip's scroll position per checkpoint.
  static constexpr float kScrollPerCheckpoint = 0.03598f;

  /// The last checkpoint whose total is at most P (0 when none is).
  static int CurrentCheckpointIndex(const QuestPassManager& pass, int P);
  /// The step `points` lie in: the last checkpoint whose total is below them.
  static int CheckpointIndex(const QuestPassManager& pass, int points);
  /// The window's bar, 0 to 1 over the whole strip.
  static float NormalizedProgressToNextCheckpoint(const QuestPassManager& pass, int points);
  /// The garage button's bar, 0 to 1 inside the current step.
  static float NormalizedProgressForGarageProgressBar(const QuestPassManager& pass, int points);
  /// The strip's scroll position that shows checkpoint `index`, within 0 .. 1.
  static float ScrollPosition(int index);

 private:
  static float StepFill(const QuestPassManager& pass, int k, int points);
};

/// The menu's quest window: the eight quest items above the strip of the
/// month's 32 checkpoints with the pass bar, the final-bonus text and the edge
/// marker. It takes a claimed quest's points, counts them up on the bar and
/// keeps the garage's quest button up to date.
class QuestWindow : public QuestItemHost {
 public:
  static inline engine::Ref<QuestWindow> I;
  /// Seconds the bar counts up a claim's points.
  static constexpr float kCountSeconds = 0.4f;

  engine::Ref<engine::ui::RectTransform> window;
  std::vector<engine::Ref<QuestItem>> questItems;
  std::vector<engine::Ref<QuestPassCheckpoint>> checkpoints;
  engine::Ref<engine::ui::Image> passProgressBar;
  engine::Ref<QuestWindowGarageUI> garageUI;
  bool windowOpened = false;
  engine::Ref<engine::ui::CanvasGroup> backBtnCG;
  engine::Ref<QuestPassCheckpointMarker> marker;
  engine::Ref<engine::ui::ScrollRect> passScrollRect;
  engine::Ref<engine::ui::RectTransform> topbarContainer;
  QuestPassUIDataCollection _uiDataCollection;
  /// The points the bar shows (they follow the stored points with a count-up).
  int progressBarPoints = 0;
  engine::Ref<CoinAnimator> coinAnimator, gemAnimator, fuelAnimator;
  engine::Ref<engine::ui::Text> finalBonusText;

  /// The shared pictures of the window that lives (null without one).
  static const QuestPassUIDataCollection* uiDataCollection();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnDisable() override;
  void Update() override;

  /// Run once per menu start: a new pass's reset, the quest list, the bar and the garage button.
  engine::Routine Init();
  void ShowWindow();
  void HideWindow();

  std::vector<QuestItem*> QuestItems() override;
  /// A claimed quest's points go to the pass at once; the bar counts them up.
  void AddPoints(int pointsToAdd) override;
  void UpdateItems(bool canRegenerate) override;
  void UpdateGarageButton() override;

  /// Redraws every checkpoint and reports how many are claimed when that changed.
  void UpdateCheckpoints();
  void UpdateCheckpointLanguages();
  void SetProgressBar(int points);
  /// The shown points move to the stored ones at once (the final bonus's rewind).
  void JumpToStoredPoints();

  int GetCurrentCheckpointIndex() const;
  /// The first claimable checkpoint, or -1.
  static int GetFirstClaimableCheckpoint();
  int GetUnseenQuestItems() const;
  const QuestPassCheckpointData& GetCurrentCheckpointData() const;

 private:
  engine::Routine ResetForNewPass();
  void ShowPoints(int points);
  void CountUp(int from, int to);
  /// Redraws one item; false when its refresh failed.
  bool RefreshItem(QuestItem& item, bool canRegenerate);
  int reportedClaimed_ = -1;
};
