/*
 * Gives the shop a time that does not follow small backward jumps of the device clock. UtcNow
 * compares the device time with the latest time seen, picks one of them, and hands the result to
 * Store, which writes it to the save at most about once a minute as time moves on. Now adds the
 * local offset to that, and PullWithin limits stored dates against it. The seen time is loaded
 * from the save on the first read after a start or a Reset.
 */
#include "store/shop/shop_clock.h"

#include "core/save/player_prefs_bridge.h"
#include "core/util/date_text.h"
#include "core/util/log.h"
#include "engine/core/clock.h"
#include "engine/core/static_resets.h"

namespace {

using namespace std::chrono;

struct Seen {
  bool loaded = false;
  std::optional<ShopClock::TimePoint> highWater;  // UTC
  std::optional<ShopClock::TimePoint> stored;     // what the save holds
};

Seen& State() {
  static Seen s;
  return s;
}

[[maybe_unused]] const int kSeenReset = engine::StaticResets::Add([] { State() = {}; });

// The save is written only when the mark has moved on by a minute, so reading the
// clock does not dirty the store every frame; memory keeps the exact mark.
constexpr auto kStoreStep = minutes(1);

void Store(ShopClock::TimePoint utc) {
  Seen& s = State();
  // With 12:00:00 stored, 12:00:30 is skipped and 12:01:00 is written. A time earlier than the
  // stored one is written at once, whatever the distance.
  if (s.stored && utc < *s.stored + kStoreStep && utc >= *s.stored) return;
  PlayerPrefsBridge::SetString(ShopClock::kHighWaterKey, DateText::FormatLong(utc));
  s.stored = utc;
}

}  // namespace

ShopClock::TimePoint ShopClock::UtcNow() {
  Seen& s = State();
  if (!s.loaded) {
    // Set before the parse, so an unreadable stored time is logged once and not on every read of
    // the clock.
    s.loaded = true;
    if (PlayerPrefsBridge::HasKey(kHighWaterKey)) {
      s.stored = DateText::ParseLong(PlayerPrefsBridge::GetString(kHighWaterKey));
      if (!s.stored)
        Log::Error("ShopClock: the stored time \"" + PlayerPrefsBridge::GetString(kHighWaterKey) + "\" is unreadable");
      s.highWater = s.stored;
    }
  }
  TimePoint device = engine::Clock::UtcNow();
  // With 12:00 as the latest time seen, a device at 12:05 moves it on, and a device at 11:00
  // leaves it at 12:00.
  if (!s.highWater || device >= *s.highWater) {
    s.highWater = device;
  } else if (*s.highWater - device > kTolerance) {
    Log::Warning("ShopClock: the device clock is more than two days behind the shop's; taking it as corrected");
    s.highWater = device;
    // With nothing stored, Store cannot skip the write, so the corrected time replaces the old one
    // in the save.
    s.stored.reset();
  }
  Store(*s.highWater);
  return *s.highWater;
}

ShopClock::TimePoint ShopClock::Now() { return UtcNow() + engine::Clock::LocalUtcOffset(); }

ShopClock::TimePoint ShopClock::PullWithin(TimePoint storedWall, Duration span) {
  TimePoint latest = Now() + span;
  return storedWall > latest ? latest : storedWall;
}

std::optional<ShopClock::TimePoint> ShopClock::ReadDate(const std::string& key) {
  if (!PlayerPrefsBridge::HasKey(key)) return std::nullopt;
  std::string text = PlayerPrefsBridge::GetString(key);
  auto t = DateText::ParseShort(text);
  if (!t) Log::Error("Shop: the stored date " + key + " = \"" + text + "\" is unreadable");
  return t;
}

void ShopClock::WriteDate(const std::string& key, TimePoint wall) {
  PlayerPrefsBridge::SetString(key, DateText::FormatShort(wall));
}

void ShopClock::Reset() { State() = Seen{}; }
