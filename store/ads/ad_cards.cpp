/*
 * Keeps the shop's video cards in the player's save and applies the rules for drawing, waiting and
 * paying. StartUp builds the Slots from storage and may insert the daily bonus; Claim then changes
 * those same Slots, pays the player and writes them back. Times and rewards are stored under
 * separate keys and matched by slot index. A negative part marks a free bonus, while the payout
 * uses its absolute value.
 */
#include "store/ads/ad_cards.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/util/log.h"
#include "services/services.h"
#include "store/shop/store_data.h"

namespace {

using namespace std::chrono;
using Vec3 = engine::Vec3;

const std::string kRewardsKey = "AdRewardsSaved";
const std::string kLastBonusKey = "LastFreeBonusClaim";
const std::string kBonusCountKey = "FreeBonusCoinsClaimedCount";

std::string ReadyKey(int slot) { return "ad_ReadyDateTime_" + std::to_string(slot); }

// At least 1, so a coin reward isn't multiplied down to nothing when there is no record or no
// level counted.
int UnlockedLevels() { return GameDataManager::I ? std::max(1, GameDataManager::I->UnlockedLevelsCount()) : 1; }

int Whole(float part) {
  double v = std::abs(std::trunc(static_cast<double>(part)));
  // The cap is tested while the value is still a double, because converting one too large for int
  // is undefined. A bonus part of -50 becomes 50.
  return v >= INT_MAX ? INT_MAX : static_cast<int>(v);
}

}  // namespace

std::array<AdCards::TimePoint, AdCards::kSlots> AdCards::SortDateTimes(TimePoint a, TimePoint b, TimePoint c) {
  std::array<TimePoint, kSlots> t{a, b, c};
  std::sort(t.begin(), t.end(), std::greater<>());
  return t;
}

std::array<AdCards::TimePoint, AdCards::kSlots> AdCards::LoadAdDateTimes() {
  const TimePoint now = ShopClock::Now();
  std::array<TimePoint, kSlots> t{};
  for (int i = 0; i < kSlots; ++i) {
    // A time written while the clock ran ahead can't hold a card longer than one wait.
    t[i] = ShopClock::PullWithin(ShopClock::ReadDate(ReadyKey(i)).value_or(now), hours(AdsResetTime()));
  }
  // Sorting follows the pull-in, so the claim slot gets the earliest of the corrected times. Only
  // the times are reordered; the rewards keep their slots.
  return SortDateTimes(t[0], t[1], t[2]);
}

void AdCards::SaveAdDateTimes(const std::array<TimePoint, kSlots>& times) {
  for (int i = 0; i < kSlots; ++i) ShopClock::WriteDate(ReadyKey(i), times[i]);
}

std::array<Vec3, AdCards::kSlots> AdCards::adRewards() {
  auto stored = PlayerPrefsX::GetVector3Array(kRewardsKey);
  // An all-zero first reward counts as unusable, as does a wrong number of entries. An empty array
  // is the normal first run and is not logged as an error.
  if (stored.size() == kSlots && !(stored[0] == Vec3{})) return {stored[0], stored[1], stored[2]};
  if (!stored.empty()) Log::Error("Shop: the stored video card rewards are unusable; new ones are drawn");
  const StoreData& data = StoreData::Shared();
  Vec3 r0 = data.GetRandomAdReward();
  Vec3 r1 = data.GetRandomAdReward(std::array{r0});
  Vec3 r2 = data.GetRandomAdReward(std::array{r0, r1});
  // The first draw goes to the claim slot and the last to the top, so the cards come up for
  // claiming in the order they were drawn.
  std::array<Vec3, kSlots> drawn{r2, r1, r0};
  adRewards(drawn);
  return drawn;
}

void AdCards::adRewards(const std::array<Vec3, kSlots>& rewards) {
  PlayerPrefsX::SetVector3Array(kRewardsKey, rewards);
}

AdCards::TimePoint AdCards::LastFreeBonusClaim() {
  // A zero allowance pulls a claim date from the future back to now, so a clock that once ran
  // ahead can't hold the bonus off for longer than a day.
  if (auto t = ShopClock::ReadDate(kLastBonusKey)) return ShopClock::PullWithin(*t, {});
  // Five days is more than the one day StartUp asks for, so a new player gets a bonus on the first
  // visit.
  TimePoint first = ShopClock::Now() - days(5);
  LastFreeBonusClaim(first);
  return first;
}

void AdCards::LastFreeBonusClaim(TimePoint wall) { ShopClock::WriteDate(kLastBonusKey, wall); }

int AdCards::FreeBonusCoinsClaimedCount() { return PlayerPrefsBridge::GetInt(kBonusCountKey, 0); }

void AdCards::FreeBonusCoinsClaimedCount(int count) { PlayerPrefsBridge::SetInt(kBonusCountKey, count); }

int AdCards::AdsResetTime() {
  int h = services::Services::remoteConfig().GetInt("AdsResetTime", kDefaultAdsResetHours);
  if (h >= 0) return h;
  Log::Error("Shop: the remote \"AdsResetTime\" " + std::to_string(h) + " is negative; 8 hours are used");
  return kDefaultAdsResetHours;
}

int AdCards::CoinsOf(Vec3 reward) {
  // Multiplied as long long so that a large reward times the level count can't overflow before the
  // cap. 50 coins with 2 unlocked levels pay 100.
  long long coins = static_cast<long long>(Whole(reward.x)) * UnlockedLevels();
  return static_cast<int>(std::min<long long>(coins, INT_MAX));
}

AdCards::Slots AdCards::StartUp() {
  Slots s{LoadAdDateTimes(), adRewards()};
  const bool pending = std::any_of(s.rewards.begin(), s.rewards.end(), IsFreeBonus);
  const TimePoint now = ShopClock::Now();
  // A bonus waiting in any slot blocks another, and a gap of exactly one day is still too short.
  if (pending || now - LastFreeBonusClaim() <= days(1)) return s;
  // The bonus pushes the oldest waiting reward out; the table gives it again next.
  s.rewards = {s.rewards[1], s.rewards[2], Vec3{}};
  s.readyTimes = {s.readyTimes[1], s.readyTimes[2], now - days(1)};
  SaveAdDateTimes(s.readyTimes);
  const Vec3 free = StoreData::Shared().adFreeReward;
  // Counts 0 and 1 give coins and 2 gives gems; claiming the gems resets the count, so the cycle
  // is coins, coins, gems.
  s.rewards[kClaimSlot] = FreeBonusCoinsClaimedCount() < 2 ? Vec3{-free.x, 0, 0} : Vec3{0, -free.y, 0};
  adRewards(s.rewards);
  int index = StoreData::adRewardIndex() - 1;
  // Stepping back from 0 wraps round to the last drawn entry.
  StoreData::adRewardIndex(index < 0 ? StoreData::kAdRewardsDrawn - 1 : index);
  Log::Message("Shop: today's free bonus is in the claim slot");
  return s;
}

AdCards::Payout AdCards::Claim(Slots& s) {
  const Vec3 r = s.rewards[kClaimSlot];
  Payout p;
  p.freeBonus = IsFreeBonus(r);
  if (r.x < 0) FreeBonusCoinsClaimedCount(FreeBonusCoinsClaimedCount() + 1);
  if (r.y < 0) FreeBonusCoinsClaimedCount(0);
  // Read once, so the bonus date and the card's new ready time start from the same moment.
  const TimePoint now = ShopClock::Now();
  if (p.freeBonus) LastFreeBonusClaim(now);
  if (r.x != 0) {
    p.coins = CoinsOf(r);
    BalanceManager::AddCoins(p.coins);
  }
  if (r.y != 0) {
    p.gems = Whole(r.y);
    BalanceManager::AddGems(p.gems);
  }
  if (r.z != 0) {
    if (GameDataManager::I) {
      p.fuel = Whole(r.z);
      GameDataManager::I->SetCurrentFuel(GameDataManager::I->CurrentFuel() + p.fuel, true);
    } else {
      Log::Error("Shop: no progress record to add the video card's fuel to");
    }
  }
  if (p.empty()) Log::Error("Shop: the claimed video card paid nothing; the cards move on");
  // The claimed card comes back on top; the others move one slot towards the claim.
  std::array<Vec3, kSlots> moved{Vec3{}, s.rewards[0], s.rewards[1]};
  // The two remaining cards are moved first because the draw takes them into account.
  moved[0] = StoreData::Shared().GetRandomAdReward(std::array{moved[1], moved[2]});
  s.rewards = moved;
  // After a bonus the time lies five seconds in the past, so the new card is ready at once; after
  // a video it is, by default, 8 hours ahead.
  const TimePoint again = p.freeBonus ? now - seconds(5) : now + hours(AdsResetTime());
  s.readyTimes = {again, s.readyTimes[0], s.readyTimes[1]};
  adRewards(s.rewards);
  SaveAdDateTimes(s.readyTimes);
  // Flushed after the payment and the moved cards are both written, so one save holds the two
  // together.
  PlayerPrefsBridge::Flush();
  return p;
}
