/*
 * Fills one shared window for the box whose id it is given, then turns a confirm into either a gem
 * payment or a store purchase. The shop reaches it through a static callback that is set on waking
 * and cleared on destruction. ToggleDialog stores the product id and ConfirmClicked acts on it
 * later, so the id must stay in place while the window is up. Two flags guard the confirm:
 * confirmed_ is cleared on each opening, and isOpened stays true until the slide-out has finished.
 */
#include "store/boxes/box_buy_confirmation_dialog.h"

#include <fmt/format.h>

#include <set>

#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/text/text_manager.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/static_resets.h"
#include "engine/platform/platform.h"
#include "engine/ui/number_format.h"
#include "store/boxes/box_opening_screen.h"
#include "store/boxes/box_reward_generator.h"
#include "store/shop/iap_manager.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_data.h"

// The constant is there for its initialiser, which registers the static instance reference during
// static initialisation. Its value is not read.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(BoxBuyConfirmationDialog::I);

namespace {

void Sounds() {
  if (!MenuMusicController::I) return;
  MenuMusicController::I->PlayClickSound();
  MenuMusicController::I->PlayPopUpSound();
}

// The thousands separator of the device's own language.
std::string DeviceGroupSeparator() {
  // The whole code is compared, so an entry matches a bare two-letter code. German gives 12.500,
  // French uses a no-break space so that a number can't wrap in the middle, and a code in neither
  // set gets the comma.
  static const std::set<std::string> dot = {"de", "es", "it", "pt", "tr", "nl", "id", "da"};
  static const std::set<std::string> blank = {"fr", "ru", "uk", "pl", "cs", "sk", "sv", "fi", "nb"};
  std::string code = engine::platform::PreferredLanguage();
  if (dot.contains(code)) return ".";
  if (blank.contains(code)) return "\u00a0";
  return ",";
}

// Scene references may be unset, so this helper and SetText skip a missing object and the rest of
// the dialog still fills in.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (t) t->text(s);
}

}  // namespace

void BoxBuyConfirmationDialog::Awake() {
  I = this;
  StoreController::openBoxDialog = [](const std::string& id) {
    if (I) I->ToggleDialog(true, id);
  };
}

void BoxBuyConfirmationDialog::OnDestroy() {
  if (I.get() != this) return;
  I = nullptr;
  StoreController::openBoxDialog = nullptr;
}

std::string BoxBuyConfirmationDialog::Range(int low, int high) {
  std::string sep = DeviceGroupSeparator();
  return engine::ui::FormatN0(low, sep) + " - " + engine::ui::FormatN0(high, sep);
}

void BoxBuyConfirmationDialog::ToggleDialog(bool tgl, const std::string& id) {
  // Closing stores an id too: ToggleDialog(false) passes an empty one and so forgets the product.
  productID = id;
  if (StoreController::I) StoreController::I->ToggleParticlesOnItemsWithParticles(!tgl);
  if (!tgl) {
    HideDialog();
    return;
  }
  confirmed_ = false;
  ShowDialog();
  // The same window serves all the boxes, so the pictures of the previous one go off before one is
  // chosen. An unknown id gets no picture and an empty title.
  for (auto* img : {&img_mega_box, &img_big_box, &img_small_box, &odds_gems}) Show(*img, false);
  SetText(mayContainText, TextManager::MAY_CONTAIN);
  bool mega = id == IAPManager::PRODUCT_MEGA_BOX;
  if (mega) {
    SetText(title, TextManager::MEGA_BOX);
    Show(img_mega_box, true);
    Show(odds_gems, true);
  } else if (id == IAPManager::BOX_BIG) {
    SetText(title, TextManager::HEAVY_BOX);
    Show(img_big_box, true);
  } else if (id == IAPManager::BOX_SMALL) {
    SetText(title, TextManager::SMALL_BOX);
    Show(img_small_box, true);
  } else {
    SetText(title, "");
  }
  if (mega) {
    SetText(btnText, IAPManager::I ? IAPManager::I->GetProductPriceString(id) : "N/A");
  } else {
    SetText(btnText, "<sprite=1> " + std::to_string(StoreData::Shared().GetItemCostInGems(id)));
  }
  // Both start as default rewards, so without a generator the ranges are still written.
  BoxReward low, high;
  if (BoxRewardGenerator::I) {
    low = BoxRewardGenerator::I->GetRewardOdds_Min(id);
    high = BoxRewardGenerator::I->GetRewardOdds_Max(id);
  } else {
    Log::Error("BoxBuyConfirmationDialog: no box generator; the contents read 0");
  }
  SetText(oddsText_coins, Range(low.coins, high.coins));
  SetText(oddsText_gems, Range(low.gems, high.gems));
  SetText(oddsText_fuel, Range(low.fuel, high.fuel));
}

void BoxBuyConfirmationDialog::ShowDialog() {
  // While the window is moving, a second move is not started over the first, and isOpened keeps
  // its value.
  if (!window || UIAnimation::IsMoving(*window)) return;
  isOpened = true;
  Sounds();
  UIAnimation::MoveInRectTransform(*window, {0, 0});
  if (cg_Fader) UIAnimation::FadeInImage(*cg_Fader, cg_Fader->color, 0, 242.f / 255.f);
}

void BoxBuyConfirmationDialog::HideDialog() {
  if (!window || UIAnimation::IsMoving(*window)) return;
  Sounds();
  engine::Ref<BoxBuyConfirmationDialog> self = this;
  UIAnimation::MoveOutRectTransform({0, 1500}, *window, 0, [self] {
    // The slide-out may end after the dialog is gone, so the callback checks its reference before
    // touching the flag.
    if (self) self->isOpened = false;
  });
  if (cg_Fader) UIAnimation::FadeOutImage(*cg_Fader, cg_Fader->color);
}

void BoxBuyConfirmationDialog::ConfirmClicked() {
  // The flag is set before the purchase and stays set even when the gems don't suffice, so another
  // press during the slide-out does nothing.
  if (confirmed_ || !isOpened) return;
  confirmed_ = true;
  if (productID == IAPManager::PRODUCT_MEGA_BOX) {
    BuyMegaBox();
  } else {
    BuyForGems();
  }
  // Closed like any close: the shop's card effects come back.
  if (StoreController::I) StoreController::I->ToggleParticlesOnItemsWithParticles(true);
  // HideDialog is called directly because ToggleDialog(false) would also clear productID.
  HideDialog();
}

void BoxBuyConfirmationDialog::BuyForGems() {
  int cost = StoreData::Shared().GetItemCostInGems(productID);
  BoxOpeningScreen* screen = BoxOpeningScreen::I.get();
  BoxRewardGenerator* generator = BoxRewardGenerator::I.get();
  // Everything the opening needs is checked before the spend, so a missing screen or generator
  // costs no gems. A cost of zero or less is refused, not treated as free.
  if (cost <= 0 || !screen || !generator) {
    Log::Error(fmt::format("BoxBuyConfirmationDialog: '{}' can't be opened here (cost {}, screen {}, generator {})",
                           productID, cost, screen != nullptr, generator != nullptr));
    return;
  }
  // Exactly enough is enough: 100 gems buy a box that costs 100. When they fall short, the popup
  // comes up and ConfirmClicked still closes this dialog.
  if (BalanceManager::gems < cost) {
    if (StoreController::I) StoreController::I->ShowNotEnoughGemsPopupAndScrollToGems();
    return;
  }
  // One step, no frame between: the spend, the draw, the credit and the save.
  BalanceManager::SpendGems(cost);
  // StartOpening credits the reward and flushes the save, which writes the spend above along with
  // it.
  screen->StartOpening(generator->GenerateReward(productID));
  Log::Message(fmt::format("Bought '{}' for {} gems", productID, cost));
}

void BoxBuyConfirmationDialog::BuyMegaBox() {
  // Nothing is credited here. Without a store controller the purchase goes straight to the
  // purchase manager.
  if (StoreController::I) {
    StoreController::I->StartShopPurchase(productID);
  } else {
    IAPManager::StartPurchase(productID);
  }
}
