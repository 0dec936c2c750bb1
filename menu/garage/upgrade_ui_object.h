#pragma once

#include <array>
#include <vector>

#include "core/data/game_data_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

/// One upgrade card of the garage row (and the large preview inside the
/// upgrade window, which mirrors the card refreshed last): the kind's level
/// bars, the icon of its next part and the next level's price.
class UpgradeUIObject : public engine::Component {
 public:
  static constexpr float kOpenY = -100;
  static constexpr float kClosedY = -140;

  GameDataManager::CarUpgrade carUpgrade = GameDataManager::CarUpgrade::Turbo;
  std::vector<engine::Ref<engine::ui::Image>> upgradeBarImgs;
  /// Not bought, bought, highlighted.
  std::array<engine::render::SpritePtr, 3> barSprites;
  engine::Ref<engine::ui::Image> backgroundImg;
  /// Open card, closed card.
  std::array<engine::render::SpritePtr, 2> backgroundSprites;
  engine::Ref<engine::ui::Image> upgradeImg, glowImg;
  engine::Ref<engine::ui::Text> upgradePriceText;
  engine::Color basicTextColor = engine::Color::white();
  engine::Color notEnoughTextColor = engine::Color::FromRGB(0xff5a4a);
  engine::Color maxTextColor = engine::Color::FromRGB(0xffd54a);
  engine::Ref<engine::ui::RectTransform> rectTransform;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::GameObject> inverseMask;
  /// The bar that pulses after an animated refresh; −1 for none.
  int upgradedBarIndex = -1;

  void OnDestroy() override;

  /// Refreshes bars, icon and price for the selected car; a card also refreshes the preview.
  void Set(bool animateLastUpgrade);
  void SetUpgradeIcon();
  void SetUpgradePriceAttribs();
  /// The card stops taking clicks.
  void Disable();
  void OpenUpgrade();
  void CloseUpgrade();
  void StartActiveLineAnim();
  void StopActiveLineAnim();
  /// The preview's feedback on a purchase.
  void BuyAnimation();
  void OnClick();

  bool isPreview() const;
  /// The price the card shows: "N0" with a blank between groups, then the coin.
  static std::string CardPrice(int price);

 private:
  void Refresh(bool animateLastUpgrade);
  void MoveTo(float y);
};
