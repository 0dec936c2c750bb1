#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "store/shop/limited_time_offer_panel.h"

/// The row under a card that holds its ribbon and its price.
class RibbonAndPriceLayout : public engine::Component {
 public:
  engine::Ref<engine::ui::HorizontalLayoutGroup> layoutGroup;
  engine::Ref<engine::GameObject> ribbon;
  void ToggleRibbon(bool tgl);
};

/// One card of the shop: the amount a product gives, its price (the store's, or
/// gems), a hint, a ribbon, a glow, particles and, for timed offers, a countdown
/// and a badge. It fills its texts from the value table by its kind and
/// remembers its display flags so ResetUI can put them back.
class StoreCard : public engine::Component {
 public:
  enum class Type : int { Coins = 0, Gems = 1, Fuels = 2, Ads = 3, Offers = 4, FuelRefill = 5, Box = 6 };
  using TimePoint = std::chrono::system_clock::time_point;

  /// What SetUI changes; an absent part stays as it is.
  struct Setup {
    std::optional<std::string> productID;
    std::optional<bool> isLimitedTimeOffer;
    std::optional<TimePoint> limitedOfferEndDate;
    std::optional<bool> showValueHintText;
    std::optional<std::string> valueHintTextValue;
    std::optional<bool> showRibbon;
    std::optional<std::string> ribbonTextValue;
    std::optional<bool> showGlow;
  };

  Type type = Type::Coins;
  std::string productID;
  engine::Ref<engine::ui::Text> title, valueText, valueHintText, priceText, ribbonText;
  engine::Ref<engine::ui::Image> panel, glow, productImage;
  engine::render::SpritePtr panelSprite_Blue, panelSprite_Green, panelSprite_Golden;
  /// The hint's colour on the regular panel and on the golden one of a timed offer.
  engine::Color valueHintColor{1, 0.85f, 0.29f, 1}, valueHintColor_Golden{0.72f, 0.15f, 0.11f, 1};
  engine::Ref<engine::ui::CanvasGroup> cg;
  engine::Ref<engine::GameObject> particles;
  bool hasParticles = false;
  engine::Ref<RibbonAndPriceLayout> ribbonAndPriceLayout;
  engine::Ref<engine::GameObject> notifIcon;
  engine::Ref<LimitedTimeOfferPanel> limitedTimeOfferPanel;
  /// The refill card's fade while a refill isn't possible (and the ad cards' own).
  engine::Ref<engine::GameObject> adCard_Fade;

  bool m_isLimited = false, m_showHint = false, m_showRibbon = false, m_showGlow = false;

  StoreCard& SetUI(const Setup& setup = {});
  StoreCard& ResetUI();
  /// The card's button.
  void Buy();

 private:
  void SetTypeTexts(const Setup& s);
  void SetCoinsLook(const Setup& s);
};
