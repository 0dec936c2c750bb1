#pragma once

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

struct StageContext;
class LevelUIController;
class LevelTextController;

namespace scenes {

/// Builds the stage's HUD canvas over the run and hands it to the stage
/// controller: the driving buttons with their key hints, the progress bar, the
/// gauges, the counters, the lights, the warning banner, the faders, the
/// windows and the gamepad's cursor. The controller's first frame sets it up.
LevelUIController& BuildStageHud(StageContext& context);

/// The HUD as every stage's HUD part.
void RegisterStageHud();

namespace hud_build {

/// A HUD picture (art::hud) on the element.
engine::ui::Image& HudPicture(engine::ui::RectTransform& rt, const std::string& sprite,
                              engine::Color color = engine::Color::white());
/// A label that shrinks to fit its box (down to half its size), for texts of every language.
engine::ui::Text& FittedLabel(engine::ui::RectTransform& rt, const std::string& text, float size, engine::Color color,
                              engine::ui::TextAlignment align = engine::ui::TextAlignment::Center, bool bold = true);

/// The pause menu, the one-time turbo window and the first-chest window, at
/// their places off the screen, under `root`.
void BuildStageWindows(engine::ui::RectTransform& root, LevelUIController& hud, LevelTextController& texts);

/// The result screen, its quest rows and the not-enough-gems dialog, hidden, under `root`.
void BuildResultScreen(engine::ui::RectTransform& root, LevelTextController& texts);

}  // namespace hud_build
}  // namespace scenes
