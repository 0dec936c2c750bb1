#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui.h"

// The small building blocks every screen builder lays out with: elements on
// the reference canvas, art-kit pictures and labels. Pictures and labels catch
// no pointer unless the caller makes them a raycast target.
namespace art::ui_parts {

/// An element of `size` anchored at `anchor` of its parent (0..1 each way), `position` away from it.
engine::ui::RectTransform& Element(const std::string& name, engine::ui::RectTransform& parent, engine::Vec2 anchor,
                                   engine::Vec2 position, engine::Vec2 size);
/// An element covering its whole parent.
engine::ui::RectTransform& Filling(const std::string& name, engine::ui::RectTransform& parent);
/// An image of an art-kit sprite ("" for a plain colour); sliced keeps a panel's corners.
engine::ui::Image& Picture(engine::ui::RectTransform& rt, const std::string& sprite,
                           engine::Color color = engine::Color::white(), bool sliced = false);
engine::ui::Text& Label(engine::ui::RectTransform& rt, std::string text, float size,
                        engine::Color color = engine::Color::white(),
                        engine::ui::TextAlignment align = engine::ui::TextAlignment::Center, bool bold = false);

/// The icons rich text shows inline, for every label of the program: <sprite=0> the
/// coin, 1 the gem, 2 fuel, then the star, chest, turbo and lock, also by name
/// (<sprite name="coin">).
void RegisterInlineIcons();

}  // namespace art::ui_parts
