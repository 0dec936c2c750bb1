/*
 * Builds an offer card as a tree of UI objects and hands each piece that changes at run time to
 * the SpecialOfferStoreCard component through its fields. MakeOfferCard makes the slot, the card
 * inside it and the pictures, and calls on the helpers for the reward lines and the price row. The
 * texts are created empty and the slot is returned inactive, so other code has to fill the card
 * and switch the slot on. SetOfferPictures is independent of the cards and fills the picture list
 * held by the shop.
 */
#include "scenes/menu/offer_cards.h"

#include "art/palette.h"
#include "art/shop/offer_art.h"
#include "art/shop/shop_art.h"
#include "art/ui_parts.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "scenes/menu/shop_card_parts.h"
#include "store/offers/special_offer_store_card.h"
#include "store/shop/store_controller.h"

namespace scenes::menu {
namespace {

using engine::Color;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
using shop_parts::Fitted;
using shop_parts::ShopImage;
namespace pal = art::palette;

// Keeps the sprite's proportions inside the rectangle; panels and buttons call ShopImage directly
// because they have to stretch.
Image& Picture(RectTransform& rt, const engine::render::SpritePtr& sprite) {
  Image& img = ShopImage(rt, sprite);
  img.preserveAspect = true;
  return img;
}

// Up to three lines under the picture; hidden lines leave no gap.
void RewardLines(RectTransform& root, SpecialOfferStoreCard& card) {
  // Three lines of 44 with two gaps of 2 take 136, which just fits the height of 140.
  RectTransform& list = Element("Rewards", root, {0.5f, 0.5f}, {0, -102}, {290, 140});
  auto& v = list.gameObject().AddComponent<VerticalLayoutGroup>();
  v.spacing = 2;
  v.childAlignment = TextAnchor::MiddleCenter;
  // The two arrays are parallel, so entry i of both must mean the same reward; their order is also
  // the order of the lines from top to bottom.
  engine::Ref<Text>* lines[] = {&card.rewardText_Coins, &card.rewardText_Gems, &card.rewardText_Fuel};
  const char* names[] = {"Coins", "Gems", "Fuel"};
  for (int i = 0; i < 3; ++i) {
    RectTransform& line = CreateUIObject(names[i], list, {290, 44});
    *lines[i] = Fitted(line, "", 40, pal::white);
  }
}

// The old price crossed out, left of the price button.
void PriceRow(RectTransform& root, SpecialOfferStoreCard& card) {
  // The old price spans -145 to -27 and the price button -8 to 148, so both stay inside the half
  // width of 150 with 19 between them.
  RectTransform& row = Element("PriceRow", root, {0.5f, 0}, {0, 50}, {300, 72});
  RectTransform& old = Element("OldPrice", row, {0.5f, 0.5f}, {-86, 0}, {118, 48});
  card.oldPriceText = Fitted(old, "", 32, Color{1, 1, 1, 0.9f});
  RectTransform& strike = Element("Strike", old, {0.5f, 0.5f}, {0, 0}, {112, 10});
  ShopImage(strike, art::offers::Get("price_strike"), Color{1, 1, 1, 0.85f}, true);
  // Only the line is tilted; as a child of OldPrice it moves and hides together with that text.
  strike.transform().localRotation(-8);
  RectTransform& price = Element("Price", row, {0.5f, 0.5f}, {70, 0}, {156, 68});
  art::ui_parts::Picture(price, "button_orange", Color::white(), true);
  card.priceText = Fitted(Filling("Text", price), "", 34, pal::ink);
}

}  // namespace

SpecialOfferStoreCard& MakeOfferCard(RectTransform& group, const std::string& name, bool megaBox) {
  RectTransform& slot = CreateUIObject(name, group, kOfferCardSize);
  // The slot carries the preferred size for the group's layout, so scaling the card inside it does
  // not shift its neighbours.
  auto& le = slot.gameObject().AddComponent<LayoutElement>();
  le.preferredWidth = kOfferCardSize.x;
  le.preferredHeight = kOfferCardSize.y;
  RectTransform& root = Filling("Card", slot);
  auto& card = root.gameObject().AddComponent<SpecialOfferStoreCard>();
  card.type = StoreCard::Type::Offers;
  card.cg = root.gameObject().AddComponent<CanvasGroup>();
  Image& panel =
      ShopImage(Filling("Panel", root), megaBox ? art::shop::Get("card_gold") : art::offers::Get("card_offer"),
                Color::white(), true);
  panel.raycastTarget = true;
  card.panel = panel;
  // The whole card is the button; the orange price picture has no click handler of its own.
  root.gameObject().AddComponent<Button>().onClick.AddListener(card, [&card] { card.Buy(); });

  card.title = Fitted(Element("Title", root, {0.5f, 1}, {0, -46}, {300, 50}), "", 36, pal::white);
  card.limitedTimeOfferPanel = shop_parts::Countdown(root, -92, 250);
  if (megaBox) {
    RectTransform& pic = Element("Picture", root, {0.5f, 0.5f}, {0, 10}, {250, 250});
    card.productImage = Picture(pic, art::offers::Get("offer_mega_box"));
  } else {
    // Created before the offer's picture, so the bundle is drawn behind it.
    RectTransform& bundle = Element("Bundle", root, {0.5f, 0.55f}, {0, 20}, {310, 194});
    card._specialOfferImage = Picture(bundle, art::offers::Get("bundle_everything"));
    card._specialOfferSpriteCoinsGems = art::offers::Get("bundle_coins_gems");
    card._specialOfferSpriteFuelGems = art::offers::Get("bundle_fuel_gems");
    card._specialOfferSpriteFuelCoins = art::offers::Get("bundle_fuel_coins");
    card._specialOfferSpriteEverything = art::offers::Get("bundle_everything");
    RectTransform& pic = Element("Picture", root, {0.5f, 0.55f}, {0, 0}, {150, 150});
    card.productImage = Picture(pic, art::offers::Get("offer_0"));
    RewardLines(root, card);
  }
  PriceRow(root, card);
  Text* badgeText = nullptr;
  // NewBadge hands back its text through the pointer, so badgeText may be read only after this
  // call.
  card.notifIcon = &shop_parts::NewBadge(root, &badgeText).gameObject();
  card.notifIconText = badgeText;
  slot.gameObject().SetActive(false);
  return card;
}

void SetOfferPictures(StoreController& shop) {
  // Clearing first lets a second call rebuild the list; entry i must stay offer_i, for example
  // entry 2 is offer_2.
  shop.specialOfferSprites.clear();
  for (int i = 0; i < art::offers::kOfferPictures; ++i) {
    shop.specialOfferSprites.push_back(art::offers::Get("offer_" + std::to_string(i)));
  }
}

}  // namespace scenes::menu
