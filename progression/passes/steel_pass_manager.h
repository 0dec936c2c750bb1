#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/ui.h"
#include "progression/passes/steel_pass_state.h"
#include "progression/passes/steel_pass_ui_object.h"

class SteelPassWindow;

/// What the steel pass needs of the layers above it: the shop's purchases and
/// prices, the map's cards and animations, the garage's cards. The menu sets
/// them; a hook left empty does nothing.
struct SteelPassHooks {
  std::function<void(const std::string& productID)> startPurchase;
  std::function<std::string(const std::string& productID)> priceText;
  std::function<bool()> isUnlockAnimationPlaying;
  /// The anchored x of a car's map card (nullopt without one).
  std::function<std::optional<float>(int carID)> mapCardX;
  /// The map card's car plays the parts just added.
  std::function<void(int carID, const PurchaseMap& added)> animatePurchasedUpgrades;
  /// The garage card of a kind shows its new level.
  std::function<void(GameDataManager::CarUpgrade kind)> refreshUpgradeCard;
  /// The garage picture of the selected car is set again.
  std::function<void()> setGarageCar;
  /// A kind's fully upgraded part for a car.
  std::function<engine::render::SpritePtr(int carID, GameDataManager::CarUpgrade kind)> steelPassSprite;
};

/// The steel pass in the menu: each car's panel, the claims kept in
/// "claimedSteelPasses", the garage lamp and the map's activate button. The
/// tiers themselves are the save's (SteelPassState), so a pass bought anywhere
/// is here on the next visit; a purchase completing while the menu lives
/// refreshes it through the state's events.
class SteelPassManager : public engine::Component {
 public:
  using Tier = SteelPassState::PassTier;
  static constexpr int kDefaultCarSlots = 20;

  /// The first instance.
  static inline engine::Ref<SteelPassManager> I;
  /// One flag per car id, 1 = claimed.
  static inline std::vector<int> claimedSteelPasses = std::vector<int>(kDefaultCarSlots, 0);
  static inline SteelPassHooks hooks;

  std::vector<engine::Ref<SteelPassUIObject>> steelPassUIObjects;
  engine::Ref<engine::ui::Image> garageSteelPassLamp;
  /// [0] off, [1] on.
  std::vector<engine::render::SpritePtr> garageSteelPassLampSprites;

  // The map's activate button.
  engine::Ref<engine::GameObject> activateSteelPassGameObject;
  engine::Ref<engine::ui::Button> activateSteelPassButton;
  engine::Ref<engine::ui::Text> actiovatePassButtonText;
  std::vector<engine::Ref<engine::ui::RectTransform>> activateBtnSparks;
  engine::AnimationCurve activateBtnMoveCurve;
  /// The level selected before the map's last stage selection (-1: none yet).
  int lastSelectedLevelID = -1;
  engine::Ref<SteelPassWindow> steelPassWindow;

  static bool IsPremiumSteelPassPurchased() { return SteelPassState::IsPremiumSteelPassPurchased(); }
  static bool IsSteelPassClaimed(int carID);
  static void ClaimSteelPass(int carID);
  /// Reads "claimedSteelPasses" (a stored array of another length fills what both hold).
  static void LoadClaims();
  /// The progress reset: every pass unclaimed, tiers and the premium flag kept.
  static void ResetSteelPassData();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadData();
  void SetSteelPassItems();
  void SetSteelPassItem(int carID);
  void PurchaseNormalPass();
  void PurchasePremiumPass();
  void OnNormalPurchased();
  void OnPremiumPurchased();

  void SetActivateButton();
  void SetActivateButtonText();
  void SetActivateButtonPosition();
  void SetActivateButtonPositionToPrevious();
  void Anim_MoveActivateButton();
  void ToggleSparks(bool on);
  void SetSteelPassWindow();

 private:
  SteelPassUIObject* Panel(int carID) const;
  std::optional<float> ButtonXAt(int carID) const;
  void SetLamp(bool on);
};
