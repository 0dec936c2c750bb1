#pragma once

#include <string>

#include "art/ui_parts.h"
#include "core/ui/coin_animator.h"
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
inline engine::ui::RectTransform& FullScreen(const std::string& name, engine::ui::RectTransform& parent) {
  return art::ui_parts::Filling(name, parent);
}
/// The coin, gem and fuel icons as rich text's <sprite=0>, <sprite=1> and <sprite=2>.
void RegisterCurrencySprites();

/// A window's dimmer, "Fader" under `root`: clear, catching presses, switched off until shown.
engine::ui::Image& HiddenDimmer(engine::ui::RectTransform& root);

/// The coin, gem and fuel flights of a window, each on a holder filling `parent`.
void BuildCurrencyFlights(engine::ui::RectTransform& parent, engine::Ref<CoinAnimator>& coins,
                          engine::Ref<CoinAnimator>& gems, engine::Ref<CoinAnimator>& fuel);
using art::ui_parts::Label;
using art::ui_parts::Picture;

}  // namespace scenes::ui_build
