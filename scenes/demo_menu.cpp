/*
 * Gives the demo scenes a top bar with three counters and a window fader. BuildDemoMenu creates
 * them on the canvas, wires them to a DemoMenuShell and fills the counters once; later refreshes
 * read the current balances and fuel again.
 */
#include "scenes/demo_menu.h"

#include <string>

#include "art/palette.h"
#include "art/ui_parts.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/ui/coin_animator.h"
#include "engine/core/game_object.h"

namespace scenes {

using engine::Color;
using namespace engine::ui;
namespace pal = art::palette;

// Clears the shared pointer only if it still names this shell, so a newer shell stays registered
// when an old one is destroyed.
void DemoMenuShell::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

void DemoMenuShell::UpdateTopBarValues() {
  ForceSetTopBarValues(BalanceManager::coins, BalanceManager::gems,
                       GameDataManager::I ? GameDataManager::I->CurrentFuel() : 0);
}

// A missing text is skipped. The fuel counter also needs the game data for its capacity and keeps
// its old text without it.
void DemoMenuShell::ForceSetTopBarValues(int c, int g, int f) {
  if (auto* coins = coinsText()) coins->text("<sprite=0> " + CoinAnimator::FormatN0(c));
  if (auto* gems = gemsText()) gems->text("<sprite=1> " + CoinAnimator::FormatN0(g));
  if (auto* fuel = fuelText(); fuel && GameDataManager::I) {
    fuel->text("<sprite=2> " + std::to_string(f) + "/" + std::to_string(GameDataManager::I->GetTankCapacity()));
  }
}

DemoMenuShell& BuildDemoMenu(RectTransform& canvas) {
  auto& menu = canvas.gameObject().AddComponent<DemoMenuShell>();
  RectTransform& home = art::ui_parts::Element("TopbarHome", canvas, {0.5f, 1}, {0, -60}, {1920, 120});
  RectTransform& bar = art::ui_parts::Filling("TopBar", home);
  menu.topbarContainer = home;
  auto& topbar = bar.gameObject().AddComponent<TopBar>();
  menu.topbar = topbar;
  engine::Ref<Text>* counters[] = {&topbar.coinsText, &topbar.gemsText, &topbar.fuelText};
  // Counters are placed from the bar's right edge, at -1080, -730 and -380.
  for (int i = 0; i < 3; ++i) {
    RectTransform& pill = art::ui_parts::Element("Counter", bar, {1, 0.5f}, {-1080.f + 350 * i, 0}, {320, 84});
    art::ui_parts::Picture(pill, "progress_bg", Color::white(), true);
    *counters[i] =
        art::ui_parts::Label(art::ui_parts::Filling("Text", pill), "", 42, pal::white, TextAlignment::Center, true);
  }
  RectTransform& fader = art::ui_parts::Filling("Fader", canvas);
  menu.windowFader = art::ui_parts::Picture(fader, "dimmer", Color{1, 1, 1, 0});
  // The four fader fields share one picture, so a change through one shows in the others.
  menu.windowFader2 = menu.windowFader3 = menu.windowFader4 = menu.windowFader;
  fader.gameObject().SetActive(false);
  menu.UpdateTopBarValues();
  return menu;
}

}  // namespace scenes
