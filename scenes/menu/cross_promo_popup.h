#pragma once

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

class CrossPromoController;

namespace scenes::menu {

/// The cross-promotion's popup under `canvas` (closed): dimmer, panel, one entry
/// per promoted game of assets/store/cross_promo.json (artwork, name, pitch), the
/// two arrows, the get-it-now button and a close control.
CrossPromoController& BuildCrossPromoPopup(engine::ui::RectTransform& canvas);

/// The garage's envelope that opens the popup, plain and marked new, centred at
/// `position` in `parent`.
void BuildGarageEnvelope(engine::ui::RectTransform& parent, engine::Vec2 position, CrossPromoController& promo);

}  // namespace scenes::menu
