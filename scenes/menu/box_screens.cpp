/*
 * Builds the box-opening screen and the box purchase dialog, both with their windows switched off.
 * The helpers create the elements and store references to them in the screen or dialog component,
 * which works with them from then on. Order carries meaning twice. Elements added later to the
 * same parent are drawn in front, so moving a call changes what covers what; and box kinds are
 * matched by index, so kKinds and the arrays looped beside it must keep the same order.
 */
#include "scenes/menu/box_screens.h"

#include <string>
#include <vector>

#include "art/boxes/box_art.h"
#include "art/palette.h"
#include "art/ui_parts.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "scenes/ui_build.h"
#include "store/boxes/box_buy_confirmation_dialog.h"
#include "store/boxes/box_opening_screen.h"

namespace scenes::menu {
namespace {

using engine::Color;
using engine::Ref;
using engine::Vec2;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
using art::ui_parts::FittedLabel;
namespace pal = art::palette;

// The box kinds as the art names them, in the screen's order: small, heavy, mega.
constexpr const char* kKinds[] = {"small", "heavy", "mega"};

// Pictures ignore taps by default, so they do not block a tap area behind them; callers that want
// clicks turn raycastTarget back on. A sliced picture gives up its aspect because it is meant to
// stretch to its rectangle.
Image& BoxPicture(RectTransform& rt, const std::string& name, bool sliced = false) {
  Image& img = rt.gameObject().AddComponent<Image>();
  img.sprite = art::boxes::Get(name);
  img.raycastTarget = false;
  img.preserveAspect = !sliced;
  if (sliced) {
    img.type = ImageType::Sliced;
    img.pixelsPerUnitMultiplier = 1.4f;
  }
  return img;
}

// Adds a new component on each call, so call it once per object and keep the result.
CanvasGroup& Group(RectTransform& rt) { return rt.gameObject().AddComponent<CanvasGroup>(); }

// An empty element with nothing to draw; its position is what counts, as one end of a movement.
RectTransform& Mark(const std::string& name, RectTransform& parent, float y) {
  return Element(name, parent, {0.5f, 0.5f}, {0, y}, {10, 10});
}

// The clear image gives the raycast something to hit; without it the rectangle would receive no
// taps. The group differs by caller: the boxes pass the one of the whole unboxing content, the
// full-screen catcher passes its own.
BoxTapArea& TapArea(RectTransform& rt, BoxOpeningScreen& screen, CanvasGroup& group) {
  Image& hit = rt.gameObject().AddComponent<Image>();
  hit.color = Color{0, 0, 0, 0};
  hit.raycastTarget = true;
  auto& area = rt.gameObject().AddComponent<BoxTapArea>();
  area.screen = screen;
  area.group = group;
  return area;
}

// The boxes: a glow behind, the closed and the open pictures of every kind in two groups.
void BuildBoxes(RectTransform& unboxing, BoxOpeningScreen& s, CanvasGroup& unboxingGroup) {
  // The same −60 at which the boxes' parent is created below, so a move from this mark begins
  // without a jump.
  s.boxesParentPosition_Start = Mark("BoxesStart", unboxing, -60);
  s.boxesParentPosition_End = Mark("BoxesEnd", unboxing, -300);
  RectTransform& parent = Element("Boxes", unboxing, {0.5f, 0.5f}, {0, -60}, {480, 448});
  // At this scale the 480 by 448 area starts out at about 336 by 314.
  parent.localScale({0.7f, 0.7f});
  s.boxes_parent = parent;
  TapArea(parent, s, unboxingGroup);
  RectTransform& glow = Element("Glow", parent, {0.5f, 0.5f}, {0, 60}, {620, 460});
  BoxPicture(glow, "box_glow");
  RectTransform& closed = Filling("Closed", parent);
  s.boxesCG_closed = Group(closed);
  RectTransform& open = Filling("Open", parent);
  s.boxesCG_open_fully = Group(open);
  // The glow goes under the open group so that it shows and fades with the open boxes, not the
  // closed ones. This must come before the loop: as the group's first child it stays behind the
  // pictures added there. Passing false keeps its local placement.
  glow.transform().SetParent(&open.transform(), false);
  // Indexed like kKinds. Each list receives the closed picture and then the open one: for k = 1,
  // boxes_heavy gets "box_heavy_closed" and "box_heavy_open".
  std::vector<Ref<engine::GameObject>>* lists[] = {&s.boxes_small, &s.boxes_heavy, &s.boxes_mega};
  for (int k = 0; k < 3; ++k) {
    std::string kind = kKinds[k];
    for (auto [group, state] : {std::pair{&closed, "closed"}, std::pair{&open, "open"}}) {
      RectTransform& pic = Filling(kind + "_" + state, *group);
      BoxPicture(pic, "box_" + kind + "_" + state);
      // All pictures share one place, so they start hidden and the screen turns on the kind it
      // needs.
      pic.gameObject().SetActive(false);
      lists[k]->push_back(&pic.gameObject());
    }
  }
}

// The reward that rises out of the box: the shine behind it, its picture with the
// white flash copy on top, and the count under it.
void BuildReward(RectTransform& unboxing, BoxOpeningScreen& s) {
  // Matches the holder's own starting height of −120; the end mark at 165 makes the rise 285.
  s.reward_startPos = Mark("RewardStart", unboxing, -120);
  s.reward_endPos = Mark("RewardEnd", unboxing, 165);
  RectTransform& holder = Element("RewardHolder", unboxing, {0.5f, 0.5f}, {0, -120}, {400, 400});
  s.reward_holder = holder;
  s.reward_holderCG = Group(holder);
  holder.gameObject().SetActive(false);
  // Added before the wiggle element, so the shine lies behind the reward. Shine and amount are
  // both outside that element, so they stay still when it moves.
  RectTransform& shine = Element("Shine", holder, {0.5f, 0.5f}, {0, 30}, {760, 760});
  BoxPicture(shine, "box_shine");
  s.shine = shine;
  RectTransform& wiggle = Element("Wiggle", holder, {0.5f, 0.5f}, {0, 30}, {280, 280});
  s.reward_holder_wiggle = wiggle;
  // Each entry pairs an art name with the two fields to fill, the picture and its white copy, so
  // one loop serves all three rewards.
  const std::pair<const char*, std::pair<Ref<Image>*, Ref<Image>*>> images[] = {
      {"coin", {&s.reward_img_coin, &s.reward_img_coin_white}},
      {"gem", {&s.reward_img_gem, &s.reward_img_gem_white}},
      {"fuel", {&s.reward_img_fuel, &s.reward_img_fuel_white}},
  };
  for (const auto& [name, slots] : images) {
    RectTransform& pic = Filling(std::string("Reward_") + name, wiggle);
    *slots.first = BoxPicture(pic, std::string("reward_") + name);
    // A child of its picture, so it covers it exactly and is hidden along with it.
    RectTransform& white = Filling("Flash", pic);
    *slots.second = BoxPicture(white, std::string("reward_") + name + "_white");
    pic.gameObject().SetActive(false);
  }
  s.rewardText = FittedLabel(Element("Amount", holder, {0.5f, 0.5f}, {0, -135}, {700, 110}), "0", 96, pal::white);
}

// Anchored to the lower right corner, so the panel keeps its distance from that corner at any
// canvas size. The texts are placeholders for the screen to fill.
void BuildMoreItems(RectTransform& unboxing, BoxOpeningScreen& s) {
  RectTransform& panel = Element("MoreItems", unboxing, {1, 0}, {-270, 110}, {460, 130});
  art::ui_parts::Picture(panel, "panel_dark", Color::white(), true);
  s.moreItemsPanelCG = Group(panel);
  s.moreItemsText =
      FittedLabel(Element("Text", panel, {0, 0.5f}, {165, 0}, {290, 90}), "", 44, pal::white, TextAlignment::Center);
  RectTransform& badge = Element("Count", panel, {1, 0.5f}, {-70, 0}, {100, 100});
  art::ui_parts::Picture(badge, "button_orange", Color::white(), true);
  s.moreItemsCountText = FittedLabel(Filling("Text", badge), "0", 56, pal::ink);
}

// The lines start hidden, and the layout group centres those that are switched on, so one reward
// sits in the middle with no holes beside it. All three take 3 × 380 + 2 × 60 = 1260 of the row's
// 1500.
void BuildOverview(RectTransform& window, BoxOpeningScreen& s) {
  RectTransform& overview = Filling("Overview", window);
  s.content_Overview_CG = Group(overview);
  s.yourRewardsText = FittedLabel(Element("Title", overview, {0.5f, 0.5f}, {0, 300}, {1400, 130}), "", 88, pal::gold);
  RectTransform& row = Element("Lines", overview, {0.5f, 0.5f}, {0, 30}, {1500, 300});
  auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  h.spacing = 60;
  h.childAlignment = TextAnchor::MiddleCenter;
  const std::pair<const char*, Ref<BoxRewardOverviewPanel>*> lines[] = {{"coin", &s.rewardOverviewPanel_coins},
                                                                        {"gem", &s.rewardOverviewPanel_gems},
                                                                        {"fuel", &s.rewardOverviewPanel_fuel}};
  for (const auto& [name, slot] : lines) {
    RectTransform& line = CreateUIObject(std::string("Line_") + name, row, {380, 290});
    // Tells the layout group how much room the line wants.
    auto& le = line.gameObject().AddComponent<LayoutElement>();
    le.preferredWidth = 380;
    le.preferredHeight = 290;
    art::ui_parts::Picture(line, "panel_dark", Color::white(), true);
    auto& panel = line.gameObject().AddComponent<BoxRewardOverviewPanel>();
    panel.image = BoxPicture(Element("Image", line, {0.5f, 0.5f}, {0, 40}, {170, 170}), std::string("reward_") + name);
    panel.text = FittedLabel(Element("Amount", line, {0.5f, 0}, {0, 52}, {340, 84}), "0", 68, pal::white);
    line.gameObject().SetActive(false);
    *slot = panel;
  }
  RectTransform& claim = Element("Claim", overview, {0.5f, 0.5f}, {0, -300}, {480, 140});
  // The button is found through its picture, so the picture has to accept raycasts.
  art::ui_parts::Picture(claim, "button_green", Color::white(), true).raycastTarget = true;
  s.claimBtnText = FittedLabel(Element("Text", claim, {0.5f, 0.5f}, {0, 4}, {420, 110}), "", 64, pal::white);
  // The listener holds the screen by reference; the button is inside the screen's own tree, so the
  // two belong to one hierarchy.
  claim.gameObject().AddComponent<Button>().onClick.AddListener(s, [&s] { s.ClaimButtonClicked(); });
}

}  // namespace

// The component sits on the root, which stays active, while the window beneath it is switched off.
// The screen can therefore still run and open its own window.
BoxOpeningScreen& BuildBoxOpeningScreen(RectTransform& canvas) {
  RectTransform& root = Filling("BoxOpeningScreen", canvas);
  BoxOpeningScreen& s = root.gameObject().AddComponent<BoxOpeningScreen>();
  RectTransform& window = Filling("Window", root);
  s.window = &window.gameObject();

  RectTransform& bg = Filling("Background", window);
  // Accepting raycasts here keeps taps from reaching the menu behind the screen.
  art::ui_parts::Picture(bg, "white", pal::navyDeep.WithAlpha(0.92f)).raycastTarget = true;
  s.bgCG = Group(bg);
  // Created between the background and the unboxing content: it covers the whole window, so taps
  // beside the boxes count too, yet it stays behind the pictures.
  RectTransform& catcher = Filling("InputCatcher", window);
  s.inputCatcher = Group(catcher);

  RectTransform& unboxing = Filling("Unboxing", window);
  CanvasGroup& unboxingGroup = Group(unboxing);
  s.content_Unboxing_CG = unboxingGroup;
  TapArea(catcher, s, *s.inputCatcher);
  // The reward pops out in front of the open box.
  BuildBoxes(unboxing, s, unboxingGroup);
  BuildReward(unboxing, s);
  s.tapToOpenText =
      FittedLabel(Element("TapToOpen", unboxing, {0.5f, 0.5f}, {0, -380}, {1300, 110}), "", 72, pal::white);
  BuildMoreItems(unboxing, s);
  BuildOverview(window, s);
  // Hides everything in one step; the parts inside keep their own active states for when the
  // window is shown.
  window.gameObject().SetActive(false);
  return s;
}

// The dimmer is made before the window, so it darkens the menu and not the dialog.
BoxBuyConfirmationDialog& BuildBoxBuyDialog(RectTransform& canvas) {
  RectTransform& root = Filling("BoxBuyDialog", canvas);
  auto& d = root.gameObject().AddComponent<BoxBuyConfirmationDialog>();
  d.cg_Fader = ui_build::HiddenDimmer(root);

  // Parked 1500 above the centre and switched off, so the dialog has to both activate it and bring
  // it down.
  RectTransform& window = Element("Window", root, {0.5f, 0.5f}, {0, 1500}, {820, 900});
  // The panel takes clicks on itself, so they do not fall through to what lies behind.
  BoxPicture(window, "box_dialog_panel", true).raycastTarget = true;
  window.gameObject().SetActive(false);
  d.window = window;
  d.title = FittedLabel(Element("Title", window, {0.5f, 1}, {0, -72}, {620, 90}), "", 62, pal::white);
  RectTransform& close = Element("Close", window, {1, 1}, {-58, -58}, {90, 90});
  art::ui_parts::Picture(close, "icon_close").raycastTarget = true;
  close.gameObject().AddComponent<Button>().onClick.AddListener(d, [&d] { d.ToggleDialog(false); });

  // In the order of kKinds, although the names differ: img_big_box receives the "heavy" picture.
  // All three lie on the same spot and start hidden, so the dialog shows the one being bought.
  Ref<engine::GameObject>* pictures[] = {&d.img_small_box, &d.img_big_box, &d.img_mega_box};
  for (int k = 0; k < 3; ++k) {
    RectTransform& pic = Element(std::string("Box_") + kKinds[k], window, {0.5f, 0.5f}, {0, 175}, {300, 280});
    BoxPicture(pic, std::string("box_") + kKinds[k] + "_closed");
    pic.gameObject().SetActive(false);
    *pictures[k] = &pic.gameObject();
  }
  d.mayContainText = FittedLabel(Element("MayContain", window, {0.5f, 0.5f}, {0, -22}, {700, 64}), "", 44, pal::gold);

  // Three lines of 64 with two gaps of 8 need 208, which fits the 216 given.
  RectTransform& odds = Element("Odds", window, {0.5f, 0.5f}, {0, -160}, {560, 216});
  auto& v = odds.gameObject().AddComponent<VerticalLayoutGroup>();
  v.spacing = 8;
  v.childAlignment = TextAnchor::MiddleCenter;
  const std::pair<const char*, Ref<Text>*> lines[] = {
      {"coin", &d.oddsText_coins}, {"gem", &d.oddsText_gems}, {"fuel", &d.oddsText_fuel}};
  for (const auto& [name, slot] : lines) {
    RectTransform& line = CreateUIObject(std::string("Odds_") + name, odds, {560, 64});
    auto& le = line.gameObject().AddComponent<LayoutElement>();
    le.preferredWidth = 560;
    le.preferredHeight = 64;
    BoxPicture(Element("Icon", line, {0, 0.5f}, {96, 0}, {64, 64}), std::string("reward_") + name);
    *slot =
        FittedLabel(Element("Range", line, {0, 0.5f}, {330, 0}, {380, 60}), "", 46, pal::white, TextAlignment::Left);
    // The gem line is also kept as a whole object, so icon and range can be switched together. The
    // std::string makes this compare the letters; two plain char pointers would compare addresses.
    if (std::string(name) == "gem") d.odds_gems = &line.gameObject();
  }

  RectTransform& confirm = Element("Confirm", window, {0.5f, 0}, {0, 100}, {420, 120});
  art::ui_parts::Picture(confirm, "button_green", Color::white(), true).raycastTarget = true;
  d.btnText = FittedLabel(Element("Text", confirm, {0.5f, 0.5f}, {0, 4}, {360, 96}), "", 56, pal::white);
  Button& b = confirm.gameObject().AddComponent<Button>();
  b.onClick.AddListener(d, [&d] { d.ConfirmClicked(); });
  // Kept apart from its click listener so the dialog can reach the button itself.
  d.confirmButton = b;
  return d;
}

}  // namespace scenes::menu
