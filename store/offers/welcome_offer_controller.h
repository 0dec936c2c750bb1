#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "core/ui/coin_animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui.h"
#include "store/shop/product_grants.h"

/// The welcome offer of the menu: a one-time coin bundle sold for money for a
/// while after the player first sees it. A small window hangs under the top bar
/// with the countdown and a buy button; a big window over a dimmer shows the
/// offer in full and opens by itself the first time. When the time is up, or
/// once it is bought, the offer is over for good. The countdown runs from the
/// stored start date on the shop clock, so every visit resumes it.
class WelcomeOfferController : public engine::Component {
 public:
  using Seconds = std::chrono::seconds;

  static inline engine::Ref<WelcomeOfferController> I;
  static inline const std::string kExpiredKey = "welcomeOfferExpired";
  static inline const std::string kForcedKey = "BigWindowHasBeenForced";
  static inline const std::string kStartDateKey = "welcomeOfferStartDate";
  static inline const std::string kDurationKey = "WelcomeOfferDuration";

  engine::Ref<engine::ui::RectTransform> menuTopBar;
  engine::Ref<CoinAnimator> coinAnimator;
  /// The big window's dimmer.
  engine::Ref<engine::ui::Image> Fader;
  engine::Ref<engine::ui::RectTransform> smallWindow, bigWindow;
  engine::Ref<engine::ui::Button> smallWindowPurchaseButton, bigWindowPurchaseButton;
  engine::Ref<engine::ui::Text> smallWindowPurchaseButtonText, smallWindowOfferEndsInText, smallWindowCoinsText,
      smallWindowTimerText, bigWindowPurchaseButtonText, bigWindowOfferEndsInText, bigWindowCoinsText,
      bigWindowWelcomeOfferTitleText;
  /// Why a purchase did not go through.
  engine::Ref<engine::ui::Text> purchaseMessage;
  /// Shows the menu character beside the big window (the garage's decorations set it).
  std::function<void(bool)> menuCharacterToggle;

  /// The offer is over (ran out or bought).
  bool offerExpired = false;
  /// A countdown runs.
  bool timerRunning = false;
  std::string welcomeOfferStartDate;
  bool _bigWindowOpened = false;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The menu's purchase start-up, once the purchase service is ready.
  void Init();
  void SetPurchaseBtnText();
  /// The small window comes in 1 s after the call whatever the delay; the first
  /// time ever the big window opens too. Nothing while the offer is over, the
  /// tutorial is pending or the menu has no internet.
  void SmallWindowIn(float delay = 0);
  void SmallWindowOut(float delay = 0);
  /// Ignored while the dimmer still fades, unless forced (the offer ended).
  void ToggleBigWindow(bool tgl, bool force = false);
  void SmallWindowBuyButtonClicked();
  void BigWindowBuyButtonClicked();
  /// Sells the offer only while it runs; a refusal or a failed purchase says why.
  void PurchaseWelcomeOffer();
  /// After the grant paid the coins.
  void WelcomeOfferPurchased(int coins);
  void SetBigWindowOfferEndsInText_TimeLeft(const std::string& timeLeft);
  bool BigWindowHasBeenForced() const;
  void BigWindowHasBeenForced(bool forced) const;
  bool smallWindowShown() const;

  /// "47:59:59", or "05:30" under an hour.
  static std::string FormatTimeLeft(std::chrono::system_clock::duration left);
  /// Time left by the stored start date and the remote duration (never more than
  /// the duration); nullopt before a start date is stored or when it doesn't parse.
  std::optional<std::chrono::system_clock::duration> TimeLeft() const;

 private:
  engine::Routine Countdown();
  void Expire();
  void StopCountdown();
  void SlideIn();
  void OnGranted(const ProductGrant& grant);
  std::chrono::seconds Duration() const;
  engine::RoutineHandle timer_{};
};
