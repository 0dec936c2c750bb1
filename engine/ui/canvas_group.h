#pragma once

#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

/// Fades, disables and hides from the pointer a whole part of the UI at once.
class CanvasGroup : public UIBehaviour {
 public:
  /// Multiplies the alpha of every graphic below.
  float alpha = 1;
  /// False makes every selectable below non-interactable.
  bool interactable = true;
  /// False lets the pointer pass through everything below.
  bool blocksRaycasts = true;
  /// Groups above this one do not count.
  bool ignoreParentGroups = false;

 protected:
  void Attach(RectTransform& rt) override;
  void Detach(RectTransform& rt) override;
};

/// What the groups above an element (itself included) allow.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const RectTransform& rt);

}  // namespace engine::ui
