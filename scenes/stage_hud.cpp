/*
 * Builds the driving HUD of a stage in code and connects it to the level. BuildStageHud makes the
 * canvas and its controllers, then calls one builder per part; the builders create the elements
 * and store references to them in LevelUIController, the state they share. Creation order matters
 * twice: later siblings lie over earlier ones, and the hold texts can be handed to the text
 * controller only after the drive buttons exist. Presses travel from a button through its
 * callbacks to LevelUIController.
 */
#include "scenes/stage_hud.h"

#include <array>

#include "art/hud/hud_art.h"
#include "art/palette.h"
#include "art/ui_parts.h"
#include "core/ui/game_input.h"
#include "core/ui/hardware_controller.h"
#include "core/ui/virtual_cursor.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "scenes/ui_build.h"
#include "stage/hud/dashboard_controller.h"
#include "stage/hud/drive_button.h"
#include "stage/hud/level_text_controller.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/run/level_controller.h"
#include "stage/run/stage_name.h"
#include "stage/run/stage_prefabs.h"
#include "world/obstacles/chest.h"

namespace scenes {
namespace hud_build {

using engine::Color;
using engine::Ref;
using engine::Vec2;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
namespace pal = art::palette;

// Pictures ignore pointer hits by default, so decoration never covers a control. The callers that
// make buttons turn raycastTarget back on through the returned image.
Image& HudPicture(RectTransform& rt, const std::string& sprite, Color color) {
  Image& img = rt.gameObject().AddComponent<Image>();
  img.sprite = art::hud::Get(sprite);
  img.color = color;
  img.raycastTarget = false;
  return img;
}

// Keeps the text on one line and lets it shrink to half its size before it overflows: a 64 label
// may go down to 32.
Text& FittedLabel(RectTransform& rt, const std::string& text, float size, Color color, TextAlignment align, bool bold) {
  Text& t = art::ui_parts::Label(rt, text, size, color, align, bold);
  t.enableWordWrapping = false;
  t.enableAutoSizing = true;
  t.fontSizeMin = size * 0.5f;
  t.fontSizeMax = size;
  return t;
}

namespace {

// Anchors are fractions of the parent, with y running upwards: {0, 1} is its top left corner.
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kBottomLeft{0, 0}, kBottomRight{1, 0},
    kCentre{0.5f, 0.5f};

// ---- gauges ----

RectTransform& Gauge(RectTransform& parent, const char* name, Vec2 at, const char* dial, const char* lamp, float lampX,
                     Ref<CanvasGroup>& light, Ref<engine::GameObject>& hand) {
  // The lamp's group and the needle's object go back through light and hand, so the caller decides
  // which controller owns them.
  RectTransform& root = Element(name, parent, kCentre, at, {240, 240});
  HudPicture(root, dial);
  RectTransform& needle = Element("Needle", root, kCentre, {0, 0}, {40, 150});
  // The needle turns about its pivot: 0.16 of 150 is 24 units above its lower end, and that point
  // sits on the dial's centre.
  needle.pivot = {0.5f, 0.16f};
  HudPicture(needle, "needle");
  hand = &needle.gameObject();
  // Made after the needle so that it covers the joint.
  HudPicture(Element("Hub", root, kCentre, {0, 0}, {48, 48}), "needle_hub");
  RectTransform& lampRt = Element("Light", root, kCentre, {lampX, -86}, {92, 92});
  HudPicture(lampRt, lamp);
  auto& group = lampRt.gameObject().AddComponent<CanvasGroup>();
  // The lamp starts dark; its group is what the HUD controller gets for lighting it.
  group.alpha = 0;
  light = group;
  return root;
}

// Each gauge serves two owners: its lamp goes to the HUD controller, its needle and root to the
// dashboard controller. The lamps sit at -100 and 100, on the outer sides of the pair.
void BuildDashboard(RectTransform& root, LevelUIController& hud) {
  RectTransform& board = Element("Dashboard", root, kBottom, {0, 150}, {560, 260});
  auto& dash = board.gameObject().AddComponent<DashboardController>();
  dash.fuelIndicator =
      &Gauge(board, "FuelGauge", {-140, 0}, "dial_fuel", "lamp_fuel", -100, hud.warningLightFuel, dash.fuelHand)
           .gameObject();
  dash.turboIndicator =
      &Gauge(board, "TurboGauge", {140, 0}, "dial_turbo", "lamp_turbo", 100, hud.warningLightTurbo, dash.turboHand)
           .gameObject();
  hud.dashboardController = dash;
}

// ---- progress bar ----

void BuildProgressBar(RectTransform& root, LevelUIController& hud) {
  // Three sections, 300 apart and 246 wide, leave gaps of 54: their centres are at -300, 0 and
  // 300. Index i means the same section in the bar, group, fill and skull arrays.
  RectTransform& bar = Element("ProgressBar", root, kTop, {0, -64}, {1040, 90});
  hud.distanceProgressBarCG = bar.gameObject().AddComponent<CanvasGroup>();
  // Both sprites are handed over so the controller can swap them; the sections start with the
  // small one.
  hud.largeBarSprite = art::hud::Get("bar_large");
  hud.smallBarSprite = art::hud::Get("bar_small");
  for (int i = 0; i < 3; ++i) {
    RectTransform& section =
        Element("Section" + std::to_string(i + 1), bar, kCentre, {-300.f + 300 * i, -6}, {246, 28});
    Image& back = section.gameObject().AddComponent<Image>();
    back.sprite = hud.smallBarSprite;
    back.type = ImageType::Sliced;
    back.raycastTarget = false;
    hud.distanceBars[i] = back;
    hud.distanceBarCGs[i] = section.gameObject().AddComponent<CanvasGroup>();
    RectTransform& fillRt = Filling("Fill", section);
    // The fill takes the middle 60% of the height and stays 5 units off either end, so a 246 by 28
    // section holds a fill of 236 by 16.8.
    fillRt.anchorMin = {0, 0.2f};
    fillRt.anchorMax = {1, 0.8f};
    fillRt.offsetMin({5, 0});
    fillRt.offsetMax({-5, 0});
    Image& fill = HudPicture(fillRt, "bar_fill");
    // Progress shows through fillAmount, which starts empty, rather than by resizing the
    // rectangle.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0;
    // The fill stays bright over a faint bar; a finished section's fades with its bar.
    fillRt.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
    hud.distanceBarFills[i] = fill;
    // Anchored to the section's right end, 16 units past it, so the skull marks where the section
    // finishes.
    RectTransform& skullRt = Element("Skull", section, {1, 0.5f}, {16, 0}, {256, 256});
    hud.distanceBarSkulls[i] = HudPicture(skullRt, "skull");
    auto& skullGroup = skullRt.gameObject().AddComponent<CanvasGroup>();
    skullGroup.ignoreParentGroups = true;
    // The group starts disabled, so its setting to ignore the parent groups waits until it is
    // enabled.
    skullGroup.enabled(false);
  }
  RectTransform& best = Element("BestMarker", bar, kCentre, {0, 8}, {44, 44});
  // The pivot is the point that lands on the bar when the marker moves: near the foot and left of
  // the middle, where the car's marker uses its middle.
  best.pivot = {0.22f, 0.04f};
  HudPicture(best, "marker_best");
  hud.bestDistanceMarker = best;
  RectTransform& current = Element("CarMarker", bar, kCentre, {0, 8}, {46, 46});
  current.pivot = {0.5f, 0.04f};
  HudPicture(current, "marker_car");
  hud.currentDistanceMarker = current;
}

// ---- counters ----

void BuildPauseButton(RectTransform& root, LevelUIController& hud) {
  RectTransform& rt = Element("PauseButton", root, kTopLeft, {96, -96}, {140, 140});
  // HudPicture switches pointer hits off; without this the button would get no clicks.
  HudPicture(rt, "btn_pause").raycastTarget = true;
  rt.gameObject().AddComponent<CanvasGroup>();
  // The callback keeps a checked reference, so a click after the controller is gone does nothing.
  Ref<LevelUIController> ui = hud;
  rt.gameObject().AddComponent<Button>().onClick.AddListener(hud, [ui] {
    if (ui) ui->CallPauseMenu();
  });
  hud.pauseBtn = rt;
}

void BuildChestCounter(RectTransform& root, LevelUIController& hud) {
  RectTransform& counter = Element("ChestCounter", root, kTopLeft, {310, -96}, {280, 110});
  hud.chestCounter = &counter.gameObject();
  // Made before the chest icon so that it shines from behind it. It starts both clear and
  // inactive.
  RectTransform& glow = Element("Glow", counter, {0, 0.5f}, {56, 0}, {200, 200});
  hud.chestsCollectedGlow = HudPicture(glow, "glow", pal::gold.WithAlpha(0));
  glow.gameObject().SetActive(false);
  RectTransform& icon = Element("Chest", counter, {0, 0.5f}, {56, 0}, {100, 100});
  art::ui_parts::Picture(icon, "icon_chest");
  // An empty rectangle with the icon's place and size, giving the controller a target without a
  // picture.
  hud.chestAfterText = Element("Landing", counter, {0, 0.5f}, {56, 0}, {100, 100});
  RectTransform& left = Element("Count", counter, {0, 0.5f}, {150, 0}, {100, 90});
  hud.chestsCollectedTextLeft = FittedLabel(left, "0", 64, pal::white, TextAlignment::Right);
  RectTransform& right = Element("Goal", counter, {0, 0.5f}, {255, 0}, {120, 90});
  hud.chestsCollectedTextRight = FittedLabel(right, "/0", 64, pal::white, TextAlignment::Left);
  // The ghost has the same place, size and alignment as the count, so its digits lie exactly over
  // it.
  RectTransform& ghost = Element("Ghost", counter, {0, 0.5f}, {150, 0}, {100, 90});
  hud.chestsCollectedGhostText = FittedLabel(ghost, "", 64, pal::gold, TextAlignment::Right);
  ghost.gameObject().SetActive(false);
}

// Hangs from the top right corner, with the whole object handed over so the counter can be shown
// or hidden as one.
void BuildBulletCounter(RectTransform& root, LevelUIController& hud) {
  RectTransform& counter = Element("BulletCounter", root, kTopRight, {-150, -96}, {240, 110});
  HudPicture(Element("Bullet", counter, {0, 0.5f}, {50, 0}, {96, 96}), "bullet");
  RectTransform& text = Element("Count", counter, {0, 0.5f}, {170, 0}, {130, 90});
  hud.bulletCounterText = FittedLabel(text, "0", 64, pal::white, TextAlignment::Left);
  hud.bulletCounter = &counter.gameObject();
}

// ---- the warning banner ----

void BuildWarning(RectTransform& root, LevelUIController& hud) {
  RectTransform& mask = Element("Warning", root, kTop, {0, -250}, {840, 136});
  Image& banner = HudPicture(mask, "banner");
  // A horizontal fill lets the banner be wiped in or out by its fillAmount.
  banner.type = ImageType::Filled;
  banner.fillMethod = FillMethod::Horizontal;
  mask.gameObject().AddComponent<CanvasGroup>();
  hud.warningMask = banner;
  // The three icons share one spot and start hidden, so one must be switched off before another is
  // shown. The kit flag chooses between the shared interface pictures and the HUD's own art.
  auto icon = [&mask](const char* name, bool kit, const char* sprite) {
    RectTransform& rt = Element(name, mask, {0, 0.5f}, {130, 4}, {104, 104});
    if (kit) {
      art::ui_parts::Picture(rt, sprite);
    } else {
      HudPicture(rt, sprite);
    }
    rt.gameObject().SetActive(false);
    return &rt.gameObject();
  };
  hud.warningIconFuel = icon("FuelIcon", true, "icon_fuel");
  hud.warningIconTurbo = icon("TurboIcon", true, "icon_turbo");
  hud.warningIconSpeed = icon("SpeedIcon", false, "warn_speed");
  RectTransform& text = Element("Text", mask, kCentre, {30, 4}, {480, 100});
  hud.warningText = FittedLabel(text, "", 66, pal::white);
  // Hidden last as a whole: showing a warning takes this object as well as one of the icons.
  mask.gameObject().SetActive(false);
}

// ---- driving buttons ----

struct DriveSpec {
  // One row of settings per drive button. The offset counts from the anchored corner, and key and
  // pad name the HUD sprites for the keyboard and gamepad hints.
  const char* name;
  Vec2 anchor, at;
  const char* picture;
  const char* key;
  // The hint takes its width from here; its height is fixed at 80 where it is built.
  Vec2 keySize;
  const char* pad;
};

// One round button: its picture, the press feedback, the hold hint above it and the key hint beside it.
RectTransform& DriveButtonAt(RectTransform& root, const DriveSpec& d, Ref<Text>& holdText, Ref<CanvasGroup>& keyHint,
                             Ref<engine::ui::Button>& button) {
  // The text, key hint and button go back through the reference parameters, so one routine serves
  // four buttons whose parts live in different controllers.
  RectTransform& rt = Element(d.name, root, d.anchor, d.at, {230, 230});
  HudPicture(rt, d.picture).raycastTarget = true;
  auto& b = rt.gameObject().AddComponent<Button>();
  b.colors.pressedColor = Color{0.72f, 0.72f, 0.72f, 1};
  b.colors.fadeDuration = 0.05f;
  button = b;
  rt.gameObject().AddComponent<DriveButton>();
  rt.gameObject().AddComponent<CanvasGroup>();
  RectTransform& hint = Element("KeyHint", rt, kTop, {0, 20}, {d.keySize.x, 80});
  keyHint = hint.gameObject().AddComponent<CanvasGroup>();
  // The hint is a child of the button and must not catch presses itself.
  keyHint->blocksRaycasts = false;
  auto& glyphs = hint.gameObject().AddComponent<DisableWhenNoKeyboard>();
  RectTransform& keyRt = Filling("Keyboard", hint);
  HudPicture(keyRt, d.key).preserveAspect = true;
  RectTransform& padRt = Element("Gamepad", hint, kCentre, {0, 0}, {80, 80});
  HudPicture(padRt, d.pad);
  // The keyboard glyph shows first; both objects go to the component that chooses between them.
  padRt.gameObject().SetActive(false);
  glyphs.objKeyboardGlyph = &keyRt.gameObject();
  glyphs.objControllerGlyph = &padRt.gameObject();
  // Sits 110 above the button's top edge, clear of the key hint at 20, and stays hidden until
  // there is something to say.
  RectTransform& hold = Element("Hold", rt, kTop, {0, 110}, {300, 80});
  holdText = FittedLabel(hold, "", 60, pal::white);
  hold.gameObject().SetActive(false);
  return rt;
}

// Lean buttons go bottom left, turbo and gas bottom right. HardwareController gets the same Button
// objects, so it and the touch controls act on one set.
void BuildDriveButtons(RectTransform& root, LevelUIController& hud, HardwareController& keys, bool tutorial) {
  const DriveSpec back{"LeanBack", kBottomLeft, {160, 170}, "btn_back", "key_left", {80, 80}, "pad_left"};
  const DriveSpec forward{"LeanForward", kBottomLeft, {420, 170}, "btn_forward", "key_down", {80, 80}, "pad_right"};
  const DriveSpec turbo{"Turbo", kBottomRight, {-420, 170}, "btn_turbo", "key_space", {147, 80}, "pad_west"};
  const DriveSpec gas{"Gas", kBottomRight, {-160, 170}, "btn_gas", "key_right", {80, 80}, "pad_south"};
  hud.turnLeftButton = DriveButtonAt(root, back, hud.leftTurnHoldText, hud.cgTurnLeftKey, keys.btnLeanBack);
  hud.turnRightButton = DriveButtonAt(root, forward, hud.rightTurnHoldText, hud.cgTurnRightKey, keys.btnLeanForward);
  hud.turboButton = DriveButtonAt(root, turbo, hud.turboHoldText, hud.cgTurboKey, keys.btnTurbo);
  hud.gasButton = DriveButtonAt(root, gas, hud.gasHoldText, hud.cgGasKey, keys.btnGas);
  Ref<LevelUIController> ui = hud;
  // Press and release are member functions bound per button. The stored callbacks copy the
  // reference, since they outlive this function and its local variable.
  auto wire = [&ui](RectTransform& rt, void (LevelUIController::*press)(), void (LevelUIController::*release)()) {
    auto* button = rt.GetComponent<DriveButton>();
    button->onPress = [ui, press] {
      if (ui) (ui.get()->*press)();
    };
    button->onRelease = [ui, release] {
      if (ui) (ui.get()->*release)();
    };
  };
  // Both lean buttons release into the same TurnUp.
  wire(*hud.turnLeftButton, &LevelUIController::TurnLeft, &LevelUIController::TurnUp);
  wire(*hud.turnRightButton, &LevelUIController::TurnRight, &LevelUIController::TurnUp);
  wire(*hud.turboButton, &LevelUIController::TurboDown, &LevelUIController::TurboUp);
  wire(*hud.gasButton, &LevelUIController::GasDown, &LevelUIController::GasUp);
  if (!tutorial) return;
  // The tutorial's turbo shows itself at its trigger.
  Image* turboImage = hud.turboButton->GetComponent<Image>();
  // The object stays active and is only made invisible: image clear, pointer hits off, button not
  // interactable, key hint clear. Whatever reveals it has to undo these four together.
  turboImage->color.a = 0;
  turboImage->raycastTarget = false;
  keys.btnTurbo->interactable(false);
  hud.cgTurboKey->alpha = 0;
}

// Fills its parent and catches pointer hits, so while it is active it blocks the controls below
// it, even at alpha 0.
RectTransform& Dimmer(RectTransform& root, const char* name, float alpha) {
  RectTransform& rt = Filling(name, root);
  Image& img = art::ui_parts::Picture(rt, "", Color::black().WithAlpha(alpha));
  img.raycastTarget = true;
  return rt;
}

void BuildCursor(engine::Scene& scene, RectTransform& root, LevelUIController& hud) {
  RectTransform& cursor = Element("VirtualCursor", root, kCentre, {0, 0}, {56, 56});
  // The hot spot lies near the picture's top left: about 7 units in and 50 up on a 56 unit square.
  cursor.pivot = {0.12f, 0.9f};
  HudPicture(cursor, "cursor");
  cursor.gameObject().AddComponent<VirtualMouseInput>();
  cursor.gameObject().SetActive(false);
  hud.objVirtualCursor = &cursor.gameObject();
  // The scale helper stands on its own scene object, outside the canvas.
  scene.CreateGameObject("VirtualMouse").AddComponent<VirtualCursorScaleFix>();
}

}  // namespace
}  // namespace hud_build

LevelUIController& BuildStageHud(StageContext& ctx) {
  using namespace hud_build;
  const bool tutorial = ctx.sceneName == StageName::kTutorial;
  ui_build::RegisterCurrencySprites();
  RectTransform& root = ui_build::MakeCanvas(ctx.scene, "HUD", 10);
  engine::GameObject& go = root.gameObject();
  auto& hud = go.AddComponent<LevelUIController>();
  // The controller is switched off while its references are still empty, and it is returned still
  // off.
  hud.enabled(false);
  hud.canvas = hud.uiCanvasScaler = go.GetComponent<Canvas>();
  auto& texts = go.AddComponent<LevelTextController>();
  auto& keys = go.AddComponent<HardwareController>();
  go.AddComponent<MyVirtualCursor>().m_Raycaster = hud.canvas;

  BuildDashboard(root, hud);
  BuildProgressBar(root, hud);
  BuildChestCounter(root, hud);
  BuildBulletCounter(root, hud);
  BuildWarning(root, hud);
  BuildPauseButton(root, hud);
  BuildDriveButtons(root, hud, keys, tutorial);
  // A hint lifts its button over this dimmer (they are siblings).
  RectTransform& dimmer = Dimmer(root, "TutorialFader", 0);
  hud.tutorialFader = dimmer.GetComponent<Image>();
  // Inactive from the start, because even a clear dimmer would swallow the presses meant for the
  // drive buttons.
  dimmer.gameObject().SetActive(false);
  // Starts fully black and active, so the stage opens covered until the controller fades it.
  RectTransform& fader = Dimmer(root, "Fader", 1);
  hud.fader = fader.GetComponent<Image>();
  // The chest that flies to the counter passes over everything but the windows.
  RectTransform& chest = Element("FlyingChest", root, kCentre, {0, 220}, {110, 110});
  art::ui_parts::Picture(chest, "icon_chest");
  chest.gameObject().SetActive(false);
  hud.chestForAnimation = chest;
  // Built after the flying chest so the windows lie over it; the cursor comes last, on top of
  // them.
  BuildStageWindows(root, hud, texts);
  BuildResultScreen(root, texts);
  BuildCursor(ctx.scene, root, hud);

  // These are the very labels made with the drive buttons, so both controllers write to the same
  // texts.
  texts.gasHoldText = hud.gasHoldText;
  texts.turboHoldText = hud.turboHoldText;
  texts.rightTurnText = hud.rightTurnHoldText;
  texts.leftTurnText = hud.leftTurnHoldText;
  ctx.level.levelUIController = hud;
  // The handler holds a plain reference to the HUD, so it must not run after the HUD is destroyed;
  // the HUD is passed along as the subscription's owner.
  Chest::OpenChestWindow.Subscribe(hud, [&hud] { hud.OpenChestWindow(); });
  ctx.level.levelTextController = texts;
  // The level stores the addresses of GameInput's own actions, not copies, so those must outlive
  // it.
  ctx.level.backButtonActionReference = &GameInput::Get(GameInput::kBack);
  ctx.level.pauseButtonActionReference = &GameInput::Get(GameInput::kPause);
  return hud;
}

// Puts the builder in the HUD slot of the stage parts; the wrapper drops the returned reference.
void RegisterStageHud() {
  StageParts::Set(StageParts::Slot::Hud, "hud", [](StageContext& ctx) { BuildStageHud(ctx); });
}

}  // namespace scenes
