/*
 * Keeps the garage's quest button in step with the saved pass and quests. UpdateUI settles whether
 * the panel shows at all, then fills the bar, the label and the reward picture from the stored
 * points, and ends with the badge and the button sprite. Nothing here polls, so the button is as
 * fresh as the last update call. The next-car labels alone refresh by themselves, through the
 * subscription made in Start.
 */
#include "progression/quests/quest_window_garage_ui.h"

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_x.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quest_window.h"

bool QuestWindowGarageUI::Quests_Activated() { return PlayerPrefsX::GetBool("Quests_Activated", false); }
void QuestWindowGarageUI::Quests_Activated(bool on) { PlayerPrefsX::SetBool("Quests_Activated", on); }

void QuestWindowGarageUI::Start() {
  // The subscription below only covers later changes, so the labels get their first text here.
  OnLanguageChange();
  engine::Ref<QuestWindowGarageUI> self = this;
  MenuTextController::OnLanguageChange.Subscribe(*this, [self] {
    if (self) self->OnLanguageChange();
  });
}

void QuestWindowGarageUI::UpdateUI() {
  bool moved = QuestManager::CountOfQuestsWithAnyProgress() > 0;
  // The flag is only ever raised here, so the button stays when neither condition holds on a later
  // call.
  if (moved || (GameDataManager::I && GameDataManager::I->UnlockedLevelsCount() > 1)) Quests_Activated(true);
  bool activated = Quests_Activated();
  if (panel) panel->SetActive(activated);
  if (!activated) return;
  QuestPassManager* pass = QuestPassManager::I.get();
  QuestWindow* window = QuestWindow::I.get();
  if (pass && progressBar) {
    progressBar->fillAmount = QuestPassView::NormalizedProgressForGarageProgressBar(*pass, pass->Points());
  }
  int claimable = QuestWindow::GetFirstClaimableCheckpoint();
  if (text) text->text(claimable >= 0 ? TextManager::CLAIM_REWARD : TextManager::NEXT_REWARD);
  if (pass && window && rewardIcon) {
    // With nothing claimable the picture is the checkpoint after the current step: step 4 shows
    // checkpoint 5. In the last step the sum would be n, so it is capped to n - 1.
    int shown = claimable >= 0
                    ? claimable
                    : std::min(QuestPassView::CheckpointIndex(*pass, pass->Points()) + 1, QuestPassManager::n - 1);
    rewardIcon->sprite = QuestPassCheckpoint::RewardSprite(pass->Checkpoint(shown), window->_uiDataCollection);
  }
  UpdateVykricnik();
  // UpdateVykricnik returns early outside the menu scene, before its own sprite update, so the
  // sprite needs this call.
  UpdateBtnSprite();
}

void QuestWindowGarageUI::UpdateVykricnik() {
  std::string scene = engine::Engine::Current().scenes().active().name();
  // The cast keeps std::tolower defined for characters whose plain char value is negative.
  for (char& c : scene) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scene != "menu") return;
  int count = QuestManager::GetCompletedQuestsCount() + (QuestWindow::I ? QuestWindow::I->GetUnseenQuestItems() : 0);
  if (notifIcon) notifIcon->Toggle(count > 0, std::to_string(count));
  UpdateBtnSprite();
}

void QuestWindowGarageUI::UpdateBtnSprite() {
  if (!questsBtn) return;
  // Unseen quests raise the badge but not the highlight, which counts completed ones only.
  auto sprite = QuestManager::GetCompletedQuestsCount() != 0 ? garageQuestsBtn_Highlighted : garageQuestsBtn_Normal;
  if (sprite) questsBtn->sprite = sprite;
}

void QuestWindowGarageUI::ToggleReachNextCarText(int lockedQuestsCount) {
  // Any count other than 4 or 2, 0 included, hides both labels.
  if (reachNextCarText_4) reachNextCarText_4->gameObject().SetActive(lockedQuestsCount == 4);
  if (reachNextCarText_2) reachNextCarText_2->gameObject().SetActive(lockedQuestsCount == 2);
}

void QuestWindowGarageUI::OnLanguageChange() {
  for (auto* label : {reachNextCarText_4.get(), reachNextCarText_2.get()}) {
    if (label) label->text(TextManager::REACH_NEXT_CAR_FOR_MORE);
  }
}
