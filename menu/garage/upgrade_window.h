#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/data/game_data_manager.h"
#include "core/ui/tweened_behaviour.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/garage/menu_character.h"

/// The levels bought of each kind while the window was open, in the order of
/// each kind's first purchase.
using PurchasedUpgrades = std::vector<std::pair<GameDataManager::CarUpgrade, int>>;

/// The window over the garage that names and describes the open upgrade card's
/// kind and sells its next level for coins. Each click buys exactly one level:
/// paid, raised, saved, then shown.
class UpgradeWindow : public engine::Component {
 public:
  static inline engine::Ref<UpgradeWindow> I;
  static constexpr engine::Vec2 kOpenAt{0, 0};
  static constexpr engine::Vec2 kClosedAt{0, 1350};

  engine::Ref<engine::ui::RectTransform> window;
  engine::Ref<engine::ui::Text> headerText, upgradeInfoText;
  engine::Ref<engine::ui::Button> buyButton;
  engine::Ref<engine::ui::Text> buyButtonText;
  engine::Ref<PulsingAlpha> buyButtonPulsingAlpha;
  engine::Ref<engine::ui::Button> closeButton, fullScreenButton;
  engine::Color normalColor = engine::Color::white();
  engine::Color maxColor = engine::Color::FromRGB(0xffd54a);
  bool visible = false;
  GameDataManager::CarUpgrade carUpgrade = GameDataManager::CarUpgrade::None;
  PurchasedUpgrades purchasedUpgrades;
  engine::Ref<MenuCharacter> _character;

  // Calls out to the parts that show a car elsewhere, set by their owners.
  /// The map card's picture of the car shows its parts again.
  std::function<void(int carID)> setMapCarUIObject;
  /// The car's steel-pass items count their amounts again.
  std::function<void(int carID)> setSteelPassItem;
  /// The top bar's video button takes presses or not.
  std::function<void(bool interactable)> setTopbarAdInteractable;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SetUpgradeWindow(GameDataManager::CarUpgrade kind);
  void SetUpgradeWindowText(GameDataManager::CarUpgrade kind);
  /// The texts of the open card's kind (the language changed).
  void SetUpgradeWindowText();
  void SetBuyButton();
  void BuyUpgrade();
  void ShowUpgradeWindow(float delay);
  void HideUpgradeWindow(float delay);
  void AnimateCarUpgrades(const PurchasedUpgrades& purchases);

  /// The buy button's price: a plain number, then the coin.
  static std::string ButtonPrice(int price);
  /// Adds one level of `kind` to the map.
  static void Count(PurchasedUpgrades& purchases, GameDataManager::CarUpgrade kind);

 private:
  void SendAnalyticsEvent();
  void ToggleMaskAndFader(bool on);
  void SetTopbarButtonsInteractable(bool on);
};
