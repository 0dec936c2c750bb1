#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

/// Writes the menu scene's fixed labels from TextManager and then announces
/// the change, on which every component that builds its own texts refreshes.
class MenuTextController : public engine::Component {
 public:
  /// The menu's controller while the menu scene is loaded.
  static inline engine::Ref<MenuTextController> I;
  /// Raised by SetTexts only.
  static inline engine::Event<> OnLanguageChange;

  void Awake() override;
  void OnDestroy() override;

  /// Writes every menu label, then raises OnLanguageChange.
  void SetTexts();

  /// The fuel window's hint: "+1", the fuel icon, the words of
  /// RECHARGES_EVERY_MINUTES between its placeholders, "5" and its tail. A text
  /// without both placeholders shows its words without them.
  static std::string FuelWindowHint();
  /// A rich-text link label.
  static std::string LinkLabel(const std::string& target, const std::string& text);
};
