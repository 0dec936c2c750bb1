#pragma once

#include "engine/ui/rect_transform.h"

class BoxBuyConfirmationDialog;
class BoxOpeningScreen;

namespace scenes::menu {

/// The box screen's part of the menu under `canvas` (closed): the dark
/// background, the tap catcher, the three boxes closed and open with their glow,
/// the rising reward with its shine and count, the counter of parts to come, and
/// the overview with its three lines and Claim. Place it above every other
/// window: it covers the whole menu while it plays.
BoxOpeningScreen& BuildBoxOpeningScreen(engine::ui::RectTransform& canvas);

/// The box buy dialog under `canvas` (closed): dimmer, panel, title, the three
/// box pictures, "MAY CONTAIN:" with the coin, gem and fuel ranges, the price
/// button and a close control. It answers the shop's box cards.
BoxBuyConfirmationDialog& BuildBoxBuyDialog(engine::ui::RectTransform& canvas);

}  // namespace scenes::menu
