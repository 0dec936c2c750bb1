/*
 * Stands between a quest slot and a gem payment. ShowWindow fixes the action, the reward tier and
 * the price, and ConfirmClicked later compares the slot's saved record with them before it lets
 * the item act. Gems are taken only after the item reports success. The opened flag guards both
 * ends: it blocks a second opening and it makes the price button dead as soon as HideWindow
 * starts.
 */
#include "progression/quests/quest_dialog_window.h"

#include <fmt/format.h>

#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/text/text_manager.h"
#include "core/ui/menu_shell.h"
#include "core/ui/ui_animation.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "progression/quests/quest_item.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quests_data.h"
#include "services/services.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(
    QuestDialogWindow::I, QuestDialogWindow::showNotEnoughGems, QuestDialogWindow::animateGems);

namespace {

void Sounds(bool popUp) {
  if (!MenuMusicController::I) return;
  MenuMusicController::I->PlayClickSound();
  if (popUp) MenuMusicController::I->PlayPopUpSound();
}

std::string LastFinishedLevel() {
  return GameDataManager::I ? GameDataManager::I->LastFinishedLevel() : std::string("1-1");
}

}  // namespace

void QuestDialogWindow::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

void QuestDialogWindow::ShowWindow(DialogType dType, int rTier) {
  // A second call must not change the action or the price under a player who is already reading
  // them.
  if (opened) return;
  dialogType = dType;
  rewardTier = rTier;
  bool getItNow = dType == DialogType::GetItNow;
  float spacing = TextManager::languageIdx == 6 ? 0.f : -4.f;
  if (titleText) {
    titleText->text(getItNow ? TextManager::GET_IT_NOW : TextManager::REPLACE_QUEST);
    titleText->lineSpacing = spacing;
  }
  if (mainText) {
    mainText->text(getItNow ? TextManager::DO_YOU_WANT_TO_GET_NEW_QUEST
                            : TextManager::DO_YOU_WANT_TO_REPLACE_THIS_QUEST);
    mainText->lineSpacing = spacing;
  }
  // Kept in the field so that the confirmation charges the very amount shown on the button.
  cost = getItNow ? QuestStaticData::GetGetItNowQuestCost(rTier) : QuestStaticData::GetRerollQuestCost(rTier);
  if (btnText) btnText->text(fmt::format("<sprite=1> {}", cost));
  opened = true;
  Sounds(true);
  if (window) UIAnimation::MoveInRectTransform(*window, {0, 0});
  if (fader) UIAnimation::FadeInImage(*fader, fader->color);
}

void QuestDialogWindow::HideWindow(std::function<void()> onComplete) {
  // Lowered before the slide begins, so a second press during the slide is refused by
  // ConfirmClicked.
  opened = false;
  Sounds(true);
  if (window) {
    UIAnimation::MoveOutRectTransform({0, 1350}, *window, 0, std::move(onComplete));
  } else if (onComplete) {
    // With no window to move, the callback still runs, at once.
    onComplete();
  }
  if (fader) UIAnimation::FadeOutImage(*fader, fader->color);
}

void QuestDialogWindow::ConfirmClicked() {
  if (!opened || !currentQuestInWindow) return;
  Sounds(false);
  QuestItem& item = *currentQuestInWindow;
  const int slot = item.index;
  QuestManager::Record record = QuestManager::GetQuestSavedData(slot);
  bool getItNow = dialogType == DialogType::GetItNow;
  // The slot may have moved on while the dialog was open (the cool-down ran out,
  // the quests were drawn again): then there is nothing to buy.
  bool stillAsked = cost >= 0 && record[QuestManager::QuestDataMember_REWARD_TIER] == rewardTier && !item.animating &&
                    (getItNow ? QuestManager::IsQuestOnCooldown(slot) : QuestManager::IsActiveQuest(record, slot));
  // A negative cost, another tier, an item in mid-slide or a slot in the wrong phase each close
  // the dialog with no gems spent.
  if (!stillAsked) {
    HideWindow();
    return;
  }
  // Having exactly the price is enough: 10 gems pay a cost of 10.
  if (BalanceManager::gems < cost) {
    if (showNotEnoughGems) {
      showNotEnoughGems();
    } else {
      engine::LogWarning("[QuestDialogWindow] Not enough gems, and no shop to offer more");
    }
    // The dialog stays open here, so the price button works again once the player has more gems.
    return;
  }
  const QuestStaticData* def = QuestManager::GetQuestStaticData(record);
  // Built before Reroll overwrites the slot, so the event names the quest given up: its kind, then
  // the tier in brackets, such as (2).
  std::string replaced = fmt::format("{}({})", def ? QuestManager::TypeName(def->type) : "", rewardTier);
  // The item acts first and the gems go second, so a refusal costs nothing. Reroll needs no action
  // of its own here, as a running quest has no cool-down to clear.
  bool acted = getItNow ? item.GetItNow() : item.Reroll(nullptr, false);
  if (!acted) {
    HideWindow();
    return;
  }
  // Read before SpendGems changes the balance, as the count needs its starting figure.
  int before = BalanceManager::gems;
  BalanceManager::SpendGems(cost);
  if (animateGems) {
    animateGems(before, BalanceManager::gems);
  } else if (MenuShell::I) {
    MenuShell::I->UpdateTopBarValues();
  }
  if (getItNow) {
    services::Services::analytics().CustomEvent("questSkippedCooldown", {{"lastFinishedLevel", LastFinishedLevel()}});
  } else {
    services::Services::analytics().CustomEvent("questRerolled",
                                                {{"quest", replaced}, {"lastFinishedLevel", LastFinishedLevel()}});
  }
  HideWindow();
}
