/*
 * Decides whether a timed offer may run, from two dates and a seen flag stored under keys built
 * from the offer's name. ConditionMet writes an end one duration ahead, RecordBought writes the
 * purchase date, and OfferActive weighs both against the shop clock and the number of unlocked
 * levels. The dates and the flag are read again at each question, so two records with one name
 * agree. Changing how a key is built would lose the state already saved.
 */
#include "store/offers/special_offer.h"

#include <cmath>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"

namespace {

using namespace std::chrono;

// 120 hours is longer than the shop's offer durations (3 to 24), so a missing purchase blocks
// nothing.
constexpr auto kMissing = hours(24 * 5);

int UnlockedLevels() { return GameDataManager::I ? GameDataManager::I->UnlockedLevelsCount() : 1; }

}  // namespace

SpecialOffer::SpecialOffer(std::string offerName, int durationInHours)
    : name(std::move(offerName)), offerDurationInHours(durationInHours) {
  if (!DidntBuyThisOfferYet() && HasSeen()) HasSeen(false);
}

SpecialOffer::TimePoint SpecialOffer::offerEndTime() const {
  if (auto t = ShopClock::ReadDate(name)) return *t;
  TimePoint fallback = ShopClock::Now() - kMissing;
  // Stored so that later reads return this same date instead of one that moves along with the
  // clock.
  offerEndTime(fallback);
  return fallback;
}

void SpecialOffer::offerEndTime(TimePoint wall) const { ShopClock::WriteDate(name, wall); }

SpecialOffer::TimePoint SpecialOffer::offerLastBuyTime() const {
  return ShopClock::ReadDate(name + "lastBuy").value_or(ShopClock::Now() - kMissing);
}

bool SpecialOffer::HasSeen() const { return PlayerPrefsX::GetBool("hasSeen" + name, false); }

void SpecialOffer::HasSeen(bool seen) const { PlayerPrefsX::SetBool("hasSeen" + name, seen); }

float SpecialOffer::HoursFrom(TimePoint from) const {
  return static_cast<float>(duration<double, std::ratio<3600>>(ShopClock::Now() - from).count());
}

bool SpecialOffer::DidntBuyThisOfferYet() const {
  // With a duration of 8, a purchase dated 9 hours ahead gives -9 and still blocks;
  // PassedDurationSinceLastBuy takes the absolute 9 and doesn't.
  return HoursFrom(offerLastBuyTime()) > static_cast<float>(offerDurationInHours);
}

bool SpecialOffer::PassedDurationSinceLastBuy() const {
  return std::fabs(HoursFrom(offerLastBuyTime())) > static_cast<float>(offerDurationInHours);
}

bool SpecialOffer::OfferActive() const {
  if (UnlockedLevels() <= 1 || !DidntBuyThisOfferYet()) return false;
  TimePoint end = offerEndTime();
  TimePoint now = ShopClock::Now();
  // From its start (inclusive: a run started on a whole second runs at once) to its end.
  return end - hours(offerDurationInHours) <= now && std::fabs(HoursFrom(end)) <= offerDurationInHours && end > now;
}

void SpecialOffer::ConditionMet() const {
  offerEndTime(ShopClock::Now() + hours(offerDurationInHours));
  HasSeen(false);
}

void SpecialOffer::OfferBought() const { RecordBought(name); }

void SpecialOffer::RecordBought(const std::string& name) {
  ShopClock::WriteDate(name + "lastBuy", ShopClock::Now());
  PlayerPrefsX::SetBool("hasSeen" + name, true);
}
