#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/coin_animator.h"
#include "core/ui/scene_helpers.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui.h"
#include "store/boxes/box_reward_generator.h"
#include "store/offers/coin_pack_offer.h"
#include "store/offers/special_offer_store_card.h"
#include "store/shop/iap_manager.h"
#include "store/shop/store_card.h"
#include "store/shop/store_data.h"

/// The shop of the menu: a full-screen window sliding down over the garage with
/// the cards in one horizontal strip of four tabs (offers, basics, fuel,
/// resources). It owns the cards, the tab bar, the window's opening and closing,
/// its no-internet screen, the refill card's availability, the not-enough-gems
/// popup, the menu's shop buttons and their badges, the timed offers and the
/// start-up of every shop feature. It reaches the menu only through MenuShell.
class StoreController : public engine::Component {
 public:
  static constexpr int kTabs = 4;
  static constexpr int kPacks = ShopRemoteVariables::kPacks;

  static inline engine::Ref<StoreController> I;
  static inline bool FuelIsPricedForGems = true;
  /// The coin packs sell for money (on) or for gems (off); the remote switch sets it at every start-up.
  static inline bool coinsIAPEnabled = true;
  static inline const std::string DATE_TIME_FORMAT = "MM'/'dd'/'yy H:mm:ss";

  // Where the other shop features join in (each set by its own subsystem).
  /// The ad cards' start-up inside Init (their timers and the free bonus).
  static inline std::function<void(StoreController&)> initAdCards;
  /// A tap on an ad card.
  static inline std::function<void(StoreCard&)> onAdCardClicked;
  /// A tap on a gem-priced box card: the box buy dialog.
  static inline std::function<void(const std::string& productID)> openBoxDialog;
  /// Whether the run that led back to the menu unlocked a new section (special offer 4 may start).
  static inline std::function<bool()> isLevelUp;
  /// A bought mega box waits on its screen: the screen shows (and clears) it.
  static inline std::function<void(const BoxReward&)> openBoxScreen;

  StoreData* data = nullptr;

  // Window.
  engine::Ref<engine::ui::RectTransform> window, content, groupsRect, topbarContainer;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  std::array<engine::Ref<engine::ui::RectTransform>, kTabs> groups;
  engine::Ref<engine::ui::CanvasGroup> backBtnCG, cardsCG;
  // Tab bar.
  std::array<engine::Ref<engine::ui::Text>, kTabs> categoryTexts;
  std::array<engine::Ref<NotifIcon>, kTabs> categoryNotifIcons;
  engine::Ref<engine::ui::RectTransform> categoryBar;
  engine::Color categoryTitleColorON = engine::Color::white(), categoryTitleColorOFF{0.75f, 0.8f, 0.95f, 1};
  // Cards: index 0 of each pack row is the ultra pack the not-enough dialog offers.
  std::array<engine::Ref<StoreCard>, kPacks> coinCards, gemCards, fuelCards;
  engine::Ref<StoreCard> card_FuelTankRefill, card_SmallBox, card_BigBox;
  std::array<engine::Ref<StoreCard>, 3> card_Ads;
  std::array<engine::Ref<SpecialOfferStoreCard>, 4> card_SpecialOffers;
  engine::Ref<SpecialOfferStoreCard> card_MegaBox;
  /// The offer cards' product pictures, indexed by a reward's sprite index.
  std::vector<engine::render::SpritePtr> specialOfferSprites;
  // No-internet screen and the shop's tank display.
  engine::Ref<engine::GameObject> storeNoInternetScreen;
  engine::Ref<engine::ui::Text> txtStoreNoInternet;
  std::vector<engine::Ref<engine::GameObject>> fuelTankDisplayRefillTimeTexts;
  engine::Ref<engine::ui::Text> fuelTankDisplayRefillTimeTextWhenFullFuel;
  engine::Ref<engine::ui::CanvasGroup> NotEnoughGemsPopup;
  /// Why a purchase did not go through, shown for a moment over the cards.
  engine::Ref<engine::ui::Text> purchaseMessage;
  // Menu side.
  engine::Ref<engine::GameObject> menuShopBtn_InTopbar, menuShopPanel;
  engine::Ref<engine::ui::Image> menuShopBtnImage;
  engine::Ref<NotifIcon> menuShopBtnNotifIcon;
  engine::render::SpritePtr shopBtnFrameSprite_Regular, shopBtnFrameSprite_Notification;
  engine::Ref<CoinAnimator> coinAnimator, gemAnimator, fuelAnimator;
  engine::Color glowColor_Yellow{1, 0.85f, 0.2f, 1}, glowColor_Blue{0.4f, 0.75f, 1, 1},
      glowColor_Green{0.5f, 1, 0.4f, 1};

  // Run time.
  std::vector<engine::Ref<StoreCard>> adCards, allCards;
  std::vector<engine::Ref<SpecialOfferStoreCard>> offerCards;
  /// The huge coin pack's offer, made again at every start-up.
  std::optional<CoinPackOffer> storeOffer_Coins;
  /// Whether the coin-pack offer was on at its last visibility update.
  bool showCoinsOffer = false;
  bool storeOpened = false;
  int currentCategory = 0, lastCategory = 0;
  std::array<float, 5> horizontalPositions{};
  /// The screen's width / height (the canvas follows the window's aspect).
  float screenAspect = 16.f / 9.f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ShowStore();
  void HideStore();
  void Init();
  void OnCategoryClicked(int c) { MoveToCategorySmoothly(c, 1); }
  void MoveToCategorySmoothly(int c, float duration);
  void MoveToCategoryInstantly(int c);
  void MoveCategoryBar(int cat);
  int FindNearestConentPointIndex() const;
  void UpdateHorizontalPositions();
  void UpdateWindowRect();
  void TogleNoInternetScreen(bool tgl);
  void ToggleParticlesOnItemsWithParticles(bool tgl);
  void UpdateFuelRefillAvailable();
  void ShowNotEnoughGemsPopupAndScrollToGems();
  void EnableMenuShopButton(bool enable);
  void LanguageChanged();
  void StopCoinAnimation();
  void BuySteelPass();
  /// Shows or hides the offers tab (title and group).
  void ToggleOffersCategory(bool tgl);

  // The timed offers.
  SpecialOfferStoreCard* card_SpecialOffer(int n) const { return card_SpecialOffers[n - 1].get(); }
  void UpdateSpecialOffersVisibility();
  void UpdateOffersIcons();
  /// After the grant paid it: the reward flies to the top bar and the card shrinks away.
  void SpecialOfferBought(SpecialOfferStoreCard& card, const ProductGrant& grant);
  void MegaBoxBought();
  void UpdateCoinsOfferVisibility();
  void CoinsOfferBought();
  /// Whether the coin-pack offer runs now (the huge card then gives the gigantic pack's coins).
  /// Only while the coin packs sell for gems: a real-money purchase pays the huge pack's own coins.
  bool CoinsOfferRunning() const { return !coinsIAPEnabled && storeOffer_Coins && storeOffer_Coins->Running(); }
  /// Special offer 3, for a player who ran short and bought nothing.
  void StartSpecialOffer3();
  /// After a quest-pass claim: the mega-box offer starts unless it runs or was bought within its duration.
  void StartMegaBoxOfferAfterPassClaim();

  // Badges: the shop button's number and the tabs'.
  /// The attention flags in their stored order: the coin-pack offer, special
  /// offers 1 to 4, a ready ad card.
  std::array<bool, 6> NotificationFlags() const;
  int GetNotificationCount() const;
  void UpdateVykricnikNumber();
  void UpdateCategoryNotifIcons();
  ShopClock::TimePoint shopClosedLastTime() const;
  void shopClosedLastTime(ShopClock::TimePoint wall) const;
  std::string NextNotiIconRefresh() const;
  void SetNextNotiIconRefreshToHourFromNow() const;
  engine::Routine NotiIconRefreshTimerNumerator();
  engine::RoutineHandle notiIconRefreshTimer{};

  // Buying (the cards' taps and the dialogs' confirms).
  void BuyCoinsPack(StoreCard& card);
  void BuyGemsPack(StoreCard& card);
  void BuyFuelPack(StoreCard& card);
  void BuyBox(StoreCard& card);
  void BuySpecialOffer(StoreCard& card);
  /// The gem-paid coin and fuel packs; each checks the balance again and shows the
  /// not-enough-gems popup when it is short.
  bool BuyCoinsForGemsConfirm(const std::string& productID);
  bool BuyFuelForGemsConfirm(const std::string& productID);
  void AnimateCoinsGemsFuel(const std::string& productID, int valueAdded);
  /// A real-money purchase from the shop: the cards wait while it runs, and a
  /// failure says why.
  void StartShopPurchase(const std::string& productID);
  void ShowPurchaseMessage(const std::string& text);

  StoreCard* card_CoinsUltraPack() const { return coinCards[0].get(); }
  StoreCard* card_GemsUltraPack() const { return gemCards[0].get(); }
  StoreCard* card_FuelUltraPack() const { return fuelCards[0].get(); }
  StoreCard* card_CoinsHugePack() const { return coinCards[4].get(); }

 private:
  void SetUpCards();
  void SetUpHintedCards();
  void InitOffers();
  /// What closing the shop acknowledges: the offers seen, the badge sequence and the closing time.
  void MarkOffersSeen();
  void RememberClosing();
  void FlyOfferReward(SpecialOfferStoreCard& card, const ProductGrant& grant);
  void ShrinkAway(SpecialOfferStoreCard& card);
  /// The huge coin card with the coin-pack offer's look (countdown, gold, hint) or its own.
  void SetHugeCoinCard(bool offer);
  engine::Routine Measure();
  void OnGranted(const ProductGrant& grant);
  void OnBusy(bool busy);
  StoreCard* CardOf(const std::string& productID) const;
};
