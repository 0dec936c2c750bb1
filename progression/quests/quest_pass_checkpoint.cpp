/*
 * Draws the strip of the quest pass and handles presses on it. Each checkpoint draws itself from
 * the pass record, its saved state and the points the quest window is showing, so it has to be
 * redrawn when one of these changes. A press has the pass manager pay first, then compares
 * balances to animate what really arrived. The edge marker follows the checkpoint after the
 * current one and fades in while that is out of view. Window, manager and menu are reached through
 * their shared instances, which may be absent.
 */
#include "progression/quests/quest_pass_checkpoint.h"

#include <fmt/format.h>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/text/text_manager.h"
#include "core/ui/menu_shell.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "progression/quests/quest_window.h"

namespace {

using Reward = QuestPassManager::RewardType;
using CState = QuestPassManager::CheckpointState;

Reward TypeOf(const QuestPassCheckpointData& d) { return static_cast<Reward>(d.rewardType); }

// Works as a range test because the three boxes have neighbouring numbers, 3 to 5.
bool IsBox(const QuestPassCheckpointData& d) {
  return d.rewardType >= static_cast<int>(Reward::SmallBox) && d.rewardType <= static_cast<int>(Reward::MegaBox);
}

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
template <class T>
void ShowOf(const engine::Ref<T>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

}  // namespace

// ---- the number box ----

void QuestPassProgressBarBox::SetBoxSize(BoxSize size) {
  bool wide = size == BoxSize::Wide;
  ShowOf(text_small, !wide);
  ShowOf(panel_small, !wide);
  ShowOf(text_wide, wide);
  ShowOf(panel_wide, wide);
}

void QuestPassProgressBarBox::SetText(const std::string& t) {
  // Both forms get the text, so it is right whichever one SetBoxSize shows, before or after this
  // call.
  if (text_small) text_small->text(t);
  if (text_wide) text_wide->text(t);
}

void QuestPassProgressBarBox::SetSmallPanelSprite(engine::render::SpritePtr sprite) {
  if (panel_small) panel_small->sprite = std::move(sprite);
}

void QuestPassProgressBarBox::SetTextColor(engine::Color color) {
  if (text_small) text_small->color = color;
  if (text_wide) text_wide->color = color;
}

void QuestPassProgressBarBox::ToggleText(bool on) {
  if (text_small) text_small->enabled(on);
  if (text_wide) text_wide->enabled(on);
}

// ---- the checkpoint ----

const QuestPassCheckpointData& QuestPassCheckpoint::Data() const {
  // Callers get a reference, so the empty record has to outlive the call. With a pass, the
  // reference points into its checkpoint list and lasts until that list is replaced.
  static const QuestPassCheckpointData none;
  return QuestPassManager::I ? QuestPassManager::I->Checkpoint(index) : none;
}

engine::render::SpritePtr QuestPassCheckpoint::RewardSprite(const QuestPassCheckpointData& data,
                                                            const QuestPassUIDataCollection& p) {
  switch (TypeOf(data)) {
    case Reward::Coins:
      return p.spriteRewardCoin;
    case Reward::Gems:
      return p.spriteRewardGem;
    case Reward::Fuel:
      return p.spriteRewardFuel;
    case Reward::SmallBox:
      return p.spriteRewardBox1;
    case Reward::HeavyBox:
      return p.spriteRewardBox2;
    case Reward::MegaBox:
      return p.spriteRewardBox3;
  }
  return nullptr;
}

std::string QuestPassCheckpoint::RewardText(const QuestPassCheckpointData& data) {
  switch (TypeOf(data)) {
    case Reward::Coins:
    case Reward::Gems:
    case Reward::Fuel:
      return std::to_string(data.rewardQuantity);
    case Reward::SmallBox:
      return TextManager::SMALL_BOX;
    case Reward::HeavyBox:
      return TextManager::HEAVY_BOX;
    case Reward::MegaBox:
      return TextManager::MEGA_BOX;
  }
  return {};
}

void QuestPassCheckpoint::SetUI() {
  QuestWindow* w = QuestWindow::I.get();
  if (!w || !QuestPassManager::I) return;
  const QuestPassManager& pass = *QuestPassManager::I;
  const QuestPassUIDataCollection& pics = w->_uiDataCollection;
  const QuestPassCheckpointData& data = Data();
  const int n = QuestPassManager::n;
  const int c = w->GetCurrentCheckpointIndex();
  const bool next = index == c + 1;
  const CState state = State();

  if (image) image->sprite = RewardSprite(data, pics);
  if (text) text->text(RewardText(data));

  if (progressBarBox) {
    using Size = QuestPassProgressBarBox::BoxSize;
    progressBarBox->SetBoxSize(next ? Size::Wide : Size::Small);
    if (next) {
      // Progress since the previous checkpoint, not since the start. If the checkpoints ask 0, 10
      // and 20 points, 1 is current and the bar shows 18, box 2 reads 8/20.
      int done = w->progressBarPoints - pass.GetTotalPointsNeededForCheckpoint(index - 1);
      progressBarBox->SetText(
          fmt::format("<color=#ffffff>{}<color=#949494>/{}", done, pass.Checkpoint(c + 1).questPoints));
    } else {
      progressBarBox->SetText(std::to_string(index));
    }
    bool ahead = c < index;
    progressBarBox->SetSmallPanelSprite(ahead ? pics.spriteProgressBoxGrey : pics.spriteProgressBoxYellow);
    progressBarBox->SetTextColor(ahead ? pics.colorProgressBoxTextGrey : pics.colorProgressBoxTextBlack);
    // The first checkpoint shows no number; the last shows its progress only while it is next and
    // not waiting to be claimed; those between show theirs at all times.
    bool shown = index == 0 ? false : index == n - 1 ? next && state != CState::Claim : true;
    progressBarBox->ToggleText(shown);
  }

  engine::Color element =
      state == CState::Claimed ? pics.colorCheckpointElementClaimed : pics.colorCheckpointElementNormal;
  if (text) text->color = element;
  if (image) image->color = element;
  if (panel) {
    panel->sprite = state == CState::Claimed ? pics.spriteCheckpointPanelClaimed
                    : state == CState::Claim ? pics.spriteCheckpointPanelClaim
                                             : pics.spriteCheckpointPanelNormal;
  }
  Show(checkmark, state == CState::Claimed);
}

void QuestPassCheckpoint::UpdateTextOnly() {
  if (text && IsBox(Data())) text->text(RewardText(Data()));
}

void QuestPassCheckpoint::Clicked() {
  QuestPassManager* pass = QuestPassManager::I.get();
  QuestWindow* w = QuestWindow::I.get();
  if (!pass || State() != CState::Claim) return;
  // A copy, because the amount is overwritten below with what the balance really gained.
  QuestPassCheckpointData data = Data();
  // Read before the claim: if a record pays 50 fuel but the tank goes from 80 to 90, the animation
  // shows 10.
  int coinsBefore = BalanceManager::coins, gemsBefore = BalanceManager::gems;
  int fuelBefore = GameDataManager::I ? GameDataManager::I->CurrentFuel() : 0;
  // Claim runs this callback before it returns, and just for the last checkpoint, when the points
  // are already set back but its state still reads Claimed.
  bool claimed = pass->Claim(index, [w] {
    if (!w) return;
    w->JumpToStoredPoints();
    w->UpdateCheckpoints();
  });
  if (!claimed) return;
  if (TypeOf(data) == Reward::Coins) data.rewardQuantity = BalanceManager::coins - coinsBefore;
  if (TypeOf(data) == Reward::Gems) data.rewardQuantity = BalanceManager::gems - gemsBefore;
  if (TypeOf(data) == Reward::Fuel && GameDataManager::I) {
    data.rewardQuantity = GameDataManager::I->CurrentFuel() - fuelBefore;
  }
  AnimateReward(data);
  SetUI();
  if (w) {
    w->UpdateCheckpoints();
    w->UpdateGarageButton();
  }
}

void QuestPassCheckpoint::AnimateReward(const QuestPassCheckpointData& data) {
  QuestWindow* w = QuestWindow::I.get();
  MenuShell* shell = MenuShell::I.get();
  // Coins, gems and fuel that cannot be animated still have to appear in the top bar at once; a
  // box leaves the bar as it is.
  if (!w || !shell || !image || IsBox(data)) {
    if (shell && !IsBox(data)) shell->UpdateTopBarValues();
    return;
  }
  CoinAnimator* animator = nullptr;
  engine::ui::Text* target = nullptr;
  float endSize = 74.2f;
  int finalValue = 0;
  bool fuel = false;
  switch (TypeOf(data)) {
    case Reward::Coins:
      animator = w->coinAnimator.get(), target = shell->coinsText(), endSize = 71.2f;
      finalValue = BalanceManager::coins;
      break;
    case Reward::Gems:
      animator = w->gemAnimator.get(), target = shell->gemsText();
      finalValue = BalanceManager::gems;
      break;
    default:
      // Boxes have returned above, so what is left here is fuel.
      animator = w->fuelAnimator.get(), target = shell->fuelText(), fuel = true;
      finalValue = GameDataManager::I ? GameDataManager::I->CurrentFuel() : 0;
      break;
  }
  if (!animator || !target || data.rewardQuantity <= 0) {
    shell->UpdateTopBarValues();
    return;
  }
  animator->AnimateFromPositionToPosition(image->transform().position(), CoinAnimator::GetFirstCharPosition(*target),
                                          *target, image->rectTransform().sizeDelta.x, endSize, data.rewardQuantity,
                                          finalValue, nullptr, fuel);
}

// ---- the edge marker ----

void QuestPassCheckpointMarker::Awake() {
  // Matches markerEnabled starting as false, so the first fade-in begins from an invisible marker.
  if (cg) cg->alpha = 0;
}

void QuestPassCheckpointMarker::UpdateMarker() {
  QuestWindow* w = QuestWindow::I.get();
  if (!w || w->checkpoints.empty() || !markerLimitLeft || !markerLimitRight) return;
  int last = static_cast<int>(w->checkpoints.size()) - 1;
  int c = w->GetCurrentCheckpointIndex();
  // Past the last checkpoint the marker stays on it: with 32 of them and 31 current, min(32, 31)
  // gives 31.
  int targetIndex = std::min(c + 1, last);
  QuestPassCheckpoint* target = w->checkpoints[static_cast<size_t>(targetIndex)].get();
  if (!target) return;
  float x = target->transform().position().x;
  bool left = x < markerLimitLeft->transform().position().x;
  bool outOfView = left || x > markerLimitRight->transform().position().x;
  // Filled in only while out of view; on the way back in, the marker fades out with the content
  // and side it had.
  if (outOfView) {
    const QuestPassUIDataCollection& pics = w->_uiDataCollection;
    const QuestPassCheckpointData& data = target->Data();
    if (panel) {
      panel->transform().localScale({left ? 1.f : -1.f, 1});
      panel->sprite = TypeOf(data) == Reward::MegaBox ? pics.spriteMarkerShine : pics.spriteMarkerNormal;
    }
    auto& pos = left ? markerPosLeft : markerPosRight;
    if (pos) transform().position(pos->transform().position());
    if (text) text->text(std::to_string(targetIndex + 1));
    bool box = IsBox(data);
    // Children of the turned panel turn back, so numbers and pictures read the right way.
    for (engine::GameObject* child : {this->box.get(), rewardImage ? &rewardImage->gameObject() : nullptr}) {
      if (child) child->transform().localScale({left ? 1.f : -1.f, 1});
    }
    // The member and the local flag share a name: the member is an object shown for coins, gems
    // and fuel, while a true flag shows the reward picture instead.
    Show(this->box, !box);
    ShowOf(rewardImage, box);
    if (box && rewardImage) rewardImage->sprite = QuestPassCheckpoint::RewardSprite(data, pics);
  }
  // A fade starts only when the view changes, or repeated calls while scrolling would keep
  // restarting it.
  if (outOfView == markerEnabled || !cg) return;
  markerEnabled = outOfView;
  // An older fade must stop first, or two would write the same alpha. The new one starts from
  // fully clear or fully opaque, even if the old one was halfway.
  engine::tween::Kill(*cg);
  cg->alpha = outOfView ? 0.f : 1.f;
  // The tween holds its own reference and tests it at each step, since the group may be gone
  // before the half second is over.
  engine::tween::To([cg = cg] { return cg ? cg->alpha : 0.f; },
                    [cg = cg](float a) {
                      if (cg) cg->alpha = a;
                    },
                    outOfView ? 1.f : 0.f, 0.5f)
      .SetTarget(*cg);
}
