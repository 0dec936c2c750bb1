/*
 * Builds the two windows of the welcome offer as UI trees and ties them to one
 * WelcomeOfferController. The controller is created first, so both window builders can store their
 * rects, texts and buttons in its fields as they go. Clicks travel the other way, through
 * listeners that call the controller's methods. Both windows end up inactive and away from their
 * resting place, so other code has to activate and move them. The titles and the small "ends in"
 * line are also passed to the menu's text controller when there is one.
 */
#include "scenes/menu/welcome_offer_windows.h"

#include <string>

#include "art/palette.h"
#include "art/shop/offer_art.h"
#include "art/ui_parts.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "scenes/menu/shop_card_parts.h"
#include "scenes/ui_build.h"
#include "store/offers/welcome_offer_controller.h"

namespace scenes::menu {
namespace {

using engine::Color;
using engine::Vec2;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
using shop_parts::Fitted;
using shop_parts::ShopImage;
namespace pal = art::palette;

constexpr Vec2 kSmallSize{600, 290};
constexpr Vec2 kBigSize{1160, 720};

// A sliced picture stretches to fill its rect, so keeping the aspect is switched on for the
// unsliced ones only.
Image& OfferPicture(RectTransform& rt, const char* name, bool sliced = false) {
  Image& img = ShopImage(rt, art::offers::Get(name), Color::white(), sliced);
  img.preserveAspect = !sliced;
  return img;
}

// Writes the label through `label`, a reference to one of the controller's own fields, so the
// caller has nothing left to store for the text. The method pointer lets both windows share this
// builder. A 320 by 78 button gets a 276 by 60 text box.
Button& BuyButton(RectTransform& rt, WelcomeOfferController& offer, void (WelcomeOfferController::*click)(),
                  engine::Ref<Text>& label, float size) {
  art::ui_parts::Picture(rt, "button_green", Color::white(), true).raycastTarget = true;
  // Inset, so the longest price text keeps clear of the button's rim.
  label = Fitted(Element("Text", rt, {0.5f, 0.5f}, {0, 3}, rt.sizeDelta - Vec2{44, 18}), TextManager::buyText, size,
                 pal::white);
  Button& b = rt.gameObject().AddComponent<Button>();
  b.onClick.AddListener(offer, [&offer, click] { (offer.*click)(); });
  return b;
}

// Returns the title because the offer gets no field for it; the caller passes it to the text
// controller. The start position is 319 above the top edge, more than the window's height of 290.
Text& BuildSmall(RectTransform& barCanvas, WelcomeOfferController& offer) {
  // Between the garage's round buttons and the hanging Play panel.
  RectTransform& w = Element("WelcomeOfferSmall", barCanvas, {0.38f, 1}, {0, 1.1f * kSmallSize.y}, kSmallSize);
  OfferPicture(w, "welcome_panel", true).raycastTarget = true;
  // The whole panel is a button too, with the same action as the green one; it needs the raycast
  // target set just above.
  w.gameObject().AddComponent<Button>().onClick.AddListener(offer, [&offer] { offer.SmallWindowBuyButtonClicked(); });
  offer.smallWindow = w;
  Text& title =
      Fitted(Element("Title", w, {0.5f, 1}, {0, -40}, {540, 50}), TextManager::welcomeOfferText, 38, pal::gold);
  title.enableWordWrapping = false;
  OfferPicture(Element("Gift", w, {0, 1}, {120, -140}, {170, 170}), "welcome_gift");
  offer.smallWindowCoinsText = Fitted(Element("Coins", w, {0.5f, 1}, {90, -104}, {360, 60}), "", 50, pal::white);
  // This line and the timer read as one: right-aligned text ends at x = 90 (-15 + 105) and the
  // left-aligned timer starts at 100 (185 - 85).
  offer.smallWindowOfferEndsInText =
      Fitted(Element("EndsIn", w, {0.5f, 1}, {-15, -160}, {210, 40}), TextManager::endsInText, 28,
             Color{1, 1, 1, 0.85f}, true, TextAlignment::Right);
  offer.smallWindowTimerText =
      Fitted(Element("Timer", w, {0.5f, 1}, {185, -160}, {170, 44}), "", 34, pal::white, true, TextAlignment::Left);
  RectTransform& buy = Element("Buy", w, {0.5f, 0}, {90, 52}, {320, 78});
  offer.smallWindowPurchaseButton = BuyButton(buy, offer, &WelcomeOfferController::SmallWindowBuyButtonClicked,
                                              offer.smallWindowPurchaseButtonText, 38);
  w.gameObject().SetActive(false);
  return title;
}

// Just the window is deactivated at the end; the root stays active, and the dimmer is handed to
// the controller separately.
void BuildBig(RectTransform& windowCanvas, WelcomeOfferController& offer) {
  RectTransform& root = Filling("WelcomeOfferBig", windowCanvas);
  offer.Fader = ui_build::HiddenDimmer(root);

  RectTransform& w = Element("Window", root, {0.5f, 0.5f}, {0, 1000}, kBigSize);
  OfferPicture(w, "welcome_panel", true).raycastTarget = true;
  offer.bigWindow = w;
  RectTransform& ribbon = Element("Ribbon", w, {0.5f, 1}, {0, -6}, {820, 140});
  OfferPicture(ribbon, "welcome_ribbon", true);
  Text& bigTitle =
      Fitted(Element("Title", ribbon, {0.5f, 0.5f}, {0, 10}, {640, 84}), TextManager::welcomeOfferText, 58, pal::ink);
  bigTitle.enableWordWrapping = false;  // one line on the ribbon, smaller if it must
  offer.bigWindowWelcomeOfferTitleText = bigTitle;
  RectTransform& close = Element("Close", w, {1, 1}, {-50, -50}, {100, 100});
  art::ui_parts::Picture(close, "icon_close").raycastTarget = true;
  close.gameObject().AddComponent<Button>().onClick.AddListener(offer, [&offer] { offer.ToggleBigWindow(false); });

  OfferPicture(Element("Rays", w, {0.5f, 0.5f}, {-270, -30}, {520, 520}), "rays");
  OfferPicture(Element("Gift", w, {0.5f, 0.5f}, {-270, -40}, {420, 420}), "welcome_gift");
  offer.bigWindowCoinsText = Fitted(Element("Coins", w, {0.5f, 0.5f}, {230, 110}, {560, 110}), "", 96, pal::white);
  // Starts empty and is not given to the text controller, so its words must come through this
  // field.
  offer.bigWindowOfferEndsInText =
      Fitted(Element("EndsIn", w, {0.5f, 0.5f}, {230, -10}, {560, 70}), "", 44, Color{1, 1, 1, 0.92f});
  RectTransform& buy = Element("Buy", w, {0.5f, 0.5f}, {230, -170}, {460, 130});
  offer.bigWindowPurchaseButton =
      BuyButton(buy, offer, &WelcomeOfferController::BigWindowBuyButtonClicked, offer.bigWindowPurchaseButtonText, 58);
  RectTransform& message = Element("PurchaseMessage", w, {0.5f, 0}, {230, 50}, {620, 56});
  Text& m = Fitted(message, "", 34, pal::white);
  message.gameObject().SetActive(false);
  offer.purchaseMessage = m;
  w.gameObject().SetActive(false);
}

}  // namespace

// The controller sits on its own holder, outside both windows, so deactivating a window leaves it
// active.
WelcomeOfferController& BuildWelcomeOffer(RectTransform& barCanvas, RectTransform& windowCanvas, RectTransform* topBar,
                                          MenuTextController* texts) {
  RectTransform& holder = Filling("WelcomeOffer", windowCanvas);
  auto& offer = holder.gameObject().AddComponent<WelcomeOfferController>();
  offer.menuTopBar = topBar;
  Text& smallTitle = BuildSmall(barCanvas, offer);
  BuildBig(windowCanvas, offer);
  // Must follow both builders, since they fill the fields read here.
  if (texts) {
    texts->welcomeOfferText = smallTitle;
    texts->endsInText = offer.smallWindowOfferEndsInText;
    texts->welcomeOfferBigWindowText = offer.bigWindowWelcomeOfferTitleText;
  }
  return offer;
}

}  // namespace scenes::menu
