#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };

/// The tints of a selectable's states and how fast it fades between them.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color selectedColor{0.961f, 0.961f, 0.961f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;
  /// Real seconds of a cross-fade.
  float fadeDuration = 0.1f;
  Color For(SelectionState state) const;
};

/// Base of the controls the pointer works (buttons, toggles, sliders): tracks
/// whether the pointer is over it and pressing it, and tints its target graphic
/// for the state. Non-interactable (itself or through a canvas group) it shows
/// the disabled tint and ignores presses.
class Selectable : public UIBehaviour {
 public:
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// The graphic the tint goes to; the element's own graphic when unset.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void interactable(bool on);
  /// Its own flag and the canvas groups above.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return inside_; }
  bool isPointerDown() const { return down_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnEnable() override;
  void OnDisable() override;
  /// Notices a canvas group turning interaction off or on.
  void Update() override;

 protected:
  /// Shows a state; subclasses may tint several graphics instead.
  virtual void DoStateTransition(SelectionState state, bool instant);
  Graphic* TargetGraphic() const;
  void Refresh(bool instant);

 private:
  bool interactable_ = true;
  bool inside_ = false;
  bool down_ = false;
  bool shownValid_ = false;
  SelectionState shown_ = SelectionState::Normal;
};

}  // namespace engine::ui
