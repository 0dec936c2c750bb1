// The stage's result screen: the dimmer, the window with the distance bar, the
// four counted rows, the offers and the garage button; the quest rows beside
// it; the not-enough-gems dialog over everything. All rest hidden until a run ends.
#include "art/ads/ad_art.h"
#include "art/palette.h"
#include "art/ui_parts.h"
#include "core/ui/button_tween.h"
#include "core/ui/coin_animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "progression/quests/quest_item.h"
#include "scenes/menu/quest_views.h"
#include "scenes/stage_hud.h"
#include "stage/hud/level_ad_controller.h"
#include "stage/hud/level_text_controller.h"
#include "stage/hud/result_not_enough_gems_dialog.h"
#include "stage/hud/result_quest_controller.h"
#include "stage/hud/result_screen_controller.h"

namespace scenes::hud_build {
namespace {

using engine::Color;
using engine::Ref;
using engine::Vec2;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
namespace pal = art::palette;

// Anchor points as fractions of the parent, with y growing upwards; offsets from kTop are
// therefore negative to go down into the window.
constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kLeft{0, 0.5f};
constexpr Vec2 kWindowSize{1180, 920};
constexpr float kBarWidth = 900;
constexpr Vec2 kOfferSize{400, 120};
// Measured from the window's centre, so the 140-high row spans 628 to 768 below the window's top.
// The Total row ends at 622 and the garage button begins at 778, which leaves little room to move
// any of them.
constexpr Vec2 kOffersAt{0, -238};
// Two offers take 400 + 40 + 400 = 840 of the 1040, leaving 200 for the gem balance; three would
// need 1280 and not fit.
constexpr float kOffersWidth = 1040, kOfferSpacing = 40;
constexpr float kQuestRowScale = 0.88f;

template <class T>
void OnClick(RectTransform& rt, T& owner, void (T::*fn)()) {
  // The listener holds a Ref and tests it on each click, so a press after the owner is gone does
  // nothing.
  Ref<T> ref = owner;
  rt.gameObject().AddComponent<Button>().onClick.AddListener(owner, [ref, fn] {
    if (ref) (ref.get()->*fn)();
  });
}

RectTransform& Dimmer(RectTransform& root, const char* name) {
  RectTransform& rt = Filling(name, root);
  // The picture is fully transparent but still a raycast target, so once active it catches clicks
  // before any darkening shows. Callers fetch this Image again with GetComponent to hand it to
  // their controller.
  Image& img = art::ui_parts::Picture(rt, "", Color::black().WithAlpha(0));
  img.raycastTarget = true;
  rt.gameObject().SetActive(false);
  return rt;
}

// The bar ends in a skull whose eyes light up red at a new best; it sits on the
// bar's end, well inside the window.
void BuildEyes(RectTransform& bar, ResultScreenController& rs) {
  // The sockets scale with this size: at 84 they lie 11.76 to each side of the centre and 2.52
  // above it. The eye and spark sizes are fixed and would have to be changed along with it.
  constexpr float kSkull = 84;
  RectTransform& skull = Element("Skull", bar, {1, 0.5f}, {-6, 0}, {kSkull, kSkull});
  HudPicture(skull, "skull", Color{0.82f, 0.82f, 0.88f, 1});
  // The sockets of the skull picture, as fractions of its size from its centre.
  const Vec2 sockets[2] = {{-0.14f * kSkull, 0.03f * kSkull}, {0.14f * kSkull, 0.03f * kSkull}};
  for (int i = 0; i < 2; ++i) {
    RectTransform& eye = Element(i ? "Eyes2" : "Eyes1", skull, kCentre, sockets[i], {26, 26});
    HudPicture(eye, "glow", Color{1, 0.12f, 0.05f, 1});
    auto& cg = eye.gameObject().AddComponent<CanvasGroup>();
    // The eye stays active and is hidden by its alpha, while the sparks below it are switched off
    // as an object; showing both takes two separate steps.
    cg.alpha = 0;
    RectTransform& sparks = Element("Sparks", eye, kCentre, {0, 0}, {56, 56});
    HudPicture(sparks, "glow", Color{1, 0.3f, 0.1f, 0.7f});
    sparks.gameObject().SetActive(false);
    (i ? rs.eyes2 : rs.eyes1) = cg;
    (i ? rs.eyes2PS : rs.eyes1PS) = &sparks.gameObject();
  }
}

void BuildBar(RectTransform& w, ResultScreenController& rs) {
  // Later children are drawn over earlier ones, so the order here is background, two fills, glow,
  // best marker and last the skull with its eyes.
  RectTransform& bar = Element("Bar", w, kTop, {0, -200}, {kBarWidth, 44});
  art::ui_parts::Picture(bar, "progress_bg", Color::white(), true);
  rs.barBackground = bar;
  auto fill = [&bar](const char* name, Color c) -> RectTransform& {
    RectTransform& rt = Element(name, bar, kLeft, {0, 0}, {0, 44});
    // With the pivot on the left edge, a change of width grows the fill to the right only: it
    // starts at width 0, and 450 covers half of the 900-wide bar.
    rt.pivot = {0, 0.5f};
    art::ui_parts::Picture(rt, "progress_fill", c, true);
    return rt;
  };
  rs.fillPrimary = fill("FillPrimary", pal::gold);
  rs.fillSecondary = fill("FillSecondary", pal::white);
  RectTransform& glow = Element("Glow", bar, kCentre, {0, 0}, {kBarWidth + 60, 110});
  HudPicture(glow, "glow", pal::gold);
  auto& glowGroup = glow.gameObject().AddComponent<CanvasGroup>();
  glowGroup.alpha = 0;
  rs.glow = glowGroup;
  // Anchored to the bar's left end like the fills, so its x is a distance along the bar on the
  // same scale as their widths.
  RectTransform& marker = Element("BestMarker", bar, kLeft, {0, 40}, {60, 60});
  HudPicture(marker, "marker_best");
  rs.bestDistanceMarker = marker.gameObject().AddComponent<CanvasGroup>();
  BuildEyes(bar, rs);
}

// One counted row: its name, its value, its difference to the best and its coins.
void Row(RectTransform& w, const char* name, float y, Ref<Text>& label, Ref<Text>& value, Ref<Text>* diff,
         Ref<Text>& coins) {
  // Measured from the row's left edge, the name takes 0 to 400, the value 445 to 675, the
  // difference 680 to 840 and the coins 800 to 1040. The coins are right-aligned, so their text
  // starts from the far edge of the shared stretch.
  RectTransform& row = Element(name, w, kTop, {0, y}, {1040, 84});
  label = FittedLabel(Element("Name", row, kLeft, {200, 0}, {400, 76}), "", 44, pal::white, TextAlignment::Left);
  value = FittedLabel(Element("Value", row, kCentre, {40, 0}, {230, 76}), "", 48, pal::white, TextAlignment::Right);
  // A null `diff` means the row has no comparison, as for chests and the total; the other columns
  // are made for each row.
  if (diff) *diff = FittedLabel(Element("Diff", row, kCentre, {240, 0}, {160, 70}), "", 38, pal::white);
  coins = FittedLabel(Element("Coins", row, {1, 0.5f}, {-120, 0}, {240, 76}), "", 44, pal::gold, TextAlignment::Right);
}

CanvasGroup& Offer(RectTransform& row, const char* name, const char* skin, Ref<Text>& value) {
  // The zero position is a mere start, since the row's layout group places the offers. The value
  // sits 14 above the middle, which leaves room for a price line at -38.
  RectTransform& rt = Element(name, row, kCentre, {0, 0}, kOfferSize);
  art::ui_parts::Picture(rt, skin, Color::white(), true).raycastTarget = true;
  value = FittedLabel(Element("Value", rt, kCentre, {-50, 14}, {260, 64}), "", 46, pal::white);
  auto& cg = rt.gameObject().AddComponent<CanvasGroup>();
  rt.gameObject().SetActive(false);
  return cg;
}

// The press feedback comes after the button, which it darkens.
template <class T>
void Pressable(CanvasGroup& offer, T& owner, void (T::*fn)()) {
  // Offer returns the group, as that is what the controller keeps; the button has to go on the
  // same object, so its transform is fetched back here.
  RectTransform& rt = *offer.GetComponent<RectTransform>();
  OnClick(rt, owner, fn);
  rt.gameObject().AddComponent<ButtonTween>();
}

void BuildOffers(RectTransform& w, ResultScreenController& rs, LevelAdController& ads) {
  // The screen sets the row's padding: the gem balance stands in its left part.
  RectTransform& row = Element("Offers", w, kCentre, kOffersAt, {kOffersWidth, 140});
  auto& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  layout.spacing = kOfferSpacing;
  layout.childAlignment = TextAnchor::MiddleCenter;
  rs.bottomLayoutGroup = layout;

  CanvasGroup& ad = Offer(row, "DoubleForAd", "button_green", rs.txt_DoubleForAd);
  // The value's box ends 80 right of the centre and the icon spans 93 to 179, so the two don't
  // touch and the icon stays inside the button's half width of 200.
  RectTransform& video = Element("Video", *ad.GetComponent<RectTransform>(), kCentre, {136, 8}, {86, 86});
  video.gameObject().AddComponent<Image>().sprite = art::ads::Get("topbar_video");
  // This click goes to the ad controller, while the offer's group and text are kept by the result
  // screen, so both must exist before the offers are built.
  Pressable(ad, ads, &LevelAdController::OnAdButtonClick);
  rs.cg_DoubleForAd = ad;

  CanvasGroup& ten = Offer(row, "TenTimesForGems", "button_orange", rs.txt_TenTimesForGemsValue);
  RectTransform& tenRt = *ten.GetComponent<RectTransform>();
  rs.txt_TenTimesForGemsIconText =
      FittedLabel(Element("Icon", tenRt, kCentre, {130, 14}, {90, 64}), "", 44, pal::white);
  rs.txt_TenTimesForGems_CostLabel =
      FittedLabel(Element("Cost", tenRt, kCentre, {-80, -38}, {160, 40}), "", 28, pal::white);
  rs.txt_TenTimesForGems_Price =
      FittedLabel(Element("Price", tenRt, kCentre, {60, -38}, {140, 40}), "", 30, pal::white);
  Pressable(ten, rs, &ResultScreenController::OnTenTimesForGemsClicked);
  rs.cg_TenTimesForGems = ten;

  // Never offered by the set-up; built so a late grant of either still has a place to show.
  CanvasGroup& twice = Offer(row, "DoubleForGems", "button_blue", rs.txt_DoubleForGems);
  Pressable(twice, rs, &ResultScreenController::OnDoubleForGemsClicked);
  rs.cg_DoubleForGems = twice;
  CanvasGroup& iap = Offer(row, "TenTimesForIAP", "button_blue", rs.txt_TenTimesForIAPValue);
  RectTransform& iapRt = *iap.GetComponent<RectTransform>();
  rs.txt_TenTimesForIAPPrice = FittedLabel(Element("Price", iapRt, kCentre, {0, -38}, {300, 40}), "", 30, pal::white);
  rs.txt_TenTimesForIAPIconText = FittedLabel(Element("Icon", iapRt, kCentre, {130, 14}, {90, 64}), "", 44, pal::white);
  Pressable(iap, rs, &ResultScreenController::OnTenTimesForIAPClicked);
  rs.cg_TenTimesForIAP = iap;

  // The middle of the row's left padding, seen from the window's centre. If the padding were 200,
  // x would be 0 - 520 + 100 = -420, and the 170-wide balance would span -505 to -335, within the
  // padding's -520 to -320.
  const float balanceX = kOffersAt.x - kOffersWidth / 2 + ResultScreenController::kOffersPaddingLeft / 2;
  // A child of the window and not of the row, so the layout group doesn't place it among the
  // offers.
  RectTransform& gems = Element("GemBalance", w, kCentre, {balanceX, kOffersAt.y}, {170, 64});
  art::ui_parts::Picture(Element("Gem", gems, kLeft, {24, 0}, {48, 48}), "icon_gem");
  rs.balance_gems =
      FittedLabel(Element("Value", gems, kCentre, {24, 0}, {112, 56}), "", 40, pal::white, TextAlignment::Left);
  gems.gameObject().SetActive(false);
  rs.obj_balance_gems = &gems.gameObject();
}

void BuildWindow(RectTransform& root, ResultScreenController& rs, LevelAdController& ads, LevelTextController& texts) {
  // Parked 1550 above the centre: with half its height being 460, its lower edge starts 1090 above
  // the centre. It is also inactive, so showing it takes both activation and a move.
  RectTransform& w = Element("ResultWindow", root, kCentre, {0, 1550}, kWindowSize);
  art::ui_parts::Picture(w, "panel_dark", Color::white(), true).raycastTarget = true;
  w.gameObject().SetActive(false);
  rs.window = w;
  rs.headerText = FittedLabel(Element("Header", w, kTop, {0, -80}, {700, 100}), "", 80, pal::white);
  RectTransform& shiny = Element("StageCompleted", w, kTop, {0, 10}, {760, 110});
  HudPicture(shiny, "banner", pal::gold);
  rs.headerShinyText = FittedLabel(Element("Text", shiny, kCentre, {0, 4}, {500, 76}), "", 56, pal::navyDeep);
  shiny.gameObject().SetActive(false);
  rs.headerShiny = &shiny.gameObject();
  BuildBar(w, rs);

  // Row fills the references it is given. Three of the labels belong to the text controller and
  // not to the result screen, so they are caught in locals and passed on after the rows exist.
  Ref<Text> distanceLabel, zombiesLabel, totalLabel, unusedValue;
  // Rows are 84 high and 90 apart, a gap of 6; Total stands 100 below Chests, which sets it off
  // with a gap of 16.
  Row(w, "Distance", -300, distanceLabel, rs.distanceText, &rs.distanceDiffText, rs.distanceCoinsText);
  Row(w, "Zombies", -390, zombiesLabel, rs.zombiesHitText, &rs.zombiesHitDiffText, rs.zombiesHitCoinsText);
  Row(w, "Chests", -480, rs.chestsLabel, rs.chestsText, nullptr, rs.chestsCoinsText);
  Row(w, "Total", -580, totalLabel, unusedValue, nullptr, rs.totalCoinsText);
  // Row makes a value text each time, but the total shows only coins, so the spare one is switched
  // off.
  unusedValue->gameObject().SetActive(false);
  texts.distanceText = distanceLabel;
  texts.zombieHitsText = zombiesLabel;
  texts.totalCoinsText = totalLabel;
  RectTransform& doubler = Element("CoinDoubler", w, {1, 1}, {-60, -560}, {90, 90});
  art::ui_parts::Picture(doubler, "icon_coin");
  FittedLabel(Element("x2", doubler, kCentre, {0, 0}, {80, 60}), "x2", 40, pal::navyDeep);
  rs.doublerCoin = doubler.gameObject().AddComponent<CanvasGroup>();
  doubler.gameObject().SetActive(false);

  BuildOffers(w, rs, ads);
  RectTransform& garage = Element("Garage", w, {0.5f, 0}, {0, 80}, {520, 124});
  art::ui_parts::Picture(garage, "button_blue", Color::white(), true).raycastTarget = true;
  Ref<ResultScreenController> ref = rs;
  // Wired by hand because OnClick returns nothing and the controller needs the Button itself; the
  // listener has the same Ref test.
  auto& button = garage.gameObject().AddComponent<Button>();
  button.onClick.AddListener(rs, [ref] {
    if (ref) ref->BackToGarageFromResultScreen();
  });
  rs.garageButton = button;
  RectTransform& label = Filling("Label", garage);
  // Insets of 24 at the sides, 10 below and 4 above leave a label of 472 by 110 whose middle is 3
  // above the button's.
  label.offsetMin({24, 10});
  label.offsetMax({-24, -4});
  rs.garageButtonText = FittedLabel(label, "", 52, pal::white);
}

void BuildQuestRows(RectTransform& root, ResultQuestController& quests) {
  const QuestPassUIDataCollection& pictures = menu::QuestItemPictures();
  for (int r = 0; r < ResultQuestController::kRows; ++r) {
    // Rows go down in steps of 260: y is 390, then 130, then -130.
    const Vec2 at{-700, 390 - 260.f * static_cast<float>(r)};
    QuestItem& item = menu::BuildQuestItem(root, -1, at, pictures);
    // A little smaller than in the quest window, so each row's claim hint fits
    // in the gap below it.
    item.transform().localScale({kQuestRowScale, kQuestRowScale});
    item.gameObject().SetActive(false);
    quests.questItems[static_cast<size_t>(r)] = item;
    // A child of the quest item, so it shares the item's scale (size 28 looks like about 24.6) and
    // stays hidden while the item is, even if switched on itself.
    RectTransform& claim = Element("Claim", *item.GetComponent<RectTransform>(), {0.5f, 0}, {0, -14}, {420, 40});
    quests.questClaimTexts[static_cast<size_t>(r)] = FittedLabel(claim, "", 28, pal::gold);
    claim.gameObject().SetActive(false);
  }
  // Made after the rows so that it lies over them and, while active, takes the clicks meant for
  // them.
  RectTransform& catcher = Filling("QuestInputCatcher", root);
  art::ui_parts::Picture(catcher, "", Color::black().WithAlpha(0)).raycastTarget = true;
  OnClick(catcher, quests, &ResultQuestController::InputCatcherClicked);
  catcher.gameObject().SetActive(false);
  quests.inputCatcher = &catcher.gameObject();
}

void BuildGemsDialog(RectTransform& root, ResultScreenNotEnoughGemsDialog& dialog) {
  // The fader is made before the window, so it covers the rest of the screen but not the dialog.
  RectTransform& fader = Dimmer(root, "GemsDialogFader");
  // Despite its name, this field gets the fader's Image and not a canvas group.
  dialog.cg_Fader = fader.GetComponent<Image>();
  RectTransform& w = Element("NotEnoughGems", root, kCentre, ResultScreenNotEnoughGemsDialog::kAway, {900, 620});
  art::ui_parts::Picture(w, "panel", Color::white(), true).raycastTarget = true;
  w.gameObject().SetActive(false);
  dialog.window = w;
  dialog.titleText = FittedLabel(Element("Title", w, kTop, {0, -90}, {760, 100}), "", 64, pal::navyDeep);
  art::ui_parts::Picture(Element("Gem", w, kCentre, {-120, 40}, {130, 130}), "icon_gem");
  dialog.valueText =
      FittedLabel(Element("Value", w, kCentre, {90, 40}, {260, 100}), "", 72, pal::navyDeep, TextAlignment::Left);
  RectTransform& buy = Element("Buy", w, kCentre, {0, -170}, {460, 124});
  art::ui_parts::Picture(buy, "button_green", Color::white(), true).raycastTarget = true;
  OnClick(buy, dialog, &ResultScreenNotEnoughGemsDialog::ConfirmClicked);
  RectTransform& price = Filling("Price", buy);
  price.offsetMin({24, 10});
  price.offsetMax({-24, -4});
  dialog.priceText = FittedLabel(price, "", 52, pal::white);
  RectTransform& close = Element("Close", w, {1, 1}, {-50, -50}, {80, 80});
  art::ui_parts::Picture(close, "icon_close");
  OnClick(close, dialog, &ResultScreenNotEnoughGemsDialog::HideDialog);
}

}  // namespace

void BuildResultScreen(RectTransform& root, LevelTextController& texts) {
  engine::GameObject& go = root.gameObject();
  // The order of creation is the stacking order: fader, skip area, quest rows with their catcher,
  // window, coin flights, and the gems dialog on top. Moving a step changes what covers what and
  // which element gets a click.
  RectTransform& fader = Dimmer(root, "ResultFader");
  RectTransform& skip = Filling("ResultSkip", root);
  art::ui_parts::Picture(skip, "", Color::black().WithAlpha(0)).raycastTarget = true;
  skip.gameObject().SetActive(false);
  // The controllers sit on the root and not on the parts they show, so switching a part off
  // doesn't switch off its controller.
  auto& quests = go.AddComponent<ResultQuestController>();
  BuildQuestRows(root, quests);
  auto& ads = go.AddComponent<LevelAdController>();
  auto& rs = go.AddComponent<ResultScreenController>();
  rs.fader = fader.GetComponent<Image>();
  rs.skipGO = skip;
  // Can't be wired where the skip area is made, because the click needs the controller that is
  // added in between.
  OnClick(skip, rs, &ResultScreenController::SkipResultScreenAnimation);
  BuildWindow(root, rs, ads, texts);
  RectTransform& flights = Filling("CoinFlights", root);
  CoinAnimator& coins = flights.gameObject().AddComponent<CoinAnimator>();
  coins.coinsHolder = flights;
  // Makes a new coin under the given holder on each call, so the caller gets an element of its own
  // and not a shared one.
  coins.coinTemplate = [](RectTransform& h) -> RectTransform& {
    RectTransform& rt = CreateUIObject("Icon", h, {70, 70});
    art::ui_parts::Picture(rt, "icon_coin");
    return rt;
  };
  rs.coinAnimator = coins;
  rs.neutralColor = pal::white;
  rs.negativeColor = Color{0.93f, 0.33f, 0.27f, 1};
  rs.positiveColor = pal::green;
  // The bar's neutral colour is the gold its first fill was built with, while the texts' neutral
  // colour is white, so the two sets can't be merged.
  rs.progressBar_neutralColor = pal::gold;
  rs.progressBar_negativeColor = Color{0.75f, 0.2f, 0.18f, 1};
  rs.progressBar_positiveColor = pal::green;
  auto& dialog = go.AddComponent<ResultScreenNotEnoughGemsDialog>();
  BuildGemsDialog(root, dialog);
}

}  // namespace scenes::hud_build
