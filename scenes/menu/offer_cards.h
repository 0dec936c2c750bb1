#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

class SpecialOfferStoreCard;
class StoreController;

namespace scenes::menu {

inline constexpr engine::Vec2 kOfferCardSize{330, 500};

/// One card of the offers tab inside a slot of its own (the slot shows while the
/// offer runs; the card shrinks away inside it after a purchase): the title, the
/// countdown, the bundle picture behind the offer's picture, up to three reward
/// lines, the crossed-out old price beside the price, the NEW badge. The mega box
/// has its box picture and no reward lines.
SpecialOfferStoreCard& MakeOfferCard(engine::ui::RectTransform& group, const std::string& name, bool megaBox);
/// The pictures the reward table indexes.
void SetOfferPictures(StoreController& shop);

}  // namespace scenes::menu
