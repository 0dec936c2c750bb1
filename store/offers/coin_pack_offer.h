#pragma once

#include <string>

#include "store/shop/shop_clock.h"

/// The recurring offer on the huge coin pack: it gives the gigantic pack's coins
/// for the huge pack's gems while it runs. Whether it runs follows a cycle of
/// whole hours counted from the install's first shop start-up: periods of
/// `showFrequencyInHours`, off for the first `offerDurationInHours` of every
/// second period, and off for one duration after a purchase. Its countdown
/// shows the end time, which moves on by whole durations.
class CoinPackOffer {
 public:
  using TimePoint = ShopClock::TimePoint;

  static constexpr int kDefaultDurationInHours = 12;
  static constexpr int kDefaultShowFrequencyInHours = 24;

  /// A duration below 1 hour would never reach the present, and a negative
  /// frequency means nothing: each takes its default (logged).
  CoinPackOffer(std::string name, int durationInHours, int showFrequencyInHours);

  std::string name;
  int offerCycleCount = 1;
  int offerDurationInHours = kDefaultDurationInHours;
  int showFrequencyInHours = kDefaultShowFrequencyInHours;

  /// A day ago when missing (not stored).
  TimePoint offerEndTime() const;
  void offerEndTime(TimePoint wall) const;
  TimePoint offerLastBuyTime() const;
  bool HasSeen() const;
  void HasSeen(bool seen) const;

  /// Not bought within the duration (a purchase dated in the future counts as recent).
  bool DidntBuyThisOfferYet() const;
  /// 1 while the cycle keeps the offer off, else 0.
  int GetOfferCycle() const;
  int GetCycleCount() const { return offerCycleCount; }
  /// On now: in the showing phase and not bought within the duration.
  bool Running() const { return DidntBuyThisOfferYet() && GetOfferCycle() == 0; }
  void OfferBought() const;
  /// Brings the end time into (now, now + duration] by whole durations, with one write.
  void WarpOfferEndTimeToPresent() const;

  /// The cycle at `hoursSinceFirstRun`, in single precision as the game has
  /// always computed it (F 10, D 3 at 13 h gives 1); a frequency of 0 gives 0.
  static int OfferCycle(float hoursSinceFirstRun, int frequency, int duration, int cycleCount = 1);
  /// The install's first shop start-up; a missing or unreadable one becomes now (stored).
  static TimePoint FirstRunDateTime();
};
