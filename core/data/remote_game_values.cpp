/*
 * Turns remotely supplied JSON texts into checked balance values. Parsing works on a local result
 * and hands it out only when every required value has passed, so a caller gets a complete set or
 * nothing, with the first problem described in the error text. Fuel costs take two steps, since
 * the lists are read before the number of levels is known to matter. The coin values are checked
 * against the car count while parsing and copied into the game data by a separate call.
 */
#include "core/data/remote_game_values.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/data/game_data.h"
#include "engine/core/parse_number.h"
#include "engine/platform/json_read.h"

namespace {

using nlohmann::json;

// Returns false in every case, so a reader can report and leave in one statement. A null error
// pointer is allowed and just drops the reason.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Remote texts are typed by hand, so blanks around a cost are forgiven.
std::optional<int> ParseInt(std::string_view s) { return engine::ParseNumber<int>(engine::TrimSpace(s)); }

// One level's entry: the part after the first ':' (the whole entry when there
// is none), split at ','; the first three parts are its sections' costs.
bool ParseEntry(const std::string& entry, int out[3], std::string* error) {
  // A view into entry, moved forward as parts are consumed, so nothing is copied. "a:13,2,3" loses
  // "a:" and yields 13, 2 and 3.
  std::string_view rest = entry;
  if (auto colon = rest.find(':'); colon != std::string_view::npos) rest.remove_prefix(colon + 1);
  for (int i = 0; i < 3; ++i) {
    size_t comma = rest.find(',');
    std::string_view part = rest.substr(0, comma);
    auto v = ParseInt(part);
    if (!v) return Fail(error, fmt::format("\"{}\": part {} is no whole number", entry, i + 1));
    if (*v < 0) return Fail(error, fmt::format("\"{}\": negative cost", entry));
    out[i] = *v;
    // No further comma means this was the last part. "l:1,2" ends at i = 1 and is refused for
    // having too few costs; anything after a third comma is never looked at.
    if (comma == std::string_view::npos) {
      if (i < 2) return Fail(error, fmt::format("\"{}\" has fewer than three costs", entry));
      break;
    }
    rest.remove_prefix(comma + 1);
  }
  return true;
}

// Coins and multipliers: never negative, and held exactly by T (a float of
// 1e300 would be infinite, an int of 3e9 would wrap).
template <class T>
bool InRange(double v) {
  // NaN and infinity are ruled out first. For int, 2.5 differs from its floor and 3e9 is above the
  // maximum, so the later cast cannot cut or overflow.
  if (!std::isfinite(v) || v < 0) return false;
  if constexpr (std::is_same_v<T, int>) return v == std::floor(v) && v <= std::numeric_limits<int>::max();
  return v <= std::numeric_limits<float>::max();
}

// Replaces out with the named array, or reports the first bad element. minSize is a lower bound
// and extra entries are kept. On failure out may be partly filled, so the caller must discard it.
template <class T>
bool ReadArray(const json& root, const char* name, std::vector<T>& out, size_t minSize, std::string* error) {
  auto it = root.find(name);
  if (it == root.end() || !it->is_array()) return Fail(error, fmt::format("\"{}\" is missing or no array", name));
  out.clear();
  for (const json& e : *it) {
    if (!e.is_number()) return Fail(error, fmt::format("\"{}\" holds a value that is no number", name));
    // Read as double first, so the range is judged before the value is narrowed to T.
    double v = e.get<double>();
    if (!InRange<T>(v)) return Fail(error, fmt::format("\"{}\" holds {}", name, e.dump()));
    out.push_back(static_cast<T>(v));
  }
  if (out.size() < minSize)
    return Fail(error, fmt::format("\"{}\" has {} entries, {} needed", name, out.size(), minSize));
  return true;
}

// Unlike the array reader, this leaves out untouched when it fails.
bool ReadNumber(const json& root, const char* name, float& out, std::string* error) {
  auto it = root.find(name);
  if (it == root.end() || !it->is_number()) return Fail(error, fmt::format("\"{}\" is missing or no number", name));
  double v = it->get<double>();
  if (!InRange<float>(v)) return Fail(error, fmt::format("\"{}\" is {}", name, it->dump()));
  out = static_cast<float>(v);
  return true;
}

}  // namespace

// Checks only the shape: an object whose two lists, where present, hold texts. The costs inside
// each text are not examined until SectionCosts.
std::optional<FuelCostsJson> FuelCostsJson::Parse(std::string_view text, std::string* error) {
  std::string why;
  auto parsed = engine::platform::ParseJson(text, &why);
  if (!parsed || !parsed->is_object()) {
    Fail(error, parsed ? "not a JSON object" : why);
    return std::nullopt;
  }
  const json& root = *parsed;
  FuelCostsJson r;
  for (auto [name, list] : {std::pair{"fuelCosts", &r.fuelCosts}, {"fuelCosts2", &r.fuelCosts2}}) {
    auto it = root.find(name);
    if (it == root.end()) continue;  // checked against the level count later
    if (!it->is_array()) {
      Fail(error, fmt::format("\"{}\" is no array", name));
      return std::nullopt;
    }
    for (const json& e : *it) {
      if (!e.is_string()) {
        Fail(error, fmt::format("\"{}\" holds a value that is no text", name));
        return std::nullopt;
      }
      list->push_back(e.get<std::string>());
    }
  }
  return r;
}

// Gives three costs per level in one flat table, level 1 at 0 to 2. Any missing or malformed entry
// discards the whole table, while entries beyond carCount are ignored.
std::optional<std::vector<int>> FuelCostsJson::SectionCosts(int carCount, std::string* error) const {
  std::vector<int> costs(static_cast<size_t>(std::max(carCount, 0)) * 3);
  for (int j = 0; j < carCount; ++j) {
    // The first list holds levels 1 to 12 and the second goes on from 13, so j = 12 reads
    // fuelCosts2[0] and fills costs 36 to 38.
    const std::vector<std::string>& list = j < 12 ? fuelCosts : fuelCosts2;
    const size_t index = j < 12 ? j : j - 12;
    if (index >= list.size()) {
      Fail(error, fmt::format("no entry for level {}", j + 1));
      return std::nullopt;
    }
    if (!ParseEntry(list[index], &costs[3 * j], error)) return std::nullopt;
  }
  return costs;
}

std::optional<GameData0JSON> GameData0JSON::Parse(std::string_view text, int carCount, std::string* error) {
  std::string why;
  auto parsed = engine::platform::ParseJson(text, &why);
  if (!parsed || !parsed->is_object()) {
    Fail(error, parsed ? "not a JSON object" : why);
    return std::nullopt;
  }
  const json& root = *parsed;
  GameData0JSON r;
  // The version is optional: if it is missing or no integer, the field keeps its default and
  // parsing goes on.
  if (auto v = root.find("version"); v != root.end() && v->is_number_integer()) r.version = v->get<int>();
  // A negative count would become a huge size when cast, so it is raised to 0 first.
  const size_t cars = static_cast<size_t>(std::max(carCount, 0));
  // The chain stops at the first field that fails, so error describes that one and the half-filled
  // r is dropped.
  if (!ReadArray(root, "carCoinMultipliers", r.carCoinMultipliers, cars, error) ||
      !ReadArray(root, "chestCoins", r.chestCoins, cars, error) ||
      !ReadArray(root, "ZombieCoins", r.ZombieCoins, GameData::kZombieKinds, error) ||
      !ReadNumber(root, "distanceMultiplier", r.distanceMultiplier, error) ||
      !ReadNumber(root, "averageSpeedMultiplier", r.averageSpeedMultiplier, error))
    return std::nullopt;
  return r;
}

// Overwrites whole tables without checking sizes again, so the carCount given to Parse must match
// that of data. The version is not carried over.
void GameData0JSON::ApplyTo(GameData& data) const {
  data.carCoinMultipliers = carCoinMultipliers;
  data.chestCoins = chestCoins;
  data.ZombieCoins = ZombieCoins;
  data.distanceMultiplier = distanceMultiplier;
  data.averageSpeedMultiplier = averageSpeedMultiplier;
}
