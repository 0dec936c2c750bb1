/*
 * Builds a small world and a shop window over it, then animates the window in. The Build functions
 * create the objects and note in Refs the few that move later. BuildUiDemoScene passes those, with
 * the particle burst, to UiDemoDirector. Its Start fades the dimmer and slides the window up, and
 * the end of that slide calls WindowIn, which starts the burst, the coin count, the fuel bar, the
 * card punches and the scroll.
 */
#include "scenes/ui_demo.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/sprites.h"
#include "art/terrain_art.h"
#include "art/ui_parts.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "scenes/ui_build.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Ref;
using engine::Vec2;
using namespace engine::ui;
namespace pal = art::palette;
namespace tw = engine::tween;

// ---- building blocks ----

using art::ui_parts::Element;
using art::ui_parts::Label;

// The demo's pictures catch the pointer, so its buttons, cards and scroll view take presses.
Image& Picture(RectTransform& rt, const char* sprite, Color color = Color::white(), bool sliced = false) {
  Image& img = art::ui_parts::Picture(rt, sprite, color, sliced);
  img.raycastTarget = true;
  return img;
}

// Puts the text on a child that fills the parent, so alignment works against the parent's whole
// rectangle.
Text& LabelIn(RectTransform& parent, std::string text, float size, Color color, TextAlignment align,
              bool bold = false) {
  return Label(art::ui_parts::Filling("label", parent), std::move(text), size, color, align, bold);
}

// ---- the world behind ----

float Ground(float x) { return -3.1f + 0.5f * std::sin(x * 0.38f + 0.7f) + 0.2f * std::sin(x * 1.1f); }

// Places the camera, hills, terrain, car and coin burst. The burst goes back through the reference
// argument because it has to stay silent until the director plays it.
void BuildWorld(engine::Scene& scene, Ref<engine::render::ParticleSystem>& burst) {
  using namespace engine::render;
  auto& camera = scene.CreateGameObject("Main Camera");
  camera.tag = "MainCamera";
  auto& cam = camera.AddComponent<Camera>();
  cam.orthographicSize = 5.4f;
  cam.backgroundColor = pal::sky;

  auto& hills = scene.CreateGameObject("hills").AddComponent<ShapeRenderer>();
  std::vector<Vec2> far{{-12, -6}};
  // From -12 to 12 in steps of 0.4 is 60 steps. The bound of 12.01 keeps the last point even if
  // rounding has carried x slightly past 12. The points at y -6 before and after the loop close
  // the shape below the picture.
  for (float x = -12; x <= 12.01f; x += 0.4f) far.push_back({x, -0.6f + 1.1f * std::sin(x * 0.42f + 1.3f)});
  far.push_back({12, -6});
  hills.AddPolygon(far, Color::FromRGB(0x7cc7a0));
  hills.sortingOrder = -50;

  std::vector<Vec2> surface;
  for (float x = -12; x <= 12.01f; x += 0.25f) surface.push_back({x, Ground(x)});
  art::BuildTerrain(scene.CreateGameObject("ground"), surface, -7);

  // A car parked on the left, in view beside the window.
  auto& car = scene.CreateGameObject("car");
  float carX = -7.6f;
  // The tilt follows the ground under the wheels: the height difference over 1.6 units becomes an
  // angle, and 57.3 turns radians into degrees. A rise of 0.16 gives about 5.7 degrees.
  car.transform().SetPositionAndRotation({carX, Ground(carX) + 0.95f},
                                         std::atan2(Ground(carX + 0.8f) - Ground(carX - 0.8f), 1.6f) * 57.3f);
  auto& body = car.AddComponent<SpriteRenderer>();
  body.sprite = art::Sprites::Get("car_body");
  body.sortingOrder = 10;
  for (float wx : {-0.8f, 0.82f}) {
    // Wheels are children of the car, so their local offsets turn with its tilt. Their sorting
    // order of 11 draws them over the body at 10.
    auto& wheel = scene.CreateGameObject("wheel", &car.transform());
    wheel.transform().localPosition({wx, -0.47f});
    auto& sr = wheel.AddComponent<SpriteRenderer>();
    sr.sprite = art::Sprites::Get("car_wheel");
    sr.sortingOrder = 11;
  }

  // Coins and stars thrown up on the right when the window has arrived.
  auto& go = scene.CreateGameObject("reward burst");
  go.transform().position({7.4f, Ground(7.4f) + 0.4f});
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.sprite = art::Sprites::Get("icon_coin");
  ps.playOnAwake = false;
  ps.loop = false;
  // With no steady rate, the burst entry below is the only source of particles, and it waits for
  // Play because playOnAwake is off.
  ps.rateOverTime = 0;
  ps.bursts = {{0, 28, 1, 0.01f}};
  ps.duration = 2;
  ps.startLifetime = {1.4f, 1.9f};
  ps.startSpeed = {5, 8.5f};
  ps.shapeAngle = 28;
  ps.startSize = {0.45f, 0.7f};
  ps.startRotation = {-40, 40};
  ps.gravityModifier = 0.75f;
  ps.useUnscaledTime = true;
  ps.sortingOrder = 20;
  burst = ps;
}

// ---- the UI ----

struct Refs {
  // Filled in while the UI is built and read by the director afterwards. Cards stay in the order
  // they were built, which also sets the order of their punches.
  Ref<Image> dimmer;
  Ref<RectTransform> window;
  Ref<Text> coins;
  Ref<Image> fuelFill;
  Ref<ScrollRect> scroll;
  std::vector<Ref<RectTransform>> cards;
};

void BuildTopBar(RectTransform& canvas, Refs& refs) {
  RectTransform& bar = CreateUIObject("TopBar", canvas);
  // Both anchors sit on the top edge and span its width, so a sizeDelta of 0 in x means as wide as
  // the canvas. With the pivot at the top, the 120 units of height hang down from the edge.
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.sizeDelta = {0, 120};
  bar.anchoredPosition({0, 0});
  Picture(bar, "white", pal::navyDeep.WithAlpha(0.92f));

  RectTransform& pause = Element("Pause", bar, {0, 0.5f}, {80, 0}, {96, 96});
  Picture(pause, "icon_pause");
  pause.gameObject().AddComponent<Button>();
  RectTransform& stage = Element("Stage", bar, {0, 0.5f}, {330, 0}, {360, 90});
  Label(stage, "<b>Level 3-2</b>", 46, pal::white, TextAlignment::Left);

  RectTransform& row = Element("Counters", bar, {1, 0.5f}, {-560, 0}, {1100, 100});
  auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  h.childAlignment = TextAnchor::MiddleRight;
  h.spacing = 28;
  h.padding.right = 24;
  const char* counters[] = {"<sprite name=\"coin\"> 0", "<sprite name=\"gem\"> 87", "<sprite name=\"fuel\"> 72/100"};
  for (int i = 0; i < 3; ++i) {
    // The coin pill is wider because its number counts up from 0 to 12345, while the other two
    // texts stay as written.
    RectTransform& pill = CreateUIObject("Counter", row, {i == 0 ? 320.f : 250.f, 76});
    Picture(pill, "progress_bg", Color::white(), true);
    Text& t = LabelIn(pill, counters[i], 40, pal::white, TextAlignment::Center, true);
    if (i == 0) refs.coins = t;
  }
}

// One offer as a button with an icon, a name and a price tag. The returned card is kept so that
// the director can punch its scale.
RectTransform& BuildCard(RectTransform& content, const char* icon, const char* name, int price) {
  RectTransform& card = CreateUIObject("Card", content, {250, 270});
  Picture(card, "panel_dark", Color::white(), true);
  card.gameObject().AddComponent<Button>();
  RectTransform& pic = Element("Icon", card, {0.5f, 1}, {0, -80}, {116, 116});
  // Picture turned pointer catching on. It goes off again here and on the price tag, so that the
  // card's own picture, which carries the button, is what a press lands on.
  Picture(pic, icon).raycastTarget = false;
  RectTransform& title = Element("Name", card, {0.5f, 0.5f}, {0, -14}, {230, 50});
  Label(title, name, 34, pal::white, TextAlignment::Center, true);
  RectTransform& tag = Element("Price", card, {0.5f, 0}, {0, 48}, {206, 68});
  Picture(tag, "button_orange", Color::white(), true).raycastTarget = false;
  LabelIn(tag, "<sprite name=\"coin\"> " + FormatN0(price), 32, pal::ink, TextAlignment::Center, true);
  return card;
}

// The view is a fixed window with a mask, and the content inside it grows with its cards. Seven
// cards of 250, six gaps of 22 and 18 of padding at each end make 1918 units against a view of
// 1220, so there is something to scroll.
void BuildCards(RectTransform& window, Refs& refs) {
  RectTransform& view = Element("Cards", window, {0.5f, 1}, {0, -280}, {1220, 300});
  Picture(view, "white", pal::creamDeep.WithAlpha(0.55f));
  view.gameObject().AddComponent<RectMask>();
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.vertical = false;
  refs.scroll = scroll;

  RectTransform& content = CreateUIObject("Content", view);
  // The content spans the view's height and is pinned by its left edge. When the fitter widens it,
  // it grows to the right and the first card stays at the start.
  content.anchorMin = {0, 0};
  content.anchorMax = {0, 1};
  content.pivot = {0, 0.5f};
  content.sizeDelta = {0, 0};
  content.anchoredPosition({0, 0});
  auto& h = content.gameObject().AddComponent<HorizontalLayoutGroup>();
  // The vertical padding fits exactly: 15 + 270 + 15 is the view's height of 300.
  h.padding = {18, 18, 15, 15};
  h.spacing = 22;
  h.childAlignment = TextAnchor::MiddleLeft;
  content.gameObject().AddComponent<ContentSizeFitter>().horizontalFit = FitMode::PreferredSize;
  scroll.content = content;

  struct Offer {
    const char* icon;
    const char* name;
    int price;
  };
  const Offer offers[] = {{"icon_turbo", "Turbo", 1500}, {"icon_fuel", "Fuel", 2750},  {"icon_chest", "Chest", 12000},
                          {"icon_box", "Box", 800},      {"icon_star", "Star", 45000}, {"icon_gem", "Gems", 250},
                          {"icon_lock", "Unlock", 99999}};
  for (const Offer& o : offers) refs.cards.emplace_back(&BuildCard(content, o.icon, o.name, o.price));
}

// Three lines of 60 and two gaps of 10 fill the box's height of 200 exactly, so another line needs
// a taller box or smaller lines.
void BuildMessages(RectTransform& window) {
  RectTransform& box = Element("Messages", window, {0.5f, 0.5f}, {0, -110}, {1220, 200});
  auto& v = box.gameObject().AddComponent<VerticalLayoutGroup>();
  // The lines are created without a size. The group gives them the box's width, and the height
  // comes from each line's LayoutElement.
  v.childControlWidth = v.childControlHeight = true;
  v.childForceExpandWidth = true;
  v.spacing = 10;
  const char* lines[] = {
      "<b>EN</b>  <u>Daily reward</u>: <color=#F09A00>500</color> <sprite name=\"coin\"> and "
      "<color=#1F72D6>5</color> <sprite name=\"gem\"> waiting for you!",
      "<b>TR</b>  Yakıt deposu doldu <sprite name=\"fuel\"> Şimdi yola çık, <color=#B8261C>zombileri</color> ez "
      "ve ödülünü al!",
      "<b>RU</b>  Сундук открыт: <size=120%>1 250</size> <sprite name=\"coin\"> и <color=#5D2FB0>3</color> "
      "<sprite name=\"gem\"> <alpha=#AA>— отличная поездка!",
  };
  for (const char* line : lines) {
    RectTransform& rt = CreateUIObject("Line", box);
    Text& t = Label(rt, line, 40, pal::ink, TextAlignment::Left);
    // A text too long for the box's width shrinks from 40 towards 24, which lets the three
    // languages share one line height.
    t.enableAutoSizing = true;
    t.fontSizeMin = 24;
    t.fontSizeMax = 40;
    auto& e = rt.gameObject().AddComponent<LayoutElement>();
    e.preferredHeight = 60;
  }
}

// The fuel bar with its caption on the left and the play button on the right, both anchored to the
// window's bottom corners.
void BuildBottomRow(RectTransform& window, Refs& refs) {
  RectTransform& bar = Element("FuelBar", window, {0, 0}, {400, 108}, {620, 56});
  Picture(bar, "progress_bg", Color::white(), true);
  RectTransform& fill = CreateUIObject("Fill", bar);
  fill.Stretch();
  // Insets the fill so that the background shows as a frame around it. That leaves 604 units of
  // width, of which a fill of 0.72 covers about 435.
  fill.offsetMin({8, 7});
  fill.offsetMax({-8, -7});
  Image& f = Picture(fill, "progress_fill");
  f.type = ImageType::Filled;
  f.fillMethod = FillMethod::Horizontal;
  // Starts empty. WindowIn raises it to 0.72, which has to agree with the 72/100 written in the
  // caption and the top bar.
  f.fillAmount = 0;
  refs.fuelFill = f;
  RectTransform& icon = Element("FuelIcon", bar, {0, 0.5f}, {-10, 0}, {92, 92});
  Picture(icon, "icon_fuel");
  RectTransform& caption = Element("Caption", window, {0, 0}, {400, 170}, {620, 50});
  Label(caption, "Fuel <b>72</b>/100 · refills in <color=#2F9A23>12:40</color>", 34, pal::ink, TextAlignment::Center);

  RectTransform& play = Element("Play", window, {1, 0}, {-250, 118}, {340, 120});
  Picture(play, "button_green", Color::white(), true);
  play.gameObject().AddComponent<Button>();
  LabelIn(play, "PLAY", 60, pal::white, TextAlignment::Center, true);
}

void BuildWindow(RectTransform& canvas, Refs& refs) {
  // Starts out of sight: centred 1200 below the middle and 880 high, its top edge is at -760,
  // under the bottom of a 1080-high canvas at -540. Start moves it up to -50.
  RectTransform& window = Element("Window", canvas, {0.5f, 0.5f}, {0, -1200}, {1340, 880});
  Picture(window, "panel", Color::white(), true);
  refs.window = window;
  RectTransform& title = Element("Title", window, {0.5f, 1}, {0, -72}, {1000, 90});
  Label(title, "Shop · Mağaza · Магазин", 60, pal::ink, TextAlignment::Center, true);
  RectTransform& close = Element("Close", window, {1, 1}, {-26, -26}, {110, 110});
  Picture(close, "icon_close");
  close.gameObject().AddComponent<Button>();
  BuildCards(window, refs);
  BuildMessages(window);
  BuildBottomRow(window, refs);
}

// Opens the window as the game's windows open, then brings the rest to life.
class UiDemoDirector : public engine::Component {
 public:
  // Start dereferences the dimmer and the window, so ui has to be filled in before it runs.
  Refs ui;
  Ref<engine::render::ParticleSystem> burst;

  // The dimmer fades from 0.1 to 0.3 seconds and the window slides from 0.15 to 0.55, so the
  // background is already darkening when the window appears. OutBack carries the window a little
  // past its place before it settles.
  void Start() override {
    tw::FadeAlpha(*ui.dimmer, 0.65f, 0.2f).SetDelay(0.1f);
    tw::MoveAnchored(*ui.window, {0, -50}, 0.4f)
        .SetDelay(0.15f)
        .SetEase(tw::Ease::OutBack)
        .SetId("uidemo.window")
        .OnComplete([this] { WindowIn(); });
  }

 private:
  // Runs when the window's slide completes, so none of these effects play while it is still
  // moving.
  void WindowIn() {
    if (burst) burst->Play();
    // The tween callback keeps its own Ref and tests it on each step, so it does nothing once the
    // text is gone.
    Ref<Text> coins = ui.coins;
    tw::Float(0, 12345, 0.6f, [coins](float v) {
      if (coins) coins->text("<sprite name=\"coin\"> " + FormatN0(std::floor(v)));
    }).SetEase(tw::Ease::OutCubic);
    if (ui.fuelFill) tw::Fill(*ui.fuelFill, 0.72f, 0.5f);
    // Each card starts 0.05 seconds after the one before, a ripple from left to right: the first
    // at once, the seventh after 0.3 seconds.
    for (size_t i = 0; i < ui.cards.size(); ++i) {
      if (RectTransform* card = ui.cards[i].get()) {
        tw::PunchScale(card->transform(), {0.12f, 0.12f}, 0.35f, 6, 0.5f).SetDelay(0.05f * static_cast<float>(i));
      }
    }
    Ref<ScrollRect> scroll = ui.scroll;
    // Scrolls a fifth of the hidden width to show that the row moves: 1918 - 1220 leaves 698
    // units, so the cards shift by about 140.
    tw::Float(0, 0.2f, 0.5f, [scroll](float v) {
      if (scroll) scroll->horizontalNormalizedPosition(v);
    }).SetDelay(0.1f);
  }
};

}  // namespace

void BuildUiDemoScene(engine::Scene& scene) {
  // Comes before any label is built, because the counters, prices and messages refer to these
  // sprites by name.
  ui_build::RegisterCurrencySprites();
  Ref<engine::render::ParticleSystem> burst;
  BuildWorld(scene, burst);

  auto& canvasGo = scene.CreateGameObject("Canvas");
  RectTransform& canvas = canvasGo.AddComponent<Canvas>().rectTransform();
  Refs refs;
  // Created first among the canvas's children, so the top bar and the window draw over it.
  RectTransform& dim = CreateUIObject("Dimmer", canvas);
  dim.Stretch();
  refs.dimmer = Picture(dim, "dimmer", Color{1, 1, 1, 0});
  BuildTopBar(canvas, refs);
  BuildWindow(canvas, refs);

  auto& director = scene.CreateGameObject("UiDemo").AddComponent<UiDemoDirector>();
  director.ui = std::move(refs);
  director.burst = burst;
}

}  // namespace scenes
