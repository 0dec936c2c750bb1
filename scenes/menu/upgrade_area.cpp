// The garage's row of upgrade cards above the window dimmer, and the upgrade
// window with its preview card, description and buy button.
#include <algorithm>

#include "art/cars/car_art.h"
#include "art/garage/garage_art.h"
#include "art/palette.h"
#include "art/sprites.h"
#include "art/ui_parts.h"
#include "core/data/car_data.h"
#include "core/data/game_data_manager.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/layout_group.h"
#include "menu/garage/card_shade.h"
#include "menu/garage/tutorial_manager.h"
#include "menu/garage/upgrade_panel_controller.h"
#include "menu/garage/upgrade_sprites_manager.h"
#include "menu/garage/upgrade_window.h"
#include "progression/passes/steel_pass_manager.h"
#include "scenes/menu/menu_build.h"
#include "store/ads/topbar_ad_button_controller.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
using Kind = GameDataManager::CarUpgrade;
namespace pal = art::palette;

// The width and height of one card in the row; the row's height in BuildUpgradePanel is worked out
// from it.
constexpr Vec2 kCardSize{172, 226};
// Right of the centre, clear of the map button.
constexpr float kRowX = 70;
// Free space inside the row above the cards, used both in the row's height and as the layout's top
// padding. The two have to agree or the cards shift.
constexpr float kRowTop = 140;

// Picture gets an empty name and the sprite is set afterwards, because this one comes from the
// garage's own art.
engine::ui::Image& GaragePicture(RectTransform& rt, const std::string& sprite, bool sliced = false) {
  auto& img = art::ui_parts::Picture(rt, "");
  img.sprite = art::garage::Sprite(sprite);
  if (sliced) img.type = engine::ui::ImageType::Sliced;
  return img;
}

// The level bars in a row centred `y` from the card's top, as many as `count`.
void Bars(UpgradeUIObject& card, RectTransform& rt, int count, float y, float width, float height) {
  const float gap = 4;
  // The bars share the width but never grow past 40. With 8 bars in 142, each is (142 - 28) / 8 =
  // 14.25 wide; with 3 the share would be 44.7, so they stay at 40 and the group is 128 wide.
  const float w = std::min(40.f, (width - gap * static_cast<float>(count - 1)) / static_cast<float>(count));
  const float total = w * static_cast<float>(count) + gap * static_cast<float>(count - 1);
  for (int i = 0; i < count; ++i) {
    // Starting from half the group's width left of the centre keeps the group centred even when
    // the bars are capped: three bars of 40 land at -44, 0 and 44.
    const float x = -total / 2 + w / 2 + static_cast<float>(i) * (w + gap);
    auto& bar = GaragePicture(At("Bar" + std::to_string(i), rt, {0.5f, 1}, {x, y}, {w, height}), "bar_off");
    card.upgradeBarImgs.emplace_back(&bar);
  }
  // The order is the meaning here: off, on, top.
  card.barSprites = {art::garage::Sprite("bar_off"), art::garage::Sprite("bar_on"), art::garage::Sprite("bar_top")};
}

// What every card shows: its face, glow, icon, bars and price.
UpgradeUIObject& CardFace(RectTransform& rt, Kind kind, int bars, float scale) {
  // Used for the row's cards at scale 1 and for the window's preview at 1.4. The rect must already
  // have its size, because the glow and the bars are measured from sizeDelta. No button is added,
  // so the preview does not react to clicks by itself.
  auto& card = rt.gameObject().AddComponent<UpgradeUIObject>();
  card.carUpgrade = kind;
  card.rectTransform = rt;
  card.backgroundImg = &GaragePicture(rt, "upgrade_card", true);
  card.backgroundSprites = {art::garage::Sprite("upgrade_card_open"), art::garage::Sprite("upgrade_card")};
  // The glow reaches 8 past the card on each side, and with its alpha at 0 it is invisible until
  // that is raised.
  auto& glow = GaragePicture(Centred("Glow", rt, {0, 0}, rt.sizeDelta + Vec2{16, 16}), "upgrade_glow", true);
  glow.color.a = 0;
  card.glowImg = glow;
  auto& icon = art::ui_parts::Picture(At("Icon", rt, {0.5f, 1}, {0, -80 * scale}, Vec2{150, 112} * scale), "");
  icon.preserveAspect = true;
  card.upgradeImg = icon;
  Bars(card, rt, bars, -158 * scale, rt.sizeDelta.x - 30 * scale, 30 * scale);
  auto& price = FittedLabel(At("Price", rt, {0.5f, 0}, {0, 34 * scale}, Vec2{166, 46} * scale), "", 38 * scale);
  price.richText = true;
  // With wrapping off, a long price shrinks on one line and does not break into two.
  price.enableWordWrapping = false;
  // The maxed text is long in a few languages.
  price.fontSizeMin = 20 * scale;
  card.upgradePriceText = price;
  card.basicTextColor = engine::Color::white();
  card.notEnoughTextColor = engine::Color::FromRGB(0xff6a5a);
  card.maxTextColor = pal::gold;
  return card;
}

UpgradeUIObject& Card(MenuBuild& b, RectTransform& row, Kind kind) {
  auto& rt =
      engine::ui::CreateUIObject(std::string("Upgrade") + std::to_string(static_cast<int>(kind)), row, kCardSize);
  // With the pivot at the top centre, a change of the card's size or scale leaves its top edge in
  // place.
  rt.pivot = {0.5f, 1};
  // Without a GameDataManager the card falls back to 8 bars, so the row can still be built.
  const int bars = GameDataManager::I ? GameDataManager::I->GetMaxUpdateLevel(kind) : 8;
  UpgradeUIObject& card = CardFace(rt, kind, bars, 1);
  engine::Ref<UpgradeUIObject> ref = card;
  card.button = MakeButton(rt, [ref] {
    if (ref) ref->OnClick();
  });
  auto& mask = art::ui_parts::Filling("InverseMask", rt);
  mask.gameObject().SetActive(false);
  card.inverseMask = &mask.gameObject();
  // Made after the mask, so it lies over it. Both start switched off and are handed to CardShade
  // along with the window's dimmer.
  auto& shade = art::ui_parts::Picture(art::ui_parts::Filling("Shade", rt), "", engine::Color::black().WithAlpha(0));
  shade.raycastTarget = true;
  shade.gameObject().SetActive(false);
  auto& shading = rt.gameObject().AddComponent<CardShade>();
  shading.shade = shade;
  shading.dimmer = b.menu.windowFader2;
  shading.inverseMask = card.inverseMask;
  return card;
}

// A part's picture cut down to its drawn pixels: the armour plates' pictures
// span the whole car, so as an icon they would sit small in empty space.
engine::render::SpritePtr Trimmed(const engine::render::SpritePtr& sprite) {
  // Art that is absent passes through unchanged, so callers need no test of their own.
  if (!sprite || !sprite->texture) return sprite;
  const auto& tex = *sprite->texture;
  const int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
  const int w = static_cast<int>(sprite->rect.width), h = static_cast<int>(sprite->rect.height);
  // The bounds start inside out, so the first drawn pixel sets all four, and a picture with none
  // is recognised afterwards by right still being less than left.
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Index of the pixel's alpha, the fourth of four bytes. In a texture 256 wide, x = 10 and y
      // = 2 give (2 * 256 + 10) * 4 + 3 = 2091.
      const size_t at = (static_cast<size_t>(y0 + y) * tex.width() + static_cast<size_t>(x0 + x)) * 4 + 3;
      // Positions past the end of the pixel data are skipped, and alpha below 16 counts as empty,
      // so a faint fringe does not widen the box.
      if (at >= tex.pixels().size() || tex.pixels()[at] < 16) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < left) return sprite;
  // The bounds include both end pixels, hence the + 1: left 10 and right 19 make a width of 10.
  // Adding x0 and y0 turns them back into texture coordinates.
  const engine::Rect r{static_cast<float>(x0 + left), static_cast<float>(y0 + top),
                       static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1)};
  // The new sprite points at the same texture with a smaller rect, so no pixels are copied. The
  // pivot moves to the centre of what is drawn.
  return engine::render::Sprite::Create(sprite->texture, r, {0.5f, 0.5f}, sprite->pixelsPerUnit,
                                        sprite->name + " icon");
}

// Per car the Turbo, Tires, Armor and Gun icons are its own parts; the other kinds share one icon.
void Icons(UpgradeSpritesManager& icons) {
  icons.defaultSprites = {art::Sprites::Get("icon_turbo"),    art::Sprites::Get("car_wheel"),
                          art::Sprites::Get("icon_star"),     art::Sprites::Get("icon_star"),
                          art::Sprites::Get("icon_fuel"),     art::garage::Sprite("icon_weight"),
                          art::garage::Sprite("icon_engine"), art::garage::Sprite("icon_gearbox")};
  // The pictures are fetched and trimmed when the loader is called for a car, not while the menu
  // is built; each trim scans the sprite's whole rect.
  icons.loader = [](UpgradeSprites& s, int carID) {
    const art::cars::CarPictures& pics = art::cars::Pictures(carID);
    s.turboSprites = {Trimmed(pics.turbo)};
    // The wheels are taken from index 1 to 3, while the armour below starts at 0.
    s.wheelSprites = {pics.wheels[1], pics.wheels[2], pics.wheels[3]};
    s.armorSprites = {Trimmed(pics.armor[0]), Trimmed(pics.armor[1]), Trimmed(pics.armor[2])};
    s.gunSprites = {pics.gunBase};
  };
}

// Builds the window's contents and hands the pieces to two owners: the preview card goes to the
// panel, the rest to the window component. It has to run before anything uses `window.window`.
void Window(MenuBuild& b, UpgradeWindow& window, UpgradePanelController& panel) {
  engine::ui::Text* title = nullptr;
  auto& rt = WindowPanel(b, "UpgradeWindow", {1060, 540}, "", &title);
  // The panel starts at the position UpgradeWindow itself names as closed, so both agree on where
  // a closed window rests.
  rt.anchoredPosition(UpgradeWindow::kClosedAt);
  window.window = rt;
  window.headerText = title;

  auto& previewRt = At("Preview", rt, {0, 0.5f}, {210, -30}, {270, 336});
  previewRt.pivot = {0.5f, 0.5f};
  panel.previewUIObject = &CardFace(previewRt, Kind::Transmission, 8, 1.4f);

  auto& info = art::ui_parts::Label(At("Info", rt, {0.5f, 0.5f}, {150, 50}, {620, 200}), "", 38, pal::ink,
                                    engine::ui::TextAlignment::Center, true);
  info.enableAutoSizing = true;
  info.fontSizeMax = 38;
  info.fontSizeMin = 24;
  window.upgradeInfoText = info;
  window.normalColor = engine::Color::white();
  window.maxColor = pal::goldDeep;

  auto& buy = At("BuyButton", rt, {0.5f, 0}, {150, 110}, {380, 120});
  GaragePicture(buy, "buy_button", true);
  auto& price = FittedLabel(Centred("Price", buy, {0, 4}, {330, 84}), "", 58);
  price.richText = true;
  window.buyButtonText = price;
  window.buyButton = MakeButton(buy, [] {});

  // The mechanic hangs on the canvas beside the window, not under it, so moving the window does
  // not carry him along.
  auto& mechanic = Centred("Mechanic", b.windowCanvas, {-700, -10}, {200, 368});
  GaragePicture(mechanic, "mechanic");
  mechanic.gameObject().AddComponent<engine::ui::CanvasGroup>();
  auto& character = mechanic.gameObject().AddComponent<MenuCharacter>();
  character._characterID = "Mechanic";
  window._character = character;

  auto& close = At("Close", rt, {1, 1}, {-46, -46}, {92, 92});
  // Closes through the same menu method as the full-screen button behind the window, which keeps
  // one way out for both.
  window.closeButton =
      RoundButton(close, "round_red", "icon_close", OnMenu(b.menu, &MenuController::HideUpgradeWindow));
}

// The picture that closes the tutorial stage, over everything of the garage, with its continue button.
void TutorialPicture(MenuBuild& b, TutorialManager& tutorial) {
  auto& rt = Centred("TutorialLevelFinished", b.windowCanvas, {0, 60}, {760, 470});
  art::ui_parts::Picture(rt, "panel", engine::Color::white(), true).raycastTarget = true;
  auto& header = At("Header", rt, {0.5f, 1}, {0, 0}, {600, 116});
  MenuPicture(header, "window_header", true);
  auto& title = FittedLabel(Centred("Title", header, {0, 6}, {530, 80}), TextManager::stageCompletedText, 54);
  MenuPicture(Centred("Check", rt, {0, 20}, {170, 170}), "icon_check");
  auto& next = At("Continue", rt, {0.5f, 0}, {0, 90}, {340, 116});
  MenuPicture(next, "button_play", true);
  auto& label = FittedLabel(Centred("Label", next, {0, 4}, {290, 80}), TextManager::nextText, 58);
  b.menu.tutorialGarageBtn = MakeButton(next, [] {});
  b.menu.tutorialLevelFinishedImg = &rt.gameObject();
  // Hidden once complete; the menu keeps both the picture and its continue button to show them
  // later.
  rt.gameObject().SetActive(false);
  engine::Ref<engine::ui::Text> t = title, l = label;
  // The texts were copied from TextManager at build time, so a change of language has to write
  // them again. The Refs are tested in case a label is gone by then.
  MenuTextController::OnLanguageChange.Subscribe(tutorial, [t, l] {
    if (t) t->text(TextManager::stageCompletedText);
    if (l) l->text(TextManager::nextText);
  });
}

// Connects the menu to the garage through functions: the menu's hooks hold Refs to the panel and
// the window and do nothing, or answer false, once these are gone. The window's own hooks look up
// their managers at each call, so those may be created later.
void Hooks(MenuBuild& b, UpgradePanelController& panel, UpgradeWindow& window) {
  engine::Ref<UpgradePanelController> p = panel;
  engine::Ref<UpgradeWindow> w = window;
  GarageHooks& g = b.menu.garage;
  g.initUpgradePanel = [p](std::function<void()> ready) {
    // Without a panel the caller is told at once that all is ready, so a start-up waiting on it
    // does not hang.
    if (!p) return ready();
    // Queued before Init so that the callback is already in the list when Init runs.
    p->OnInit.push_back(std::move(ready));
    p->Init();
  };
  g.updatePanels = [p] {
    if (p) p->SetElementsAfterCoinsAdded();
  };
  g.setUpgradeUIObjects = [p] {
    if (p) p->SetUpgradeUIObjects();
  };
  g.upgradeWindowOpen = [w] { return w && w->visible; };
  // Closing is a click on the open card, so the card and the window close together.
  g.hideUpgradeWindow = [p] {
    // With no active upgrade there is nothing to close; leaving here keeps a stray call from
    // clicking a card.
    if (!p || p->activeUpgrade == Kind::None) return;
    if (UpgradeUIObject* card = p->GetUpgradeUIObject(p->activeUpgrade)) card->OnClick();
  };
  g.toggleUpgradesInverseMasks = [p](bool shown) {
    if (p) p->ToggleInverseMasks(shown);
  };
  g.upgradesInverseMasksShown = [p] { return p && p->InverseMasksShown(); };
  g.startTutorial = [] {
    if (TutorialManager::I) TutorialManager::I->StartTutorial();
  };
  window.setSteelPassItem = [](int carID) {
    if (SteelPassManager::I) SteelPassManager::I->SetSteelPassItem(carID);
  };
  window.setTopbarAdInteractable = [](bool interactable) {
    // The controller and its button are tested separately, as the button is a field that is filled
    // in on its own.
    if (TopbarAdButtonController::I && TopbarAdButtonController::I->adButton) {
      TopbarAdButtonController::I->adButton->interactable(interactable);
    }
  };
}

}  // namespace

// Puts the garage's components on one object, then builds the canvas pieces from back to front:
// the click catcher, the row of cards and the window. The hooks come last because they need the
// finished panel and window.
void BuildUpgradePanel(MenuBuild& b) {
  auto& host = b.scene.CreateGameObject("Garage");
  auto& icons = host.AddComponent<UpgradeSpritesManager>();
  Icons(icons);
  // One slot for each car, made before any icon is asked for.
  icons.upgradeSprites.resize(CarData::kCarCount);
  auto& panel = host.AddComponent<UpgradePanelController>();
  auto& window = host.AddComponent<UpgradeWindow>();

  // Above the dimmer behind the upgrade window, under every other dimmer and window.
  const int fader = b.menu.windowFader2 ? b.menu.windowFader2->transform().GetSiblingIndex() : 0;
  auto& closer = art::ui_parts::Filling("UpgradeWindowCloser", b.windowCanvas);
  // The catcher, the row and the window take the three places after the dimmer: with the dimmer at
  // 3 they get 4, 5 and 6. In this order the catcher gets clicks beside the window, while the
  // cards and the window stay above it.
  closer.transform().SetSiblingIndex(fader + 1);
  // Fully transparent, yet it takes raycasts, so a click on empty space closes the window. It is
  // switched off below so that it does not catch clicks while the window is closed.
  auto& closerImg = art::ui_parts::Picture(closer, "", engine::Color::black().WithAlpha(0));
  window.fullScreenButton = MakeButton(closer, OnMenu(b.menu, &MenuController::HideUpgradeWindow));
  closerImg.raycastTarget = true;
  closer.gameObject().SetActive(false);

  const float height = kRowTop + kCardSize.y + 20;
  // The height is 140 + 226 + 20 = 386, and centring the row at half of it puts its lower edge on
  // the canvas's bottom. The cards then stand 20 above that edge.
  auto& row = At("UpgradeRow", b.windowCanvas, {0.5f, 0}, {kRowX, height / 2}, {1480, height});
  row.transform().SetSiblingIndex(fader + 2);
  auto& hlg = row.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  hlg.spacing = 10;
  hlg.padding.top = kRowTop;
  hlg.childAlignment = engine::ui::TextAnchor::UpperCenter;
  panel.upgradeUIObjectHLG = hlg;
  row.gameObject().AddComponent<UpgradeBarWideRatioer>();
  for (int k = 0; k < GameDataManager::kUpgradeCount; ++k) {
    // The loop index is also the kind, so a card's place in the array and in the row follows the
    // enum's order.
    panel.upgradeUIObjects[static_cast<size_t>(k)] = &Card(b, row, static_cast<Kind>(k));
  }
  Window(b, window, panel);
  // Possible only after Window has set `window.window`.
  window.window->transform().SetSiblingIndex(fader + 3);
  TutorialPicture(b, host.AddComponent<TutorialManager>());
  Hooks(b, panel, window);
}

}  // namespace scenes::menu_build
