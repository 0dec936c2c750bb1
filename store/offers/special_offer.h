#pragma once

#include <string>

#include "store/shop/shop_clock.h"

/// The timing of one timed offer of the shop (special offers 1 to 4 and the mega
/// box), kept in the store under its name: when it ends, when it was last
/// bought, whether the player has seen it. Every rule reads the shop clock, so
/// a clock set back reopens nothing. The menu makes the records again at every
/// visit; the state lives only in the keys.
class SpecialOffer {
 public:
  using TimePoint = ShopClock::TimePoint;

  SpecialOffer(std::string name, int durationInHours);

  /// The offer's key in the store.
  std::string name;
  /// How long a run lasts, and how long a purchase blocks the next one.
  int offerDurationInHours = 12;

  /// The end of the current (or last) run; a missing or unreadable one is stored as five days ago.
  TimePoint offerEndTime() const;
  void offerEndTime(TimePoint wall) const;
  /// The last purchase; five days ago when missing (not stored).
  TimePoint offerLastBuyTime() const;
  bool HasSeen() const;
  void HasSeen(bool seen) const;

  /// Not bought within the duration (a purchase dated in the future counts as recent).
  bool DidntBuyThisOfferYet() const;
  /// More than the duration away from the last purchase, either way.
  bool PassedDurationSinceLastBuy() const;
  /// Running now: past the first level, not bought within the duration, and now
  /// inside the run's window.
  bool OfferActive() const;

  /// Starts a run: it ends the duration from now and is not seen yet.
  void ConditionMet() const;
  void OfferBought() const;

  /// What a purchase writes (also the grant's, which may run with no shop).
  static void RecordBought(const std::string& name);

 private:
  float HoursFrom(TimePoint from) const;
};
