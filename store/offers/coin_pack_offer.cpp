/*
 * Decides whether a timed offer runs, from two saved dates and the current time. The cycle is
 * counted from the first run, and a recent purchase switches the offer off on top of it. The end
 * time is kept apart from that decision: it only feeds the countdown and is moved on by whole
 * durations. The dates live in the saved preferences under keys built from the offer's name,
 * except for the first run, whose key is common to all offers.
 */
#include "store/offers/coin_pack_offer.h"

#include <fmt/format.h>

#include <cmath>

#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/util/log.h"

namespace {

using namespace std::chrono;

constexpr auto kMissing = hours(24);
const std::string kFirstRunKey = "firstRunDateTime";

}  // namespace

CoinPackOffer::CoinPackOffer(std::string offerName, int durationInHours, int showFrequencyInHours)
    : name(std::move(offerName)), offerDurationInHours(durationInHours), showFrequencyInHours(showFrequencyInHours) {
  // The duration has to be at least 1 before the constructor's last call, which divides by it.
  if (offerDurationInHours < 1) {
    Log::Warning(fmt::format("CoinPackOffer: a duration of {} h can't run; {} h instead", offerDurationInHours,
                             kDefaultDurationInHours));
    offerDurationInHours = kDefaultDurationInHours;
  }
  // Zero is let through: the cycle then has no off phase. In this body the bare name means the
  // parameter, so the member has to be set through this.
  if (showFrequencyInHours < 0) {
    Log::Warning(fmt::format("CoinPackOffer: a frequency of {} h means nothing; {} h instead", showFrequencyInHours,
                             kDefaultShowFrequencyInHours));
    this->showFrequencyInHours = kDefaultShowFrequencyInHours;
  }
  if (!DidntBuyThisOfferYet() && HasSeen()) HasSeen(false);
  WarpOfferEndTimeToPresent();
}

CoinPackOffer::TimePoint CoinPackOffer::offerEndTime() const {
  return ShopClock::ReadDate(name).value_or(ShopClock::Now() - kMissing);
}

void CoinPackOffer::offerEndTime(TimePoint wall) const { ShopClock::WriteDate(name, wall); }

CoinPackOffer::TimePoint CoinPackOffer::offerLastBuyTime() const {
  return ShopClock::ReadDate(name + "lastBuy").value_or(ShopClock::Now() - kMissing);
}

bool CoinPackOffer::HasSeen() const { return PlayerPrefsBridge::GetInt("hasSeen" + name, 0) == 1; }

void CoinPackOffer::HasSeen(bool seen) const { PlayerPrefsX::SetBool("hasSeen" + name, seen); }

bool CoinPackOffer::DidntBuyThisOfferYet() const {
  double since = duration<double, std::ratio<3600>>(ShopClock::Now() - offerLastBuyTime()).count();
  // Strictly more, in fractional hours: exactly 12 h after a purchase still counts as bought with
  // a 12 h duration, one second later doesn't.
  return since > offerDurationInHours;
}

void CoinPackOffer::OfferBought() const {
  ShopClock::WriteDate(name + "lastBuy", ShopClock::Now());
  HasSeen(true);
}

// With 12 h durations, an end 30 minutes ago moves to 11 h 30 min ahead, and one 24 h ahead comes
// back to exactly 12 h. An end already in range is left alone and nothing is written.
void CoinPackOffer::WarpOfferEndTimeToPresent() const {
  TimePoint now = ShopClock::Now();
  TimePoint end = offerEndTime();
  const auto step = duration_cast<system_clock::duration>(hours(offerDurationInHours));
  if (end <= now) {
    // As many whole durations as it takes to pass now, at once (an end of exactly
    // now would be a countdown that is over before it shows).
    end += step * ((now - end) / step + 1);
    if (HasSeen()) HasSeen(false);  // a new period, not seen yet (a missing flag already reads so)
  } else if (end - now > step) {
    // Written while the clock ran ahead: no countdown lasts longer than one duration.
    end -= step * ((end - now - system_clock::duration(1)) / step);
  } else {
    return;
  }
  offerEndTime(end);
}

int CoinPackOffer::GetOfferCycle() const {
  float h = static_cast<float>(duration<double, std::ratio<3600>>(ShopClock::Now() - FirstRunDateTime()).count());
  return OfferCycle(h, showFrequencyInHours, offerDurationInHours, offerCycleCount);
}

// Periods are numbered from 0, and with a cycle count of 1 the odd ones start with the off phase.
// At 30 h with F 24 and D 12, q is 1.25, the period is 1 and r is 6, below 12, so the result is 1.
int CoinPackOffer::OfferCycle(float hoursSinceFirstRun, int frequency, int duration, int cycleCount) {
  if (frequency <= 0 || cycleCount <= 0) return 0;
  const float f = static_cast<float>(frequency);
  const float c = static_cast<float>(cycleCount);
  // The sign is dropped, so a clock set 30 h before the first run reads like 30 h after it.
  const float wholeHours = std::floor(std::fabs(hoursSinceFirstRun));
  const float q = wholeHours / f;
  const long long k = static_cast<long long>(std::floor(q));
  const long long span = 2LL * cycleCount * frequency;
  if ((k % span) % (2LL * cycleCount) != 1) return 0;
  // Keep the float steps: at 13 h with F 10, 1.3 leaves just under 0.3 and r just under 3, which
  // is below a D of 3. An integer remainder of 3 would give 0 instead.
  const float r = std::fmod(std::fmod(std::fmod(q, 2 * c * f), 2 * c), 1.f) * f;
  return r < static_cast<float>(duration) ? 1 : 0;
}

// Asking has a side effect: the first call stores the start of the cycle. An unreadable date is
// overwritten in the same way.
CoinPackOffer::TimePoint CoinPackOffer::FirstRunDateTime() {
  if (PlayerPrefsBridge::HasKey(kFirstRunKey)) {
    if (auto t = ShopClock::ReadDate(kFirstRunKey)) return *t;
  }
  TimePoint now = ShopClock::Now();
  ShopClock::WriteDate(kFirstRunKey, now);
  return now;
}
