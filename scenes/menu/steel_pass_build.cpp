// The steel pass's pieces: the offer window, a car's panel for its map card and
// the map's activate button with its sparks.
#include "scenes/menu/steel_pass_build.h"

#include <string>

#include "art/palette.h"
#include "art/passes/steel_pass_art.h"
#include "art/ui_parts.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "progression/passes/steel_pass_manager.h"
#include "progression/passes/steel_pass_window.h"

namespace scenes::menu {
namespace {

using engine::Color;
using engine::Vec2;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
using Kind = GameDataManager::CarUpgrade;
namespace pal = art::palette;

// This list and kKinds run in parallel: index k picks the picture here and the part there. Reorder
// them together and keep four entries in each, because the loops below count to four.
constexpr const char* kPartSprites[] = {"sp_turbo", "sp_tire", "sp_armor", "sp_gun"};
constexpr Kind kKinds[] = {Kind::Turbo, Kind::Tire, Kind::Armor, Kind::Weapon};

// Adds a picture from the pass art that lets clicks through; a caller that needs clicks turns
// raycastTarget back on. Sliced pictures stretch to the rect, the others keep their proportions.
Image& Pic(RectTransform& rt, const char* name, bool sliced = false) {
  Image& img = rt.gameObject().AddComponent<Image>();
  img.sprite = art::passes::Get(name);
  img.raycastTarget = false;
  img.preserveAspect = !sliced;
  if (sliced) img.type = ImageType::Sliced;
  return img;
}

// The given size is the largest the text may take; longer text shrinks to 45% of it at the least.
// A size of 52 can go down to 23.4.
Text& Fitted(RectTransform& rt, const std::string& text, float size, Color c,
             TextAlignment align = TextAlignment::Center) {
  Text& t = art::ui_parts::Label(rt, text, size, c, align, true);
  t.enableAutoSizing = true;
  t.fontSizeMin = size * 0.45f;
  t.fontSizeMax = size;
  return t;
}

// One offer: the big line, the four parts with their counts, the cars it covers and the buy button.
void Offer(SteelPassWindow& w, RectTransform& window, bool premium) {
  // The offers mirror each other around the window's centre. At 600 wide and 330 off centre, the
  // premium one spans 30 to 630, which leaves 60 between the two and 70 to the edge of the 1400
  // wide window.
  RectTransform& panel =
      Element(premium ? "Premium" : "Normal", window, {0.5f, 0.5f}, {premium ? 330.f : -330.f, -30}, {600, 640});
  // The conditional assignments here and below pick the premium or the normal field of the window,
  // so one function fills both halves. A new field needs both variants.
  Image& face = Pic(panel, premium ? "sp_panel_premium" : "sp_panel_normal", true);
  (premium ? w.panelPremium : w.panelNormal) = face;
  (premium ? w.panelSprite_v1_premium : w.panelSprite_v1_normal) = face.sprite;
  Color ink = premium ? pal::ink : pal::white;
  Text& desc1 = Fitted(Element("Desc1", panel, {0.5f, 1}, {0, -100}, {540, 110}), "", 52, ink);
  Text& desc2 = Fitted(Element("Desc2", panel, {0.5f, 0}, {0, 170}, {540, 56}), "", 36, ink);
  (premium ? w.premium_descText1 : w.normal_descText1) = desc1;
  (premium ? w.premium_descText2 : w.normal_descText2) = desc2;
  RectTransform& layout = Element("V1", panel, {0.5f, 0.5f}, {0, 10}, {560, 240});
  // Both offers append to the same list, so its order is the order of the calls: normal at 0,
  // premium at 1.
  w.v1.push_back(layout.gameObject());
  auto& lines = premium ? w.v1_premium_upgradeTexts : w.v1_normal_upgradeTexts;
  for (int k = 0; k < 4; ++k) {
    // Lays the parts out two by two, row by row: k = 0 lands at (-140, 60), 1 at (140, 60), 2 at
    // (-140, -60) and 3 at (140, -60).
    Vec2 at{k % 2 == 0 ? -140.f : 140.f, k < 2 ? 60.f : -60.f};
    RectTransform& cell = Element(std::string("Part") + std::to_string(k), layout, {0.5f, 0.5f}, at, {270, 110});
    Pic(Element("Icon", cell, {0, 0.5f}, {52, 0}, {96, 96}), kPartSprites[k]);
    lines[static_cast<size_t>(k)] =
        Fitted(Element("Text", cell, {0, 0.5f}, {186, 0}, {160, 90}), "", 32, ink, TextAlignment::Left);
  }
  RectTransform& buy = Element("Buy", panel, {0.5f, 0}, {0, 80}, {340, 100});
  art::ui_parts::Picture(buy, "button_green", Color::white(), true).raycastTarget = true;
  Text& price = Fitted(Element("Price", buy, {0.5f, 0.5f}, {0, 4}, {300, 70}), "", 44, pal::white);
  (premium ? w.premium_priceText : w.normal_priceText) = price;
  (premium ? w.panelButton_PremiumSP : w.panelButton_NormalSP) = buy.gameObject().AddComponent<Button>();
}

}  // namespace

// The component sits on a full-size host that stays active, while only the inner window is moved
// and switched off. The component is therefore still there to open the window.
SteelPassWindow& BuildSteelPassWindow(RectTransform& canvas, Image* mapFader) {
  RectTransform& host = Filling("SteelPassWindow", canvas);
  auto& w = host.gameObject().AddComponent<SteelPassWindow>();
  RectTransform& window = Element("Window", host, {0.5f, 0.5f}, {0, 1200}, {1400, 860});
  art::ui_parts::Picture(window, "panel_dark", Color::white(), true).raycastTarget = true;
  w.window = window;
  // The dimmer is optional; given null, the window's own field is left as it was.
  if (mapFader) w.mapFader = *mapFader;
  Offer(w, window, false);
  Offer(w, window, true);
  RectTransform& close = Element("Close", window, {1, 1}, {-50, -50}, {100, 100});
  art::ui_parts::Picture(close, "icon_close").raycastTarget = true;
  engine::Ref<SteelPassWindow> ref = w;
  close.gameObject().AddComponent<Button>().onClick.AddListener(w, [ref] {
    if (ref) ref->HideWindow();
  });
  // Switched off only after both offers and the close button are in place; together with the start
  // 1200 above the centre, this is the closed state.
  window.gameObject().SetActive(false);
  return w;
}

SteelPassUIObject& BuildSteelPassPanel(RectTransform& parent, int carID, Vec2 position) {
  RectTransform& rt = Element("SteelPass" + std::to_string(carID), parent, {0.5f, 0.5f}, position, {420, 190});
  Pic(rt, "sp_card_panel", true);
  auto& panel = rt.gameObject().AddComponent<SteelPassUIObject>();
  panel.carID = carID;
  // Both lamps share one spot, and their order in `lamps` matters: off at 0, on at 1.
  RectTransform& off = Element("LampOff", rt, {0, 1}, {34, -30}, {44, 44});
  Pic(off, "sp_lamp_off");
  RectTransform& on = Element("LampOn", rt, {0, 1}, {34, -30}, {44, 44});
  Pic(on, "sp_lamp_on");
  panel.lamps = {off.gameObject(), on.gameObject()};
  for (int k = 0; k < 4; ++k) {
    // Cells are 88 wide at steps of 92, so their centres are 70, 162, 254 and 346. The last one
    // ends at 390, inside the panel's 420.
    RectTransform& cell =
        Element(std::string("Item") + std::to_string(k), rt, {0, 0.5f}, {70.f + 92.f * k, 12}, {88, 120});
    auto& item = cell.gameObject().AddComponent<SteelPassItemUIObject>();
    item.carID = carID;
    item.carUpgrade = kKinds[k];
    item.itemIcon = Pic(Element("Icon", cell, {0.5f, 0.5f}, {0, 12}, {76, 76}), kPartSprites[k]);
    item.claimMarkIcon = Pic(Element("Mark", cell, {1, 1}, {-10, -10}, {34, 34}), "sp_mark_open");
    // Index 0 is the open mark, which the picture above starts with, and index 1 the claimed one.
    item.claimMarkSprites = {art::passes::Get("sp_mark_open"), art::passes::Get("sp_mark_claimed")};
    item.amountText = Fitted(Element("Amount", cell, {0.5f, 0}, {0, 16}, {84, 36}), "", 32, pal::gold);
    panel.stlPassItems.emplace_back(item);
  }
  RectTransform& claim = Element("Claim", rt, {0.5f, 0}, {0, -30}, {240, 76});
  art::ui_parts::Picture(claim, "button_green", Color::white(), true).raycastTarget = true;
  panel.claimButtonText =
      Fitted(Element("Text", claim, {0.5f, 0.5f}, {0, 3}, {210, 56}), TextManager::claim, 40, pal::white);
  panel.claimButton = claim.gameObject().AddComponent<Button>();
  // The claim button starts hidden, already stored in the panel that can switch it on.
  claim.gameObject().SetActive(false);
  return panel;
}

// Besides building the button, this fills the manager's fields for it and appends the sparks, so
// each call for the same manager replaces the button and adds three more sparks to its list.
RectTransform& BuildActivateButton(RectTransform& parent, SteelPassManager& manager, Vec2 position) {
  RectTransform& rt = Element("ActivateSteelPass", parent, {0.5f, 0.5f}, position, {240, 90});
  Pic(rt, "sp_activate", true).raycastTarget = true;
  manager.activateSteelPassGameObject = rt.gameObject();
  manager.activateSteelPassButton = rt.gameObject().AddComponent<Button>();
  manager.actiovatePassButtonText =
      Fitted(Element("Text", rt, {0.5f, 0.5f}, {0, 3}, {210, 64}), TextManager::activate, 40, pal::white);
  for (int i = 0; i < 3; ++i) {
    // The sparks trail off up and to the left while shrinking: (-130, -20) at 44, (-156, 0) at 36
    // and (-182, 20) at 28.
    RectTransform& spark = Element("Spark" + std::to_string(i), rt, {0.5f, 0.5f}, {-130.f - 26.f * i, -20.f + 20.f * i},
                                   {44.f - 8.f * i, 44.f - 8.f * i});
    Pic(spark, "sp_spark");
    // A full turn ends at the angle it began with, so the mode has to allow the whole 360 degrees.
    // The turns take 1.2, 1.5 and 1.8 seconds and repeat without end, which keeps the sparks out
    // of step.
    engine::tween::Rotate(spark.transform(), 360, 1.2f + 0.3f * i, engine::tween::RotateMode::FastBeyond360)
        .SetLoops(-1)
        .SetTarget(spark);
    spark.gameObject().SetActive(false);
    manager.activateBtnSparks.emplace_back(spark);
  }
  return rt;
}

}  // namespace scenes::menu
