#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"

/// The dialog a box card of the shop opens before anything is spent: the box's
/// name and picture, what it may hold, and the price on the confirm button
/// (gems for the small and the heavy box, the store's price for the mega box).
///
/// Confirming a gem box checks the gems, then spends them, draws the box and
/// credits it in one step, so no end of the game can keep the gems without the
/// box or the box without the gems. Confirming the mega box starts its purchase;
/// its grant credits it and the box screen shows it. A confirm counts once per
/// opening.
class BoxBuyConfirmationDialog : public engine::Component {
 public:
  static inline engine::Ref<BoxBuyConfirmationDialog> I;

  engine::Ref<engine::ui::Image> cg_Fader;
  engine::Ref<engine::ui::RectTransform> window;
  engine::Ref<engine::GameObject> img_mega_box, img_big_box, img_small_box;
  engine::Ref<engine::ui::Text> title, btnText, mayContainText, oddsText_coins, oddsText_gems, oddsText_fuel;
  engine::Ref<engine::GameObject> odds_gems;
  engine::Ref<engine::ui::Button> confirmButton;
  std::string productID;
  bool isOpened = false;

  void Awake() override;
  void OnDestroy() override;

  void ToggleDialog(bool tgl, const std::string& productID);
  void ToggleDialog(bool tgl) { ToggleDialog(tgl, ""); }
  void ConfirmClicked();
  void ShowDialog();
  void HideDialog();

  /// "low - high", each in the device's number format.
  static std::string Range(int low, int high);

 private:
  void BuyForGems();
  void BuyMegaBox();
  bool confirmed_ = false;
};
