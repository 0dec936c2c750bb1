#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_elements.h"

// The small building blocks every screen builder lays out with: elements on
// the reference canvas, art-kit pictures and labels. Pictures and labels catch
// no pointer unless the caller makes them a raycast target.
namespace art::ui_parts {

using engine::ui::Element;
using engine::ui::Filling;
using engine::ui::Label;
/// An image of an art-kit sprite ("" for a plain colour); sliced keeps a panel's corners.
engine::ui::Image& Picture(engine::ui::RectTransform& rt, const std::string& sprite,
                           engine::Color color = engine::Color::white(), bool sliced = false);

/// The icons rich text shows inline, for every label of the program: <sprite=0> the
/// coin, 1 the gem, 2 fuel, then the star, chest, turbo and lock, also by name
/// (<sprite name="coin">).
void RegisterInlineIcons();

}  // namespace art::ui_parts
