#pragma once

#include <functional>
#include <string>

#include "core/audio/menu_music_controller.h"
#include "core/text/menu_text_controller.h"
#include "engine/core/scene.h"
#include "engine/ui/ui.h"
#include "menu/fuel/fuel_controller.h"
#include "menu/menu_controller.h"
#include "menu/menu_labels.h"

// The "menu" scene is built by area, one file each: the garage room, the top
// bar, the hanging Play panel, the round buttons, the windows, the faders. Each
// area lays out its part on the canvas it belongs to and sets the references
// and hooks of the controllers it serves.
namespace scenes::menu_build {

/// What every area of the menu builds on.
struct MenuBuild {
  engine::Scene& scene;
  MenuController& menu;
  FuelController& fuel;
  MenuTextController& texts;
  MenuMusicController& sound;
  MenuLabels& labels;
  /// The garage behind everything, the car on its stand.
  engine::ui::RectTransform& carCanvas;
  /// The top bar, the round buttons and the hanging panels.
  engine::ui::RectTransform& barCanvas;
  /// The dimmers and the menu's windows.
  engine::ui::RectTransform& windowCanvas;
  /// The full-screen faders and the gamepad's cursor, over everything.
  engine::ui::RectTransform& fadeCanvas;
};

void BuildGarage(MenuBuild& b);
/// After the faders: the upgrade cards above the upgrade window's dimmer, and the window.
void BuildUpgradePanel(MenuBuild& b);
void BuildTopBar(MenuBuild& b);
void BuildPlayPanel(MenuBuild& b);
void BuildSideButtons(MenuBuild& b);
void BuildSettingsWindow(MenuBuild& b);
void BuildQuitAndResetWindows(MenuBuild& b);
void BuildFadersAndBanner(MenuBuild& b);
/// After the round buttons, before the shop and the boxes (which open over it): the quest window and button.
void BuildQuestWindowArea(MenuBuild& b);
/// After the quest window: the steel pass's manager and offer window.
void BuildSteelPassArea(MenuBuild& b);
/// After the top bar and the round buttons: the shop's window and dialogs.
void BuildShop(MenuBuild& b);
/// The quests' titles and dialog as the menu's language and back key reach them.
void WireQuests(MenuBuild& b);
/// After the steel pass: the stage map on its own canvas over the garage, with
/// the map's hooks of the menu, the garage and the steel pass.
void BuildMap(MenuBuild& b);
/// The review prompt the map opens after some unlocks.
void BuildRateUsWindow(MenuBuild& b);
/// After the shop: the cross-promotion's popup and the garage's envelope.
void BuildCrossPromo(MenuBuild& b);
/// After the cross-promotion: the box dialog and the box screen over the shop.
void BuildBoxes(MenuBuild& b);

// ---- building blocks ----

/// An element anchored at `anchor` of its parent (0..1 each way), `position` away from it.
engine::ui::RectTransform& At(const std::string& name, engine::ui::RectTransform& parent, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size);
/// An element centred `position` away from its parent's centre.
engine::ui::RectTransform& Centred(const std::string& name, engine::ui::RectTransform& parent, engine::Vec2 position,
                                   engine::Vec2 size);
/// A picture of the menu's art (sliced pictures keep their corners).
engine::ui::Image& MenuPicture(engine::ui::RectTransform& rt, const std::string& sprite, bool sliced = false);
/// A label filling `rt`, shrinking to fit between 60 % of `size` and `size`.
engine::ui::Text& FittedLabel(engine::ui::RectTransform& rt, const std::string& text, float size,
                              engine::Color color = engine::Color::white(),
                              engine::ui::TextAlignment align = engine::ui::TextAlignment::Center);
/// The picture catches presses and clicks call `onClick`, with the menu's press feedback.
engine::ui::Button& MakeButton(engine::ui::RectTransform& rt, std::function<void()> onClick);
/// A round button with an icon over it.
engine::ui::Button& RoundButton(engine::ui::RectTransform& rt, const std::string& face, const std::string& icon,
                                std::function<void()> onClick, float iconShare = 0.62f);
/// A window panel (cream, sliced) with its header plate and title label, inactive off screen above.
engine::ui::RectTransform& WindowPanel(MenuBuild& b, const std::string& name, engine::Vec2 size,
                                       const std::string& title, engine::ui::Text** titleLabel = nullptr);
/// Calls `call` on the menu controller while it lives.
std::function<void()> OnMenu(MenuController& menu, void (MenuController::*call)());

}  // namespace scenes::menu_build
