/*
 * Runs a timed one-time sale whose state lives in the preferences, so it carries on over menu
 * visits. Init fills the labels and calls SmallWindowIn, which starts the countdown routine or, if
 * one runs, just slides the window in. The routine works out the time left from the stored start
 * date each second and finishes in Expire. A purchase leaves through IAPManager and returns as a
 * grant event, which leads to WelcomeOfferPurchased. Both endings store the expired flag that
 * Init, SmallWindowIn and the purchase check.
 */
#include "store/offers/welcome_offer_controller.h"

#include <fmt/format.h>

#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/text/lstring.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/menu_shell.h"
#include "core/ui/ui_animation.h"
#include "core/util/date_text.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"
#include "services/services.h"
#include "store/shop/iap_manager.h"
#include "store/shop/purchase_message.h"
#include "store/shop/shop_clock.h"
#include "store/shop/store_data.h"

// The variable exists for its initialiser, which passes the instance reference to Keep during
// static initialisation.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(WelcomeOfferController::I);

namespace tw = engine::tween;
using namespace std::chrono;

namespace {

// This helper and the next skip an empty reference, so a scene may leave labels out.
void Show(const engine::Ref<engine::ui::Text>& t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

void Write(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (t) t->text(s);
}

float HeightOf(const engine::Ref<engine::ui::RectTransform>& rt) { return rt ? rt->rect().height : 0; }

}  // namespace

void WelcomeOfferController::Awake() {
  // An instance that is already registered stays registered.
  if (!I) I = this;
  if (menuCharacterToggle) menuCharacterToggle(true);
  IAPManager::OnProductGranted.Subscribe(*this, [this](const ProductGrant& g) { OnGranted(g); });
  // Neither hook captures this; they look up the current instances at each call, so an absent
  // manager or controller is handled there.
  MenuTextController::purchasesReady = [] { return IAPManager::I && IAPManager::I->_isInitialized; };
  MenuTextController::setWelcomeOfferPurchaseBtnText = [] {
    if (I) I->SetPurchaseBtnText();
  };
}

// The routine must not outlive the enabled state. The start date stays stored, so a later
// SmallWindowIn resumes with the right time.
void WelcomeOfferController::OnDisable() { StopCountdown(); }

void WelcomeOfferController::OnDestroy() {
  // An instance that isn't registered must not clear the hooks that serve the registered one.
  if (I.get() != this) return;
  I = nullptr;
  MenuTextController::purchasesReady = nullptr;
  MenuTextController::setWelcomeOfferPurchaseBtnText = nullptr;
}

bool WelcomeOfferController::BigWindowHasBeenForced() const { return PlayerPrefsX::GetBool(kForcedKey, false); }

void WelcomeOfferController::BigWindowHasBeenForced(bool forced) const { PlayerPrefsX::SetBool(kForcedKey, forced); }

bool WelcomeOfferController::smallWindowShown() const { return smallWindow && smallWindow->gameObject().activeSelf(); }

void WelcomeOfferController::Init() {
  // Returns before anything is stored, so the offer's time doesn't start during the tutorial and
  // Init can be called again afterwards.
  if (GameDataManager::ShowTutorial) return;
  offerExpired = PlayerPrefsX::GetBool(kExpiredKey, false);
  if (offerExpired) return;
  std::string coins =
      "<sprite=0> " + CoinAnimator::FormatN0(StoreData::Shared().GetItemValue(IAPManager::PRODUCT_WELCOME_OFFER));
  Write(smallWindowCoinsText, coins);
  Write(bigWindowCoinsText, coins);
  SetPurchaseBtnText();
  SmallWindowIn(0);
}

void WelcomeOfferController::SetPurchaseBtnText() {
  // Without a manager the buttons read the buy text followed by N/A. The text hook set in Awake
  // calls this too, so the label can be rewritten after Init.
  std::string price = IAPManager::I ? IAPManager::I->GetProductPriceString(IAPManager::PRODUCT_WELCOME_OFFER) : "N/A";
  std::string text = TextManager::buyText + " " + price;
  Write(smallWindowPurchaseButtonText, text);
  Write(bigWindowPurchaseButtonText, text);
}

void WelcomeOfferController::SmallWindowIn(float /*delay*/) {
  // The stored flag is checked besides the field, because the field holds its value only after
  // Init or an ending in this visit.
  if (offerExpired || GameDataManager::ShowTutorial || !MenuShell::I || !MenuShell::I->hasInternet ||
      PlayerPrefsX::GetBool(kExpiredKey, false)) {
    return;
  }
  Log::Message("WelcomeOffer WindowIn");
  // The mark is stored before the window opens, so leaving the menu right away doesn't bring the
  // forced opening back.
  if (!BigWindowHasBeenForced()) {
    BigWindowHasBeenForced(true);
    ToggleBigWindow(true);
  }
  // A second routine would write the same labels alongside the first, so a running countdown gets
  // just the slide.
  if (timerRunning) {
    SlideIn();
    return;
  }
  engine::RoutineHandle h = StartRoutine(Countdown());
  // The countdown runs up to its first wait inside StartRoutine and may already have expired
  // there, as with a duration of 0. Expire has then cleared the state, and the finished routine's
  // handle must not be stored.
  if (timerRunning) timer_ = h;
}

void WelcomeOfferController::SlideIn() {
  if (!smallWindow) return;
  tw::Kill(*smallWindow);
  // With a window 290 high and a bar 120 high, y is -174 - 120 = -294.
  engine::Vec2 in{0, -0.6f * HeightOf(smallWindow) - HeightOf(menuTopBar)};
  UIAnimation::MoveInRectTransform(*smallWindow, in, 1);
}

void WelcomeOfferController::SmallWindowOut(float delay) {
  // Stops the display but not the offer: its time goes on by the stored start date.
  StopCountdown();
  Log::Message("WelcomeOffer WindowOut");
  if (smallWindow) {
    tw::Kill(*smallWindow);
    UIAnimation::MoveOutRectTransform({0, 1.1f * HeightOf(smallWindow)}, *smallWindow, delay);
  }
  ToggleBigWindow(false);
}

void WelcomeOfferController::StopCountdown() {
  if (timer_) StopRoutine(timer_);
  timer_ = {};
  timerRunning = false;
}

seconds WelcomeOfferController::Duration() const {
  // A missing remote value gives 0, which ends the offer at once. The value is read on each call,
  // so a new fetch also changes a running countdown.
  return seconds(services::Services::remoteConfig().GetInt(kDurationKey, 0));
}

std::optional<system_clock::duration> WelcomeOfferController::TimeLeft() const {
  if (!PlayerPrefsBridge::HasKey(kStartDateKey)) return std::nullopt;
  auto start = DateText::ParseShort(PlayerPrefsBridge::GetString(kStartDateKey));
  if (!start) return std::nullopt;
  // A start dated in the future (a clock that ran ahead) gives no more than the duration.
  auto elapsed = std::max(system_clock::duration::zero(), ShopClock::Now() - *start);
  // Can be negative: 100 s after the start with a duration of 60 s it gives -40 s, so callers
  // compare with zero.
  return Duration() - elapsed;
}

std::string WelcomeOfferController::FormatTimeLeft(system_clock::duration left) {
  // Fractions are cut off and negative times count as 0, so 900 ms reads 00:00.
  long long s = std::max<long long>(0, duration_cast<seconds>(left).count());
  // For 3930 s, h is 1, the remaining 330 s give m = 5, and sec is 30: 01:05:30.
  long long h = s / 3600, m = s % 3600 / 60, sec = s % 60;
  return h > 0 ? fmt::format("{:02}:{:02}:{:02}", h, m, sec) : fmt::format("{:02}:{:02}", m, sec);
}

engine::Routine WelcomeOfferController::Countdown() {
  // Set before any early end, because SmallWindowIn reads it after StartRoutine to learn whether
  // the countdown still runs.
  timerRunning = true;
  if (PlayerPrefsBridge::HasKey(kStartDateKey)) {
    welcomeOfferStartDate = PlayerPrefsBridge::GetString(kStartDateKey);
    auto start = DateText::ParseShort(welcomeOfferStartDate);
    if (start && *start > ShopClock::Now()) {
      // Written while the clock ran ahead: the offer started no later than now.
      Log::Warning("WelcomeOffer: the start date " + welcomeOfferStartDate + " lies ahead; it starts now");
      welcomeOfferStartDate.clear();
    }
  }
  // Empty when no date was stored or a future one was just dropped. An unreadable date is not
  // empty, so it is kept and ends the offer below.
  if (welcomeOfferStartDate.empty()) {
    welcomeOfferStartDate = DateText::FormatShort(ShopClock::Now());
    PlayerPrefsBridge::SetString(kStartDateKey, welcomeOfferStartDate);
  }
  // Reads the date back from the preferences, so it has to be stored by now.
  auto left = TimeLeft();
  if (!left) {
    Log::Error("WelcomeOffer: the start date \"" + welcomeOfferStartDate + "\" is unreadable; the offer is over");
  }
  if (!left || *left <= system_clock::duration::zero()) {
    Expire();
    co_return;
  }
  SlideIn();
  bool red = false;
  while (true) {
    if (*left <= system_clock::duration::zero()) {
      Expire();
      co_return;
    }
    // At exactly 60 s the text is still 01:00 in its normal colour; below that the colour is set
    // once and stays.
    if (!red && *left < minutes(1)) {
      if (smallWindowTimerText) smallWindowTimerText->color = engine::Color{1, 0, 0, 1};
      red = true;
    }
    std::string t = FormatTimeLeft(*left);
    Write(smallWindowTimerText, t);
    SetBigWindowOfferEndsInText_TimeLeft(red ? "<color=red>" + t + "</color>" : t);
    // The wait only paces the display. The time is taken from the clock again afterwards, so late
    // frames don't add up to an error.
    co_await engine::Seconds(1);
    // A start date that vanishes or stops parsing during the run counts as no time left.
    left = TimeLeft().value_or(system_clock::duration::zero());
  }
}

void WelcomeOfferController::Expire() {
  // Inside the countdown, which ends right after (anyone else stops it first).
  timer_ = {};
  timerRunning = false;
  offerExpired = true;
  PlayerPrefsX::SetBool(kExpiredKey, true);
  for (auto* b : {smallWindowPurchaseButton.get(), bigWindowPurchaseButton.get()}) {
    if (b) b->interactable(false);
  }
  // This calls StopCountdown, which finds the handle already empty and so leaves alone the routine
  // that may be running this very code.
  SmallWindowOut(0);
  // The close inside SmallWindowOut is ignored while the dimmer still fades, so it is repeated
  // with force. If the first one worked, this does nothing.
  ToggleBigWindow(false, true);
  Write(smallWindowTimerText, "00:00");
  SetBigWindowOfferEndsInText_TimeLeft("00:00");
}

void WelcomeOfferController::SetBigWindowOfferEndsInText_TimeLeft(const std::string& timeLeft) {
  Write(bigWindowOfferEndsInText, TextManager::endsInText + " <size=120%>" + timeLeft);
}

void WelcomeOfferController::ToggleBigWindow(bool tgl, bool force) {
  // A repeated request plays no sound and starts no tween.
  if (tgl == _bigWindowOpened) return;
  if (Fader && tw::IsTweening(*Fader)) {
    // Returns before the state changes, so _bigWindowOpened still matches what the window is
    // doing.
    if (!force) return;
    tw::Kill(*Fader);
  }
  if (bigWindow) {
    tw::Kill(*bigWindow);
    if (tgl) {
      UIAnimation::MoveInRectTransform(*bigWindow, {0, 0});
    } else {
      UIAnimation::MoveOutRectTransform({0, 1000}, *bigWindow);
    }
  }
  if (MenuMusicController::I) {
    MenuMusicController::I->PlayClickSound();
    MenuMusicController::I->PlayPopUpSound();
  }
  if (Fader) {
    Fader->gameObject().SetActive(true);
    if (tgl) {
      UIAnimation::FadeInImage(*Fader, Fader->color);
    } else {
      UIAnimation::FadeOutImage(*Fader, Fader->color);
    }
  }
  _bigWindowOpened = tgl;
}

void WelcomeOfferController::SmallWindowBuyButtonClicked() { ToggleBigWindow(true); }

void WelcomeOfferController::BigWindowBuyButtonClicked() { PurchaseWelcomeOffer(); }

void WelcomeOfferController::PurchaseWelcomeOffer() {
  // Asks the clock again, because the countdown wakes once a second and the time may have run out
  // since.
  auto left = TimeLeft();
  bool over = !left || *left <= system_clock::duration::zero();
  if (offerExpired || PlayerPrefsX::GetBool(kExpiredKey, false) || !timerRunning || over) {
    Log::Warning("WelcomeOffer: not sold, the offer doesn't run");
    if (purchaseMessage) {
      PurchaseMessage::Show(*purchaseMessage, TextManager::GetTextOriginalCasing(LString::OFFER_ENDED));
    }
    if (over && timerRunning) {
      // Its last second hasn't been counted yet: it ends now.
      StopCountdown();
      // The routine was stopped just before; Expire by itself only drops the handle and would
      // leave it running.
      Expire();
    }
    return;
  }
  // The outcome may arrive after the menu is gone, so the callback holds a reference it can test.
  // A completed purchase is handled by the grant, not here.
  engine::Ref<WelcomeOfferController> self = this;
  IAPManager::StartPurchase(IAPManager::PRODUCT_WELCOME_OFFER, [self](const PurchaseOutcome& o) {
    if (self && !o.completed() && self->purchaseMessage) PurchaseMessage::Show(*self->purchaseMessage, o.Message());
  });
}

void WelcomeOfferController::OnGranted(const ProductGrant& grant) {
  // The event is shared by the shop's products, so grants of other ones are passed over.
  if (grant.welcomeOffer) WelcomeOfferPurchased(grant.coins);
}

void WelcomeOfferController::WelcomeOfferPurchased(int coins) {
  // Comes first, so the countdown can't write over the blanked labels or expire the offer during
  // the coin flight.
  StopCountdown();
  for (auto* b : {smallWindowPurchaseButton.get(), bigWindowPurchaseButton.get()}) {
    if (b) b->interactable(false);
  }
  Show(smallWindowOfferEndsInText, false);
  Show(bigWindowOfferEndsInText, false);
  Write(smallWindowTimerText, "");
  SetBigWindowOfferEndsInText_TimeLeft("");
  offerExpired = true;
  // Stored before the flight starts, so leaving the menu halfway doesn't offer the bundle again.
  PlayerPrefsX::SetBool(kExpiredKey, true);
  engine::Ref<WelcomeOfferController> self = this;
  auto out = [self] {
    if (self) self->SmallWindowOut(0);
  };
  MenuShell* menu = MenuShell::I.get();
  // Without both ends of the flight, an animator or a positive amount there is nothing to animate,
  // and the windows close at once. The coins are already paid, so nothing is lost.
  if (!coinAnimator || !bigWindowCoinsText || !menu || !menu->coinsText() || coins <= 0) {
    out();
    return;
  }
  engine::ui::Text& to = *menu->coinsText();
  coinAnimator->AnimateFromPositionToPosition(CoinAnimator::GetFirstCharPosition(*bigWindowCoinsText),
                                              CoinAnimator::GetFirstCharPosition(to), to, bigWindowCoinsText->fontSize,
                                              71.2f, coins, BalanceManager::coins, out);
}
