/*
 * Turns a product ID into coins, fuel and gems, and gives the lowest and highest contents that a
 * draw can reach. The limits come from a remote JSON record that is accepted whole or replaced by
 * the defaults. A generator reads them once, on first use, and passes the stored copy to the
 * static draw, while a caller without a generator reads the record anew. The bounds queries repeat
 * the draw's arithmetic with the lowest and highest rolls, so a change to one has to be made in
 * the other.
 */
#include "store/boxes/box_reward_generator.h"

#include <nlohmann/json.hpp>

#include "core/data/game_data_manager.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/platform/json_read.h"
#include "services/services.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(BoxRewardGenerator::I);

namespace {

using nlohmann::json;

struct Field {
  const char* name;
  int BoxRewardSettings::*member;
};

// Both the writing of the defaults and the parsing walk this table. A setting added to the struct
// but not here would be neither written nor required, and would keep its in-class default whatever
// the remote record says.
constexpr Field kFields[] = {
    {"SmallBox_CoinsMin", &BoxRewardSettings::SmallBox_CoinsMin},
    {"SmallBox_CoinsStep", &BoxRewardSettings::SmallBox_CoinsStep},
    {"SmallBox_FuelMin", &BoxRewardSettings::SmallBox_FuelMin},
    {"SmallBox_FuelMax", &BoxRewardSettings::SmallBox_FuelMax},
    {"HeavyBox_CoinsMin", &BoxRewardSettings::HeavyBox_CoinsMin},
    {"HeavyBox_CoinsStep", &BoxRewardSettings::HeavyBox_CoinsStep},
    {"HeavyBox_FuelMin", &BoxRewardSettings::HeavyBox_FuelMin},
    {"HeavyBox_FuelMax", &BoxRewardSettings::HeavyBox_FuelMax},
    {"MegaBox_CoinsMin", &BoxRewardSettings::MegaBox_CoinsMin},
    {"MegaBox_CoinsStep", &BoxRewardSettings::MegaBox_CoinsStep},
    {"MegaBox_CoinsMax", &BoxRewardSettings::MegaBox_CoinsMax},
    {"MegaBox_FuelMin", &BoxRewardSettings::MegaBox_FuelMin},
    {"MegaBox_FuelMax", &BoxRewardSettings::MegaBox_FuelMax},
    {"MegaBox_GemsMin", &BoxRewardSettings::MegaBox_GemsMin},
    {"MegaBox_GemsMax", &BoxRewardSettings::MegaBox_GemsMax},
};

// Both ends included.
int Between(int a, int b) { return engine::Random::Global().Range(a, b + 1); }

// The floor of 1 leaves at least two coin amounts to roll (0 or 1 steps), even before the game
// data exists.
int UnlockedLevels() { return GameDataManager::I ? std::max(1, GameDataManager::I->UnlockedLevelsCount()) : 1; }

}  // namespace

const BoxRewardSettings BoxRewardSettings::Default{};

std::string BoxRewardSettings::DefaultString() {
  nlohmann::ordered_json j;
  // The ordered JSON type keeps the table's order; the plain one would sort the keys by name.
  for (const Field& f : kFields) j[f.name] = Default.*f.member;
  return j.dump();
}

std::optional<BoxRewardSettings> BoxRewardSettings::FromJson(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<BoxRewardSettings> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Text that doesn't parse becomes a JSON null, so it fails the object check below like an array
  // would.
  json j = engine::platform::ParseJson(text).value_or(json());
  if (!j.is_object()) return fail("not a JSON object");
  BoxRewardSettings s;
  for (const Field& f : kFields) {
    auto it = j.find(f.name);
    // The order matters: the type is checked before the number is read, since reading a text value
    // as a number throws. The range is checked as long long, before the value is narrowed to int.
    // "900" in quotes and 900.0 both fail.
    if (it == j.end() || !it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 100000000) {
      return fail(std::string("\"") + f.name + "\" is missing or no whole number of 0 or more");
    }
    s.*f.member = it->get<int>();
  }
  // Equal ends pass and make that amount fixed. Coins need no such check, because they are a
  // minimum plus steps that can't be negative.
  if (s.SmallBox_FuelMin > s.SmallBox_FuelMax || s.HeavyBox_FuelMin > s.HeavyBox_FuelMax ||
      s.MegaBox_FuelMin > s.MegaBox_FuelMax || s.MegaBox_GemsMin > s.MegaBox_GemsMax) {
    return fail("a minimum lies above its maximum");
  }
  return s;
}

void BoxRewardGenerator::Awake() {
  // A later copy is neither registered nor carried over to the next scene.
  if (I) return;
  I = this;
  engine::DontDestroyOnLoad(gameObject());
}

const BoxRewardSettings& BoxRewardGenerator::boxRewardSettings() const {
  // Defaults taken after a bad record are stored too, so the error is logged once per generator
  // and not at every draw.
  if (!settings_) settings_ = ReadRemoteSettings();
  return *settings_;
}

BoxRewardSettings BoxRewardGenerator::ReadRemoteSettings() {
  // The fallback is text, so the defaults pass through the same parser as a remote record.
  std::string text = services::Services::remoteConfig().GetJson("boxRewards", BoxRewardSettings::DefaultString());
  std::string error;
  if (auto s = BoxRewardSettings::FromJson(text, &error)) return *s;
  Log::Error("BoxRewardGenerator: the remote \"boxRewards\" is bad (" + error + "); the defaults stand");
  return BoxRewardSettings::Default;
}

BoxRewardSettings BoxRewardGenerator::CurrentSettings() { return I ? I->boxRewardSettings() : ReadRemoteSettings(); }

// Coins are the minimum plus 0 to n whole steps: a small box at n = 3 gives 500, 600, 700 or 800
// with the defaults. An unknown ID keeps its name and holds nothing.
BoxReward BoxRewardGenerator::Draw(const BoxRewardSettings& s, const std::string& productID, int n) {
  BoxReward r;
  r.productID = productID;
  if (productID == "box_small") {
    r.coins = s.SmallBox_CoinsMin + s.SmallBox_CoinsStep * Between(0, n);
    r.fuel = Between(s.SmallBox_FuelMin, s.SmallBox_FuelMax);
  } else if (productID == "box_big") {
    r.coins = s.HeavyBox_CoinsMin + s.HeavyBox_CoinsStep * Between(0, n);
    r.fuel = Between(s.HeavyBox_FuelMin, s.HeavyBox_FuelMax);
  } else if (productID == "mega_box") {
    r.coins = s.MegaBox_CoinsMin + s.MegaBox_CoinsStep * Between(0, n);
    r.fuel = Between(s.MegaBox_FuelMin, s.MegaBox_FuelMax);
    r.gems = Between(s.MegaBox_GemsMin, s.MegaBox_GemsMax);
  }
  return r;
}

BoxReward BoxRewardGenerator::GenerateReward(const std::string& productID) const {
  return Draw(boxRewardSettings(), productID, UnlockedLevels());
}

BoxReward BoxRewardGenerator::GetRewardOdds_Min(const std::string& productID) const {
  const BoxRewardSettings& s = boxRewardSettings();
  BoxReward r{0, 0, 0, productID};
  if (productID == "box_small") r = {s.SmallBox_CoinsMin, s.SmallBox_FuelMin, 0, productID};
  if (productID == "box_big") r = {s.HeavyBox_CoinsMin, s.HeavyBox_FuelMin, 0, productID};
  if (productID == "mega_box") r = {s.MegaBox_CoinsMin, s.MegaBox_FuelMin, s.MegaBox_GemsMin, productID};
  return r;
}

BoxReward BoxRewardGenerator::GetRewardOdds_Max(const std::string& productID) const {
  const BoxRewardSettings& s = boxRewardSettings();
  // The highest roll in the draw equals the level count, so a mega box at 2 levels tops out at
  // 5000 + 2 * 1000 = 7000 coins by default. The count is read at each call and can grow between
  // two queries.
  int n = UnlockedLevels();
  BoxReward r{0, 0, 0, productID};
  if (productID == "box_small") r = {s.SmallBox_CoinsMin + n * s.SmallBox_CoinsStep, s.SmallBox_FuelMax, 0, productID};
  if (productID == "box_big") r = {s.HeavyBox_CoinsMin + n * s.HeavyBox_CoinsStep, s.HeavyBox_FuelMax, 0, productID};
  if (productID == "mega_box") {
    r = {s.MegaBox_CoinsMin + n * s.MegaBox_CoinsStep, s.MegaBox_FuelMax, s.MegaBox_GemsMax, productID};
  }
  return r;
}
