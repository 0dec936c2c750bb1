#pragma once

#include "engine/ui/ui.h"
#include "progression/chests/map_chest_panel.h"

// The map chests' part of the menu scene: the panels a level card carries and
// the garage's chest label.
namespace scenes::menu_build {

struct MenuBuild;

/// The panel of section `sectionID` of level `levelID`, 300×140, laid out on
/// `parent` and handed to the chests' UI controller (made on first use).
MapChestPanel& BuildChestPanel(engine::ui::RectTransform& parent, int levelID, int sectionID);
/// After the Play panel: the chests' UI controller, the garage label and its tick.
void BuildChestsUI(MenuBuild& b);

/// The labels' own inline pictures: sprite 0 a chest, or a fuel can.
engine::ui::TextSpriteSet ChestSprites();
engine::ui::TextSpriteSet FuelSprites();

}  // namespace scenes::menu_build
