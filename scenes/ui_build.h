#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/ui.h"

// Small helpers for scene builders that lay out UI on the reference canvas.
namespace scenes::ui_build {

/// A screen canvas on a root object of the scene.
engine::ui::RectTransform& MakeCanvas(engine::Scene& scene, const std::string& name = "Canvas", int sortingOrder = 0);
/// An element centred at `centre` (canvas units from the parent's centre).
engine::ui::RectTransform& Box(const std::string& name, engine::ui::RectTransform& parent, engine::Vec2 centre,
                               engine::Vec2 size);
/// An element covering its whole parent.
engine::ui::RectTransform& FullScreen(const std::string& name, engine::ui::RectTransform& parent);
/// An image of an art sprite ("" for a plain colour).
engine::ui::Image& Picture(engine::ui::RectTransform& rt, const std::string& sprite,
                           engine::Color color = engine::Color::white());
engine::ui::Text& Label(engine::ui::RectTransform& rt, const std::string& text, float fontSize,
                        engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Center,
                        engine::Color color = engine::Color::white());

}  // namespace scenes::ui_build
