/*
 * Writes chest labels by section, ignoring sections outside 1 to 3, and hands out the card's
 * RectTransform, which must exist.
 */
#include "menu/map/map_card_ui_object.h"

#include "engine/core/game_object.h"

void MapCardUIObject::SetChestText(int sectionID, const std::string& text) {
  if (sectionID < 1 || sectionID > 3) return;
  auto& label = mapChestPanels[static_cast<size_t>(sectionID - 1)].text;
  if (label) label->text(text);
}

engine::ui::RectTransform& MapCardUIObject::rect() const {
  return *gameObject().GetComponent<engine::ui::RectTransform>();
}
