#pragma once

#include "core/ui/menu_shell.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace scenes {

/// What the development scenes of menu windows stand on: a top bar of three
/// counters (coins, gems, fuel) and a dimmer, standing in for the menu's.
class DemoMenuShell : public MenuShell {
 public:
  void Awake() override { I = this; }
  void OnDestroy() override;
  void UpdateTopBarValues() override;
  void ForceSetTopBarValues(int coins = 0, int gems = 0, int fuel = 0) override;
};

/// The stand-in top bar and dimmer on `canvas`, showing the wallet.
DemoMenuShell& BuildDemoMenu(engine::ui::RectTransform& canvas);

}  // namespace scenes
