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
/// A bold label that shrinks down to half its size to fit its box (long words of
/// some languages).
engine::ui::Text& FittedLabel(engine::ui::RectTransform& rt, const std::string& text, float size,
                              engine::Color color = engine::Color::white(),
                              engine::ui::TextAlignment align = engine::ui::TextAlignment::Center);

}  // namespace art::ui_parts
