#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "store/shop/store_card.h"

/// The shop's two modal dialogs, told apart by their kind: the confirmation of a
/// purchase paid with gems (a coin pack while they sell for gems, a fuel pack,
/// the tank refill) and the not-enough dialog that offers the ultra pack of a
/// currency that ran short. Each shows a copy of the card it was opened for.
class StoreDialogController : public engine::Component {
 public:
  enum class DialogType : int { Confirmation = 0, NotEnough = 1 };

  static inline engine::Ref<StoreDialogController> I_Confirmation, I_NotEnough;
  static inline bool OPENED_ANY_DIALOG = false;
  static inline std::optional<bool> wereUpgradesInverseEnabledBeforeOpening;
  static inline DialogType firstDialogOpened = DialogType::Confirmation;

  DialogType dialogType = DialogType::Confirmation;
  engine::Ref<engine::ui::Image> cg_Fader;
  engine::Ref<engine::ui::RectTransform> window;
  engine::Ref<StoreCard> dialogCard;
  engine::Ref<engine::GameObject> image_Coin, image_Gem, image_Fuel, image_FuelTank;
  engine::Ref<engine::ui::Button> confirmButton;
  bool isOpened = false;
  int balanceOnOpenedDialog_Coins = 0, balanceOnOpenedDialog_Fuel = 0, balanceOnOpenedDialog_Gems = 0;
  engine::Ref<StoreCard> currentCard;
  /// Seconds of game time between a confirm and the gem purchase it runs.
  float purchaseDelay = 0.5f;

  void Awake() override;
  void OnDestroy() override;

  void ToggleDialog(bool tgl, StoreCard* card = nullptr);
  void ShowDialog();
  void HideDialog();
  /// One-shot per opening: a second tap while the first one's purchase waits does nothing.
  void ConfirmClicked();
  void BuyFuelRefill();
  static StoreCard* GetUltraProduct(StoreCard::Type productType);

 private:
  void FillCard(StoreCard& card);
  /// What the dialog's opening switched off comes back (the masks and the particles).
  void RestoreAfterConfirm();
  bool confirmed_ = false;
};
