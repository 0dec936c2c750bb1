/*
 * Turns a car's JSON file into a record that starts as the built-in defaults and is overlaid with
 * whatever the file supplies in usable form, with problems logged on the way. Load picks the file
 * by id, insists on wheels at tyre level 0 and otherwise falls back to car 0's record, or to the
 * defaults for car 0 itself. Get keeps each result for the rest of the run. FromJson parses a
 * given text without Load's checks on id and wheels.
 */
#include "core/data/car_data.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>

#include "core/util/json_fields.h"
#include "core/util/resources.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/json_read.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

// These values index CarData::kLevels, which holds the number of levels of each upgrade, so their
// order must match that array.
enum Kind { kTurbo, kTire, kArmor, kWeapon, kFuel, kWeight, kEngine, kTransmission };

// A level table: read, then padded with its last entry up to `wanted`.
template <class T>
void ReadTable(const JsonFieldReader& r, const char* name, std::vector<T>& out, int wanted) {
  // Reading into a local leaves `out` with its defaults when the field cannot be read or is empty.
  std::vector<T> read;
  if (!r.Read(name, read)) return;
  if (read.empty()) return r.Problem(name, "is empty");
  // With 4 wanted, a table of 5, 8 becomes 5, 8, 8, 8. A table longer than needed is kept whole.
  if (static_cast<int>(read.size()) < wanted) {
    r.Problem(name, fmt::format("has {} entries, {} needed; the last one repeats", read.size(), wanted));
    read.resize(static_cast<size_t>(wanted), read.back());
  }
  out = std::move(read);
}

// One tyre level's wheels; empty when its arrays do not describe the same wheels.
CarWheelsData ReadWheels(const json& j, std::string_view file, int level) {
  CarWheelsData w;
  std::string prefix = fmt::format("carWheelsUpgradesData[{}].", level);
  if (!j.is_object()) {
    engine::LogError(fmt::format("[CarData] {}: field \"carWheelsUpgradesData[{}]\" is no object", file, level));
    return w;
  }
  JsonFieldReader r(j, "[CarData]", file, prefix);
  bool ok = r.Read("wheelPositions", w.wheelPositions);
  // The read stands to the left of `&& ok`, so each array is still tried after an earlier one has
  // failed.
  ok = r.Read("wheelScales", w.wheelScales) && ok;
  ok = r.Read("colliderRadiuses", w.colliderRadiuses) && ok;
  ok = r.Read("jointSuspensions", w.jointSuspensions) && ok;
  // The number of radii is taken as the wheel count, and the other three arrays must match it.
  size_t n = w.colliderRadiuses.size();
  if (ok && (w.wheelPositions.size() != n || w.wheelScales.size() != n || w.jointSuspensions.size() != n)) {
    r.Problem("wheelPositions", "and its sibling arrays differ in length; this tyre level keeps the template's wheels");
    ok = false;
  }
  for (float radius : w.colliderRadiuses) {
    // The negated test also catches NaN, for which every comparison is false. Testing `ok` first
    // limits this to one message per tyre level.
    if (ok && !(radius > 0)) {
      r.Problem("colliderRadiuses", "holds a radius that is not positive; this tyre level keeps the template's wheels");
      ok = false;
    }
  }
  // Arrays that were partly read are dropped together, so a level has either a matching set or no
  // wheels at all.
  if (!ok) return {};
  return w;
}

// A nested object of the record; none (logged unless it may be left out) when it is missing or no object.
std::optional<JsonFieldReader> Section(const json& root, const JsonFieldReader& r, std::string_view file,
                                       const char* name, bool mayBeLeftOut = false) {
  auto it = root.find(name);
  if (it == root.end()) {
    if (!mayBeLeftOut) r.Problem(name, "is missing");
    return std::nullopt;
  }
  if (!it->is_object()) {
    r.Problem(name, "has the wrong type");
    return std::nullopt;
  }
  // The section's name and a dot are passed on as the prefix, such as "frame." for the fields
  // inside the frame.
  return JsonFieldReader(*it, "[CarData]", file, std::string(name) + ".");
}

// Overlays the frame, outline, mounts and quirks on a record that already holds defaults; a
// section that is absent leaves its part as it was.
void ReadBody(const json& root, const JsonFieldReader& r, std::string_view file, CarData& d) {
  if (auto f = Section(root, r, file, "frame")) {
    f->Read("mass", d.frame.mass);
    f->Read("wheelMass", d.frame.wheelMass);
    f->Read("centerOfMass", d.frame.centerOfMass);
    f->Read("tyreFriction", d.frame.tyreFriction);
    f->Read("drag", d.frame.drag);
    // One bad mass discards the whole frame, including a centre of mass, friction or drag that was
    // read without trouble.
    if (!(d.frame.mass > 0) || !(d.frame.wheelMass > 0)) {
      f->Problem("mass", "or wheelMass is not positive; using the built-in frame");
      d.frame = CarFrame{};
    }
  }
  std::vector<Vec2> outline;
  if (r.Read("outline", outline)) {
    // Three points are the least that can enclose an area; with fewer, the default outline in `d`
    // stays.
    if (outline.size() >= 3) {
      d.outline = std::move(outline);
    } else {
      r.Problem("outline", "has fewer than 3 points; using the built-in body");
    }
  }
  if (auto m = Section(root, r, file, "mounts")) {
    m->Read("gun", d.mounts.gun);
    m->Read("thruster", d.mounts.thruster);
    // Shared by both optional mounts, but copied only after a successful read of its own field, so
    // a missing hook does not take over the second gun's place.
    Vec2 at;
    if (m->ReadIfPresent("gun2", at)) d.mounts.gun2 = at;
    if (m->ReadIfPresent("hook", at)) d.mounts.hook = at;
  }
  if (auto q = Section(root, r, file, "quirks", true)) {
    q->ReadIfPresent("hoverGlow", d.quirks.hoverGlow);
    q->ReadIfPresent("wheatCloud", d.quirks.wheatCloud);
    // Asked first because ReadTable uses the plain Read, while this table may be left out and then
    // stays as it is.
    if (q->Has("wheelPictureScales"))
      ReadTable(*q, "wheelPictureScales", d.quirks.wheelPictureScales, CarData::kLevels[kTire]);
    for (float& scale : d.quirks.wheelPictureScales) {
      // Only the bad entry is replaced here, not the table: 1.2, 0, 1.1 becomes 1.2, 1, 1.1.
      if (!(scale > 0)) {
        q->Problem("wheelPictureScales", "holds a scale that is not positive; using 1");
        scale = 1;
      }
    }
  }
}

}  // namespace

void CarWheelsData::InitArrays(int size) {
  // The sign is tested before the cast, because a negative int turned into size_t would ask for an
  // enormous array. Zero or less gives four empty arrays.
  size_t n = size > 0 ? static_cast<size_t>(size) : 0;
  wheelPositions.assign(n, Vec2{});
  wheelScales.assign(n, Vec2{});
  colliderRadiuses.assign(n, 0.f);
  jointSuspensions.assign(n, Vec3{});
}

// The packed order is angle, damping ratio, frequency: {90, 0.7, 4.5} means an angle of 90, a
// damping ratio of 0.7 and a frequency of 4.5. The function below must use the same order, or
// records would change on a round trip.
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
  // Builds a straight-line table with one entry per level of its kind: entry i is first + step ×
  // i, so fuel holds 100 at level 0 and 115 at level 1. A negative step makes a coefficient fall
  // with each level.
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
  fill(d.maxSpeeds, kTransmission, 16.f, 1.5f);
  // Two wheels that grow 6 % a tyre level under a plain box of a body.
  for (int level = 0; level < kLevels[kTire]; ++level) {
    CarWheelsData w;
    // The growth is always 6 % of the base radius and does not compound: 0.35, then 0.371, then
    // 0.392.
    float r = 0.35f * (1 + 0.06f * static_cast<float>(level));
    w.wheelPositions = {{-1, -0.4f}, {1, -0.4f}};
    w.wheelScales = {{1, 1}, {1, 1}};
    w.colliderRadiuses = {r, r};
    w.jointSuspensions = {{90, 0.7f, 4.5f}, {90, 0.7f, 4.5f}};
    d.carWheelsUpgradesData.push_back(std::move(w));
  }
  // The corners run counter-clockwise with y upwards, starting at the lower left.
  d.outline = {{-1.6f, -0.3f}, {1.6f, -0.3f}, {1.6f, 0.4f}, {0.6f, 0.5f}, {0.2f, 1.0f}, {-1.4f, 1.0f}, {-1.6f, 0.6f}};
  d.mounts.gun = {-0.4f, 0.98f};
  d.mounts.thruster = {-1.75f, 0};
  return d;
}

float CarData::WheelPictureScale(int tyreLevel) const {
  // A level outside the table gives the neutral scale 1, which also covers a car with no such
  // table, since its size is 0.
  if (tyreLevel < 0 || tyreLevel >= static_cast<int>(quirks.wheelPictureScales.size())) return 1;
  return quirks.wheelPictureScales[static_cast<size_t>(tyreLevel)];
}

namespace {

// The record a text holds; none when it is no JSON object.
std::optional<CarData> Parse(std::string_view text, std::string_view fileName) {
  // Text that does not parse becomes a null value, which then fails the object test, so both kinds
  // of bad input leave by the same return.
  json root = engine::platform::ParseJson(text).value_or(json());
  if (!root.is_object()) return std::nullopt;
  // The defaults have to be in place before any read, because a field that fails to read simply
  // keeps what is here.
  CarData d = CarData::Defaults();
  const auto& kLevels = CarData::kLevels;
  JsonFieldReader r(root, "[CarData]", fileName);
  r.Read("carId", d.carId);
  ReadBody(root, r, fileName, d);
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
    // From here the default wheels are gone. An unusable level is still added, as an empty entry,
    // because the position in this list is the tyre level and skipping one would shift the rest.
    d.carWheelsUpgradesData.clear();
    for (size_t i = 0; i < wheels->size(); ++i)
      d.carWheelsUpgradesData.push_back(ReadWheels((*wheels)[i], fileName, static_cast<int>(i)));
    if (d.carWheelsUpgradesData.size() < static_cast<size_t>(kLevels[kTire])) {
      r.Problem("carWheelsUpgradesData", fmt::format("has {} entries, {} needed; the missing tyre levels keep the "
                                                     "template's wheels",
                                                     d.carWheelsUpgradesData.size(), kLevels[kTire]));
      // The added entries are empty, unlike the number tables, which repeat their last value. A
      // longer list is not cut.
      d.carWheelsUpgradesData.resize(static_cast<size_t>(kLevels[kTire]));
    }
  }
  return d;
}

}  // namespace

// Any JSON object is accepted, even an empty one, which yields the defaults; only other text takes
// the error path below.
CarData CarData::FromJson(std::string_view text, std::string_view fileName) {
  if (auto d = Parse(text, fileName)) return std::move(*d);
  engine::LogError(fmt::format("[CarData] {} is no JSON object; using built-in defaults", fileName));
  return Defaults();
}

std::string CarData::FilePath(int carId) {
  std::string name = fmt::format("{}_{}.json", carId, CarKind(carId));
  return (Resources::AssetsFolder() / "cars" / name).string();
}

namespace {

// Car 0's record under another car's id: drawn and driven as car 0, upgraded as itself.
CarData FallBack(int carId, std::string_view why) {
  engine::LogError(fmt::format("[CarData] {}; car {} uses car 0's record", why, carId));
  // Car 0 must not ask Get(0) here: its cache entry is made only after Load returns, so Load and
  // Get would call each other without end. For other cars this line copies the cached record, so
  // the new id below does not alter car 0.
  CarData d = carId == 0 ? CarData::Defaults() : CarData::Get(0);
  d.carId = carId;
  return d;
}

}  // namespace

// The checks run from cheap to costly, and each failure hands over to the fallback with its
// reason. The id is tested before it is used to build a file name.
CarData CarData::Load(int carId) {
  if (!IsCarId(carId)) return FallBack(carId, fmt::format("No car has the id {}", carId));
  std::string shortName = fmt::format("cars/{}_{}.json", carId, CarKind(carId));
  auto text = engine::platform::ReadFile(FilePath(carId));
  if (!text) return FallBack(carId, fmt::format("Cannot read {}", shortName));
  std::optional<CarData> d = Parse(*text, shortName);
  if (!d) return FallBack(carId, fmt::format("{} is no JSON object", shortName));
  // Higher tyre levels may be empty, but level 0 may not. The emptiness test must come first, as
  // indexing an empty vector is undefined.
  if (d->carWheelsUpgradesData.empty() || d->carWheelsUpgradesData[0].wheelCount() == 0)
    return FallBack(carId, fmt::format("{} has no wheels at tyre level 0", shortName));
  // The file's name decides over its content: a mismatch is logged and corrected, and the rest of
  // the record is still used.
  if (d->carId != carId) {
    engine::LogError(fmt::format("[CarData] {}: field \"carId\" is {}, but the file is car {}; using {}", shortName,
                                 d->carId, carId, carId));
    d->carId = carId;
  }
  d->kind = std::string(CarKind(carId));
  return std::move(*d);
}

const CarData& CarData::Get(int carId) {
  static std::map<int, CarData> cache;
  auto it = cache.find(carId);
  // A fallback record is cached like any other, so a broken file is read and reported once. Map
  // entries do not move when others are added, so references handed out earlier stay valid, also
  // when loading one car brings in car 0 on the way.
  if (it == cache.end()) it = cache.emplace(carId, Load(carId)).first;
  return it->second;
}
