/*
 * Turns a car's JSON tuning file into tables indexed by upgrade level and keeps the result for the
 * rest of the program. A request goes from Get through Load, which finds and reads the file, to
 * FromJson, which starts from the built-in defaults and overwrites each field that reads well.
 * Problems are logged rather than thrown, and the field concerned keeps a usable value. Whatever
 * the input, each upgrade table therefore ends up at least as long as kLevels demands. Wheel
 * geometry is the exception in content: a tyre level may be present but empty, which means the
 * template's wheels stay.
 */
#include "stage/car/car_data.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "core/util/json_fields.h"
#include "core/util/resources.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

// The values index CarData::kLevels, so the order here must match that array: kFuel is 4 and picks
// 9 entries. Reordering one alone would size tables for the wrong upgrade.
enum Kind { kTurbo, kTire, kArmor, kWeapon, kFuel, kWeight, kEngine, kTransmission };

// A level table: read, then padded with its last entry up to `wanted`.
template <class T>
void ReadTable(const JsonFieldReader& r, const char* name, std::vector<T>& out, int wanted) {
  // Reads into a local first, so a missing, mistyped or empty table leaves the default in out
  // untouched.
  std::vector<T> read;
  if (!r.Read(name, read)) return;
  if (read.empty()) return r.Problem(name, "is empty");
  // Only short tables change: [10, 12] with 7 wanted becomes 10 followed by six 12s. A longer
  // table is kept whole.
  if (static_cast<int>(read.size()) < wanted) {
    r.Problem(name, fmt::format("has {} entries, {} needed; the last one repeats", read.size(), wanted));
    read.resize(static_cast<size_t>(wanted), read.back());
  }
  out = std::move(read);
}

// One tyre level's wheels; empty when its arrays do not describe the same wheels.
CarWheelsData ReadWheels(const json& j, std::string_view file, int level) {
  CarWheelsData w;
  // Puts the level into each message, as in carWheelsUpgradesData[1].wheelPositions, so a log line
  // points at the exact entry.
  std::string prefix = fmt::format("carWheelsUpgradesData[{}].", level);
  if (!j.is_object()) {
    engine::LogError(fmt::format("[CarData] {}: field \"carWheelsUpgradesData[{}]\" is no object", file, level));
    return w;
  }
  JsonFieldReader r(j, "[CarData]", file, prefix);
  bool ok = r.Read("wheelPositions", w.wheelPositions);
  // Read stands left of the && so that it runs even after an earlier failure; one load then
  // reports all the bad arrays of this level.
  ok = r.Read("wheelScales", w.wheelScales) && ok;
  ok = r.Read("colliderRadiuses", w.colliderRadiuses) && ok;
  ok = r.Read("jointSuspensions", w.jointSuspensions) && ok;
  // The radii set the reference length because wheelCount() is taken from them.
  size_t n = w.colliderRadiuses.size();
  if (ok && (w.wheelPositions.size() != n || w.wheelScales.size() != n || w.jointSuspensions.size() != n)) {
    r.Problem("wheelPositions", "and its sibling arrays differ in length; this tyre level keeps the template's wheels");
    ok = false;
  }
  for (float radius : w.colliderRadiuses) {
    // Written as a negated comparison so that NaN is refused too. Testing ok limits the report to
    // the first bad radius.
    if (ok && !(radius > 0)) {
      r.Problem("colliderRadiuses", "holds a radius that is not positive; this tyre level keeps the template's wheels");
      ok = false;
    }
  }
  // All or nothing: a partly read level would leave arrays of different lengths for code that
  // indexes them together.
  if (!ok) return {};
  return w;
}

}  // namespace

// A negative size counts as 0. Earlier contents are replaced, not extended, so the four arrays end
// at equal length.
void CarWheelsData::InitArrays(int size) {
  size_t n = size > 0 ? static_cast<size_t>(size) : 0;
  wheelPositions.assign(n, Vec2{});
  wheelScales.assign(n, Vec2{});
  colliderRadiuses.assign(n, 0.f);
  jointSuspensions.assign(n, Vec3{});
}

// The component order is the file format's: (90, 0.7, 4) means angle 90, damping ratio 0.7,
// frequency 4. JointSuspensionToVector must keep the same order.
engine::JointSuspension2D CarWheelsData::VectorToJointSuspension(Vec3 v) {
  engine::JointSuspension2D s;
  s.angle = v.x;
  s.dampingRatio = v.y;
  s.frequency = v.z;
  return s;
}

Vec3 CarWheelsData::JointSuspensionToVector(const engine::JointSuspension2D& s) {
  return {s.angle, s.dampingRatio, s.frequency};
}

CarData CarData::Defaults() {
  CarData d;
  // Entry i is first + step * i, with the length taken from kLevels. Armour, starting at 1 with
  // step -0.2, gives 1, 0.8, 0.6, 0.4. The parameters are generic so that the integer torque table
  // can use it too.
  auto fill = [](auto& table, int kind, auto first, auto step) {
    table.clear();
    for (int i = 0; i < kLevels[kind]; ++i) table.push_back(first + step * i);
  };
  fill(d.turboAccelerations, kTurbo, 0.f, 30.f);
  d.turboAccelerations[0] = 0;
  fill(d.turboSpeeds, kTurbo, 26.f, 1.f);
  fill(d.turboAmounts, kTurbo, 0.f, 10.f);
  fill(d.hillAccelerationCoefs, kTire, 2.f, 2.f);
  fill(d.armorCoefs, kArmor, 1.f, -0.2f);
  fill(d.ammunations, kWeapon, 0.f, 10.f);
  fill(d.fuelAmounts, kFuel, 100.f, 15.f);
  fill(d.weightCoefs, kWeight, 1.f, -0.1f);
  fill(d.waterSlowdownRatio, kTire, 1.f, -0.15f);
  fill(d.torqueForces, kWeight, 400, 50);
  fill(d.fuelBurnRates, kEngine, 2.f, -0.05f);
  fill(d.accelerations, kEngine, 10.f, 2.f);
  // Ends at 16 + 1.5 * 6 = 25, below the 27 that turboSpeeds holds at level 1, so even the first
  // turbo outruns the best transmission.
  fill(d.maxSpeeds, kTransmission, 16.f, 1.5f);
  d.carWheelsUpgradesData.assign(4, CarWheelsData{});
  return d;
}

CarData CarData::FromJson(std::string_view text, std::string_view fileName) {
  // With exceptions off, a syntax error yields a discarded value that is not an object, so broken
  // text and a valid non-object root take the same exit below.
  json root = json::parse(text, nullptr, false);
  CarData d = Defaults();
  if (!root.is_object()) {
    engine::LogError(fmt::format("[CarData] {} is no JSON object; using built-in defaults", fileName));
    return d;
  }
  JsonFieldReader r(root, "[CarData]", fileName);
  r.Read("carId", d.carId);
  ReadTable(r, "turboAccelerations", d.turboAccelerations, kLevels[kTurbo]);
  ReadTable(r, "turboSpeeds", d.turboSpeeds, kLevels[kTurbo]);
  ReadTable(r, "turboAmounts", d.turboAmounts, kLevels[kTurbo]);
  r.Read("turboBurnRate", d.turboBurnRate);
  ReadTable(r, "hillAccelerationCoefs", d.hillAccelerationCoefs, kLevels[kTire]);
  ReadTable(r, "armorCoefs", d.armorCoefs, kLevels[kArmor]);
  ReadTable(r, "ammunations", d.ammunations, kLevels[kWeapon]);
  ReadTable(r, "fuelAmounts", d.fuelAmounts, kLevels[kFuel]);
  ReadTable(r, "weightCoefs", d.weightCoefs, kLevels[kWeight]);
  ReadTable(r, "waterSlowdownRatio", d.waterSlowdownRatio, kLevels[kTire]);
  ReadTable(r, "torqueForces", d.torqueForces, kLevels[kWeight]);
  ReadTable(r, "fuelBurnRates", d.fuelBurnRates, kLevels[kEngine]);
  ReadTable(r, "accelerations", d.accelerations, kLevels[kEngine]);
  r.Read("steadyFuelBurnRate", d.steadyFuelBurnRate);
  ReadTable(r, "maxSpeeds", d.maxSpeeds, kLevels[kTransmission]);
  r.Read("wheelRatioRear", d.wheelRatioRear);
  r.Read("wheelRatioFront", d.wheelRatioFront);
  r.Read("timeToMaxSpeed", d.timeToMaxSpeed);
  r.Read("rearWheels", d.rearWheels);
  // Checked after the read because a number of the right type can still be out of range. A missing
  // field keeps the default of 1 and passes.
  if (d.rearWheels != 1 && d.rearWheels != 2) {
    r.Problem("rearWheels", fmt::format("is {}, not 1 or 2; using 1", d.rearWheels));
    d.rearWheels = 1;
  }
  r.Read("deccelerationCoef", d.deccelerationCoef);
  r.Read("waterDeccelerationCoef", d.waterDeccelerationCoef);
  auto wheels = root.find("carWheelsUpgradesData");
  if (wheels == root.end() || !wheels->is_array()) {
    r.Problem("carWheelsUpgradesData", wheels == root.end() ? "is missing" : "has the wrong type");
  } else {
    // The default entries go only once an array is known to be there. ReadWheels then adds one
    // entry for each element, even a bad one, so the position stays equal to the tyre level.
    d.carWheelsUpgradesData.clear();
    for (size_t i = 0; i < wheels->size(); ++i)
      d.carWheelsUpgradesData.push_back(ReadWheels((*wheels)[i], fileName, static_cast<int>(i)));
    if (d.carWheelsUpgradesData.size() < static_cast<size_t>(kLevels[kTire])) {
      r.Problem("carWheelsUpgradesData", fmt::format("has {} entries, {} needed; the missing tyre levels keep the "
                                                     "template's wheels",
                                                     d.carWheelsUpgradesData.size(), kLevels[kTire]));
      d.carWheelsUpgradesData.resize(static_cast<size_t>(kLevels[kTire]));
    }
  }
  return d;
}

std::optional<std::string> CarData::FindFile(int carId) {
  namespace fs = std::filesystem;
  // With an error code, a folder that cannot be opened gives an empty loop and no result instead
  // of an exception.
  std::error_code ec;
  fs::path folder = Resources::AssetsFolder() / "cars";
  // The underscore keeps ids apart: "1_" does not match a file starting with "12_".
  std::string prefix = std::to_string(carId) + "_";
  std::optional<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".json") {
      // The lowest name wins, so a stray copy never makes the choice depend on the directory order.
      if (!found || name < fs::path(*found).filename().string()) found = entry.path().string();
    }
  }
  return found;
}

// Each way out returns data carrying the requested id, even when the defaults stand in for a
// missing or unreadable file.
CarData CarData::Load(int carId) {
  auto path = FindFile(carId);
  if (!path) {
    engine::LogError(fmt::format("[CarData] No tuning file cars/{}_*.json; using built-in defaults", carId));
    CarData d = Defaults();
    d.carId = carId;
    return d;
  }
  auto text = engine::platform::ReadFile(*path);
  std::string shortName = "cars/" + std::filesystem::path(*path).filename().string();
  if (!text) {
    engine::LogError(fmt::format("[CarData] Cannot read {}; using built-in defaults", shortName));
    CarData d = Defaults();
    d.carId = carId;
    return d;
  }
  CarData d = FromJson(*text, shortName);
  // The file name decides which car this is. A file without the field has id 0 from the defaults,
  // so for any other car it is reported here and corrected.
  if (d.carId != carId) {
    engine::LogError(fmt::format("[CarData] {}: field \"carId\" is {}, but the file is car {}; using {}", shortName,
                                 d.carId, carId, carId));
    d.carId = carId;
  }
  return d;
}

const CarData& CarData::Get(int carId) {
  // Map nodes do not move when others are added, so references handed out earlier stay valid.
  // Defaults used for a missing file are cached as well, so a file added later is not picked up
  // while the program runs.
  static std::map<int, CarData> cache;
  auto it = cache.find(carId);
  if (it == cache.end()) it = cache.emplace(carId, Load(carId)).first;
  return it->second;
}
