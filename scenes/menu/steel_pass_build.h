#pragma once

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

class SteelPassManager;
class SteelPassUIObject;
class SteelPassWindow;

namespace scenes::menu {

/// The steel-pass window under `canvas` (closed, above the screen): the normal
/// and the premium offer side by side with their parts, prices and buy buttons,
/// and a close button. `mapFader` is the dimmer it fades in behind it.
SteelPassWindow& BuildSteelPassWindow(engine::ui::RectTransform& canvas, engine::ui::Image* mapFader);

/// A car's steel-pass panel (a prefab for its map card): two lamps, the four
/// parts with their amounts and marks, the claim button.
SteelPassUIObject& BuildSteelPassPanel(engine::ui::RectTransform& parent, int carID, engine::Vec2 position);

/// The map's activate button with its sparks, registered with `manager` (a prefab for the map).
engine::ui::RectTransform& BuildActivateButton(engine::ui::RectTransform& parent, SteelPassManager& manager,
                                               engine::Vec2 position);

}  // namespace scenes::menu
