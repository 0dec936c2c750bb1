#pragma once

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

class TopbarAdButtonController;

namespace scenes::menu {

/// The top bar's video button under `bar`: a round video mark on a green pill
/// with the reward beside it, centred `anchoredPosition` from `anchor` of the bar.
/// The button shows itself once SetUI finds the purchase service up.
TopbarAdButtonController& BuildTopbarAdButton(engine::ui::RectTransform& bar, engine::Vec2 anchor,
                                              engine::Vec2 anchoredPosition);

}  // namespace scenes::menu
