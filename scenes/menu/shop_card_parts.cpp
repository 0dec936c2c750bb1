/*
 * Small builders that add images, labels, a countdown and a badge to a card's rectangles and
 * return the new part for the caller to keep. The picture-name overload of ShopImage looks the
 * sprite up and passes it to the other one; Countdown and NewBadge are assembled from ShopImage
 * and Fitted. Both of those start inactive, so whoever holds the reference must switch them on.
 */
#include "scenes/menu/shop_card_parts.h"

#include "art/palette.h"
#include "art/shop/offer_art.h"
#include "art/shop/shop_art.h"
#include "art/ui_parts.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "store/shop/limited_time_offer_panel.h"

namespace scenes::menu::shop_parts {

using engine::Color;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
namespace pal = art::palette;

// Raycasts are off by default so that decorations don't swallow a card's clicks; a clickable panel
// must turn them on again.
Image& ShopImage(RectTransform& rt, const engine::render::SpritePtr& sprite, Color c, bool sliced) {
  Image& img = rt.gameObject().AddComponent<Image>();
  img.sprite = sprite;
  img.color = c;
  img.raycastTarget = false;
  if (sliced) {
    img.type = ImageType::Sliced;
    img.pixelsPerUnitMultiplier = 1.4f;
  }
  return img;
}

Image& ShopImage(RectTransform& rt, const char* shopPicture, Color c, bool sliced) {
  return ShopImage(rt, art::shop::Get(shopPicture), c, sliced);
}

// Auto-sizing works between half the given size and the size itself: 30 may shrink to 15.
Text& Fitted(RectTransform& rt, const std::string& text, float size, Color c, bool bold, TextAlignment align) {
  Text& t = art::ui_parts::Label(rt, text, size, c, align, bold);
  t.enableAutoSizing = true;
  t.fontSizeMin = size * 0.5f;
  t.fontSizeMax = size;
  return t;
}

LimitedTimeOfferPanel& Countdown(RectTransform& card, float y, float width) {
  RectTransform& timer = Element("Countdown", card, {0.5f, 1}, {0, y}, {width, 50});
  auto& panel = timer.gameObject().AddComponent<LimitedTimeOfferPanel>();
  RectTransform& clock = Element("Clock", timer, {0, 0.5f}, {26, 0}, {48, 48});
  ShopImage(clock, "clock");
  RectTransform& small = Element("HandSmall", clock, {0.5f, 0.5f}, {0, 0}, {8, 28});
  // A pivot near the lower end makes the hand turn about its base, as on a real clock, instead of
  // its middle.
  small.pivot = {0.5f, 0.1f};
  ShopImage(small, "clock_hand");
  RectTransform& big = Element("HandBig", clock, {0.5f, 0.5f}, {0, 0}, {6, 38});
  big.pivot = {0.5f, 0.1f};
  ShopImage(big, "clock_hand");
  panel.clock = clock;
  panel.clockHandSmall = small;
  panel.clockHandBig = big;
  // The text starts right of the clock: at width 240 it is 170 wide and centred at 148, so it
  // spans 63 to 233.
  panel.timeText =
      Fitted(Element("Time", timer, {0, 0.5f}, {(width + 56) / 2, 0}, {width - 70, 44}), "", 30, pal::white);
  timer.gameObject().SetActive(false);
  return panel;
}

// The text pointer is optional; when null, the label is still made but not reported.
RectTransform& NewBadge(RectTransform& card, Text** text) {
  RectTransform& badge = Element("NewBadge", card, {0, 1}, {40, 4}, {132, 46});
  ShopImage(badge, art::offers::Get("badge_new"), Color::white(), true);
  Text& label = Fitted(Filling("Text", badge), TextManager::NEW, 26, pal::white);
  if (text) *text = &label;
  badge.gameObject().SetActive(false);
  return badge;
}

}  // namespace scenes::menu::shop_parts
