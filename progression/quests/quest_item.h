#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "core/ui/scene_helpers.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui.h"
#include "progression/quests/quest_dialog_window.h"
#include "progression/quests/quest_manager.h"

struct QuestPassUIDataCollection;
struct QuestStaticData;

/// The view of one quest slot and where the player acts on it: its title,
/// picture, car, progress and reward, or a countdown while the slot cools down.
/// A press claims a completed quest, or asks (in the quest dialog) to replace a
/// running one or end a cool-down for gems. The result screen's quest panel has
/// items of its own and draws them through the ResultScreen_ operations.
class QuestItem : public engine::Component {
 public:
  enum class State : int { Normal = 0, Claimable = 1, Cooldown = 2 };
  /// How far the content slides sideways when a quest is replaced, canvas units.
  static constexpr float kSlide = 500;

  /// The slot, 0 to 7 (-1 on a result-screen row that is not used).
  int index = 0;
  engine::Ref<engine::ui::Image> panelImage;
  /// Everything shown for a running quest; slides when the quest is replaced.
  engine::Ref<engine::ui::RectTransform> mainContent;
  engine::Ref<engine::ui::Text> goalText, progressBarText, claimText, rewardText, nextQuestText;
  engine::Ref<engine::ui::Image> progressBarFill, carImage, textureImage;
  engine::Ref<engine::GameObject> progressBar, refreshIcon;
  /// The button behind the claim label, shown and hidden with it.
  engine::Ref<engine::GameObject> claimButton;
  engine::Ref<NotifIcon> notifIcon;
  /// The pictures of panels and cars (the window's, or the result panel's).
  const QuestPassUIDataCollection* uiDataCollection = nullptr;

  /// Where the result screen's count-up starts.
  int temporaryProgress = 0;
  bool animating = false;
  bool firstUpdate = true;
  /// The running countdown's ticket; 0 while none runs.
  int nextQuestTimer = 0;
  State state = State::Normal;

  /// The NEW badge is off once the player has seen the slot's quest (bool "QuestItemSeen_" + slot).
  bool Seen() const { return IsSeen(index); }
  void Seen(bool seen) const { SetSeen(index, seen); }
  static bool IsSeen(int slot);
  static void SetSeen(int slot, bool seen);

  // Menu.
  void UpdateUI();
  void Clicked();
  /// Claims a completed quest: the cool-down, the reminder, the points. Nothing
  /// unless the slot's goal is reached now.
  void Collect();
  void RerollClicked();
  void GetItNowClicked();
  /// Replaces the slot's quest with one of another kind: the new record is stored
  /// at once, then the content slides out and in (at once when `instant`); `action`
  /// runs first. False (nothing done) while a slide runs and `instant` is false.
  bool Reroll(std::function<void()> action, bool instant);
  /// Ends the cool-down at once with a new quest. False (nothing done) unless the
  /// slot is cooling down and no slide runs.
  bool GetItNow();
  /// Whether a press would do nothing now: a slide, the menu's fader or the quest dialog is moving.
  bool Busy() const;

  // Result screen.
  int GetCurrentProgress() const;
  /// Draws the slot with a given progress (-1: the stored one), without badge, claim label or cool-down.
  void UpdateUI_ResultScreen(int forceProgress);
  void ResultScreen_Hide();
  void ResultScreen_AnimateIn(float delay, std::function<void()> onComplete = nullptr);
  /// The slot holds an active quest whose progress reached its goal.
  bool GoalReached() const;

  // The new-quest reminder.
  /// Schedules the slot's reminder `hoursFromNow` ahead (1 to 1000), never at night.
  void SetNotification(int hoursFromNow);
  void CancelScheduledNotif();
  /// When a reminder scheduled at `localNow` for `hoursFromNow` fires.
  static std::chrono::system_clock::time_point ReminderFireTime(std::chrono::system_clock::time_point localNow,
                                                                int hoursFromNow);

  /// The title template of the definition's kind with "(x)" replaced by the slot's goal.
  std::string GetTitle(const QuestStaticData& definition) const;
  /// "Next quest:<br>H : MM : SS" (hours may pass 99).
  static std::string CountdownText(std::chrono::seconds remaining);

 private:
  static engine::Routine NextQuest_Timer(engine::Ref<QuestItem> item, int ticket);
  void OpenDialog(QuestDialogWindow::DialogType type);
  void StartTimer();
  void StopTimer() { nextQuestTimer = 0; }
  void ReplaceQuest(const std::function<void()>& action);
  void RefreshAll();
  void DrawQuest(const QuestManager::Record& record, const QuestStaticData& definition, int progress,
                 bool resultScreen);
  void Show(engine::Ref<engine::GameObject> object, bool on) const;
  void ShowContent(bool on) const;
};
