#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// Layout building blocks for code that builds UI on the reference canvas. A
// label catches no pointer unless the caller makes it a raycast target.
namespace engine::ui {

/// An element of `size` anchored at `anchor` of its parent (0..1 each way), `position` away from it.
RectTransform& Element(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size);
/// An element covering its whole parent.
RectTransform& Filling(const std::string& name, RectTransform& parent);
Text& Label(RectTransform& rt, std::string text, float size, Color color = Color::white(),
            TextAlignment align = TextAlignment::Center, bool bold = false);

}  // namespace engine::ui
