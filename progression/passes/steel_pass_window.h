#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"

/// The steel-pass offer: the normal pass (2 levels of Turbo, Tires, Armor and
/// Gun for five cars) and the premium pass (3 levels of each, every car, for
/// ever) side by side, with their store prices and buy buttons.
class SteelPassWindow : public engine::Component {
 public:
  static inline engine::Ref<SteelPassWindow> I;

  engine::Ref<engine::ui::RectTransform> window;
  /// The two layouts, paired by index; only the first is shown.
  std::vector<engine::Ref<engine::GameObject>> v1, v2;
  engine::Ref<engine::ui::Image> panelNormal, panelPremium;
  engine::render::SpritePtr panelSprite_v1_normal, panelSprite_v1_premium, panelSprite_v2_normal,
      panelSprite_v2_premium;
  engine::Ref<engine::ui::Button> panelButton_NormalSP, panelButton_PremiumSP;
  engine::Ref<engine::ui::Text> normal_descText1, normal_descText2, normal_priceText, priceText_normal;
  engine::Ref<engine::ui::Text> premium_descText1, premium_descText2, premium_priceText, priceText_premium;
  /// Turbo, wheels, armor, gun lines of each layout and offer.
  std::array<engine::Ref<engine::ui::Text>, 4> v1_normal_upgradeTexts, v1_premium_upgradeTexts, v2_normal_upgradeTexts,
      v2_premium_upgradeTexts;
  /// The map's dimmer and the map canvas's height, where the window leaves to.
  engine::Ref<engine::ui::Image> mapFader;
  float canvasHeight = 1080;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SetWindow();
  void OnLanguageChange();
  void SetBuyButtons();
  void ShowWindow();
  void HideWindow();
  bool Shown() const;
  bool Moving() const;
};
