/*
 * Draws a checkpoint as open or locked and passes clicks on an open one to MapController. SetUI
 * can be repeated, because it first resets the button and then sets it up from the current unlock
 * state. UnlockAnimation changes only the picture; the button follows with the next SetUI.
 */
#include "menu/map/checkpoint_ui_object.h"

#include "core/data/game_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "menu/map/map_controller.h"

namespace tw = engine::tween;

// An open id outside 1 to 3 is clamped, so 5 gives 2; a locked one gets 3, like sections 1 and 2.
int CheckpointUIObject::SpriteIndex(int sectionId, bool unlocked) {
  if (unlocked) return std::clamp(sectionId, 1, 3) - 1;
  return sectionId == 3 ? 4 : 3;
}

void CheckpointUIObject::ShowSprite(int index) {
  if (!checkpointImg || index < 0 || index >= static_cast<int>(checkpointSprites.size())) return;
  checkpointImg->sprite = checkpointSprites[static_cast<size_t>(index)];
  checkpointImg->SetNativeSize();
}

bool CheckpointUIObject::isUnlocked() const {
  return GameDataManager::I && GameDataManager::I->IsSectionUnlocked(levelId, sectionId);
}

void CheckpointUIObject::SetUI() {
  if (checkpointButton) {
    checkpointButton->interactable(false);
    checkpointButton->onClick.RemoveAllListeners();
  }
  if (!isUnlocked()) {
    SetLockImg();
    return;
  }
  ShowSprite(SpriteIndex(sectionId, true));
  if (checkpointButton) {
    engine::Ref<CheckpointUIObject> self = this;
    checkpointButton->onClick.AddListener(gameObject(), [self] {
      if (self) self->OnClick();
    });
    checkpointButton->interactable(true);
  }
}

void CheckpointUIObject::SetLockImg() { ShowSprite(SpriteIndex(sectionId, false)); }

void CheckpointUIObject::OnClick() {
  if (MapController::I) MapController::I->SelectStage(*this);
}

void CheckpointUIObject::UnlockAnimation(float delay, std::function<void()> onComplete) {
  engine::Ref<CheckpointUIObject> self = this;
  auto& t = transform();
  auto& seq = tw::NewSequence(*this);
  seq.AppendInterval(delay);
  seq.Append(tw::Scale(t, 0.2f, 0.2f));
  // The picture changes at a fifth of its size, where the swap shows least.
  seq.AppendCallback([self] {
    if (self) self->ShowSprite(SpriteIndex(self->sectionId, true));
  });
  seq.Append(tw::Scale(t, 1.f, 0.2f).SetEase(tw::Ease::OutBack));
  seq.OnComplete([self, onComplete] {
    if (self && onComplete) onComplete();
  });
}
