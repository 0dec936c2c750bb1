/*
 * Runs the quest window: its start routine, its sliding in and out, the refresh of the quest
 * slots, and the pass strip with its count-up. Points and checkpoint states live in
 * QuestPassManager; the window keeps progressBarPoints, the number on show, which trails the
 * stored one while a tween counts up. AddPoints changes the store first and then starts CountUp,
 * which moves the bar through ShowPoints and ends by reading the store again. Init has to reset a
 * changed pass before it draws the items. The QuestPassView functions turn points into bar fills
 * and scroll positions without changing state.
 */
#include "progression/quests/quest_window.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "core/audio/menu_music_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/menu_shell.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"
#include "progression/achievements/achievements_manager.h"
#include "progression/quests/quest_item.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quest_window_garage_ui.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(QuestWindow::I);

namespace {

void Sounds() {
  if (!MenuMusicController::I) return;
  MenuMusicController::I->PlayClickSound();
  MenuMusicController::I->PlayPopUpSound();
}

void TopBarUnder(engine::ui::RectTransform* container) {
  if (MenuShell::I && MenuShell::I->topbar && container) MenuShell::I->topbar->MoveUnder(*container);
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  // Goes on behind the inserted text, so a replacement that contains the search text cannot loop.
  // The search text must not be empty, since an empty one matches everywhere without end.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

}  // namespace

// ---- lifecycle ----

const QuestPassUIDataCollection* QuestWindow::uiDataCollection() { return I ? &I->_uiDataCollection : nullptr; }

void QuestWindow::Awake() {
  I = this;
  QuestItemHost::I = this;
  garageUI = GetComponent<QuestWindowGarageUI>();
}

void QuestWindow::Start() {
  if (QuestPassManager::I) progressBarPoints = QuestPassManager::I->Points();
}

void QuestWindow::OnDestroy() {
  if (I.get() == this) I = nullptr;
  if (QuestItemHost::I.get() == this) QuestItemHost::I = nullptr;
}

void QuestWindow::OnDisable() { StopAllRoutines(); }

void QuestWindow::Update() {
  if (windowOpened && marker) marker->UpdateMarker();
}

// ---- the start routine ----

engine::Routine QuestWindow::Init() {
  for (size_t i = 0; i < checkpoints.size(); ++i) {
    if (checkpoints[i]) checkpoints[i]->index = static_cast<int>(i);
  }
  QuestPassManager* pass = QuestPassManager::I.get();
  if (!pass) Log::Error("[QuestWindow] No quest pass manager; the pass is not shown");
  // Awaited, so the old states are wiped and the quests drawn anew before the items and bars below
  // show them.
  if (pass && QuestPassManager::LastPassMonth() != pass->Data.month) co_await ResetForNewPass();
  UpdateItems(true);
  QuestManager::TryToGeneratePreviouslyNotReachableQuests();
  UpdateItems(true);
  if (pass) {
    progressBarPoints = pass->Points();
    SetProgressBar(pass->Points());
    UpdateCheckpoints();
    if (finalBonusText) {
      finalBonusText->text(Replace(TextManager::EVERY_X_TOKENS, "(X)",
                                   std::to_string(pass->Checkpoint(QuestPassManager::n - 1).questPoints)));
    }
  }
  if (garageUI) garageUI->UpdateUI();
  if (MenuShell::I) {
    engine::Ref<QuestWindowGarageUI> garage = garageUI;
    // Runs on the menu shell, so the window's OnDisable does not stop it. The Ref is passed as an
    // argument because the lambda object is gone after this statement while the routine still
    // waits, and a capture would go with it. After the 2 seconds the Ref is tested, as the garage
    // part may have been destroyed.
    MenuShell::I->StartRoutine([](engine::Ref<QuestWindowGarageUI> g) -> engine::Routine {
      co_await engine::Seconds{2};
      if (g) g->UpdateVykricnik();
    }(garage));
  }
  co_await engine::NextFrame{};
}

engine::Routine QuestWindow::ResetForNewPass() {
  QuestPassManager::I->StartNewPassIfChanged();
  co_await engine::RealSeconds{0.1f};
  QuestManager::RegenerateAllQuests();
  co_await engine::NextFrame{};
  co_await engine::RealSeconds{0.1f};
}

// ---- opening and closing ----

void QuestWindow::ShowWindow() {
  // A call during a slide is ignored, so opening and closing never animate the window at once.
  if (windowOpened || !window || UIAnimation::IsMoving(*window)) return;
  UpdateCheckpointLanguages();
  TopBarUnder(topbarContainer.get());
  if (backBtnCG) backBtnCG->alpha = 0;
  windowOpened = true;
  if (passScrollRect)
    passScrollRect->horizontalNormalizedPosition(QuestPassView::ScrollPosition(GetCurrentCheckpointIndex()));
  Sounds();
  // The callback may run after the window is gone, so it holds a Ref and tests it rather than
  // using this.
  engine::Ref<QuestWindow> self = this;
  UIAnimation::MoveInRectTransform(*window, {0, 0}, 0, [self] {
    if (!self) return;
    TopBarUnder(self->topbarContainer.get());
    if (auto cg = self->backBtnCG) {
      engine::tween::To([cg] { return cg ? cg->alpha : 1.f; },
                        [cg](float a) {
                          if (cg) cg->alpha = a;
                        },
                        1.f, 0.5f)
          .SetTarget(*cg);
    }
  });
  if (MenuShell::I && MenuShell::I->windowFader4) {
    UIAnimation::FadeInImage(*MenuShell::I->windowFader4, MenuShell::I->windowFader4->color);
  }
}

void QuestWindow::HideWindow() {
  if (!window || UIAnimation::IsMoving(*window)) return;
  for (QuestItem* item : QuestItems()) item->Seen(true);
  if (garageUI) garageUI->UpdateUI();
  windowOpened = false;
  Sounds();
  engine::Ref<QuestWindow> self = this;
  UIAnimation::MoveOutRectTransform({0, 1350}, *window, 0, [self] {
    if (!self) return;
    if (MenuShell::I) TopBarUnder(MenuShell::I->topbarContainer.get());
    // Refreshed only once the window is out of sight; a slot that fails may draw a new quest here.
    self->UpdateItems(true);
  });
  if (MenuShell::I && MenuShell::I->windowFader4) {
    UIAnimation::FadeOutImage(*MenuShell::I->windowFader4, MenuShell::I->windowFader4->color);
  }
}

// ---- the quest items ----

std::vector<QuestItem*> QuestWindow::QuestItems() {
  std::vector<QuestItem*> out;
  for (auto& item : questItems) {
    if (item) out.push_back(item.get());
  }
  return out;
}

void QuestWindow::UpdateItems(bool canRegenerate) {
  if (QuestManager::I) {
    // Caught here so that a failure in these two checks doesn't keep the slots below from
    // refreshing.
    try {
      QuestManager::I->CheckForAllChestsQuest();
      QuestManager::I->CheckForAllUpgradesQuest();
    } catch (const std::exception& e) {
      Log::Error(fmt::format("[QuestWindow] The all-chests and all-upgrades quests failed to update: {}", e.what()));
    }
  }
  for (QuestItem* item : QuestItems()) RefreshItem(*item, canRegenerate);
  if (garageUI) {
    garageUI->UpdateUI();
    garageUI->ToggleReachNextCarText(QuestManager::CountOfLockedQuests());
  }
}

// A slot whose record no longer draws gets a new quest of its own; the other
// seven keep theirs.
bool QuestWindow::RefreshItem(QuestItem& item, bool canRegenerate) {
  try {
    item.UpdateUI();
    return true;
  } catch (const std::exception& e) {
    Log::Error(fmt::format("[QuestWindow] Quest slot {} failed to refresh: {}{}", item.index, e.what(),
                           canRegenerate ? "; a new quest is drawn for it" : ""));
  }
  if (!canRegenerate) return false;
  try {
    // The new record is stored before the second try. There is no third: another failure is logged
    // and returns false.
    QuestManager::SetQuestSavedData(item.index, QuestManager::GetRandomQuest(item.index));
    item.UpdateUI();
    return true;
  } catch (const std::exception& e) {
    Log::Error(fmt::format("[QuestWindow] Quest slot {} failed again: {}", item.index, e.what()));
    return false;
  }
}

void QuestWindow::UpdateGarageButton() {
  if (garageUI) garageUI->UpdateUI();
}

int QuestWindow::GetUnseenQuestItems() const {
  int count = 0;
  for (const auto& item : questItems) {
    if (!item || item->Seen()) continue;
    if (QuestManager::IsActiveQuest(QuestManager::GetQuestSavedData(item->index), item->index)) ++count;
  }
  return count;
}

// ---- the pass ----

void QuestWindow::AddPoints(int pointsToAdd) {
  QuestPassManager* pass = QuestPassManager::I.get();
  if (!pass) return;
  // Taken from the screen and not from the store: if a count-up still runs, the next one goes on
  // from the number in view.
  int shown = progressBarPoints;
  // The store and the checkpoint states change here at once; the count-up only shows it.
  if (!pass->AddPoints(pointsToAdd)) return;
  UpdateGarageButton();
  if (MenuMusicController::I) MenuMusicController::I->PlayQuestCount();
  CountUp(shown, pass->Points());
}

void QuestWindow::CountUp(int from, int to) {
  // Two count-ups would fight over progressBarPoints, so the running one ends first; SetTarget
  // below is what lets Kill find it.
  engine::tween::Kill(*this);
  engine::Ref<QuestWindow> self = this;
  engine::tween::Float(static_cast<float>(from), static_cast<float>(to), kCountSeconds,
                       [self](float v) {
                         // The cast cuts downwards, so 34.9 still shows 34; the final number comes
                         // from the store on completion.
                         if (self) self->ShowPoints(static_cast<int>(v));
                       })
      .SetTarget(*this)
      .OnComplete([self] {
        if (!self) return;
        self->JumpToStoredPoints();
        if (MenuMusicController::I) MenuMusicController::I->StopQuestCount();
      });
}

void QuestWindow::ShowPoints(int points) {
  // The tween reports many fractions of the same whole number; only a change redraws the strip.
  if (points == progressBarPoints) return;
  progressBarPoints = points;
  SetProgressBar(points);
  UpdateCheckpoints();
}

void QuestWindow::JumpToStoredPoints() {
  if (!QuestPassManager::I) return;
  progressBarPoints = QuestPassManager::I->Points();
  SetProgressBar(progressBarPoints);
  UpdateCheckpoints();
}

void QuestWindow::SetProgressBar(int points) {
  if (passProgressBar && QuestPassManager::I) {
    passProgressBar->fillAmount = QuestPassView::NormalizedProgressToNextCheckpoint(*QuestPassManager::I, points);
  }
}

void QuestWindow::UpdateCheckpoints() {
  for (auto& cp : checkpoints) {
    if (cp) cp->SetUI();
  }
  int claimed = QuestPassManager::ClaimedCount();
  // A set-at-least: only a higher count tells the service anything.
  if (claimed <= reportedClaimed_) return;
  // Never lowered here: when the last checkpoint is re-armed the count falls by one and nothing is
  // reported.
  reportedClaimed_ = claimed;
  Log::Message(fmt::format("[ACHIEVEMENTS] Setting quest pass progress to {}.", claimed));
  AchievementsManager::SetAchievementProgress(AchievementsManager::QuestPassCompleted, claimed);
}

void QuestWindow::UpdateCheckpointLanguages() {
  for (auto& cp : checkpoints) {
    if (cp) cp->UpdateTextOnly();
  }
}

int QuestWindow::GetCurrentCheckpointIndex() const {
  return QuestPassManager::I ? QuestPassView::CurrentCheckpointIndex(*QuestPassManager::I, progressBarPoints) : 0;
}

int QuestWindow::GetFirstClaimableCheckpoint() {
  for (int i = 0; i < QuestPassManager::n; ++i) {
    if (QuestPassManager::GetState(i) == QuestPassManager::CheckpointState::Claim) return i;
  }
  return -1;
}

const QuestPassCheckpointData& QuestWindow::GetCurrentCheckpointData() const {
  static const QuestPassCheckpointData none;
  return QuestPassManager::I ? QuestPassManager::I->Checkpoint(GetCurrentCheckpointIndex()) : none;
}

// ---- where the bars stand ----

int QuestPassView::CurrentCheckpointIndex(const QuestPassManager& pass, int P) {
  // No early stop: when steps ask nothing and totals are equal, the highest of them wins.
  int current = 0;
  for (int i = 0; i < QuestPassManager::n; ++i) {
    if (pass.GetTotalPointsNeededForCheckpoint(i) <= P) current = i;
  }
  return current;
}

int QuestPassView::CheckpointIndex(const QuestPassManager& pass, int points) {
  // Takes steps off the points until none are left over. At 10 points a step, 15 leaves 5, then
  // -5, giving 1; 10 leaves 0 and stops at once, giving 0, so a total just reached belongs to the
  // step it completes. Only points above the last total give n - 1.
  int i = 1;
  while (i < QuestPassManager::n) {
    points -= pass.Checkpoint(i).questPoints;
    if (points < 1) break;
    ++i;
  }
  return i - 1;
}

float QuestPassView::StepFill(const QuestPassManager& pass, int k, int points) {
  int from = pass.GetTotalPointsNeededForCheckpoint(k);
  int to = pass.GetTotalPointsNeededForCheckpoint(k + 1);
  // A step that asks nothing would divide by zero.
  if (to <= from) return 0;
  float f = static_cast<float>(points - from) / static_cast<float>(to - from);
  return f < 0 ? 0.f : std::min(f, 1.f);
}

float QuestPassView::NormalizedProgressToNextCheckpoint(const QuestPassManager& pass, int points) {
  int k = CheckpointIndex(pass, points);
  if (k == QuestPassManager::n - 1) return 1;
  if (k == 0) {
    // A first step of no points is full as soon as it is reached.
    int first = pass.GetTotalPointsNeededForCheckpoint(1);
    return first <= 0 ? s : std::clamp(static_cast<float>(points) * s / static_cast<float>(first), 0.f, s);
  }
  // With 10 a step, 15 points give k = 1 and half a step: s + 0.5 s. 300 gives k = 29 and a full
  // step, 30 s.
  return static_cast<float>(k) * s + s * StepFill(pass, k, points);
}

float QuestPassView::NormalizedProgressForGarageProgressBar(const QuestPassManager& pass, int points) {
  // The extra point moves an exact total to the next step: 10 is looked up as 11, so k is 1 and
  // the garage bar starts empty instead of full. 310 becomes 311, past the end, and reads full.
  int k = CheckpointIndex(pass, points + 1);
  if (k == QuestPassManager::n - 1) return 1;
  return StepFill(pass, k, points);
}

float QuestPassView::ScrollPosition(int index) {
  // The last checkpoints would pass the end of the strip, so the value is held at 1: index 27
  // gives about 0.971, while 31 would go beyond 1.
  return std::clamp(static_cast<float>(index) * kScrollPerCheckpoint, 0.f, 1.f);
}
