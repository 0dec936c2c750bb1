#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

/// The small dialog the result screen opens when its gem offers find too few
/// gems: it offers the gem pack for money. Nothing is spent by opening it.
class ResultScreenNotEnoughGemsDialog : public engine::Component {
 public:
  static inline engine::Ref<ResultScreenNotEnoughGemsDialog> I;
  static inline const engine::Vec2 kAway{0, 1500};

  engine::Ref<engine::ui::Image> cg_Fader;
  engine::Ref<engine::ui::RectTransform> window;
  engine::Ref<engine::ui::Text> titleText, valueText, priceText;
  bool isOpened = false;
  std::string productID;

  void Awake() override;
  void OnDestroy() override;

  /// True opens it with the pack's value and price; false closes it.
  void ToggleDialog(bool open);
  void ConfirmClicked();
  void ShowDialog();
  void HideDialog();
};
