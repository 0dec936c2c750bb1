#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"

class LimitedTimeOfferPanel;

// The pieces the shop's cards are made of, shared by the pack cards and the
// offer cards.
namespace scenes::menu::shop_parts {

/// An image of a picture ("" leaves the sprite empty); sliced keeps a panel's corners.
engine::ui::Image& ShopImage(engine::ui::RectTransform& rt, const engine::render::SpritePtr& sprite,
                             engine::Color color = engine::Color::white(), bool sliced = false);
engine::ui::Image& ShopImage(engine::ui::RectTransform& rt, const char* shopPicture,
                             engine::Color color = engine::Color::white(), bool sliced = false);
/// A label that shrinks to fit its box, down to half its size.
engine::ui::Text& Fitted(engine::ui::RectTransform& rt, const std::string& text, float size, engine::Color color,
                         bool bold = true, engine::ui::TextAlignment align = engine::ui::TextAlignment::Center);
/// The spinning clock and the time left, hidden, at `y` under the card's top.
LimitedTimeOfferPanel& Countdown(engine::ui::RectTransform& card, float y, float width = 240);
/// The NEW badge at the card's top-left corner, hidden; its label in `text`.
engine::ui::RectTransform& NewBadge(engine::ui::RectTransform& card, engine::ui::Text** text = nullptr);

}  // namespace scenes::menu::shop_parts
