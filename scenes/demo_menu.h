#pragma once

#include "core/ui/menu_shell.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace scenes {

/// What the development scenes of menu windows stand on: a top bar of three
/// counters (coins, gems, fuel) and a dimmer, standing in for the menu's.
class DemoMenuShell : public MenuShell {
 public:
  engine::Ref<engine::ui::RectTransform> bar, home;
  engine::Ref<engine::ui::Text> coins, gems, fuel;
  engine::Ref<engine::ui::Image> fader;

  void Awake() override { I = this; }
  void OnDestroy() override;
  void UpdateTopBarValues() override;
  void UpdatePriceTextColors() override {}
  void ToggleNoInternetWindows() override {}
  engine::ui::RectTransform* topbar() override { return bar.get(); }
  engine::ui::RectTransform* topbarContainer() override { return home.get(); }
  engine::ui::Text* coinsText() override { return coins.get(); }
  engine::ui::Text* gemsText() override { return gems.get(); }
  engine::ui::Text* fuelText() override { return fuel.get(); }
  engine::ui::Image* windowFader() override { return fader.get(); }
  engine::ui::Image* menuFader() override { return fader.get(); }
};

/// The stand-in top bar and dimmer on `canvas`, showing the wallet.
DemoMenuShell& BuildDemoMenu(engine::ui::RectTransform& canvas);

}  // namespace scenes
