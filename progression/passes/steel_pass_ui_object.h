#pragma once

#include <array>
#include <utility>
#include <vector>

#include "core/data/game_data_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "progression/passes/steel_pass_state.h"

/// The levels a claim adds, kind by kind in the order they were added.
using PurchaseMap = std::vector<std::pair<GameDataManager::CarUpgrade, int>>;

/// One of the four items of a car's steel-pass panel: the kind's fully upgraded
/// part, the levels a claim would add and the claimed mark.
class SteelPassItemUIObject : public engine::Component {
 public:
  using Tier = SteelPassState::PassTier;
  int carID = 0;
  GameDataManager::CarUpgrade carUpgrade = GameDataManager::CarUpgrade::Turbo;
  engine::Ref<engine::ui::Image> itemIcon;
  engine::Ref<engine::ui::Image> claimMarkIcon;
  /// [0] not claimed, [1] claimed.
  std::array<engine::render::SpritePtr, 2> claimMarkSprites;
  engine::Ref<engine::ui::Text> amountText;
  bool _isClaimed = false;

  /// The levels a pass of `tier` adds to the car's kind: 2 or 3, capped at its maximum.
  static int LevelsToAdd(int car, GameDataManager::CarUpgrade kind, Tier tier);

  void Set(int car, Tier tier);
  void SetClaimed(int car, Tier tier);
  void OnClaim(int car);
  void SetClaimMarkImg(bool claimed);
  void ToggleAmountText(bool visible, Tier tier);

 private:
  void SetIcon();
};

/// A car's steel-pass panel on its map card: the lamps, the four items and the
/// claim button.
class SteelPassUIObject : public engine::Component {
 public:
  using Tier = SteelPassState::PassTier;
  int carID = 0;
  /// [0] lit while no tier is set, [1] once one is.
  std::array<engine::Ref<engine::GameObject>, 2> lamps;
  engine::Ref<engine::ui::Button> claimButton;
  engine::Ref<engine::ui::Text> claimButtonText;
  std::vector<engine::Ref<SteelPassItemUIObject>> stlPassItems;
  std::vector<engine::Ref<SteelPassItemUIObject>> itemsUIObjectList;

  Tier passTier() const { return SteelPassState::GetPassTier(carID); }
  void passTier(Tier tier) const { SteelPassState::SetPassTier(carID, tier); }
  int UpgradeAmount() const { return passTier() == Tier::NORMAL ? 2 : 3; }

  void OnEnable() override;

  void SetSteelPass();
  void SetItems();
  void OnPassPurchase(Tier tier);
  /// The claim button: refused (logged) when claimed, locked or while the map unlocks a car.
  void OnClaimButtonClick();
  /// Raises the four kinds and returns the levels actually added.
  PurchaseMap ClaimItems();
  void EnableClaimButton(bool on);
  void TurnOnLamp();
  void SetClaimedIfAllUpgradesAreAlreadyBought();
  void SetClaimButtonText();
  void ResetClaimedItems() const;
};
