/*
 * Assembles the whole shop in code and wires it to its controllers. BuildShopWindow puts a
 * StoreController on a host object, then builds the tabs, the scrolling strip of cards, the
 * overlays and the two dialogs, storing each part in a controller's field as it goes. MakeCard
 * makes the ordinary cards and the dialogs' card, MakeAdCard the video ones. The order of calls
 * matters: later siblings draw over earlier ones, and the offer titles can be shared with the text
 * controller once the strip has filled the card slots. Tabs and card groups are matched by index.
 */
#include "scenes/menu/shop_window.h"

#include <fmt/format.h>

#include <string>

#include "art/ads/ad_art.h"
#include "art/boxes/box_art.h"
#include "art/palette.h"
#include "art/shop/shop_art.h"
#include "art/sprites.h"
#include "art/ui_parts.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/coin_animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "scenes/menu/offer_cards.h"
#include "scenes/menu/shop_card_parts.h"
#include "scenes/ui_build.h"
#include "stage/run/game_controller.h"
#include "store/ads/menu_ad_controller.h"
#include "store/ads/shop_ad_cards.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_dialog_controller.h"

namespace scenes::menu {
namespace {

using engine::Color;
using engine::Ref;
using engine::Vec2;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
using Type = StoreCard::Type;
using shop_parts::Fitted;
namespace pal = art::palette;

// Shared by the cards, the height of each group, the video column and the dialog's card holder, so
// a change here moves all of them.
constexpr Vec2 kCardSize{300, 440};

Image& Shop(RectTransform& rt, const char* name, Color c = Color::white(), bool sliced = false) {
  return shop_parts::ShopImage(rt, name, c, sliced);
}

// Builds the picture's name from kind and index: Gems with 2 gives "pack_gems_2". A type other
// than Coins or Gems falls through to fuel.
std::string PackPicture(Type type, int index) {
  const char* kind = type == Type::Coins ? "coins" : type == Type::Gems ? "gems" : "fuel";
  return fmt::format("pack_{}_{}", kind, index);
}

// One card: panel, glow, title, picture, amount, hint, the ribbon and price row,
// the badge and the countdown panel.
StoreCard& MakeCard(RectTransform& parent, const std::string& name, Type type, const std::string& picture,
                    bool fromKit = false) {
  // The size is given twice: once to the rectangle, and once as the preferred size that the
  // group's layout and its size fitter read.
  RectTransform& root = CreateUIObject(name, parent, kCardSize);
  auto& le = root.gameObject().AddComponent<LayoutElement>();
  le.preferredWidth = kCardSize.x;
  le.preferredHeight = kCardSize.y;
  StoreCard& card = root.gameObject().AddComponent<StoreCard>();
  card.type = type;
  card.cg = root.gameObject().AddComponent<CanvasGroup>();
  // The card keeps all three panel sprites so its look can change later; the one it starts with is
  // chosen by type below.
  card.panelSprite_Blue = art::shop::Get("card_blue");
  card.panelSprite_Green = art::shop::Get("card_green");
  card.panelSprite_Golden = art::shop::Get("card_gold");

  // Made before the panel so it lies behind it. At 420 wide against the card's 300, it shows 60
  // units on each side.
  RectTransform& glowRt = Element("Glow", root, {0.5f, 0.5f}, {0, 20}, {420, 420});
  card.glow = Shop(glowRt, "card_glow", Color{0.4f, 0.75f, 1, 1});
  glowRt.gameObject().SetActive(false);
  RectTransform& panelRt = Filling("Panel", root);
  // Fuel packs and the tank refill start green, the other types blue.
  bool green = type == Type::Fuels || type == Type::FuelRefill;
  Image& panel = Shop(panelRt, green ? "card_green" : "card_blue", Color::white(), true);
  // ShopImage turns raycasts off, and without this the button on the root would have no graphic to
  // catch a click.
  panel.raycastTarget = true;
  card.panel = panel;
  // The lambda holds a plain reference to the card. That works because the button sits on the
  // card's own object and the card is the listener's owner.
  root.gameObject().AddComponent<Button>().onClick.AddListener(card, [&card] { card.Buy(); });

  card.title = Fitted(Element("Title", root, {0.5f, 1}, {0, -44}, {270, 56}), "", 34, pal::white);
  RectTransform& pic = Element("Picture", root, {0.5f, 0.5f}, {0, 62}, {170, 170});
  Image& img = pic.gameObject().AddComponent<Image>();
  // The name is looked up in the general sprite set or in the shop's art, so the flag must match
  // where the picture lives.
  img.sprite = fromKit ? art::Sprites::Get(picture) : art::shop::Get(picture);
  img.preserveAspect = true;
  img.raycastTarget = false;
  card.productImage = img;
  card.valueText = Fitted(Element("Value", root, {0.5f, 0.5f}, {0, -48}, {270, 60}), "", 50, pal::white);
  RectTransform& hintRt = Element("Hint", root, {0.5f, 0.5f}, {0, -98}, {270, 38});
  card.valueHintText = Fitted(hintRt, "", 30, pal::gold);
  hintRt.gameObject().SetActive(false);

  // Ribbon and price share a centred row: 120 + 6 + 150 = 276, which just fits the width of 280.
  // The ribbon starts hidden, which leaves the price to be centred alone.
  RectTransform& row = Element("RibbonAndPrice", root, {0.5f, 0}, {0, 50}, {280, 72});
  auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  h.spacing = 6;
  h.childAlignment = TextAnchor::MiddleCenter;
  // Needs both the layout group and the ribbon object, so it is completed once the ribbon below
  // exists.
  auto& rp = row.gameObject().AddComponent<RibbonAndPriceLayout>();
  rp.layoutGroup = h;
  RectTransform& ribbon = CreateUIObject("Ribbon", row, {120, 56});
  Shop(ribbon, "ribbon", Color::white(), true);
  card.ribbonText = Fitted(Filling("Text", ribbon), "", 22, pal::white);
  ribbon.gameObject().SetActive(false);
  rp.ribbon = &ribbon.gameObject();
  card.ribbonAndPriceLayout = rp;
  RectTransform& price = CreateUIObject("Price", row, {150, 72});
  art::ui_parts::Picture(price, "button_orange", Color::white(), true);
  card.priceText = Fitted(Filling("Text", price), "", 34, pal::ink);

  // Badge and countdown come last to lie over the panel and picture. Both start hidden.
  card.notifIcon = &shop_parts::NewBadge(root).gameObject();
  card.limitedTimeOfferPanel = shop_parts::Countdown(root, -100);
  return card;
}

// Three of these with gaps of 10 make 3 * 140 + 2 * 10 = 440, the height of an ordinary card.
constexpr Vec2 kAdCardSize{500, 140};
// The card's height plus the gap of 10; change it together with kAdCardSize.
constexpr float kAdCardStep = 150;

// The counterpart of Shop for pictures from the ads' art, with the same slicing scale and raycasts
// off.
Image& Video(RectTransform& rt, const char* name, bool sliced = false) {
  Image& img = rt.gameObject().AddComponent<Image>();
  img.sprite = art::ads::Get(name);
  img.raycastTarget = false;
  if (sliced) {
    img.type = ImageType::Sliced;
    img.pixelsPerUnitMultiplier = 1.4f;
  }
  return img;
}

// One video card lying across its slot: the reward's picture with the play badge,
// the amount, and the line that says what the card does now. The grey cover dulls
// all but that line while the card waits.
StoreCard& MakeAdCard(RectTransform& column, int slot) {
  // Slots run downwards from the column's centre: slot 0 lies at 150, slot 1 at 0 and slot 2 at
  // -150. The object names count from one, so slot 0 is "Ad1".
  RectTransform& root =
      Element(fmt::format("Ad{}", slot + 1), column, {0.5f, 0.5f}, {0, kAdCardStep * (1 - slot)}, kAdCardSize);
  StoreCard& card = root.gameObject().AddComponent<StoreCard>();
  card.type = Type::Ads;
  card.cg = root.gameObject().AddComponent<CanvasGroup>();
  AdCardView& view = root.gameObject().AddComponent<AdCardView>();

  // Wider than the card by 20 on each side and taller by 35, and made before the panel so that
  // just the rim shows.
  RectTransform& glowRt = Element("Glow", root, {0.5f, 0.5f}, {0, 0}, {540, 210});
  card.glow = Shop(glowRt, "card_glow", pal::gold);
  glowRt.gameObject().SetActive(false);
  RectTransform& panelRt = Filling("Panel", root);
  Image& panel = Video(panelRt, "card_video", true);
  panel.raycastTarget = true;
  card.panel = panel;
  // The whole card is the button. The orange element made further down is a picture without a
  // listener of its own.
  root.gameObject().AddComponent<Button>().onClick.AddListener(card, [&card] { card.Buy(); });

  // The picture gets no sprite here, since the reward it shows isn't fixed when the card is built.
  RectTransform& pic = Element("Picture", root, {0, 0.5f}, {80, 2}, {118, 118});
  Image& img = pic.gameObject().AddComponent<Image>();
  img.preserveAspect = true;
  img.raycastTarget = false;
  card.productImage = img;
  // A child of the picture, so it moves and scales along with it.
  RectTransform& play = Element("PlayBadge", pic, {1, 0}, {-8, 12}, {52, 52});
  Video(play, "play_badge");
  view.playBadge = &play.gameObject();
  // The amount's picture is set larger and lower than its digits; the box
  // leaves it room above the button's line.
  card.valueText = Fitted(Element("Value", root, {0, 0.5f}, {330, 32}, {300, 80}), "", 44, pal::white);
  RectTransform& button = Element("Button", root, {0, 0.5f}, {330, -34}, {330, 64});
  art::ui_parts::Picture(button, "button_orange", Color::white(), true);

  // The position in this order is what counts: everything above is covered by the fade, while the
  // price line and the badge are made after it and stay bright. Moving an element across this line
  // changes whether it is dulled.
  RectTransform& fade = Filling("Fade", root);
  Video(fade, "card_cover", true);
  card.adCard_Fade = &fade.gameObject();
  Text& price = Fitted(Element("Price", root, {0, 0.5f}, {330, -36}, {306, 56}), "", 30, pal::white);
  // Lowers the floor Fitted has set, 15 for a size of 30, to give long status lines a little more
  // room.
  price.fontSizeMin = 14;
  card.priceText = price;

  // Takes the place of the NEW badge in the same notifIcon field, so code that toggles the field
  // works on both kinds of card.
  RectTransform& badge = Element("Badge", root, {0, 1}, {14, -12}, {46, 46});
  Video(badge, "badge_dot");
  Fitted(Filling("Text", badge), "!", 30, pal::white);
  badge.gameObject().SetActive(false);
  card.notifIcon = &badge.gameObject();
  return card;
}

// The column of three video cards, slot 0 on top and the claimable slot 2 at the
// bottom; the shop's requester of videos and the cards' rules on the shop's object.
void BuildAdCards(RectTransform& basics, StoreController& shop) {
  // The group's layout sees the column as one item of 500 by 440. Inside it there is no layout
  // group, so the cards keep the positions MakeAdCard gave them.
  RectTransform& column = CreateUIObject("AdCards", basics, {kAdCardSize.x, kCardSize.y});
  auto& le = column.gameObject().AddComponent<LayoutElement>();
  le.preferredWidth = kAdCardSize.x;
  le.preferredHeight = kCardSize.y;
  // Fills the slots first. By the time Install runs, the three cards, the four sprites and the
  // MenuAdController are all in place.
  for (int i = 0; i < 3; ++i) shop.card_Ads[i] = MakeAdCard(column, i);
  ShopAdCards& cards = shop.gameObject().AddComponent<ShopAdCards>();
  cards.coinsSprite = art::shop::Get("pack_coins_2");
  cards.gemsSprite = art::shop::Get("pack_gems_2");
  cards.fuelSprite = art::shop::Get("pack_fuel_2");
  cards.freeBonusSprite = art::ads::Get("free_gift");
  shop.gameObject().AddComponent<MenuAdController>();
  ShopAdCards::Install();
}

// A tab's group: a row of cards sized to them.
RectTransform& Group(RectTransform& strip, const std::string& name) {
  // The width of 100 is a placeholder, as the fitter sets it from the cards. Basics, with its
  // column and two boxes showing, comes to 500 + 300 + 300 + 2 * 22 = 1144.
  RectTransform& g = CreateUIObject(name, strip, {100, kCardSize.y});
  auto& h = g.gameObject().AddComponent<HorizontalLayoutGroup>();
  h.spacing = 22;
  h.childAlignment = TextAnchor::MiddleCenter;
  g.gameObject().AddComponent<ContentSizeFitter>().horizontalFit = FitMode::PreferredSize;
  return g;
}

// Four tabs, 370 apart, centred at -555, -185, 185 and 555. Each is 350 wide, so neighbours are 20
// apart.
void BuildTabs(RectTransform& window, StoreController& shop, MenuTextController* texts) {
  RectTransform& tabs = Element("Tabs", window, {0.5f, 1}, {0, -200}, {1500, 80});
  // The index ties everything together: the title, the text and badge slots, and the number passed
  // to OnCategoryClicked. It must follow the same order as shop.groups in BuildStrip.
  const std::string* titles[] = {&TextManager::OFFERS, &TextManager::BASICS, &TextManager::FUEL,
                                 &TextManager::RESOURCES};
  for (int i = 0; i < 4; ++i) {
    RectTransform& t = Element(fmt::format("Tab{}", i), tabs, {0.5f, 0.5f}, {-555.f + 370 * i, 0}, {350, 70});
    // A fully transparent image gives the tab a clickable area of its full size, not just the
    // letters.
    t.gameObject().AddComponent<Image>().color = Color{0, 0, 0, 0};
    t.GetComponent<Image>()->raycastTarget = true;
    Text& label = Fitted(Filling("Text", t), *titles[i], 44, pal::white);
    shop.categoryTexts[i] = label;
    t.gameObject().AddComponent<Button>().onClick.AddListener(shop, [&shop, i] { shop.OnCategoryClicked(i); });
    // Above the title's top edge, clear of a long title.
    RectTransform& badgeRt = Element("Badge", t, {1, 1}, {-8, 16}, {44, 44});
    art::ui_parts::Picture(badgeRt, "button_orange", Color::white(), true);
    // The badge keeps its own text reference, and its object stays hidden until something is there
    // to report.
    auto& badge = badgeRt.gameObject().AddComponent<NotifIcon>();
    badge.text = Fitted(Filling("Text", badgeRt), "", 24, pal::ink);
    badgeRt.gameObject().SetActive(false);
    shop.categoryNotifIcons[i] = badge;
  }
  // Starts under the first tab, at the same -555; the controller holds the reference for moving
  // it.
  RectTransform& bar = Element("CategoryBar", tabs, {0.5f, 0}, {-555, -6}, {300, 14});
  Shop(bar, "tab_bar", Color::white(), true);
  shop.categoryBar = bar;
  // The text controller is optional. Without it the tabs still carry the titles they were built
  // with.
  if (texts) {
    texts->shopCategory_Offers = shop.categoryTexts[0];
    texts->shopCategory_Basics = shop.categoryTexts[1];
    texts->shopCategory_Fuel = shop.categoryTexts[2];
    texts->shopCategory_Resources = shop.categoryTexts[3];
  }
}

// Builds the viewport, its content and the four groups, and fills the controller's card slots.
// Later steps dereference those slots, so this must run before the offer titles are shared.
void BuildStrip(RectTransform& window, StoreController& shop) {
  RectTransform& view = Element("Cards", window, {0.5f, 0}, {0, 330}, {1840, 560});
  // Transparent but hit by raycasts, so a drag that begins in a gap between cards still scrolls.
  view.gameObject().AddComponent<Image>().color = Color{0, 0, 0, 0};
  view.GetComponent<Image>()->raycastTarget = true;
  // Cuts off the cards that reach beyond the viewport.
  view.gameObject().AddComponent<RectMask>();
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.vertical = false;
  shop.scrollRect = scroll;
  RectTransform& content = CreateUIObject("Content", view);
  // Anchored and pivoted at the left edge and stretched to full height, so the content grows to
  // the right as its fitter widens it, and the first group stays at the start.
  content.anchorMin = {0, 0};
  content.anchorMax = {0, 1};
  content.pivot = {0, 0.5f};
  content.sizeDelta = {0, 0};
  auto& h = content.gameObject().AddComponent<HorizontalLayoutGroup>();
  // Groups stand 80 apart and cards within a group 22, which is what makes the groups readable as
  // separate blocks. The padding keeps the outer cards 40 off the ends.
  h.padding = {40, 40, 0, 0};
  h.spacing = 80;
  h.childAlignment = TextAnchor::MiddleLeft;
  content.gameObject().AddComponent<ContentSizeFitter>().horizontalFit = FitMode::PreferredSize;
  scroll.content = content;
  shop.content = content;
  shop.groupsRect = content;
  // One canvas group over all the cards lets the controller fade or block them together.
  shop.cardsCG = content.gameObject().AddComponent<CanvasGroup>();

  RectTransform& offers = Group(content, "Offers");
  // Offer cards have a height of their own, so this replaces the ordinary card height that Group
  // has set.
  offers.sizeDelta = {100, kOfferCardSize.y};
  for (int n = 0; n < 4; ++n) {
    shop.card_SpecialOffers[n] = MakeOfferCard(offers, fmt::format("SpecialOffer{}", n + 1), false);
  }
  shop.card_MegaBox = MakeOfferCard(offers, "MegaBox", true);
  // Comes after all five offer cards are in their slots, because it works on the shop as a whole.
  SetOfferPictures(shop);
  RectTransform& basics = Group(content, "Basics");
  BuildAdCards(basics, shop);
  // The icons given to the two box cards are starting pictures; the loop at the end of this
  // function replaces them with the closed boxes.
  shop.card_SmallBox = MakeCard(basics, "SmallBox", Type::Box, "icon_box", true);
  shop.card_BigBox = MakeCard(basics, "BigBox", Type::Box, "icon_chest", true);

  RectTransform& fuel = Group(content, "Fuel");
  StoreCard& refill = MakeCard(fuel, "FuelTankRefill", Type::FuelRefill, "fuel_tank");
  // Added after the card is complete, so it covers everything on it, badge and countdown included.
  RectTransform& fade = Filling("Fade", *refill.GetComponent<RectTransform>());
  art::ui_parts::Picture(fade, "white", Color{0.1f, 0.1f, 0.2f, 0.55f});
  fade.gameObject().SetActive(false);
  // The refill card uses the same fade field as the video cards, though it isn't one of them.
  refill.adCard_Fade = &fade.gameObject();
  shop.card_FuelTankRefill = refill;
  // Index 0 of each kind is built like the rest and switched off further down. The slot stays
  // filled, so code may read pack 0 without a null check.
  for (int i = 0; i < StoreController::kPacks; ++i) {
    shop.fuelCards[i] = MakeCard(fuel, "Fuel" + std::to_string(i), Type::Fuels, PackPicture(Type::Fuels, i));
  }
  RectTransform& resources = Group(content, "Resources");
  // Gems come before coins because the layout places cards in the order they are created.
  for (int i = 0; i < StoreController::kPacks; ++i) {
    shop.gemCards[i] = MakeCard(resources, "Gems" + std::to_string(i), Type::Gems, PackPicture(Type::Gems, i));
  }
  for (int i = 0; i < StoreController::kPacks; ++i) {
    shop.coinCards[i] = MakeCard(resources, "Coins" + std::to_string(i), Type::Coins, PackPicture(Type::Coins, i));
  }
  // The ultra packs are what the not-enough dialog offers; the strip doesn't show them.
  for (auto* row : {&shop.coinCards, &shop.gemCards, &shop.fuelCards}) (*row)[0]->gameObject().SetActive(false);
  // Must list the groups in the order of the tabs: offers 0, basics 1, fuel 2, resources 3.
  shop.groups = {offers, basics, fuel, resources};
  // The box cards show the boxes their dialog and screen show.
  const std::pair<StoreCard*, const char*> boxes[] = {{shop.card_SmallBox.get(), "box_small_closed"},
                                                      {shop.card_BigBox.get(), "box_heavy_closed"},
                                                      {shop.card_MegaBox.get(), "box_mega_closed"}};
  // Overwrites the sprite on the existing image, so size and aspect settings made by the card
  // builders are kept.
  for (auto [card, picture] : boxes) card->productImage->sprite = art::boxes::Get(picture);
}

void BuildOverlays(RectTransform& window, StoreController& shop, MenuTextController* texts) {
  // Has exactly the position and size of the card viewport and is made after it, so it hides the
  // strip and takes its clicks while leaving the tabs free.
  RectTransform& none = Element("NoInternet", window, {0.5f, 0}, {0, 330}, {1840, 560});
  art::ui_parts::Picture(none, "panel_dark", Color::white(), true).raycastTarget = true;
  shop.txtStoreNoInternet = Fitted(Element("Text", none, {0.5f, 0.5f}, {0, 0}, {1400, 200}),
                                   TextManager::NO_INTERNET_CONNECTION, 60, pal::white);
  none.gameObject().SetActive(false);
  shop.storeNoInternetScreen = &none.gameObject();

  // Starts both inactive and at alpha 0, so it must be activated as well as faded in to be seen.
  RectTransform& popup = Element("NotEnoughGemsPopup", window, {0.5f, 0.5f}, {0, 0}, {900, 160});
  art::ui_parts::Picture(popup, "panel", Color::white(), true);
  Text& alert = Fitted(Filling("Text", popup), TextManager::NOT_ENOUGH_GEMS_ALERT, 48, pal::ink);
  auto& cg = popup.gameObject().AddComponent<CanvasGroup>();
  cg.alpha = 0;
  popup.gameObject().SetActive(false);
  shop.NotEnoughGemsPopup = cg;

  // A single line near the bottom edge, below the card viewport, which begins 50 units up.
  RectTransform& message = Element("PurchaseMessage", window, {0.5f, 0}, {0, 40}, {1300, 70});
  Text& m = Fitted(message, "", 40, pal::white);
  message.gameObject().SetActive(false);
  shop.purchaseMessage = m;
  // Of the texts made here, the alert is the one handed to the text controller; the other two are
  // reached through the shop's fields.
  if (texts) texts->shopNotEnoughGemsAlert = alert;
}

// Both dialogs have the same parts, and the kind decides the object's name and the dialogType. The
// controller sits on the root, which stays active while just the window inside is switched off.
StoreDialogController& BuildDialog(RectTransform& canvas, StoreDialogController::DialogType kind) {
  bool confirmation = kind == StoreDialogController::DialogType::Confirmation;
  RectTransform& root = Filling(confirmation ? "ConfirmationDialog" : "NotEnoughDialog", canvas);
  StoreDialogController& dialog = root.gameObject().AddComponent<StoreDialogController>();
  dialog.dialogType = kind;
  // Made before the window so that it dims what is behind the dialog, not the dialog itself.
  dialog.cg_Fader = ui_build::HiddenDimmer(root);
  // Parked above the screen: with its centre 1500 up and a height of 860, the lower edge is 1070
  // above the canvas centre.
  RectTransform& window = Element("Window", root, {0.5f, 0.5f}, {0, 1500}, {760, 860});
  art::ui_parts::Picture(window, "panel_dark", Color::white(), true).raycastTarget = true;
  dialog.window = window;
  window.gameObject().SetActive(false);
  RectTransform& close = Element("Close", window, {1, 1}, {-40, -40}, {100, 100});
  art::ui_parts::Picture(close, "icon_close").raycastTarget = true;
  close.gameObject().AddComponent<Button>().onClick.AddListener(dialog, [&dialog] { dialog.ToggleDialog(false); });

  RectTransform& cardHolder = Element("Card", window, {0.5f, 0.5f}, {0, 70}, kCardSize);
  // Type and picture are starting values, since one card has to stand for whichever product the
  // dialog is about.
  StoreCard& card = MakeCard(cardHolder, "DialogCard", StoreCard::Type::Coins, "pack_coins_3");
  // Fills the holder first and is scaled afterwards, so the 300 by 440 card shows at 405 by 594.
  card.GetComponent<RectTransform>()->Stretch();
  card.transform().localScale({1.35f, 1.35f});
  // MakeCard gave the card a button that buys at once. It is disabled here so that a purchase goes
  // through the confirm button.
  card.GetComponent<Button>()->interactable(false);
  dialog.dialogCard = card;
  RectTransform& icons = Element("Icons", window, {0.5f, 0.5f}, {0, -310}, {90, 90});
  const char* names[] = {"icon_coin", "icon_gem", "icon_fuel"};
  // Pairs with the names above by index, so both lists must keep the order coin, gem, fuel.
  engine::Ref<engine::GameObject>* slots[] = {&dialog.image_Coin, &dialog.image_Gem, &dialog.image_Fuel};
  for (int i = 0; i < 3; ++i) {
    // All icons lie on the same spot and start hidden, so showing two at once would overlap them.
    RectTransform& icon = Element(names[i], icons, {0.5f, 0.5f}, {-220, 0}, {70, 70});
    art::ui_parts::Picture(icon, names[i]);
    icon.gameObject().SetActive(false);
    *slots[i] = &icon.gameObject();
  }
  // Kept out of the loop because its picture comes from the shop's art and it is slightly larger.
  RectTransform& tank = Element("icon_tank", icons, {0.5f, 0.5f}, {-220, 0}, {80, 80});
  Shop(tank, "fuel_tank");
  tank.gameObject().SetActive(false);
  dialog.image_FuelTank = &tank.gameObject();
  RectTransform& confirm = Element("Confirm", window, {0.5f, 0}, {0, 90}, {380, 110});
  art::ui_parts::Picture(confirm, "button_green", Color::white(), true).raycastTarget = true;
  Fitted(Filling("Text", confirm), TextManager::buyText, 50, pal::white);
  Button& b = confirm.gameObject().AddComponent<Button>();
  b.onClick.AddListener(dialog, [&dialog] { dialog.ConfirmClicked(); });
  dialog.confirmButton = b;
  return dialog;
}

}  // namespace

// Returns the shop and its two dialogs for the menu to wire up. The text controller may be null,
// in which case the texts aren't registered for it.
ShopWindowParts BuildShopWindow(RectTransform& canvas, MenuTextController* texts) {
  RectTransform& host = Filling("Shop", canvas);
  StoreController& shop = host.gameObject().AddComponent<StoreController>();
  // The controller lives on the host and the visible part in this child. Hiding the window
  // therefore leaves the controller's object active and able to open it again.
  RectTransform& window = Filling("Window", host);
  art::ui_parts::Picture(window, "panel_dark", Color::white(), true).raycastTarget = true;
  shop.window = window;
  RectTransform& topbar = Element("TopbarContainer", window, {0.5f, 1}, {0, -60}, {1920, 120});
  shop.topbarContainer = topbar;
  RectTransform& back = Element("Back", window, {0, 1}, {90, -70}, {110, 110});
  art::ui_parts::Picture(back, "icon_arrow_left").raycastTarget = true;
  back.gameObject().AddComponent<Button>().onClick.AddListener(shop, [&shop] { shop.HideStore(); });
  shop.backBtnCG = back.gameObject().AddComponent<CanvasGroup>();
  BuildTabs(window, shop, texts);
  BuildStrip(window, shop);
  BuildOverlays(window, shop, texts);
  // Reads the cards made by BuildStrip and takes their title labels, so it can't be moved above
  // that call.
  if (texts) {
    texts->shopSpecialOfferHeader_1 = shop.card_SpecialOffers[0]->title;
    texts->shopSpecialOfferHeader_2 = shop.card_SpecialOffers[1]->title;
    texts->shopSpecialOfferHeader_3 = shop.card_SpecialOffers[2]->title;
    texts->shopSpecialOfferHeader_4 = shop.card_SpecialOffers[3]->title;
  }
  // A hook that reads the game's flag at each call, so the shop sees its current value and not the
  // one from build time.
  StoreController::isLevelUp = [] { return GameController::isLevelUp; };

  // Placed on the canvas and not in the window, so the flights don't vanish when the window is
  // hidden.
  ui_build::BuildCurrencyFlights(canvas, shop.coinAnimator, shop.gemAnimator, shop.fuelAnimator);
  // Hidden once everything inside is built; the host above it stays active.
  window.gameObject().SetActive(false);

  ShopWindowParts parts;
  parts.shop = &shop;
  // The dialogs are siblings of the shop on the canvas. Coming later, they draw over it, and they
  // can open while the shop is closed, as the fuel offer does.
  parts.confirmation = &BuildDialog(canvas, StoreDialogController::DialogType::Confirmation);
  parts.notEnough = &BuildDialog(canvas, StoreDialogController::DialogType::NotEnough);
  return parts;
}

}  // namespace scenes::menu
