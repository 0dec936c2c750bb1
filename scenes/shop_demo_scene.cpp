/*
 * Puts the real shop window, its dialogs and the welcome offer on a bare canvas, each scene name
 * bringing up one state of them. Build prepares the shared data (texts, balance, store) and the
 * widgets, then leaves a director component in the scene. The director's coroutine does the rest
 * over several frames: it writes the state the case needs, initialises the shop, opens it and
 * moves to the right tab. State goes in before the shop's Init or ShowStore, so that the window
 * comes up already showing it.
 */
#include "scenes/shop_demo_scene.h"

#include <fmt/format.h>

#include <chrono>
#include <string>

#include "art/palette.h"
#include "art/sprites.h"
#include "art/ui_parts.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/text/text_manager.h"
#include "core/ui/coin_animator.h"
#include "core/ui/menu_shell.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "scenes/demo_menu.h"
#include "scenes/menu/shop_window.h"
#include "scenes/menu/topbar_ad_button.h"
#include "scenes/menu/welcome_offer_windows.h"
#include "scenes/ui_build.h"
#include "services/services.h"
#include "store/ads/ad_cards.h"
#include "store/ads/topbar_ad_button_controller.h"
#include "store/offers/welcome_offer_controller.h"
#include "store/shop/shop_clock.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_dialog_controller.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Ref;
using namespace engine::ui;
namespace pal = art::palette;

enum class Show {
  Basics,
  Videos,
  Offers,
  Fuel,
  Resources,
  CoinsOffer,
  Confirm,
  NotEnough,
  TopBar,
  WelcomeSmall,
  WelcomeBig
};

// Drives one case from Start to its final picture. The references are tested again after the
// waits, since the scene may have been left while the coroutine slept.
class ShopDemoDirector : public engine::Component {
 public:
  // Build sets this and the two references after AddComponent returns, so they may be read from
  // Start onwards but not in a constructor.
  Show show = Show::Basics;
  Ref<StoreController> shop;
  Ref<WelcomeOfferController> welcome;

  // The two welcome cases have a coroutine of their own and never reach the tab choice in Run.
  void Start() override { StartRoutine(show == Show::WelcomeSmall || show == Show::WelcomeBig ? Welcome() : Run()); }

 private:
  // The welcome offer as a menu visit shows it: the first ever opens its big window.
  engine::Routine Welcome() {
    auto& remote = services::Services::remoteConfig();
    // The remote configuration is brought up and fetched before either Init below, so both start
    // after the fetch has finished.
    co_await remote.InitializeOnlineServices();
    co_await remote.FetchConfigs({}, {});
    co_await engine::Frames(2);
    if (!shop || !welcome) co_return;
    shop->Init();
    // Has to come before Init, which picks the window from it: true for WelcomeSmall says the big
    // window has had its first visit, false for WelcomeBig lets it open now.
    welcome->BigWindowHasBeenForced(show == Show::WelcomeSmall);
    welcome->Init();
  }

  engine::Routine Run() {
    // The store answers on a later frame; the shop starts up once it has.
    co_await engine::Frames(3);
    if (!shop) co_return;
    // Written before Init, so the cards start from these saved times.
    if (show == Show::Videos) VideosWatched();
    // StartOffers calls Init itself, between its own two steps; the else keeps the shop from being
    // initialised twice.
    if (show == Show::Offers) {
      StartOffers();
    } else {
      shop->Init();
    }
    if (TopbarAdButtonController::I) TopbarAdButtonController::I->SetUI();
    // The top bar case ends with the shop initialised but its window closed.
    if (show == Show::TopBar) co_return;
    if (show == Show::CoinsOffer) SellCoinsForGems();
    shop->ShowStore();
    co_await engine::RealSeconds(0.6f);
    if (!shop) co_return;
    // Tab numbers: 0 for Offers, 1 for Basics and Videos, 2 for Fuel and Confirm, 4 for
    // CoinsOffer. The closing 3 serves Resources and NotEnough; a new Show value lands there too
    // unless it is given a branch.
    int tab = show == Show::Offers                           ? 0
              : show == Show::Fuel || show == Show::Confirm  ? 2
              : show == Show::Basics || show == Show::Videos ? 1
              : show == Show::CoinsOffer                     ? 4
                                                             : 3;
    // The order matters: the window's rectangle is refreshed, two frames pass for the layout to
    // follow, and only then are the horizontal positions taken, which the jump to a tab relies on.
    shop->UpdateWindowRect();
    co_await engine::Frames(2);
    if (!shop) co_return;
    shop->UpdateHorizontalPositions();
    shop->MoveToCategoryInstantly(tab);
    if (show == Show::Confirm && StoreDialogController::I_Confirmation) {
      // The dialog needs a product to ask about; this takes the fourth fuel card, so the list must
      // hold at least four.
      StoreDialogController::I_Confirmation->ToggleDialog(true, shop->fuelCards[3].get());
    }
    if (show == Show::NotEnough && StoreDialogController::I_NotEnough) {
      StoreDialogController::I_NotEnough->ToggleDialog(true,
                                                       StoreDialogController::GetUltraProduct(StoreCard::Type::Gems));
    }
  }
  // The video cards after a video and today's bonus: the top two wait, the bottom one is ready.
  void VideosWatched() {
    using namespace std::chrono;
    // Read once, so the claim and the three times share one moment. The first card has 7 h 59 min
    // 30 s to wait, the second 3 h 12 min, and the third's time passed a minute ago, which makes
    // it ready.
    const auto now = ShopClock::Now();
    AdCards::LastFreeBonusClaim(now);
    PlayerPrefsBridge::DeleteKey("AdRewardsSaved");  // drawn afresh: videos, no bonus
    AdCards::SaveAdDateTimes(
        {now + hours(7) + minutes(59) + seconds(30), now + hours(3) + minutes(12), now - minutes(1)});
  }
  // As with the remote switch "coinsIAPEnabled" off, the one way the coin-pack offer runs.
  void SellCoinsForGems() {
    // The switch goes first, then the coin cards are set up again, then the offer's visibility is
    // worked out, so the later steps run with the switch already off.
    StoreController::coinsIAPEnabled = false;
    for (auto& card : shop->coinCards) {
      if (!card) continue;
      // Only the product id is carried over; the rest of the setup keeps its defaults.
      StoreCard::Setup s;
      s.productID = card->productID;
      card->SetUI(s).ResetUI();
    }
    shop->UpdateCoinsOfferVisibility();
  }
  // Four offers and the mega box running, by their own rules: past the first
  // level, offer 1 starts with the shop; the others as their events would start them.
  void StartOffers() {
    // Unlocks levels 2 to 4 in the store before Init, because offer 1 starts there only for a
    // player past level 1.
    for (int level = 2; level <= 4; ++level) PlayerPrefsX::SetBool(fmt::format("level{}unlocked", level), true);
    shop->Init();
    // These run after Init, on cards that are already set up; a missing card is skipped.
    for (SpecialOfferStoreCard* card : {shop->card_SpecialOffer(2), shop->card_SpecialOffer(3),
                                        shop->card_SpecialOffer(4), shop->card_MegaBox.get()}) {
      if (card) card->ConditionMet();
    }
  }
};

void Build(engine::Scene& scene, Show show) {
  ui_build::RegisterCurrencySprites();
  // Started without the boot scene: the texts of the device's (or the chosen) language.
  TextManager::EnsureTexts();
  auto& cam = scene.CreateGameObject("Main Camera").AddComponent<engine::render::Camera>();
  cam.backgroundColor = pal::skyDeep;
  // Made only when no earlier scene left one, and kept across loads, so opening another demo
  // reuses it.
  if (!GameDataManager::I) {
    auto& gd = scene.CreateGameObject("GameData").AddComponent<GameDataManager>();
    engine::DontDestroyOnLoad(gd.gameObject());
  }
  if (!BalanceManager::loaded) BalanceManager::LoadBalance();
  // Raises the balance without lowering it: 300 coins become 12500, while 20000 stay 20000. This
  // follows the load, which would otherwise overwrite the amounts.
  BalanceManager::coins = std::max(BalanceManager::coins, 12500);
  BalanceManager::gems = std::max(BalanceManager::gems, 640);
  GameDataManager::ShowTutorial = false;
  if (!IAPManager::I) scene.CreateGameObject("IAPManager").AddComponent<IAPManager>();

  RectTransform& canvas = ui_build::MakeCanvas(scene);
  // The menu comes before the video button and the welcome offer, as both are attached to parts of
  // its top bar.
  DemoMenuShell& menu = BuildDemoMenu(canvas);
  // Left of the counters, where the menu's top bar has room.
  menu::BuildTopbarAdButton(*menu.topbar->GetComponent<RectTransform>(), {1, 0.5f}, {-1400, 0});
  auto parts = menu::BuildShopWindow(canvas);
  WelcomeOfferController& welcome = menu::BuildWelcomeOffer(canvas, canvas, menu.topbarContainer.get());
  menu.UpdateTopBarValues();
  auto& director = scene.CreateGameObject("ShopDemo").AddComponent<ShopDemoDirector>();
  director.show = show;
  director.shop = parts.shop;
  director.welcome = welcome;
}

}  // namespace

void RegisterShopDemoScenes(engine::SceneManager& manager) {
  const std::pair<const char*, Show> scenes[] = {
      {"shopdemo", Show::Basics},
      {"shopdemo_videos", Show::Videos},
      {"shopdemo_offers", Show::Offers},
      {"shopdemo_fuel", Show::Fuel},
      {"shopdemo_resources", Show::Resources},
      {"shopdemo_coinsoffer", Show::CoinsOffer},
      {"shopdemo_confirm", Show::Confirm},
      {"shopdemo_notenough", Show::NotEnough},
      {"topbarvideo", Show::TopBar},
      {"shopdemo_welcome", Show::WelcomeSmall},
      {"shopdemo_welcome_big", Show::WelcomeBig},
  };
  for (auto [name, show] : scenes) {
    // The lambda copies show, because the table is a local that is gone by the time the manager
    // builds a scene.
    manager.Register(name, [show](engine::Scene& s) { Build(s, show); });
  }
}

}  // namespace scenes
