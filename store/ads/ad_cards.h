#pragma once

#include <array>
#include <optional>

#include "engine/core/math.h"
#include "store/shop/shop_clock.h"

/// What the shop's three video cards hold, kept in the save: per slot a ready time
/// and a reward (x coins per unlocked level, y gems, z fuel; a negative part marks
/// the daily free bonus). Slot 2 is the one that can be claimed; slot 0 holds the
/// card claimed last. A claim pays slot 2 and moves the cards on in one step, with
/// the save written before anything is shown, so a reward can't be claimed twice.
class AdCards {
 public:
  AdCards() = delete;

  using TimePoint = ShopClock::TimePoint;
  using Vec3 = engine::Vec3;
  static constexpr int kSlots = 3;
  static constexpr int kClaimSlot = 2;
  static constexpr int kDefaultAdsResetHours = 8;

  struct Slots {
    std::array<TimePoint, kSlots> readyTimes{};
    std::array<Vec3, kSlots> rewards{};
  };
  /// What a claim paid.
  struct Payout {
    int coins = 0, gems = 0, fuel = 0;
    bool freeBonus = false;
    bool empty() const { return coins == 0 && gems == 0 && fuel == 0; }
  };

  /// The three stored ready times, latest first (a missing or unreadable one is now).
  static std::array<TimePoint, kSlots> LoadAdDateTimes();
  static void SaveAdDateTimes(const std::array<TimePoint, kSlots>& times);
  static std::array<TimePoint, kSlots> SortDateTimes(TimePoint a, TimePoint b, TimePoint c);

  /// The slots' rewards; drawn once (and stored) when none are stored.
  static std::array<Vec3, kSlots> adRewards();
  static void adRewards(const std::array<Vec3, kSlots>& rewards);
  /// When the last free bonus was claimed; five days ago (stored) the first time.
  static TimePoint LastFreeBonusClaim();
  static void LastFreeBonusClaim(TimePoint wall);
  /// Coin bonuses since the last gem bonus.
  static int FreeBonusCoinsClaimedCount();
  static void FreeBonusCoinsClaimedCount(int count);
  /// Hours a card waits after its video (remote "AdsResetTime").
  static int AdsResetTime();

  static bool IsFreeBonus(Vec3 reward) { return reward.x < 0 || reward.y < 0; }
  /// Coins a reward pays now: its coins per level × the unlocked levels.
  static int CoinsOf(Vec3 reward);

  /// The shop's start-up: the stored slots, with today's free bonus slipped into
  /// the claim slot when more than a day has passed since the last and none waits.
  static Slots StartUp();
  /// Pays slot 2 and moves the cards on: the claimed card comes back in slot 0 with
  /// a new reward, waiting AdsResetTime hours after a video (ready at once after a
  /// bonus). Everything is stored and the save written before it returns.
  static Payout Claim(Slots& slots);
};
