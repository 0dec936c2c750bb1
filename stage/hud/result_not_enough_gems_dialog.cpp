/*
 * Opens and closes the gem pack dialog. Opening moves the window in, then fills in the pack's
 * value and price; confirming starts the purchase and asks the dialog to close without waiting for
 * the outcome. Show and hide share one window, so each does nothing while that window is still
 * moving.
 */
#include "stage/hud/result_not_enough_gems_dialog.h"

#include <fmt/format.h>

#include "core/audio/level_music_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/ui_animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "store/shop/iap_manager.h"
#include "store/shop/store_data.h"

namespace {
void Sounds() {
  if (LevelMusicController* m = LevelMusicController::I.get()) {
    m->PlayPopUpSound();
    m->PlayClickSound();
  }
}
}  // namespace

void ResultScreenNotEnoughGemsDialog::Awake() {
  I = *this;
  // Value, price and purchase all read this id, so the pack shown is the pack bought.
  productID = IAPManager::NOT_ENOUGH_GEMS;
}

void ResultScreenNotEnoughGemsDialog::OnDestroy() {
  // Another instance may have taken the reference since, and it must keep it.
  if (I.get() == this) I = {};
}

void ResultScreenNotEnoughGemsDialog::ToggleDialog(bool open) {
  if (!open) return HideDialog();
  ShowDialog();
  if (valueText) valueText->text(fmt::format("+{}", engine::ui::FormatN0(StoreData::Shared().GetPackValue(productID))));
  if (titleText) titleText->text(TextManager::NOT_ENOUGH_GEMS);
  // A store that has not answered yet has no price to show: the button says what it does.
  std::string price = IAPManager::I ? IAPManager::I->GetProductPriceString(productID) : "";
  if (priceText) priceText->text(price.empty() ? TextManager::buyText : price);
}

void ResultScreenNotEnoughGemsDialog::ConfirmClicked() {
  IAPManager::StartPurchase(productID);
  HideDialog();
}

void ResultScreenNotEnoughGemsDialog::ShowDialog() {
  if (!window || UIAnimation::IsMoving(*window)) return;
  isOpened = true;
  Sounds();
  UIAnimation::MoveInRectTransform(*window, {0, 0});
  if (cg_Fader) UIAnimation::FadeInImage(*cg_Fader, engine::Color::black(), 0, 242.f / 255.f);
}

void ResultScreenNotEnoughGemsDialog::HideDialog() {
  if (!window || UIAnimation::IsMoving(*window)) return;
  Sounds();
  engine::Ref<ResultScreenNotEnoughGemsDialog> self = *this;
  // isOpened stays true until the window has moved out, and self is tested because the dialog may
  // be gone by then.
  UIAnimation::MoveOutRectTransform(kAway, *window, 0, [self] {
    if (self) self->isOpened = false;
  });
  if (cg_Fader) UIAnimation::FadeOutImage(*cg_Fader, engine::Color::black());
}
