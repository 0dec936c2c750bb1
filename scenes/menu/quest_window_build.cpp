// The quest window: the eight quest items over the strip of the month's
// checkpoints, the pass bar, the edge marker and the final bonus; and the
// garage's quest button with its small bar, reward and badge.
#include <string>

#include "art/boxes/box_art.h"
#include "art/menu/menu_art.h"
#include "art/palette.h"
#include "art/quests/quest_art.h"
#include "art/ui_parts.h"
#include "core/text/text_manager.h"
#include "core/ui/coin_animator.h"
#include "core/ui/scene_helpers.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "progression/quests/quest_item.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quest_window.h"
#include "progression/quests/quest_window_garage_ui.h"
#include "scenes/menu/quest_views.h"
#include "scenes/ui_build.h"

namespace scenes::menu {
namespace {

using engine::Color;
using engine::Vec2;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
namespace pal = art::palette;

// Distance between the centres of neighbouring checkpoints; with panels 176 wide it leaves gaps of
// 54.
constexpr float kSpacing = 230;
// Distance from either end of the strip to the nearest checkpoint's centre, which leaves 62 beside
// the outer panels.
constexpr float kMargin = 150;
constexpr float kPanel = 176;

// The sprite may be null: the reward pictures are made that way and get theirs later. Presses pass
// through unless the caller turns raycastTarget on.
Image& Pic(RectTransform& rt, engine::render::SpritePtr sprite, bool sliced = false) {
  Image& img = rt.gameObject().AddComponent<Image>();
  img.sprite = std::move(sprite);
  img.raycastTarget = false;
  img.preserveAspect = !sliced;
  if (sliced) img.type = ImageType::Sliced;
  return img;
}

// Shrinks the text to fit, down to half its size, so a label of 46 may fall to 23.
Text& Fitted(RectTransform& rt, const std::string& text, float size, Color c) {
  Text& t = art::ui_parts::Label(rt, text, size, c, TextAlignment::Center, true);
  t.enableAutoSizing = true;
  t.fontSizeMin = size * 0.5f;
  t.fontSizeMax = size;
  return t;
}

// Starts from a copy of the shared set, so the item panels and car silhouettes are included, and
// adds the rewards, checkpoint panels, number boxes and marker. The shared set itself is not
// changed.
QuestPassUIDataCollection PassPictures() {
  QuestPassUIDataCollection p = QuestItemPictures();
  p.spriteRewardCoin = art::boxes::Get("reward_coin");
  p.spriteRewardGem = art::boxes::Get("reward_gem");
  p.spriteRewardFuel = art::boxes::Get("reward_fuel");
  p.spriteRewardBox1 = art::boxes::Get("box_small_closed");
  p.spriteRewardBox2 = art::boxes::Get("box_heavy_closed");
  p.spriteRewardBox3 = art::boxes::Get("box_mega_closed");
  p.spriteCheckpointPanelNormal = art::quests::Get("pass_panel");
  p.spriteCheckpointPanelClaim = art::quests::Get("pass_panel_claim");
  p.spriteCheckpointPanelClaimed = art::quests::Get("pass_panel_claimed");
  p.spriteProgressBoxYellow = art::quests::Get("pass_box_yellow");
  p.spriteProgressBoxGrey = art::quests::Get("pass_box_grey");
  p.spriteMarkerNormal = art::quests::Get("pass_marker");
  p.spriteMarkerShine = art::quests::Get("pass_marker_shine");
  return p;
}

// Makes a small and a wide box on the same centre, both active. The code that fills them has to
// show one and hide the other. Only the wide text reads formatting tags.
QuestPassProgressBarBox& NumberBox(RectTransform& parent, Vec2 at) {
  RectTransform& rt = Element("Box", parent, {0, 0.5f}, at, {170, 60});
  auto& box = rt.gameObject().AddComponent<QuestPassProgressBarBox>();
  RectTransform& small = Element("Small", rt, {0.5f, 0.5f}, {0, 0}, {78, 56});
  box.panel_small = Pic(small, art::quests::Get("pass_box_grey"), true);
  box.text_small = Fitted(Filling("Text", small), "0", 34, pal::ink);
  RectTransform& wide = Element("Wide", rt, {0.5f, 0.5f}, {0, 0}, {170, 60});
  box.panel_wide = Pic(wide, art::quests::Get("pass_box_wide"), true);
  box.text_wide = Fitted(Element("Text", wide, {0.5f, 0.5f}, {0, 0}, {150, 50}), "", 34, pal::white);
  box.text_wide->richText = true;
  return box;
}

QuestPassCheckpoint& Checkpoint(RectTransform& content, int i) {
  // Checkpoint 0 stands at 150 and checkpoint 3 at 150 + 3 * 230 = 840.
  float x = kMargin + static_cast<float>(i) * kSpacing;
  RectTransform& rt = Element("Checkpoint" + std::to_string(i), content, {0, 0.5f}, {x, 48}, {kPanel, kPanel});
  auto& cp = rt.gameObject().AddComponent<QuestPassCheckpoint>();
  cp.index = i;
  Image& panel = Pic(rt, art::quests::Get("pass_panel"), true);
  panel.raycastTarget = true;
  cp.panel = panel;
  // The handler keeps a Ref and tests it before the call, so it does not rely on a bare reference
  // to the checkpoint.
  engine::Ref<QuestPassCheckpoint> ref = cp;
  rt.gameObject().AddComponent<Button>().onClick.AddListener(cp, [ref] {
    if (ref) ref->Clicked();
  });
  cp.image = Pic(Element("Reward", rt, {0.5f, 0.5f}, {0, 18}, {104, 104}), nullptr);
  cp.text = Fitted(Element("Amount", rt, {0.5f, 0}, {0, 30}, {kPanel - 20, 44}), "", 34, pal::white);
  RectTransform& check = Element("Check", rt, {1, 1}, {-24, -24}, {70, 70});
  Pic(check, art::quests::Get("pass_check"));
  cp.checkmark = check.gameObject();
  // The number box belongs to the strip's content and not to the panel, so it has to be given the
  // same x. Its y of -92 is also the bar's, which puts the box on the bar.
  cp.progressBarBox = NumberBox(content, {x, -92});
  return cp;
}

// The marker is a child of the view and not of the scrolled content, so it stays at the edge while
// the checkpoints move. It starts active but fully transparent, and the canvas group fades all its
// parts at once.
void BuildMarker(QuestWindow& w, RectTransform& view) {
  RectTransform& rt = Element("Marker", view, {0.5f, 0.5f}, {0, 48}, {150, 130});
  auto& marker = rt.gameObject().AddComponent<QuestPassCheckpointMarker>();
  marker.cg = rt.gameObject().AddComponent<CanvasGroup>();
  marker.cg->alpha = 0;
  RectTransform& panel = Element("Panel", rt, {0.5f, 0.5f}, {0, 0}, {150, 130});
  // The pivot lies 0.08 * 150 = 12 in from the left edge, so turning the tag swings it about a
  // spot near its point and not about its middle.
  panel.pivot = {0.08f, 0.5f};
  marker.panel = Pic(panel, art::quests::Get("pass_marker"));
  // The number and the box picture sit on the tag's body, which lies right of
  // its point (left of it once the tag is turned to the right edge).
  RectTransform& box = Element("Number", panel, {0, 0.5f}, {88, 0}, {90, 70});
  Pic(box, art::quests::Get("pass_box_yellow"), true);
  marker.text = Fitted(Filling("Text", box), "", 40, pal::ink);
  marker.box = box.gameObject();
  // Shares its centre with the number box, so only one of the two should be visible at a time.
  marker.rewardImage = Pic(Element("Box", panel, {0, 0.5f}, {88, 0}, {96, 96}), nullptr);
  // sizeDelta equals the width only because the view is anchored to a single point. For 1840 the
  // half is 920, which puts the limits at -880 and 880 and the resting places at -912 and 912.
  float half = view.sizeDelta.x / 2;
  marker.markerLimitLeft = Element("LimitLeft", view, {0.5f, 0.5f}, {-half + 40, 0}, {2, 2});
  marker.markerLimitRight = Element("LimitRight", view, {0.5f, 0.5f}, {half - 40, 0}, {2, 2});
  marker.markerPosLeft = Element("PosLeft", view, {0.5f, 0.5f}, {-half + 8, 48}, {2, 2});
  marker.markerPosRight = Element("PosRight", view, {0.5f, 0.5f}, {half - 8, 48}, {2, 2});
  w.marker = marker;
}

void BuildStrip(QuestWindow& w, RectTransform& window) {
  RectTransform& view = Element("Pass", window, {0.5f, 0}, {0, 200}, {1840, 330});
  Image& back = view.gameObject().AddComponent<Image>();
  back.color = Color{0, 0, 0, 0.25f};
  // The background catches presses between the checkpoints too, so a drag can start anywhere on
  // the strip.
  back.raycastTarget = true;
  view.gameObject().AddComponent<RectMask>();
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.vertical = false;
  scroll.movementType = ScrollRect::MovementType::Clamped;
  w.passScrollRect = scroll;
  RectTransform& content = CreateUIObject("Content", view);
  // Anchored to the left edge and stretched over the height: sizeDelta.x is then the real width,
  // and a y of 0 means as high as the view. With the pivot on the left, position 0 shows the first
  // checkpoint.
  content.anchorMin = {0, 0};
  content.anchorMax = {0, 1};
  content.pivot = {0, 0.5f};
  // Both margins plus one spacing per step. With three checkpoints it would be 300 + 460 = 760,
  // with centres at 150, 380 and 610 and 150 left over at the end.
  content.sizeDelta = {2 * kMargin + (QuestPassManager::n - 1) * kSpacing, 0};
  content.anchoredPosition({0, 0});
  scroll.content = content;
  scroll.viewport = view;

  // The bar runs from the first checkpoint to the last: each step is one 31st.
  float length = (QuestPassManager::n - 1) * kSpacing;
  // The track's ends lie on the centres of the first and last checkpoints, so a fill of i / (n -
  // 1) stops exactly at checkpoint i.
  RectTransform& track = Element("Bar", content, {0, 0.5f}, {kMargin + length / 2, -92}, {length, 26});
  art::ui_parts::Picture(track, "", Color{0.08f, 0.07f, 0.14f, 0.85f});
  Image& fill = art::ui_parts::Picture(Filling("Fill", track), "", pal::gold);
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  w.passProgressBar = fill;

  // Built after the track so that the number boxes cover the bar, and in order so that
  // checkpoints[i] has index i.
  for (int i = 0; i < QuestPassManager::n; ++i) w.checkpoints.emplace_back(Checkpoint(content, i));
  float lastX = kMargin + length;
  // Centred under the last checkpoint; half its width is 145, which still fits the margin of 150.
  w.finalBonusText = Fitted(Element("FinalBonus", content, {0, 0.5f}, {lastX, -140}, {290, 40}), "", 30, pal::gold);
  BuildMarker(w, view);
}

// Runs after the items and the strip, so the flights are added later to the window and are drawn
// above both.
void BuildAnimators(QuestWindow& w, RectTransform& window) {
  ui_build::BuildCurrencyFlights(window, w.coinAnimator, w.gemAnimator, w.fuelAnimator);
}

// The labels that ask for the next car lie over the locked slots: the lower row
// when four are locked, its right half when two are.
void BuildNextCarLabels(QuestWindowGarageUI& garage, RectTransform& window) {
  auto label = [&](const char* name, Vec2 at, float width) -> Text& {
    Text& t = Fitted(Element(name, window, {0.5f, 0.5f}, at, {width, 70}), "", 46, pal::gold);
    t.gameObject().SetActive(false);
    return t;
  };
  // In the lower row, at y -50, stand the odd slots 1, 3, 5 and 7; this label is centred over all
  // four.
  garage.reachNextCarText_4 = label("ReachNextCar4", {0, -50}, 1100);
  // The x of 460 is the middle between the columns at 230 and 690, so the label lies over slots 5
  // and 7.
  garage.reachNextCarText_2 = label("ReachNextCar2", {460, -50}, 820);
}

}  // namespace

// The host carries both components and stays active while its child Window is hidden, so the
// window can be opened through them.
QuestWindow& BuildQuestWindow(RectTransform& canvas) {
  RectTransform& host = Filling("QuestWindow", canvas);
  auto& garage = host.gameObject().AddComponent<QuestWindowGarageUI>();
  auto& w = host.gameObject().AddComponent<QuestWindow>();
  w.garageUI = garage;
  // Must come before the quest items are built, because each of them keeps the address of this
  // member.
  w._uiDataCollection = PassPictures();

  RectTransform& window = Filling("Window", host);
  art::ui_parts::Picture(window, "panel_dark", Color::white(), true).raycastTarget = true;
  w.window = window;
  w.topbarContainer = Element("TopbarContainer", window, {0.5f, 1}, {0, -60}, {1920, 120});
  RectTransform& back = Element("Back", window, {0, 1}, {90, -70}, {110, 110});
  art::ui_parts::Picture(back, "icon_arrow_left").raycastTarget = true;
  engine::Ref<QuestWindow> ref = w;
  // Tests the Ref first, as the checkpoints' handlers do.
  back.gameObject().AddComponent<Button>().onClick.AddListener(w, [ref] {
    if (ref) ref->HideWindow();
  });
  // Lets the back button be faded apart from the rest of the window.
  w.backBtnCG = back.gameObject().AddComponent<CanvasGroup>();
  Fitted(Element("Title", window, {0.5f, 1}, {0, -168}, {1400, 66}), TextManager::QUEST_MAIN, 52, pal::white);

  // Columns are 460 apart for items 440 wide, and rows 252 apart for items 250 high, so the gaps
  // are 20 and 2.
  const float xs[] = {-690, -230, 230, 690};
  // Even slots go to the upper row and odd ones to the lower: slot 5 gets xs[2] = 230 and y -50.
  // The four columns hold eight slots, so a larger QUEST_COUNT would read past the end of xs.
  for (int s = 0; s < QuestManager::QUEST_COUNT; ++s) {
    // Slot pairs share a tier: the window shows them tier by tier, left to right.
    Vec2 at{xs[s / 2], s % 2 == 0 ? 202.f : -50.f};
    w.questItems.emplace_back(BuildQuestItem(window, s, at, w._uiDataCollection));
  }
  // Has to follow the items, since later children are drawn on top and the labels must lie over
  // the slots.
  BuildNextCarLabels(garage, window);
  BuildStrip(w, window);
  BuildAnimators(w, window);
  // Moved up and switched off only after everything is in place, which is the closed state the
  // caller gets.
  window.anchoredPosition({0, 1350});
  window.gameObject().SetActive(false);
  return w;
}

void BuildQuestButtonUI(QuestWindowGarageUI& garage, Image& questsButton) {
  garage.questsBtn = questsButton;
  // Remembers the button's present sprite as its normal look, so the sprite must be set before
  // this call.
  garage.garageQuestsBtn_Normal = questsButton.sprite;
  RectTransform& button = questsButton.rectTransform();
  // A child of the button, so it moves along with it; centred 170 right of the button's edge and
  // 300 wide, it begins 20 beyond that edge.
  RectTransform& plate = Element("QuestPass", button, {1, 0.5f}, {170, 0}, {300, 112});
  Pic(plate, art::menu::Sprite("pill"), true);
  garage.panel = plate.gameObject();
  garage.rewardIcon = Pic(Element("Reward", plate, {0, 0.5f}, {56, 0}, {88, 88}), nullptr);
  // The reward ends at 100 and this text starts at 104, so the two stay clear of each other.
  garage.text = Fitted(Element("Text", plate, {0, 1}, {198, -34}, {188, 44}), TextManager::NEXT_REWARD, 28, pal::white);
  RectTransform& track = Element("Bar", plate, {0, 0}, {198, 32}, {180, 24});
  art::ui_parts::Picture(track, "", Color{0, 0, 0, 0.6f});
  Image& fill = art::ui_parts::Picture(Filling("Fill", track), "", pal::gold);
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  garage.progressBar = fill;
  // Hangs on the button and not on the plate, so the badge can show while the plate is hidden.
  RectTransform& badge = Element("Badge", button, {1, 1}, {-22, -22}, {60, 60});
  Pic(badge, art::menu::Sprite("badge_red"));
  auto& count = badge.gameObject().AddComponent<NotifIcon>();
  count.text = Fitted(Element("Count", badge, {0.5f, 0.5f}, {0, 1}, {46, 42}), "", 32, pal::white);
  badge.gameObject().SetActive(false);
  garage.notifIcon = count;
  plate.gameObject().SetActive(false);
}

}  // namespace scenes::menu
