/*
 * Registers one development scene for each Show value, plus two more for the later cross-promotion
 * pictures, and builds them through Build. Build makes sure the shared managers exist, fixes the
 * balances, lays out a canvas with the demo menu and adds either the cross-promotion popup or the
 * shop, dialog and box screen. It then hands references to these to a BoxesDemoDirector. The
 * director's routine waits a few frames and drives the windows by method calls and timed taps
 * until they reach the state the scene is meant to show.
 */
#include "scenes/boxes_demo_scene.h"

#include <string>

#include "art/palette.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/text/text_manager.h"
#include "core/ui/menu_shell.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "scenes/demo_menu.h"
#include "scenes/menu/box_screens.h"
#include "scenes/menu/cross_promo_popup.h"
#include "scenes/menu/shop_window.h"
#include "scenes/ui_build.h"
#include "store/boxes/box_buy_confirmation_dialog.h"
#include "store/boxes/box_opening_screen.h"
#include "store/boxes/box_reward_generator.h"
#include "store/offers/cross_promo_controller.h"
#include "store/shop/iap_manager.h"
#include "store/shop/store_controller.h"

namespace scenes {
namespace {

using engine::Ref;
namespace pal = art::palette;

// The value decides both which windows Build creates and how far the director goes. Closed, Rising
// and Overview share the default branch of Run and differ only in where Unbox stops.
enum class Show { DialogSmall, DialogHeavy, DialogMega, Closed, Rising, Overview, CrossPromo };

// A mega box with all three parts, so every step of the screen has something to show.
const BoxReward kDemoReward{6000, 220, 150, "mega_box"};

// Build fills the fields after adding the component. Run reads them only after its first wait, so
// they are set by then.
class BoxesDemoDirector : public engine::Component {
 public:
  Show show = Show::Closed;
  /// Steps right through the promotions before the picture.
  int promoSteps = 0;
  // Build sets promo for CrossPromo and the other three references for the remaining values, so
  // Run and Unbox test a reference before using it.
  Ref<StoreController> shop;
  Ref<BoxOpeningScreen> screen;
  Ref<BoxBuyConfirmationDialog> dialog;
  Ref<CrossPromoController> promo;

  void Start() override { StartRoutine(Run()); }

 private:
  // Brings the scene to its picture once and then ends. Nothing here loops, so the windows stay in
  // the state they were left in.
  engine::Routine Run() {
    co_await engine::Frames{3};
    // The record wakes after the scene is built; the bar shows its fuel from now on.
    if (GameDataManager::I) GameDataManager::I->SetCurrentFuel(GameDataManager::I->GetTankCapacity());
    // Rewrites the counters so that they include the tank just filled; the refresh in Build came
    // before that.
    if (MenuShell::I) MenuShell::I->UpdateTopBarValues();
    switch (show) {
      case Show::DialogSmall:
      case Show::DialogHeavy:
      case Show::DialogMega:
        if (!shop || !dialog) co_return;
        shop->Init();
        shop->ShowStore();
        co_await engine::RealSeconds{0.6f};
        // The references are tested again after the wait, because the objects may be gone when the
        // routine resumes. The mega box uses category 0, the small and heavy boxes category 1.
        if (shop) shop->MoveToCategoryInstantly(show == Show::DialogMega ? 0 : 1);
        if (dialog) dialog->ToggleDialog(true, DialogBox());
        break;
      case Show::CrossPromo:
        if (!promo) co_return;
        promo->SetUp(true);
        promo->ShowPopup();
        // Zero steps leave the popup on its opening promotion; two steps call GoRight twice.
        for (int i = 0; i < promoSteps; ++i) promo->GoRight();
        break;
      default:
        co_await Unbox();
        break;
    }
  }

  // Run calls it only for the three dialog values; any value other than the first two would give
  // the mega box.
  std::string DialogBox() const {
    return show == Show::DialogSmall   ? IAPManager::BOX_SMALL
           : show == Show::DialogHeavy ? IAPManager::BOX_BIG
                                       : IAPManager::PRODUCT_MEGA_BOX;
  }

  // Opens the demo box and taps through as far as the scene shows.
  engine::Routine Unbox() {
    // Closed makes no tap, Rising makes one after 1 second, and Overview adds three more at
    // 2-second intervals, so its last tap comes about 7 seconds after the opening starts.
    if (!screen) co_return;
    screen->StartOpening(kDemoReward);
    if (show == Show::Closed) co_return;
    co_await engine::Seconds{1.0f};
    if (screen) screen->OnInputCatcherClicked();
    if (show == Show::Rising) co_return;
    // One tap for each of the three amounts in kDemoReward; the count has to follow if the reward
    // gets more or fewer parts.
    for (int part = 0; part < 3; ++part) {
      co_await engine::Seconds{2.0f};
      if (screen) screen->OnInputCatcherClicked();
    }
  }
};

void Build(engine::Scene& scene, Show show, int promoSteps) {
  ui_build::RegisterCurrencySprites();
  TextManager::EnsureTexts();
  auto& cam = scene.CreateGameObject("Main Camera").AddComponent<engine::render::Camera>();
  cam.backgroundColor = pal::skyDeep;
  if (!GameDataManager::I) {
    auto& gd = scene.CreateGameObject("GameData").AddComponent<GameDataManager>();
    engine::DontDestroyOnLoad(gd.gameObject());
  }
  // Loading has to come before the fixed amounts below, or the loaded balance would replace them.
  if (!BalanceManager::loaded) BalanceManager::LoadBalance();
  // The same balance in every picture, whatever an earlier box credited.
  BalanceManager::coins = 12500;
  BalanceManager::gems = 640;
  GameDataManager::ShowTutorial = false;
  if (!IAPManager::I) scene.CreateGameObject("IAPManager").AddComponent<IAPManager>();
  if (!BoxRewardGenerator::I) scene.CreateGameObject("BoxRewardGenerator").AddComponent<BoxRewardGenerator>();

  engine::ui::RectTransform& canvas = ui_build::MakeCanvas(scene);
  DemoMenuShell& menu = BuildDemoMenu(canvas);
  auto& director = scene.CreateGameObject("BoxesDemo").AddComponent<BoxesDemoDirector>();
  director.show = show;
  director.promoSteps = promoSteps;
  // Only the windows of the chosen picture are built, and the director gets references to just
  // those.
  if (show == Show::CrossPromo) {
    CrossPromoController& promo = menu::BuildCrossPromoPopup(canvas);
    menu::BuildGarageEnvelope(canvas, {-760, 200}, promo);
    director.promo = promo;
  } else {
    director.shop = menu::BuildShopWindow(canvas).shop;
    director.dialog = menu::BuildBoxBuyDialog(canvas);
    director.screen = menu::BuildBoxOpeningScreen(canvas);
  }
  menu.UpdateTopBarValues();
}

}  // namespace

void RegisterBoxesDemoScenes(engine::SceneManager& manager) {
  const std::pair<const char*, Show> scenes[] = {
      {"boxesdemo_dialog_small", Show::DialogSmall},
      {"boxesdemo_dialog_heavy", Show::DialogHeavy},
      {"boxesdemo_dialog_mega", Show::DialogMega},
      {"boxesdemo_closed", Show::Closed},
      {"boxesdemo_rising", Show::Rising},
      {"boxesdemo_overview", Show::Overview},
      {"crosspromodemo", Show::CrossPromo},
  };
  // The lambda copies show, because it runs when the scene is built, long after this local array
  // is gone.
  for (auto [name, show] : scenes) {
    manager.Register(name, [show](engine::Scene& s) { Build(s, show, 0); });
  }
  // The other promoted games.
  manager.Register("crosspromodemo_2", [](engine::Scene& s) { Build(s, Show::CrossPromo, 1); });
  manager.Register("crosspromodemo_3", [](engine::Scene& s) { Build(s, Show::CrossPromo, 2); });
}

}  // namespace scenes
