// The stage's windows: the pause menu, the one-time turbo window and the
// first-chest window. Each rests off the screen, switched off, until it opens.
#include "art/hud/hud_art.h"
#include "art/palette.h"
#include "art/ui_parts.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "scenes/stage_hud.h"
#include "stage/hud/level_text_controller.h"
#include "stage/hud/level_ui_controller.h"

namespace scenes::hud_build {
namespace {

using engine::Color;
using engine::Ref;
using engine::Vec2;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
namespace pal = art::palette;

constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1};

// Makes a centred panel at its resting place and switches it off. The HUD controller gets the
// returned rect, through which it can move the window and switch it on.
RectTransform& Window(RectTransform& root, const char* name, Vec2 size, Vec2 away, const char* panel) {
  RectTransform& window = Element(name, root, kCentre, away, size);
  Image& img = art::ui_parts::Picture(window, panel, Color::white(), true);
  // The panel takes raycasts, so a click between its buttons doesn't reach what lies behind it.
  img.raycastTarget = true;
  window.gameObject().SetActive(false);
  return window;
}

// A kit button with a label; the click goes to the HUD while it lives.
Text& WindowButton(RectTransform& parent, const char* name, Vec2 at, Vec2 size, const char* skin,
                   LevelUIController& hud, void (LevelUIController::*onClick)()) {
  RectTransform& rt = Element(name, parent, kCentre, at, size);
  art::ui_parts::Picture(rt, skin, Color::white(), true).raycastTarget = true;
  // A Ref, tested at the click, lets the button outlive the HUD controller; a plain pointer could
  // dangle.
  Ref<LevelUIController> ui = hud;
  rt.gameObject().AddComponent<Button>().onClick.AddListener(hud, [ui, onClick] {
    if (ui) (ui.get()->*onClick)();
  });
  RectTransform& label = Filling("Label", rt);
  // Insets of 24 at the sides, 10 below and 4 above, which set the label slightly above the
  // button's middle.
  label.offsetMin({24, 10});
  label.offsetMax({-24, -4});
  // The font follows the button's height: 124 gives about 52. The label starts empty and is
  // returned so that the caller can store it in the text controller.
  return FittedLabel(label, "", size.y * 0.42f, pal::white);
}

// One settings row: a switch (its picture and the off mark over it), the name and the slider.
void SettingsRow(RectTransform& window, const char* name, float y, const char* icon, LevelUIController& hud, bool music,
                 Ref<Text>& label) {
  // Both rows come from this one function; the music flag picks the HUD's handlers and fields, and
  // the label is handed back through the Ref parameter.
  RectTransform& row = Element(name, window, kCentre, {0, y}, {860, 100});
  RectTransform& toggle = Element("Switch", row, {0, 0.5f}, {50, 0}, {96, 96});
  HudPicture(toggle, icon).raycastTarget = true;
  // The off mark is a child filling the switch, so it covers the icon when shown. It starts
  // hidden, and the HUD gets a reference to it below.
  RectTransform& off = Filling("Off", toggle);
  HudPicture(off, "icon_off");
  off.gameObject().SetActive(false);
  Ref<LevelUIController> ui = hud;
  // The flag is captured by value, because the listener runs long after this function has
  // returned.
  toggle.gameObject().AddComponent<Button>().onClick.AddListener(hud, [ui, music] {
    if (!ui) return;
    music ? ui->MusicButtonPressed() : ui->SoundButtonPressed();
  });
  label = FittedLabel(Element("Name", row, {0, 0.5f}, {260, 0}, {290, 80}), "", 44, pal::white, TextAlignment::Left);

  RectTransform& track = Element("Slider", row, {1, 0.5f}, {-220, 0}, {420, 44});
  art::ui_parts::Picture(track, "progress_bg", Color::white(), true).raycastTarget = true;
  auto& slider = track.gameObject().AddComponent<Slider>();
  RectTransform& area = Filling("FillArea", track);
  // An inset of 8 on each side keeps the fill inside the track's border.
  area.offsetMin({8, 8});
  area.offsetMax({-8, -8});
  RectTransform& fill = Filling("Fill", area);
  art::ui_parts::Picture(fill, "progress_fill", Color::white(), true);
  // The slider stretches this rect within its parent, the fill area, so the parent's insets limit
  // the fill.
  slider.fillRect = fill;
  RectTransform& handleArea = Filling("HandleArea", track);
  // The knob travels inside this narrower area: 420 less 22 at each end leaves 376, so its centre
  // stops short of the track's ends.
  handleArea.offsetMin({22, 0});
  handleArea.offsetMax({-22, 0});
  RectTransform& handle = Element("Handle", handleArea, {0, 0.5f}, {0, 0}, {64, 64});
  HudPicture(handle, "slider_knob");
  slider.handleRect = handle;
  // The new value goes straight to the HUD, to the music or the sound handler by the same flag as
  // the switch.
  slider.onValueChanged.AddListener(hud, [ui, music](float v) {
    if (!ui) return;
    music ? ui->SettingsSliderChangedMusic(v) : ui->SettingsSliderChangedSound(v);
  });
  // Each row must fill its own pair of fields; mixing them would make the HUD show one setting on
  // the other's controls.
  if (music) {
    hud.musicSlider = slider;
    hud.musicBtnOff = &off.gameObject();
  } else {
    hud.soundSlider = slider;
    hud.soundBtnOff = &off.gameObject();
  }
}

// The buttons are 140 apart and 124 high, which leaves gaps of 16; the settings rows are 105 apart
// and 100 high, which leaves 5. Changing a height means moving the ones below it.
void BuildPauseWindow(RectTransform& root, LevelUIController& hud, LevelTextController& texts) {
  RectTransform& w = Window(root, "PauseWindow", {1000, 860}, LevelUIController::kWindowAway, "panel_dark");
  texts.pauseText = FittedLabel(Element("Title", w, kTop, {0, -92}, {760, 110}), "", 88, pal::white);
  texts.resumeText =
      WindowButton(w, "Resume", {0, 190}, {580, 124}, "button_green", hud, &LevelUIController::ContinuePlay);
  texts.restartText =
      WindowButton(w, "Restart", {0, 50}, {580, 124}, "button_orange", hud, &LevelUIController::RestartGame);
  texts.garageText =
      WindowButton(w, "Garage", {0, -90}, {580, 124}, "button_blue", hud, &LevelUIController::BackToGarage);
  SettingsRow(w, "Music", -230, "icon_music", hud, true, texts.musicText);
  SettingsRow(w, "Sound", -335, "icon_sound", hud, false, texts.soundText);
  // Stored once the contents are in place; the window stays switched off until the controller
  // opens it.
  hud.pauseWindow = w;
}

// The same pattern as the pause window: texts go to the text controller, the window to the HUD
// controller. Its only button closes it through CloseTutorialWindow.
void BuildTurboWindow(RectTransform& root, LevelUIController& hud, LevelTextController& texts) {
  RectTransform& w = Window(root, "TurboWindow", {1160, 720}, LevelUIController::kWindowAway, "panel");
  texts.turboWindow1Text = FittedLabel(Element("Title", w, kTop, {0, -96}, {980, 110}), "", 80, pal::navyDeep);
  HudPicture(Element("Turbo", w, kCentre, {-360, 20}, {280, 280}), "btn_turbo");
  Text& second = FittedLabel(Element("Hold", w, kCentre, {150, 90}, {640, 130}), "", 46, pal::ink);
  Text& third = FittedLabel(Element("Hills", w, kCentre, {150, -60}, {640, 130}), "", 42, pal::navy);
  // Both lines wrap within their 640 width, as translated texts can differ in length.
  for (Text* t : {&second, &third}) t->enableWordWrapping = true;
  texts.turboWindow2Text = second;
  texts.turboWindow3Text = third;
  texts.turboWindowButtonText =
      WindowButton(w, "GotIt", {0, -250}, {460, 124}, "button_green", hud, &LevelUIController::CloseTutorialWindow);
  hud.turboTutorialWindow = w;
}

void BuildChestWindow(RectTransform& root, LevelUIController& hud, LevelTextController& texts) {
  // This window has a resting place of its own, kChestWindowAway, unlike the two above.
  RectTransform& w = Window(root, "ChestWindow", {1060, 700}, LevelUIController::kChestWindowAway, "panel");
  Text& title = FittedLabel(Element("Title", w, kTop, {0, -96}, {900, 120}), "", 72, pal::navyDeep);
  texts.chestWindowTitle = title;
  // The glow is made before the chest at the same spot, so it is drawn behind it and shows around
  // its edges, 360 against 220.
  HudPicture(Element("Glow", w, kCentre, {0, 40}, {360, 360}), "glow", pal::gold.WithAlpha(0.8f));
  art::ui_parts::Picture(Element("Chest", w, kCentre, {0, 40}, {220, 220}), "icon_chest");
  Text& collect = FittedLabel(Element("Collect", w, kCentre, {0, -130}, {920, 90}), "", 44, pal::ink);
  texts.chestWindowCollect = collect;
  texts.chestWindowButtonText =
      WindowButton(w, "GotIt", {0, -250}, {460, 124}, "button_green", hud, &LevelUIController::CloseChestWindow);
  hud.chestOnboardingWindow = w;
}

}  // namespace

// Each window is added after the one before it under the same root, so a later one is drawn over
// an earlier one if both are open. Every text is created empty and stored in the text controller,
// which must fill it before the window is shown.
void BuildStageWindows(RectTransform& root, LevelUIController& hud, LevelTextController& texts) {
  BuildPauseWindow(root, hud, texts);
  BuildTurboWindow(root, hud, texts);
  BuildChestWindow(root, hud, texts);
}

}  // namespace scenes::hud_build
