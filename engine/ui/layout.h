#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

/// Overrides the sizes an element offers to layout groups; negative values
/// leave the element's own (its picture's, text's or group's).
class LayoutElement : public UIBehaviour {
 public:
  /// Layout groups skip the element (it keeps its own rectangle).
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

 protected:
  void Attach(RectTransform& rt) override;
  void Detach(RectTransform& rt) override;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its own rectangle to what its content asks for (a list that grows
/// with its items, a label as wide as its text).
class ContentSizeFitter : public UIBehaviour {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

 protected:
  void Attach(RectTransform& rt) override;
  void Detach(RectTransform& rt) override;
};

/// The sizes an element offers to layout: its layout element's values first,
/// then its layout group's, then its graphic's; 0 when none says.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rt, Axis axis);
float GetPreferredSize(const RectTransform& rt, Axis axis);
float GetFlexibleSize(const RectTransform& rt, Axis axis);
bool IgnoresLayout(const RectTransform& rt);
}  // namespace LayoutUtility

/// Runs size fitters and layout groups below `root` (widths first, then
/// heights) and brings every transform to its anchored position.
void RunLayout(RectTransform& root);

}  // namespace engine::ui
