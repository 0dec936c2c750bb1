/*
 * Records masks and cut-outs in the `parts` of the rect transforms they act on, and takes them out
 * again.
 */
#include "engine/ui/mask.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

void RectMask::Attach(RectTransform& rt) { rt.parts.mask = this; }

// Another mask may have taken the slot since; its entry stays.
void RectMask::Detach(RectTransform& rt) {
  if (rt.parts.mask == this) rt.parts.mask = nullptr;
}

void InverseMask::Attach(RectTransform& rt) { rt.parts.cutout = this; }

void InverseMask::Detach(RectTransform& rt) {
  if (rt.parts.cutout == this) rt.parts.cutout = nullptr;
}

void InverseMask::OnEnable() {
  UIBehaviour::OnEnable();
  RectTransform* t = target ? target.get() : rectTransform().parentRect();
  if (!t) return;
  t->parts.holes.push_back(this);
  registeredWith_ = t;
}

void InverseMask::OnDisable() {
  UIBehaviour::OnDisable();
  // Uses the stored transform, since `target` may have changed since enabling.
  if (RectTransform* t = registeredWith_.get()) std::erase(t->parts.holes, this);
  registeredWith_ = nullptr;
}

}  // namespace engine::ui
