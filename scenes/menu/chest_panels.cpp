/*
 * Lays out the chest panel of a level section and the garage's chest label, and wires both to one
 * ChestsUIController. Either builder may run first: each asks Controller() for the shared
 * instance, which is created in the scene when none is set. A panel gets its labels and object
 * handles first and is registered with AddPanel last, while the garage side leaves a refresh hook
 * in the menu's progression. BuildChestsUI looks for the Play panel's board, so that panel has to
 * stand before it runs.
 */
#include "scenes/menu/chest_panels.h"

#include "art/menu/menu_art.h"
#include "art/palette.h"
#include "art/sprites.h"
#include "art/ui_parts.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "progression/chests/chests_ui_controller.h"
#include "scenes/menu/menu_build.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
namespace pal = art::palette;

// Works on a copy of the stored picture, so giving it the inline name leaves the one in
// art::Sprites unchanged. The result of Get is dereferenced at once, so the picture has to exist.
engine::ui::TextSpriteSet OneSprite(const char* picture, const char* name) {
  auto sprite = std::make_shared<engine::render::Sprite>(*art::Sprites::Get(picture));
  sprite->name = name;
  return std::make_shared<const std::vector<engine::render::SpritePtr>>(std::vector<engine::render::SpritePtr>{sprite});
}

ChestsUIController& Controller(engine::Scene& scene) {
  if (ChestsUIController::I) return *ChestsUIController::I;
  return scene.CreateGameObject("ChestsUIController").AddComponent<ChestsUIController>();
}

}  // namespace

engine::ui::TextSpriteSet ChestSprites() {
  static const engine::ui::TextSpriteSet set = OneSprite("icon_chest", "chest");
  return set;
}

engine::ui::TextSpriteSet FuelSprites() {
  static const engine::ui::TextSpriteSet set = OneSprite("icon_fuel", "fuel");
  return set;
}

namespace {

void ClaimObjects(MapChestPanel& panel, RectTransform& rt) {
  // Under the plate and hanging below it; a claim's end slides it up behind the plate.
  auto& claim = At("ClaimObjects", rt, {0.5f, 0}, {0, 0}, {240, 84});
  // With the pivot on its top edge, the 84-high button reaches from 14 above the panel's bottom
  // edge to 70 below it.
  claim.pivot = {0.5f, 1};
  claim.anchoredPosition({0, 14});
  MenuPicture(claim, "button_yellow", true);
  panel.claimButtonText = FittedLabel(Centred("Label", claim, {0, -4}, {210, 60}), TextManager::claim, 40, pal::ink);
  engine::Ref<MapChestPanel> self = &panel;
  panel.claimBtn = MakeButton(claim, [self] {
    if (self) self->Collect();
  });
  panel.claimObjects = claim;
  claim.gameObject().SetActive(false);
}

}  // namespace

MapChestPanel& BuildChestPanel(RectTransform& parent, int levelID, int sectionID) {
  auto& rt = Centred("ChestPanel", parent, {0, 0}, {300, 140});
  auto& panel = rt.gameObject().AddComponent<MapChestPanel>();
  panel.levelID = levelID;
  panel.sectionID = sectionID;
  panel.fuelSpriteAsset = FuelSprites();
  // Built before the plate because later siblings draw on top: the plate then hides the claim
  // button's upper 14 units.
  ClaimObjects(panel, rt);
  MenuPicture(art::ui_parts::Filling("Plate", rt), "chest_panel", true);

  auto& progress = FittedLabel(At("Progress", rt, {0.5f, 1}, {0, -36}, {260, 50}), "", 40);
  progress.spriteSet(ChestSprites());
  panel.progressText = progress;
  panel.rewardText = FittedLabel(At("Reward", rt, {0.5f, 0}, {0, 36}, {260, 50}), "", 40);

  auto& tick = At("Tick", rt, {1, 1}, {-4, -4}, {56, 56});
  MenuPicture(tick, "chest_tick");
  panel.tick = &tick.gameObject();

  auto& hint = At("Hint", rt, {0.5f, 1}, {0, 26}, {300, 44});
  MenuPicture(hint, "pill", true);
  panel.txtPanelHint = FittedLabel(art::ui_parts::Filling("Text", hint), TextManager::MAP_LEVEL_REWARD, 28);
  panel.hint = &hint.gameObject();

  Controller(parent.gameObject().scene()).AddPanel(panel);
  return panel;
}

void BuildChestsUI(MenuBuild& b) {
  ChestsUIController& chests = Controller(b.scene);
  // Without a Play panel or a child called Board, the label goes on the bar canvas with the same
  // offsets, 120 right and 200 down from the parent's top left corner.
  auto* board = b.menu.playBtnBg ? b.menu.playBtnBg->transform().Find("Board") : nullptr;
  RectTransform& parent = board ? *board->gameObject().GetComponent<RectTransform>() : b.barCanvas;
  auto& label = At("ChestsLabel", parent, {0, 1}, {120, -200}, {190, 50});
  auto& text = FittedLabel(label, "", 36, engine::Color::white(), engine::ui::TextAlignment::Left);
  text.spriteSet(ChestSprites());
  chests.garageChestText = text;
  auto& tick = At("ChestsCheck", label, {1, 0.5f}, {-10, 0}, {44, 44});
  MenuPicture(tick, "chest_tick");
  chests.garageChestTextCheckmark = &tick.gameObject();
  tick.gameObject().SetActive(false);
  engine::Ref<ChestsUIController> self = &chests;
  b.menu.progression.updateChestsUI = [self] {
    if (self) self->UpdateGarageText();
  };
}

}  // namespace scenes::menu_build
