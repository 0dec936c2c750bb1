// The box dialog for each box, the box screen closed, with a part rising and at
// its overview, and the cross-promotion popup, drawn in English, Italian and
// Portuguese from their development scenes (kept with HILLHORDE_KEEP_SHOTS).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/text/text_manager.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/scene_registry.h"
#include "services/service_script.h"
#include "services/services.h"
#include "store/boxes/box_buy_confirmation_dialog.h"
#include "store/boxes/box_opening_screen.h"
#include "store/offers/cross_promo_controller.h"
#include "store/shop/iap_manager.h"
#include "store/shop/shop_clock.h"
#include "store/shop/store_data.h"
#include "tests/store_screens.h"

namespace {

// Opens each development scene by name in each language, checks through a small predicate that the
// expected screen is really up, and then takes its picture. The fixture adds nothing to
// StoreScreens, whose Open and Shot do the work, and only gives the suite its name.
class BoxScreensLook : public StoreScreens {
 protected:
};

TEST_F(BoxScreensLook, EveryBoxScreenAndThePopupInThreeLanguages) {
  struct Scene {
    const char* name;
    // Picks the moment of the animation: at 60 frames a second, 80 is about 1.3 s, 140 about 2.3 s
    // and 520 about 8.7 s.
    int frames;
    // Called after Open, so it looks up the screen of the scene just opened; a screen that was
    // never made gives false instead of a crash.
    std::function<bool()> shows;
  };
  auto screenOpen = [] { return BoxOpeningScreen::I && BoxOpeningScreen::I->window->activeSelf(); };
  const Scene scenes[] = {
      {"boxesdemo_dialog_small", 90,
       [] { return BoxBuyConfirmationDialog::I && BoxBuyConfirmationDialog::I->isOpened; }},
      {"boxesdemo_dialog_heavy", 90,
       [] { return BoxBuyConfirmationDialog::I && BoxBuyConfirmationDialog::I->isOpened; }},
      {"boxesdemo_dialog_mega", 90,
       [] { return BoxBuyConfirmationDialog::I && BoxBuyConfirmationDialog::I->isOpened; }},
      {"boxesdemo_closed", 80, screenOpen},
      {"boxesdemo_rising", 140,
       [] { return BoxOpeningScreen::I && BoxOpeningScreen::I->reward_holder->gameObject().activeSelf(); }},
      {"boxesdemo_overview", 520,
       [] { return BoxOpeningScreen::I && BoxOpeningScreen::I->content_Overview_CG->alpha > 0.99f; }},
      {"crosspromodemo", 40, [] { return CrossPromoController::I && CrossPromoController::I->Opened; }},
  };
  // The number selects the language in Open; the code only names the picture and the failure
  // message.
  const std::pair<int, const char*> languages[] = {{0, "en"}, {4, "it"}, {5, "pt"}};
  for (auto [language, code] : languages) {
    for (const Scene& s : scenes) {
      Open(s.name, language, s.frames);
      // EXPECT and not ASSERT, so a wrong screen is still drawn and the other scenes still run.
      EXPECT_TRUE(s.shows()) << s.name << " in " << code;
      Shot(std::string(s.name) + "_" + code);
    }
  }
}

}  // namespace
