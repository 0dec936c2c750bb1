/*
 * Tracks whether a control is usable, held or under the pointer, and tints a graphic to match.
 * Pointer events and the interactable switch change the flags and call Refresh, which derives one
 * state from them and starts a colour fade if it differs from the state shown last.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Color ColorBlock::For(SelectionState state) const {
  Color c = normalColor;
  switch (state) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      c = highlightedColor;
      break;
    case SelectionState::Pressed:
      c = pressedColor;
      break;
    case SelectionState::Selected:
      c = selectedColor;
      break;
    case SelectionState::Disabled:
      c = disabledColor;
      break;
  }
  // The multiplier scales alpha along with the colour channels.
  return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

void Selectable::interactable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  // A press is dropped so that it does not reappear when the control is switched on again; the
  // hover flag stays, as the pointer may still be there.
  if (!on) down_ = false;
  Refresh(false);
}

bool Selectable::IsInteractable() const { return interactable_ && GroupStateOf(rectTransform()).interactable; }

// The order sets priority: disabled beats pressed, and pressed beats highlighted, even if the
// pointer has left while held.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (down_) return SelectionState::Pressed;
  if (inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return rectTransform().parts.graphic;
}

void Selectable::Refresh(bool instant) {
  SelectionState s = currentSelectionState();
  // Without this check Update would start the same fade again each frame. An instant refresh goes
  // through regardless.
  if (shownValid_ && s == shown_ && !instant) return;
  shown_ = s;
  shownValid_ = true;
  DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition != Transition::ColorTint) return;
  if (Graphic* g = TargetGraphic()) g->CrossFadeColor(colors.For(state), instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  down_ = true;
  Refresh(false);
}

void Selectable::OnPointerUp(const PointerEvent&) {
  down_ = false;
  Refresh(false);
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  // Recorded even while disabled, so the highlight is right once the control becomes usable.
  inside_ = true;
  Refresh(false);
}

void Selectable::OnPointerExit(const PointerEvent&) {
  inside_ = false;
  Refresh(false);
}

void Selectable::OnEnable() {
  UIBehaviour::OnEnable();
  Refresh(true);
}

void Selectable::OnDisable() {
  UIBehaviour::OnDisable();
  inside_ = down_ = false;
  // Makes the next Refresh apply its state even if it equals the old one.
  shownValid_ = false;
  if (transition == Transition::ColorTint) {
    if (Graphic* g = TargetGraphic()) g->CrossFadeColor(colors.For(SelectionState::Normal), 0, true, true);
  }
}

// Checks each frame because a canvas group can change IsInteractable without a call to this
// object.
void Selectable::Update() { Refresh(false); }

}  // namespace engine::ui
