/*
 * Fades several graphics together when a button's selection state changes. Both overrides turn the
 * state into one colour through StateColor and pass it to Tint for each graphic. They differ in
 * where the graphics come from: a new search of the hierarchy at each transition, or a list
 * component that is looked up once.
 */
#include "core/ui/multi_image_button.h"

#include "engine/core/game_object.h"

using engine::ui::Graphic;
using engine::ui::SelectionState;

engine::Color StateColor(const engine::ui::ColorBlock& colors, SelectionState state) {
  switch (state) {
    case SelectionState::Normal:
      return colors.normalColor;
    case SelectionState::Highlighted:
      return colors.highlightedColor;
    case SelectionState::Pressed:
      return colors.pressedColor;
    case SelectionState::Selected:
      return colors.selectedColor;
    case SelectionState::Disabled:
      return colors.disabledColor;
  }
  return engine::Color::white();
}

namespace {

void Tint(Graphic& g, engine::Color c, const engine::ui::ColorBlock& colors, bool instant) {
  g.CrossFadeColor(c, instant ? 0 : colors.fadeDuration, true, true);
}

}  // namespace

void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
  engine::Color c = StateColor(colors, state);
  for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>()) Tint(*g, c, colors, instant);
}

void MultiImageButtonExtra::DoStateTransition(SelectionState state, bool instant) {
  // The lookup is not repeated even when it finds nothing, so a list component added after the
  // first transition must be assigned to targetGraphics directly.
  if (!lookedUp_) {
    if (!targetGraphics) targetGraphics = GetComponent<MultiImageTargetGraphics>();
    lookedUp_ = true;
  }
  if (!targetGraphics) return;
  engine::Color c = StateColor(colors, state);
  for (const auto& g : targetGraphics->GetTargetGraphics()) {
    if (g) Tint(*g, c, colors, instant);
  }
}
