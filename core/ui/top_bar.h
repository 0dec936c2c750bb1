#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

/// The menu's bar of coins, gems and fuel with its shop button: the target of
/// every count-up and flying reward icon. Windows borrow it by moving it under
/// a container of their own and give it back to the menu's home for it; the
/// map chests slide it down alone, showing only the currency they pay. The
/// menu writes the values (MenuShell::UpdateTopBarValues).
class TopBar : public engine::Component {
 public:
  /// Anchored y of the bar slid up out of view.
  static constexpr float kHiddenY = 96;

  engine::Ref<engine::GameObject> coinsGO, gemsGO, fuelGO, shopBtnGO;
  engine::Ref<engine::ui::Text> coinsText, gemsText, fuelText;
  /// Where flying icons land.
  engine::Ref<engine::ui::Image> coinImage, gemImage, fuelImage;
  engine::Ref<engine::GameObject> bg;

  void Awake() override;

  /// From out of view down to its place (OutQuint), then `onCompleted`.
  void SlideDown(float duration = 0.5f, std::function<void()> onCompleted = nullptr);
  /// After 0.3 s from its place up out of view in 0.4 s; on arrival `onCompleted`,
  /// then every part and the background show again.
  void SlideUp(std::function<void()> onCompleted = nullptr);
  /// Back in its place at once; a slide still running is dropped with its callback.
  void SetDefaultPosition();
  /// Lent to a window, or home again: the bar goes under `container`, along its top.
  void MoveUnder(engine::ui::RectTransform& container);
  void ToggleBackground(bool tgl = false);
  void ToggleContents(bool showCoins = true, bool showGems = true, bool showFuel = true, bool showShopBtn = true);

  /// "N0" with a blank between groups (1 234 567).
  static std::string FormatAmount(int value);
  /// Current + "/" + capacity in plain digits (85/100).
  static std::string FormatFuel(int current, int capacity);

 private:
  engine::ui::RectTransform& Rect();
};
