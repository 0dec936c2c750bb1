/*
 * Shows one quest slot and carries out what the player does with it. The saved record is the
 * source: UpdateUI reads it, sets the state and draws, and Clicked turns that state into a claim
 * or a dialog. Collect starts the cool-down; its end, whether by the countdown or by GetItNow,
 * leads to Reroll, which stores the next quest first and slides the content afterwards. With a
 * host present, refreshes and countdowns go through it. The result screen shares DrawQuest but
 * leaves out everything that invites a claim.
 */
#include "progression/quests/quest_item.h"

#include <fmt/format.h>

#include "art/quests/quest_art.h"
#include "core/audio/menu_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/text/text_manager.h"
#include "core/ui/coin_animator.h"
#include "core/ui/menu_shell.h"
#include "core/ui/ui_animation.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "progression/quests/quest_dialog_window.h"
#include "progression/quests/quest_item_host.h"
#include "progression/quests/quest_pass_ui_data_collection.h"
#include "progression/quests/quests_data.h"
#include "services/services.h"

namespace {

using Record = QuestManager::Record;
using engine::tween::Ease;

// One half of a replacement; sliding out and back in takes two of these, one second in all.
constexpr float kSlideSeconds = 0.5f;

void PlaySounds(bool claim) {
  if (!MenuMusicController::I) return;
  MenuMusicController::I->PlayClickSound();
  if (claim) {
    MenuMusicController::I->PlayQuestClaimSound();
  } else {
    MenuMusicController::I->PlayPopUpSound();
  }
}

// Russian titles break into two lines more often and keep more room between them.
float TitleLineSpacing() { return TextManager::languageIdx == 6 ? 0.f : -4.f; }

std::string LastFinishedLevel() {
  return GameDataManager::I ? GameDataManager::I->LastFinishedLevel() : std::string("1-1");
}

}  // namespace

bool QuestItem::IsSeen(int slot) { return PlayerPrefsX::GetBool("QuestItemSeen_" + std::to_string(slot), false); }

void QuestItem::SetSeen(int slot, bool seen) {
  std::string key = "QuestItemSeen_" + std::to_string(slot);
  // A missing flag already reads as unseen: a new quest does not write it just to say so.
  if (!seen && !PlayerPrefsBridge::HasKey(key)) return;
  PlayerPrefsX::SetBool(key, seen);
}

void QuestItem::Show(engine::Ref<engine::GameObject> object, bool on) const {
  if (object) object->SetActive(on);
}

void QuestItem::ShowContent(bool on) const {
  if (mainContent) mainContent->gameObject().SetActive(on);
}

// ---- refresh ----

void QuestItem::UpdateUI() {
  Record record = QuestManager::GetQuestSavedData(index);
  if (record[QuestManager::QuestDataMember_ID] == QuestManager::kNotReachable) {
    ShowContent(false);
    if (nextQuestText) {
      nextQuestText->gameObject().SetActive(true);
      // The label stays on but is emptied, so no old countdown remains in a slot that has no quest
      // to wait for.
      nextQuestText->text("");
    }
    Show(refreshIcon, false);
    return;
  }
  Show(refreshIcon, true);
  ShowContent(true);
  if (claimText) claimText->text(TextManager::claim);
  if (QuestManager::IsQuestOnCooldown(index)) {
    ShowContent(false);
    if (nextQuestText) nextQuestText->gameObject().SetActive(true);
    state = State::Cooldown;
    // A ticket other than 0 means that a countdown is already running. Without this test every
    // refresh during the cool-down would start another.
    if (!nextQuestTimer) StartTimer();
    return;
  }
  // The cool-down ended while nothing watched it (the app was closed, or the
  // countdown stood still): the next quest comes at once, without a slide.
  bool collected = record[QuestManager::QuestDataMember_ID] == QuestManager::kCollected;
  if (collected || (firstUpdate && QuestManager::GetNextQuestTime(index) != QuestManager::minDate())) {
    // Lowered before the call, because an instant Reroll refreshes and so comes back into UpdateUI
    // before it returns.
    firstUpdate = false;
    Reroll(
        [this] {
          StopTimer();
          QuestManager::SetNextQuestTime(index, QuestManager::minDate());
          ShowContent(false);
        },
        true);
    return;
  }
  if (nextQuestText) nextQuestText->gameObject().SetActive(false);
  if (const QuestStaticData* def = QuestManager::GetQuestStaticData(record)) {
    DrawQuest(record, *def, record[QuestManager::QuestDataMember_PROGRESS], false);
  }
}

// The progress is passed in beside the record, so the result screen can draw a value other than
// the saved one.
void QuestItem::DrawQuest(const Record& record, const QuestStaticData& def, int progress, bool resultScreen) {
  if (goalText) {
    goalText->text(GetTitle(def));
    goalText->lineSpacing = TitleLineSpacing();
  }
  int goal = def.GetGoal(index);
  bool reached = progress >= goal;
  // Capped at the goal: 57 of 50 is drawn as a full bar, not as more than full.
  int shown = reached ? goal : progress;
  state = reached ? State::Claimable : State::Normal;
  int car = record[QuestManager::QuestDataMember_CAR];
  if (carImage) {
    // The picture is hidden for an any-car quest (car -1), without the sprite collection, and for
    // a car beyond the end of its list.
    bool hasCar = car >= 0 && uiDataCollection && car < static_cast<int>(uiDataCollection->questCarSprites.size());
    carImage->gameObject().SetActive(hasCar);
    if (hasCar) carImage->sprite = uiDataCollection->questCarSprites[static_cast<size_t>(car)];
  }
  if (textureImage) textureImage->sprite = art::quests::Get(def.textureSprite);
  if (panelImage && uiDataCollection) {
    bool claim = state == State::Claimable && !resultScreen;
    panelImage->sprite = claim ? uiDataCollection->questPanelClaim : uiDataCollection->questPanelNormal;
  }
  // The result screen keeps the bar, so a quest the run completed reads as such.
  Show(progressBar, state != State::Claimable || resultScreen);
  bool claimable = state == State::Claimable && !resultScreen;
  if (claimText) claimText->gameObject().SetActive(claimable);
  Show(claimButton, claimable);
  if (progressBarText) progressBarText->text(reached ? TextManager::COMPLETED : fmt::format("{}/{}", shown, goal));
  // 30 of 40 fills 0.75 of the bar; the cast keeps the division from being done in whole numbers.
  // A goal of 0 counts as full and is never divided by.
  if (progressBarFill) progressBarFill->fillAmount = goal > 0 ? static_cast<float>(shown) / goal : 1.f;
  if (notifIcon) notifIcon->Toggle(!resultScreen && !Seen(), TextManager::NEW);
  if (rewardText) rewardText->text(CoinAnimator::FormatN0(QuestStaticData::GetReward(index)));
}

std::string QuestItem::GetTitle(const QuestStaticData& def) const {
  size_t type = static_cast<size_t>(def.type);
  // A kind beyond the end of the title list gives an empty title instead of reading past it.
  std::string title = QuestManager::I && type < QuestManager::I->questTitles.size() ? QuestManager::I->questTitles[type]
                                                                                    : std::string();
  const std::string goal = std::to_string(def.GetGoal(index));
  // Each (x) becomes the goal, so with a goal of 25 the text "(x) of (x)" turns into "25 of 25".
  // The search goes on behind the inserted number.
  for (size_t at = title.find("(x)"); at != std::string::npos; at = title.find("(x)", at + goal.size())) {
    title.replace(at, 3, goal);
  }
  return title;
}

std::string QuestItem::CountdownText(std::chrono::seconds remaining) {
  using namespace std::chrono;
  // A time already past shows as zeros, not as negative figures.
  if (remaining < seconds(0)) remaining = seconds(0);
  // 3725 seconds are 62 whole minutes, so 1 hour and 2 minutes, with 5 seconds over: 01 : 02 : 05.
  // Hours do not turn into days; 30 hours read as 30.
  long long totalMinutes = duration_cast<minutes>(remaining).count();
  long long hours = totalMinutes / 60;
  long long mins = totalMinutes % 60;
  long long secs = remaining.count() % 60;
  return fmt::format("{}:<br>{:02} : {:02} : {:02}", TextManager::NEXT_QUEST, hours, mins, secs);
}

// ---- countdown ----

void QuestItem::StartTimer() {
  // The counter is shared by all items and raised before use, so a ticket is never 0, the value
  // that stands for no countdown, and a later countdown gets a different number from an earlier
  // one.
  static int tickets = 0;
  nextQuestTimer = ++tickets;
  auto remaining = QuestManager::GetNextQuestTime(index) - engine::Clock::LocalNow();
  if (remaining > std::chrono::seconds(0) && nextQuestText) {
    // Written here so that the label need not wait for the routine's first step.
    nextQuestText->text(CountdownText(std::chrono::duration_cast<std::chrono::seconds>(remaining)));
  }
  engine::Routine timer = NextQuest_Timer(engine::Ref<QuestItem>(*this), nextQuestTimer);
  if (QuestItemHost::I) {
    QuestItemHost::I->timerQueue.AddQuestTimerToQueue(std::move(timer));
  } else {
    StartRoutine(std::move(timer));
  }
}

engine::Routine QuestItem::NextQuest_Timer(engine::Ref<QuestItem> item, int ticket) {
  while (true) {
    // Checked again after each wait: the item may be gone, or its countdown stopped or replaced by
    // one with a newer ticket. An outdated routine ends here without touching the slot.
    if (!item || item->nextQuestTimer != ticket) co_return;
    // The rest is taken from the clock on every pass, so late wake-ups do not add up. The cast
    // drops fractions, so with 0.4 seconds left the countdown is already over.
    auto remaining = std::chrono::duration_cast<std::chrono::seconds>(QuestManager::GetNextQuestTime(item->index) -
                                                                      engine::Clock::LocalNow());
    if (remaining <= std::chrono::seconds(0)) break;
    if (item->nextQuestText) item->nextQuestText->text(CountdownText(remaining));
    co_await engine::Seconds{1};
  }
  QuestItem& self = *item;
  // The action may refer to self directly because Reroll runs it before returning and does not
  // keep it for the slide.
  bool replaced = self.Reroll(
      [&self] {
        self.StopTimer();
        QuestManager::SetNextQuestTime(self.index, QuestManager::minDate());
        self.ShowContent(false);
      },
      false);
  if (!replaced) {
    // A slide is still running: the refresh after it brings the next quest.
    self.StopTimer();
  }
  co_await engine::NextFrame{};
}

// ---- acting on the slot ----

bool QuestItem::Busy() const {
  // The slides below name the item as their target, so this one test finds a slide in either
  // direction.
  if (engine::tween::IsTweening(*this)) return true;
  if (MenuShell::I) {
    if (engine::ui::Image* fader = MenuShell::I->windowFader3.get(); fader && engine::tween::IsTweening(*fader)) {
      return true;
    }
  }
  QuestDialogWindow* dialog = QuestDialogWindow::I.get();
  // A dialog that is still moving in or out also blocks the slot.
  return dialog && dialog->window && UIAnimation::IsMoving(*dialog->window);
}

void QuestItem::Clicked() {
  // Asked of the saved record, since UpdateUI leaves the state as it was for a slot that cannot be
  // reached.
  if (Busy() || QuestManager::IsQuestNotReachable(index)) return;
  switch (state) {
    case State::Normal:
      RerollClicked();
      break;
    case State::Claimable:
      Collect();
      break;
    case State::Cooldown:
      GetItNowClicked();
      break;
  }
}

void QuestItem::RerollClicked() { OpenDialog(QuestDialogWindow::DialogType::Reroll); }

void QuestItem::GetItNowClicked() { OpenDialog(QuestDialogWindow::DialogType::GetItNow); }

void QuestItem::OpenDialog(QuestDialogWindow::DialogType type) {
  // Clicked has tested this already; here it covers a direct call of RerollClicked or
  // GetItNowClicked.
  if (Busy()) return;
  PlaySounds(false);
  QuestDialogWindow* dialog = QuestDialogWindow::I.get();
  if (!dialog || dialog->opened) return;
  dialog->currentQuestInWindow = engine::Ref<QuestItem>(*this);
  // The dialog keeps this tier and compares it with the saved one when the player confirms.
  dialog->ShowWindow(type, QuestManager::GetQuestSavedData(index)[QuestManager::QuestDataMember_REWARD_TIER]);
}

void QuestItem::Collect() {
  if (!GoalReached()) return;  // already claimed, or a press on a stale view
  PlaySounds(true);
  Record record = QuestManager::GetQuestSavedData(index);
  const QuestStaticData* def = QuestManager::GetQuestStaticData(record);
  // The claimed quest's kind, read before the record forgets it.
  std::string quest = def ? QuestManager::TypeName(def->type) : "";
  int hours = QuestStaticData::GetCooldown(index);
  int points = QuestStaticData::GetReward(index);
  // Has to be the same local clock that the countdown reads. A cool-down of 6 hours claimed at
  // 10:00 ends at 16:00.
  QuestManager::SetNextQuestTime(index, engine::Clock::LocalNow() + std::chrono::hours(hours));
  record[QuestManager::QuestDataMember_PROGRESS] = 0;
  // Only progress and ID change. The reward tier has to stay in the record, because the dialog
  // checks it when the player pays to end the cool-down.
  record[QuestManager::QuestDataMember_ID] = QuestManager::kCollected;
  QuestManager::SetQuestSavedData(index, record);
  SetNotification(hours);
  services::Services::analytics().CustomEvent("questRewardClaimed",
                                              {{"quest", quest}, {"lastFinishedLevel", LastFinishedLevel()}});
  if (QuestItemHost::I) {
    // The points come after the record is saved, so anything this sets off finds the quest already
    // claimed.
    QuestItemHost::I->AddPoints(points);
  } else {
    engine::LogWarning(
        fmt::format("[QuestItem] Slot {}: {} quest points claimed with no quest window to take them", index, points));
  }
  RefreshAll();
}

bool QuestItem::GetItNow() {
  // A running slide is tested before the notification is cancelled. Reroll would refuse as well,
  // but by then the notification for a cool-down that goes on would be gone.
  if (animating || !QuestManager::IsQuestOnCooldown(index)) return false;
  CancelScheduledNotif();
  return Reroll(
      [this] {
        StopTimer();
        // Without this the new quest would be stored in a slot that still counts as cooling down.
        QuestManager::SetNextQuestTime(index, QuestManager::minDate());
      },
      false);
}

// Returns false only if a slide is running and the change is not instant. True means that the new
// record is stored, even though the slide may have barely begun.
bool QuestItem::Reroll(std::function<void()> action, bool instant) {
  if (animating && !instant) return false;
  animating = true;
  // The new quest is stored before anything moves, so a slide cut short (a scene
  // change kills every tween) never loses what the player paid for.
  ReplaceQuest(action);
  if (instant || !mainContent) {
    RefreshAll();
    // Puts the content back in the middle in case it was left to one side; its height is kept.
    if (mainContent) mainContent->anchoredPosition({0, mainContent->anchoredPosition().y});
    animating = false;
    return true;
  }
  // Earlier tweens of this item would pull at the same position.
  engine::tween::Kill(*this);
  engine::Ref<QuestItem> self(*this);
  // The content leaves to one side still showing the old quest, is redrawn out there, jumps to the
  // opposite side and comes back to 0. The player thus never sees the text change in place.
  engine::tween::MoveAnchoredX(*mainContent, kSlide, kSlideSeconds)
      .SetEase(Ease::InOutQuad)
      .SetTarget(*this)
      .OnComplete([self] {
        if (!self || !self->mainContent) return;
        self->RefreshAll();
        engine::ui::RectTransform& content = *self->mainContent;
        content.anchoredPosition({-kSlide, content.anchoredPosition().y});
        engine::tween::MoveAnchoredX(content, 0, kSlideSeconds)
            .SetEase(Ease::InOutQuad)
            .SetTarget(*self)
            .OnComplete([self] {
              // Lowered only after the second half, so another paid action is refused for the
              // whole replacement.
              if (self) self->animating = false;
            });
      });
  return true;
}

void QuestItem::ReplaceQuest(const std::function<void()>& action) {
  // Goes first because it ends the cool-down, which the draw and the refresh afterwards both look
  // at.
  if (action) action();
  Seen(false);
  Record record = QuestManager::GetQuestSavedData(index);
  std::optional<QuestManager::QuestTypes> oldType;
  // If the record has no definition, oldType stays empty and the draw leaves no kind out.
  if (const QuestStaticData* def = QuestManager::GetQuestStaticData(record)) oldType = def->type;
  // The slot's own quest no longer counts as active while the new one is drawn.
  record[QuestManager::QuestDataMember_ID] = QuestManager::kCollected;
  QuestManager::SetQuestSavedData(index, record);
  // The definition's kind was read above, before the ID was overwritten, so the replaced kind can
  // still be excluded here.
  QuestManager::SetQuestSavedData(index, QuestManager::GetRandomQuest(index, oldType));
}

void QuestItem::RefreshAll() {
  if (QuestItemHost::I) {
    // With a host all its items are redrawn, not this slot alone.
    QuestItemHost::I->UpdateItems(true);
  } else {
    UpdateUI();
  }
}

// ---- result screen ----

int QuestItem::GetCurrentProgress() const {
  return QuestManager::GetQuestSavedData(index)[QuestManager::QuestDataMember_PROGRESS];
}

void QuestItem::UpdateUI_ResultScreen(int forceProgress) {
  Record record = QuestManager::GetQuestSavedData(index);
  const QuestStaticData* def = QuestManager::GetQuestStaticData(record);
  // With no quest to show, the slot disappears from the result screen instead of showing a
  // countdown.
  if (!def) {
    ShowContent(false);
    return;
  }
  ShowContent(true);
  if (nextQuestText) nextQuestText->gameObject().SetActive(false);
  Show(refreshIcon, false);
  // -1 stands for the saved progress; any other value is drawn as given, which lets a caller show
  // an earlier count.
  int progress = forceProgress == -1 ? record[QuestManager::QuestDataMember_PROGRESS] : forceProgress;
  DrawQuest(record, *def, progress, true);
}

void QuestItem::ResultScreen_Hide() {
  if (!mainContent) return;
  engine::tween::MoveAnchoredX(*mainContent, -kSlide, 0).SetTarget(*this);
  // Also set directly, so the content is aside by the time this returns and does not depend on the
  // tween's first step.
  mainContent->anchoredPosition({-kSlide, mainContent->anchoredPosition().y});
}

void QuestItem::ResultScreen_AnimateIn(float delay, std::function<void()> onComplete) {
  if (!mainContent) return;
  // Clears a tween left by ResultScreen_Hide, which has the same target and would compete for the
  // position.
  engine::tween::Kill(*this);
  mainContent->anchoredPosition({-kSlide, mainContent->anchoredPosition().y});
  // OutBack carries the content a little past 0 before it settles. A different delay for each item
  // makes them arrive one after another.
  engine::tween::MoveAnchoredX(*mainContent, 0, 0.4f)
      .SetDelay(delay)
      .SetEase(Ease::OutBack)
      .SetTarget(*this)
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

bool QuestItem::GoalReached() const {
  Record record = QuestManager::GetQuestSavedData(index);
  // A slot that is cooling down counts as not reached, which is what stops a second claim of the
  // same quest.
  if (!QuestManager::IsActiveQuest(record, index)) return false;
  const QuestStaticData* def = QuestManager::GetQuestStaticData(record);
  // Meeting the goal exactly is enough: 40 of 40 can be claimed.
  return def && record[QuestManager::QuestDataMember_PROGRESS] >= def->GetGoal(index);
}
