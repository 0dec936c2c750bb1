// The settings window: music and sound with their switches and sliders, the
// language arrows and picture, the links, the progress reset, name and version.
#include <array>

#include "art/menu/menu_art.h"
#include "art/palette.h"
#include "art/ui_parts.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "menu/link_label.h"
#include "scenes/menu/menu_build.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
namespace pal = art::palette;

// The rows take their widths from this: 1040 for the volume and language rows, 1020 for the links.
constexpr Vec2 kWindowSize{1140, 800};

// Each language's own name, under its picture.
constexpr std::array<const char*, 8> kNativeNames = {"English",  "Deutsch",   "Español", "Français",
                                                     "Italiano", "Português", "Русский", "Türkçe"};

// Shows the language's own name under its picture.
class LanguageName : public engine::Component {
 public:
  // Assigned by LanguageRow after the component is added, so Refresh has to cope with it being
  // empty.
  engine::Ref<engine::ui::Text> label;
  // Refreshes once as well as subscribing, so the name doesn't wait for the first language change
  // to appear.
  void Awake() override {
    MenuTextController::OnLanguageChange.Subscribe(*this, [this] { Refresh(); });
    Refresh();
  }
  // Uses the language index directly as a position in kNativeNames: 2 gives "Español". An index
  // outside 0 to 7, or a missing label, leaves the text as it was. The array's order must
  // therefore match the order of the language indices.
  void Refresh() {
    const int i = TextManager::languageIdx;
    if (label && i >= 0 && i < static_cast<int>(kNativeNames.size())) label->text(kNativeNames[i]);
  }
};

// Puts the name at the row's left end and registers the label under the same string it starts
// with.
engine::ui::Text& RowName(MenuBuild& b, RectTransform& row, const std::string& text) {
  auto& label = FittedLabel(At("Name", row, {0, 0.5f}, {150, 0}, {300, 70}), text, 44, pal::navyDeep,
                            engine::ui::TextAlignment::Left);
  b.labels.Add(label, text);
  return label;
}

// Builds the track with a fill and a knob in separate areas, then puts the Slider on the track and
// hands it both. The caller keeps the returned slider; no starting value is set here.
engine::ui::Slider& VolumeSlider(RectTransform& row, std::function<void(float)> changed) {
  auto& track = At("Slider", row, {1, 0.5f}, {-290, 0}, {500, 44});
  // The track has to take raycasts, or presses along it would not reach the slider.
  MenuPicture(track, "slider_track", true).raycastTarget = true;
  auto& area = art::ui_parts::Filling("FillArea", track);
  auto& fill = engine::ui::CreateUIObject("Fill", area, {0, 0});
  // Anchors at opposite corners with no extra size make the fill cover its whole area before the
  // slider takes charge of it.
  fill.anchorMin = {0, 0};
  fill.anchorMax = {1, 1};
  fill.sizeDelta = {0, 0};
  fill.anchoredPosition({0, 0});
  MenuPicture(fill, "slider_fill", true);
  auto& handleArea = art::ui_parts::Filling("HandleArea", track);
  auto& handle = engine::ui::CreateUIObject("Handle", handleArea, {76, 76});
  MenuPicture(handle, "slider_knob");
  auto& slider = track.gameObject().AddComponent<engine::ui::Slider>();
  slider.fillRect = fill;
  slider.handleRect = handle;
  slider.onValueChanged.AddListener(track.gameObject(), std::move(changed));
  return slider;
}

// A row with a name, a round switch whose "off" mark shows at volume 0, and a slider.
void VolumeRow(MenuBuild& b, RectTransform& window, float y, const std::string& name, const std::string& icon,
               bool music) {
  // The music flag picks the row's object name, the controller methods called and the controller
  // fields filled at the end, so those three choices must stay in step.
  auto& row = Centred(music ? "Music" : "Sound", window, {0, y}, {kWindowSize.x - 100, 110});
  RowName(b, row, name);
  engine::Ref<MenuController> menu = b.menu;
  auto& sw = At("Switch", row, {0.5f, 0.5f}, {-150, 0}, {104, 104});
  RoundButton(sw, "round_blue", icon, [menu, music] {
    if (!menu) return;
    if (music) {
      menu->MusicButtonPressed();
    } else {
      menu->SoundButtonPressed();
    }
  });
  // The mark is a child of the switch, laid over its icon, and starts hidden. The controller
  // receives the object below and can show or hide it.
  auto& off = Centred("Off", sw, {0, 0}, {96, 96});
  MenuPicture(off, "icon_off");
  off.gameObject().SetActive(false);
  auto& slider = VolumeSlider(row, [menu, music](float v) {
    if (!menu) return;
    if (music) {
      menu->SettingsSliderChangedMusic(v);
    } else {
      menu->SettingsSliderChangedSound(v);
    }
  });
  if (music) {
    b.menu.musicBtnOff = &off.gameObject();
    b.menu.musicSlider = slider;
  } else {
    b.menu.soundBtnOff = &off.gameObject();
    b.menu.soundSlider = slider;
  }
}

// The flag sits midway between the arrows: (-150 + 260) / 2 = 55, and the language name uses the
// same 55 to stay centred beneath it. Moving one arrow means recomputing both.
void LanguageRow(MenuBuild& b, RectTransform& window) {
  auto& row = Centred("Language", window, {0, -20}, {kWindowSize.x - 100, 150});
  RowName(b, row, TextManager::languageText);
  auto& left = At("Left", row, {0.5f, 0.5f}, {-150, 14}, {92, 92});
  RoundButton(left, "round_orange", "icon_arrow_left", OnMenu(b.menu, &MenuController::RollLanguageLeft), 0.58f);
  auto& right = At("Right", row, {0.5f, 0.5f}, {260, 14}, {92, 92});
  RoundButton(right, "round_orange", "icon_arrow_right", OnMenu(b.menu, &MenuController::RollLanguageRight), 0.58f);
  auto& flag = At("Flag", row, {0.5f, 0.5f}, {55, 24}, {156, 104});
  b.menu.languageImg = MenuPicture(flag, "flag_en");
  b.menu.languageSprites = art::menu::LanguageFlags();
  auto& name = art::ui_parts::Label(At("LanguageName", row, {0.5f, 0.5f}, {55, -52}, {300, 44}), "", 32, pal::navyDeep,
                                    engine::ui::TextAlignment::Center, true);
  // This label is left out of b.labels because LanguageName writes it from its own table.
  row.gameObject().AddComponent<LanguageName>().label = name;
}

// Splits the row in three: 1020 / 3 = 340, so the links are centred at 170, 510 and 850. Each is
// 320 wide, which leaves a gap of 20 between neighbours.
void Links(MenuBuild& b, RectTransform& window) {
  auto& row = Centred("Links", window, {0, -160}, {kWindowSize.x - 120, 56});
  const float width = (kWindowSize.x - 120) / 3;
  // The position in this array decides which text a link gets: privacy policy on the left, terms
  // in the middle, contact on the right.
  MenuTextController::Label* labels[] = {&b.texts.settingsPrivacyPolicy, &b.texts.settingsTermsOfService,
                                         &b.texts.settingsContactUs};
  for (int i = 0; i < 3; ++i) {
    auto& rt = At("Link" + std::to_string(i), row, {0, 0.5f}, {width * (i + 0.5f), 0}, {width - 20, 56});
    auto& text = FittedLabel(rt, "", 32, pal::blueDeep);
    // The text is the link's one graphic, so it must take raycasts for a click to land on it.
    text.raycastTarget = true;
    rt.gameObject().AddComponent<LinkLabel>().text = text;
    *labels[i] = text;
  }
}

// The reset button spans 60 to 540 from the left edge, while name and version share a
// right-aligned column ending 40 short of the right edge.
void Footer(MenuBuild& b, RectTransform& window) {
  auto& reset = At("ResetProgress", window, {0, 0}, {300, 100}, {480, 100});
  MenuPicture(reset, "button_red", true);
  auto& resetText = FittedLabel(Centred("Label", reset, {0, 4}, {430, 70}), TextManager::resetProgressText, 36);
  b.labels.Add(resetText, TextManager::resetProgressText);
  b.menu.resetProgressBtn = MakeButton(reset, OnMenu(b.menu, &MenuController::ResetProgressPressed));

  auto& name = FittedLabel(At("GameName", window, {1, 0}, {-250, 122}, {420, 56}), "", 40, pal::navyDeep,
                           engine::ui::TextAlignment::Right);
  auto& version = art::ui_parts::Label(At("Version", window, {1, 0}, {-250, 74}, {420, 40}), "", 28, pal::navy,
                                       engine::ui::TextAlignment::Right);
  // Both labels are created empty and handed to the controller, which holds the references for
  // filling them.
  b.menu.gameNameText = name;
  b.menu.versionText = version;
}

}  // namespace

// Frame and close button come first, then the rows from top to bottom at 250, 120, -20 and -160
// from the window's centre, and the footer at the bottom edge.
void BuildSettingsWindow(MenuBuild& b) {
  engine::ui::Text* title = nullptr;
  auto& window = WindowPanel(b, "SettingsWindow", kWindowSize, TextManager::settingsText, &title);
  b.labels.Add(*title, TextManager::settingsText);
  b.menu.settingsWindow = window;

  auto& close = At("Close", window, {1, 1}, {-30, -30}, {104, 104});
  RoundButton(close, "round_red", "icon_close", OnMenu(b.menu, &MenuController::SettingsWindowOut), 0.55f);

  VolumeRow(b, window, 250, TextManager::INGAME_STUFF_3, "icon_music", true);
  VolumeRow(b, window, 120, TextManager::INGAME_STUFF_1, "icon_sound", false);
  LanguageRow(b, window);
  Links(b, window);
  Footer(b, window);
}

}  // namespace scenes::menu_build
