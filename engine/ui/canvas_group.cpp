/*
 * Records a canvas group on its rect and folds the groups from an element upward into one state.
 */
#include "engine/ui/canvas_group.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

void CanvasGroup::Attach(RectTransform& rt) { rt.parts.group = this; }

void CanvasGroup::Detach(RectTransform& rt) {
  if (rt.parts.group == this) rt.parts.group = nullptr;
}

GroupState GroupStateOf(const RectTransform& rt) {
  GroupState s;
  for (const RectTransform* r = &rt; r; r = r->parentRect()) {
    const CanvasGroup* g = r->parts.group;
    if (!g) continue;
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    // Breaks after merging this group: alphas 0.5 here and 0.8 above give 0.5, not 0.4.
    if (g->ignoreParentGroups) break;
  }
  return s;
}

}  // namespace engine::ui
