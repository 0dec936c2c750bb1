/*
 * Builds by hand the part of the menu scene that the offers need and wires it to the controllers,
 * so a test can drive them frame by frame. Visit loads a new scene, and Build creates the objects
 * and fills the controllers' public fields before the shop's Init runs. The welcome offer's own
 * Init is left to the caller. Remote values, unlocked levels and clock moves belong to the game
 * rather than to a scene, so they are normally set before the visit that should see them.
 */
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <string>

#include "core/save/player_prefs_x.h"
#include "core/ui/menu_shell.h"
#include "core/ui/scene_helpers.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "services/services.h"
#include "store/offers/special_offer_store_card.h"
#include "store/offers/welcome_offer_controller.h"
#include "store/shop/limited_time_offer_panel.h"
#include "store/shop/store_controller.h"
#include "store/shop/testing/shop_world.h"

namespace offer_testing {

using namespace engine::ui;

/// The menu with its top bar's counters, as the windows see it.
class TestMenu : public MenuShell {
 public:
  // Replaces MenuShell's Awake without calling it, so nothing beyond this registration happens
  // when the test menu wakes.
  void Awake() override { I = this; }
  void OnDestroy() override {
    // A newer menu may have registered by the time the old scene is torn down, and its
    // registration must survive.
    if (I.get() == this) I = nullptr;
  }
};

/// A menu visit with the parts of the shop the offers use: the five offer cards
/// in their slots, the huge coin card, the ad cards' badges, the tab badges, the
/// shop button's badge, the flights to the top bar, and the welcome offer's two
/// windows. The game's files and the store come from a ShopWorld, so a visit can
/// end (another scene) and a new one start on the same game.
class OfferShop {
 public:
  explicit OfferShop(const shop_testing::ShopWorld::Snapshot* from = nullptr) : w(from) {}

  /// Levels 2 to n unlocked (offers need at least two).
  void UnlockLevels(int n) {
    // UnlockLevels(3) writes level2unlocked and level3unlocked. A number below 2 writes nothing,
    // and a lower number later locks nothing again.
    for (int level = 2; level <= n; ++level) PlayerPrefsX::SetBool(fmt::format("level{}unlocked", level), true);
  }

  /// Builds the menu's shop parts in a scene of their own; `init` runs the shop's start-up.
  void Visit(bool init = true) {
    // The counter is shared with Leave, so every load gets a new name: menu1, elsewhere2, menu3.
    // Build must have run by the time LoadScene returns, because the next line uses the shop it
    // creates.
    w.world.LoadScene(fmt::format("menu{}", ++visits_), [this](engine::Scene& scene) { Build(scene); });
    // Without init the objects exist but the shop's start-up is still to be called.
    if (init) shop->Init();
  }
  void Leave() {
    w.world.LoadScene(fmt::format("elsewhere{}", ++visits_), [](engine::Scene&) {});
  }

  /// Remote values as the console would serve them, fetched now.
  void Remote(const std::string& json) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // fetch. Each call replaces the whole file, so values that must hold together belong in one
    // JSON text.
    std::ofstream(w.world.dataDir() / "remote_config.json") << json;
    auto& rc = services::Services::remoteConfig();
    auto init = rc.InitializeOnlineServices();
    // The fetch starts after the initialisation has been waited for. Both waits run the world's
    // frames, since the operations finish while it runs.
    w.world.RunUntil([&] { return init.IsDone(); }, 120);
    auto fetch = rc.FetchConfigs({}, {});
    w.world.RunUntil([&] { return fetch.IsDone(); }, 120);
  }

  /// Moves the device clock (the shop clock follows it forward).
  static void Advance(std::chrono::system_clock::duration by) { engine::Clock::AdvanceTestTime(by); }

  bool SlotShown(const SpecialOfferStoreCard& card) const {
    // The slot is the card's parent as OfferCard builds it, so this reads the slot's flag and not
    // the card's own.
    return card.transform().parent()->gameObject().activeSelf();
  }
  void Run(int frames) { w.world.RunFrames(frames); }
  /// Frames with the wall clock moving along (the test clock stands still otherwise).
  void Pass(double seconds) {
    // Works in whole frames at 60 a second, so Pass(1.5) runs 90 of them.
    for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) {
      // The clock moves before the frame, so code in that frame already sees the new time. Sixty
      // steps add up to slightly more than a second (1.00000002 s), so a whole number of seconds
      // never falls short.
      Advance(std::chrono::nanoseconds(16'666'667));
      w.world.RunFrames(1);
    }
  }

  shop_testing::ShopWorld w;
  // These three are set anew by each Visit and point into that visit's scene. Leave doesn't reset
  // them, so read them again after the next Visit.
  StoreController* shop = nullptr;
  WelcomeOfferController* welcome = nullptr;
  TestMenu* menu = nullptr;

 private:
  // Each object in this scene starts here. A null parent leaves it at the root, which is how the
  // canvas is made; further components are added through the returned transform's object.
  static RectTransform& Ui(engine::Scene& scene, const std::string& name, RectTransform* parent) {
    auto& go = scene.CreateGameObject(name);
    if (parent) go.transform().SetParent(&parent->transform(), false);
    return go.AddComponent<RectTransform>();
  }
  static Text& Label(engine::Scene& scene, const std::string& name, RectTransform& parent) {
    return Ui(scene, name, &parent).gameObject().AddComponent<Text>();
  }
  // Each call makes an object of its own, so coin, gem, fuel and welcome offer flights don't share
  // an animator.
  static CoinAnimator& Animator(engine::Scene& scene, RectTransform& canvas) {
    return Ui(scene, "Flights", &canvas).gameObject().AddComponent<CoinAnimator>();
  }
  static LimitedTimeOfferPanel& Countdown(engine::Scene& scene, RectTransform& card) {
    RectTransform& rt = Ui(scene, "Countdown", &card);
    auto& panel = rt.gameObject().AddComponent<LimitedTimeOfferPanel>();
    panel.timeText = Label(scene, "Time", rt);
    // Starts hidden, so a countdown that a test finds active was turned on by the code under test.
    rt.gameObject().SetActive(false);
    return panel;
  }
  // Nests slot, card and labels in that order and returns the card. The caller stores it in the
  // shop; the slot stays reachable as the card's parent.
  SpecialOfferStoreCard& OfferCard(engine::Scene& scene, RectTransform& group, const std::string& name) {
    RectTransform& slot = Ui(scene, name, &group);
    RectTransform& root = Ui(scene, "Card", &slot);
    auto& card = root.gameObject().AddComponent<SpecialOfferStoreCard>();
    card.type = StoreCard::Type::Offers;
    card.cg = root.gameObject().AddComponent<CanvasGroup>();
    card.title = Label(scene, "Title", root);
    card.priceText = Label(scene, "Price", root);
    card.oldPriceText = Label(scene, "OldPrice", root);
    card.rewardText_Coins = Label(scene, "Coins", root);
    card.rewardText_Gems = Label(scene, "Gems", root);
    card.rewardText_Fuel = Label(scene, "Fuel", root);
    card.notifIconText = Label(scene, "BadgeText", root);
    card.notifIcon = &Ui(scene, "Badge", &root).gameObject();
    card.productImage = Ui(scene, "Picture", &root).gameObject().AddComponent<Image>();
    card._specialOfferImage = Ui(scene, "Bundle", &root).gameObject().AddComponent<Image>();
    card.limitedTimeOfferPanel = Countdown(scene, root);
    // The slot starts off while the card inside stays on, so showing an offer takes one switch on
    // the slot.
    slot.gameObject().SetActive(false);
    return card;
  }
  void Build(engine::Scene& scene) {
    RectTransform& canvas = Ui(scene, "Canvas", nullptr);
    menu = &canvas.gameObject().AddComponent<TestMenu>();
    RectTransform& bar = Ui(scene, "TopBar", &canvas);
    // The bar needs a height because the welcome offer measures it to place its small window
    // below.
    bar.sizeDelta = {1920, 120};
    auto& topbar = bar.gameObject().AddComponent<TopBar>();
    topbar.coinsText = Label(scene, "CoinsText", bar);
    topbar.gemsText = Label(scene, "GemsText", bar);
    topbar.fuelText = Label(scene, "FuelText", bar);
    // Must be set before BuildWelcome, which takes the welcome offer's top bar from the menu.
    menu->topbar = topbar;
    menu->topbarContainer = &canvas;

    RectTransform& host = Ui(scene, "Shop", &canvas);
    shop = &host.gameObject().AddComponent<StoreController>();
    shop->window = Ui(scene, "Window", &host);
    shop->window->gameObject().SetActive(false);
    RectTransform& offers = Ui(scene, "Offers", &host);
    shop->groups[0] = offers;
    shop->categoryTexts[0] = Label(scene, "OffersTitle", host);
    // The index runs from 0 to 3 and the object names from Offer1 to Offer4.
    for (int n = 0; n < 4; ++n) shop->card_SpecialOffers[n] = OfferCard(scene, offers, fmt::format("Offer{}", n + 1));
    shop->card_MegaBox = OfferCard(scene, offers, "MegaBox");
    // Coin cards stand directly under the host without a slot. The index ties object Coins0 to
    // coinCards[0], and so on.
    for (int i = 0; i < StoreController::kPacks; ++i) {
      RectTransform& rt = Ui(scene, fmt::format("Coins{}", i), &host);
      auto& card = rt.gameObject().AddComponent<StoreCard>();
      card.valueText = Label(scene, "Value", rt);
      card.valueHintText = Label(scene, "Hint", rt);
      card.priceText = Label(scene, "Price", rt);
      card.notifIcon = &Ui(scene, "Badge", &rt).gameObject();
      card.limitedTimeOfferPanel = Countdown(scene, rt);
      shop->coinCards[i] = card;
    }
    // The loop variable is a reference, so the assignment at the end fills the shop's own array.
    for (auto& ad : shop->card_Ads) {
      RectTransform& rt = Ui(scene, "Ad", &host);
      auto& card = rt.gameObject().AddComponent<StoreCard>();
      card.type = StoreCard::Type::Ads;
      card.notifIcon = &Ui(scene, "Badge", &rt).gameObject();
      card.notifIcon->SetActive(false);
      ad = card;
    }
    for (auto& badge : shop->categoryNotifIcons) {
      RectTransform& rt = Ui(scene, "TabBadge", &host);
      badge = rt.gameObject().AddComponent<NotifIcon>();
      badge->text = Label(scene, "Text", rt);
    }
    RectTransform& button = Ui(scene, "ShopButtonBadge", &canvas);
    shop->menuShopBtnNotifIcon = button.gameObject().AddComponent<NotifIcon>();
    shop->menuShopBtnNotifIcon->text = Label(scene, "Text", button);
    shop->purchaseMessage = Label(scene, "PurchaseMessage", canvas);
    shop->coinAnimator = Animator(scene, canvas);
    shop->gemAnimator = Animator(scene, canvas);
    shop->fuelAnimator = Animator(scene, canvas);
    BuildWelcome(scene, canvas);
  }
  void BuildWelcome(engine::Scene& scene, RectTransform& canvas) {
    RectTransform& host = Ui(scene, "WelcomeOffer", &canvas);
    // The menuCharacterToggle callback stays empty here; Awake tests for that before calling it.
    welcome = &host.gameObject().AddComponent<WelcomeOfferController>();
    welcome->menuTopBar = menu->topbar->GetComponent<RectTransform>();
    welcome->coinAnimator = Animator(scene, canvas);
    RectTransform& small = Ui(scene, "Small", &canvas);
    small.sizeDelta = {600, 290};
    // The window's active flag is what smallWindowShown reports, so it has to start off for a test
    // to see the window come in.
    small.gameObject().SetActive(false);
    welcome->smallWindow = small;
    RectTransform& big = Ui(scene, "Big", &canvas);
    big.gameObject().SetActive(false);
    welcome->bigWindow = big;
    RectTransform& fader = Ui(scene, "Fader", &canvas);
    welcome->Fader = fader.gameObject().AddComponent<Image>();
    fader.gameObject().SetActive(false);
    welcome->smallWindowPurchaseButton = Ui(scene, "SmallBuy", &small).gameObject().AddComponent<Button>();
    welcome->bigWindowPurchaseButton = Ui(scene, "BigBuy", &big).gameObject().AddComponent<Button>();
    welcome->smallWindowPurchaseButtonText = Label(scene, "SmallBuyText", small);
    welcome->smallWindowOfferEndsInText = Label(scene, "SmallEndsIn", small);
    welcome->smallWindowCoinsText = Label(scene, "SmallCoins", small);
    welcome->smallWindowTimerText = Label(scene, "SmallTimer", small);
    welcome->bigWindowPurchaseButtonText = Label(scene, "BigBuyText", big);
    welcome->bigWindowOfferEndsInText = Label(scene, "BigEndsIn", big);
    welcome->bigWindowCoinsText = Label(scene, "BigCoins", big);
    // Hangs on the canvas and not in a window, so a refusal can still be read after both windows
    // are hidden.
    welcome->purchaseMessage = Label(scene, "WelcomeMessage", canvas);
  }

  int visits_ = 0;
};

}  // namespace offer_testing
