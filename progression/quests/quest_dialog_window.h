#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"

class QuestItem;

/// The menu's confirmation for the two gem-paid quest actions: replacing a
/// running quest and ending a cool-down at once. It shows the price, sends a
/// player short of gems to the shop's not-enough dialog, and otherwise has the
/// item act and pays for it in one step, before anything animates.
class QuestDialogWindow : public engine::Component {
 public:
  enum class DialogType : int { Reroll = 0, GetItNow = 1 };

  static inline engine::Ref<QuestDialogWindow> I;

  // Where the shop joins in (the menu's builder sets both).
  /// Opens the shop's not-enough dialog with its gem card.
  static inline std::function<void()> showNotEnoughGems;
  /// Counts the top bar's gems from one balance to the other.
  static inline std::function<void(int from, int to)> animateGems;

  engine::Ref<engine::ui::RectTransform> window;
  engine::Ref<engine::ui::Image> fader;
  /// The item the dialog acts on; the item sets it before opening.
  engine::Ref<QuestItem> currentQuestInWindow;
  /// Read by the menu's back handling.
  bool opened = false;
  engine::Ref<engine::ui::Text> titleText, mainText, btnText;
  DialogType dialogType = DialogType::Reroll;
  int cost = -1;
  int rewardTier = -1;

  void Awake() override { I = this; }
  void OnDestroy() override;

  /// Opens the dialog for the current item; nothing while it is open.
  void ShowWindow(DialogType dType, int rTier);
  void HideWindow(std::function<void()> onComplete);
  void HideWindow() { HideWindow(nullptr); }
  /// The price button. Nothing unless the dialog is open; the slot is checked
  /// again, so a quest that changed meanwhile is neither replaced nor paid for.
  void ConfirmClicked();
};
