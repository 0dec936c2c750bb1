#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace services::overlays {

/// The local store's payment sheet: the product's title and price over the
/// dimmed game, with Confirm and Cancel. Lives on the root of its own canvas,
/// which survives scene loads and goes once the player has chosen.
class PurchaseDialog : public engine::Component {
 public:
  /// Told once: true for Confirm, false for Cancel (or when the dialog was
  /// destroyed before the player chose).
  using Done = std::function<void(bool confirmed)>;

  static PurchaseDialog& Show(const std::string& title, const std::string& priceText, Done done);

  /// The player has chosen: the dialog is on its way out.
  bool over() const { return over_; }
  engine::ui::Button& confirmButton() const { return *confirm_; }
  engine::ui::Button& cancelButton() const { return *cancel_; }
  const std::string& title() const { return title_; }
  const std::string& priceText() const { return priceText_; }

  void OnDestroy() override;

 private:
  void Build();
  void End(bool confirmed);

  Done done_;
  std::string title_, priceText_;
  bool over_ = false;
  engine::Ref<engine::ui::CanvasGroup> group_;
  engine::Ref<engine::ui::RectTransform> panel_;
  engine::Ref<engine::ui::Button> confirm_, cancel_;
};

}  // namespace services::overlays
