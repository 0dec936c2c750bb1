#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/car_ids.h"
#include "engine/core/math.h"
#include "engine/physics/wheel_joint2d.h"

/// The wheel geometry of one tyre level. Every array holds one entry per
/// wheel, in the order of the car's wheel arrays (rearmost first).
struct CarWheelsData {
  /// Wheel position relative to the car, also the wheel joint's anchor (metres).
  std::vector<engine::Vec2> wheelPositions;
  /// Wheel scale (x, y).
  std::vector<engine::Vec2> wheelScales;
  /// Radius of the wheel's circle collider (metres, before the wheel's scale).
  std::vector<float> colliderRadiuses;
  /// The wheel joint's suspension as (angle in degrees, damping ratio, frequency in Hz).
  std::vector<engine::Vec3> jointSuspensions;

  void InitArrays(int size);
  int wheelCount() const { return static_cast<int>(colliderRadiuses.size()); }
  static engine::JointSuspension2D VectorToJointSuspension(engine::Vec3 v);
  static engine::Vec3 JointSuspensionToVector(const engine::JointSuspension2D& s);
};

/// How a car's body and wheels are built: what, with the tuning, decides how it drives.
struct CarFrame {
  /// Kilograms of the body.
  float mass = 10;
  /// Kilograms of each wheel.
  float wheelMass = 1;
  /// Centre of mass, car-local metres (x forward, y up). Low keeps a car on its
  /// wheels; high or rearward makes it wheelie and flip.
  engine::Vec2 centerOfMass;
  /// Tyre friction against the road (Box2D's friction coefficient).
  float tyreFriction = 1;
  /// Linear damping of the body, per second (air drag).
  float drag = 0.05f;
};

/// Where the add-on parts sit, car-local metres (x forward, y up).
struct CarMounts {
  /// The foot of the gun's turret.
  engine::Vec2 gun;
  /// The second gun of weapon level 2 and up; only cars big enough carry one.
  std::optional<engine::Vec2> gun2;
  /// The thruster's outlet: the turbo flame starts here and points back.
  engine::Vec2 thruster;
  /// Where the tow hook hangs from; only a car with a boom has one.
  std::optional<engine::Vec2> hook;
};

/// What sets a car apart beyond its numbers and its parts.
struct CarQuirks {
  /// A glow under the frontmost wheel, as if the car hovered.
  bool hoverGlow = false;
  /// Throws up a cloud of wheat in wheat fields.
  bool wheatCloud = false;
  /// The wheel pictures' scale by tyre level (4 entries): set-up scales the
  /// pictures by it and art draws them that much smaller, so they still fit the wheels.
  std::vector<float> wheelPictureScales = {1, 1, 1, 1};
};

/// One car's record (assets/cars/<id>_<kind>.json): everything that makes the
/// car itself, read by set-up, the car templates, the pictures and the garage.
/// The tuning arrays are indexed by the level of one upgrade kind and have one
/// entry more than that kind's top level; the reader pads short ones, so any
/// level up to the top indexes safely.
struct CarData {
  /// Entries each upgrade kind's arrays must hold (top level + 1), by
  /// GameDataManager::CarUpgrade: Turbo, Tire, Armor, Weapon, Fuel, Weight, Engine, Transmission.
  static constexpr int kLevels[8] = {9, 4, 4, 4, 9, 4, 7, 7};
  static constexpr int kCarCount = ::kCarCount;

  int carId = 0;
  /// The car's one name (CarKind): its file's name and the body its picture shows.
  std::string kind = "hatchback";
  CarFrame frame;
  /// The body's side view, car-local metres, counter-clockwise: its collider and its picture's silhouette.
  std::vector<engine::Vec2> outline;
  CarMounts mounts;
  CarQuirks quirks;

  /// Turbo force factor, by turbo level.
  std::vector<float> turboAccelerations;
  /// Speed at which the turbo force falls to zero (metres per second), by turbo level.
  std::vector<float> turboSpeeds;
  /// Turbo tank size, by turbo level (0 at level 0: no turbo fitted).
  std::vector<float> turboAmounts;
  /// Turbo used per second while it burns.
  float turboBurnRate = 10;
  /// Extra gas power per second on a climb, by tyre level.
  std::vector<float> hillAccelerationCoefs;
  /// Factor on explosion forces against the car, by armour level.
  std::vector<float> armorCoefs;
  /// Bullets for the run (whole numbers), by weapon level.
  std::vector<float> ammunations;
  /// Fuel tank size, by fuel level.
  std::vector<float> fuelAmounts;
  /// Mass factor of obstacles and zombies for the run, by weight level.
  std::vector<float> weightCoefs;
  /// Factor on a water zone's slowdown, by tyre level.
  std::vector<float> waterSlowdownRatio;
  /// Tilt torque (newton-metres), by weight level.
  std::vector<int> torqueForces;
  /// Fuel per second with the gas held, by engine level.
  std::vector<float> fuelBurnRates;
  /// Gas power gained per second, by engine level.
  std::vector<float> accelerations;
  /// Fuel per second when not on the gas.
  float steadyFuelBurnRate = 0.5f;
  /// Top speed under gas (metres per second), by transmission level.
  std::vector<float> maxSpeeds;
  /// Drive share with only the rear end on the ground.
  float wheelRatioRear = 0.5f;
  /// Drive share with only the front end on the ground.
  float wheelRatioFront = 0.5f;
  /// Seconds to blend the drive share fully.
  float timeToMaxSpeed = 1;
  /// Wheels at the rear end (1 or 2), for ground sensing.
  int rearWheels = 1;
  /// Velocity factor per physics step when coasting on the ground.
  float deccelerationCoef = 0.995f;
  /// The same in water.
  float waterDeccelerationCoef = 0.98f;
  /// Wheel geometry per tyre level (4 entries).
  std::vector<CarWheelsData> carWheelsUpgradesData;

  /// The top speed at the highest transmission level.
  float GetMaxSpeed() const { return maxSpeeds.empty() ? 0.f : maxSpeeds.back(); }

  /// The wheel pictures' scale at a tyre level (1 past the table).
  float WheelPictureScale(int tyreLevel) const;

  /// A playable middle-of-the-road car with every table at full length, two wheels and a plain body.
  static CarData Defaults();
  /// Reads one record. Each missing or mistyped field is logged with the file
  /// and field name and keeps its default (the quirks and the second gun and
  /// hook mounts may be left out); short tables are padded with their last
  /// entry (logged); a tyre level whose wheel arrays disagree in length is
  /// logged and left empty, which keeps the template's wheels. Text that is no
  /// JSON object gives the defaults (logged).
  static CarData FromJson(std::string_view json, std::string_view fileName);
  /// The record of a car id: the file "cars/<id>_<kind>.json" of the assets
  /// folder. A missing or broken record (no JSON object, or no wheels at tyre
  /// level 0) is logged and the car gets car 0's record under its own id, so
  /// it is drawn and driven as car 0 but keeps its own upgrades.
  static CarData Load(int carId);
  /// The path of that file: "cars/<id>_<kind>.json" under the assets folder.
  static std::string FilePath(int carId);
  /// Cached Load: each car's file is read once per program.
  static const CarData& Get(int carId);
};

/// Reads `table` at `level`, clamped into the table (0 for an empty one), so a
/// stored level past the top never indexes out of bounds.
template <class T>
T LevelValue(const std::vector<T>& table, int level) {
  if (table.empty()) return T{};
  if (level < 0) level = 0;
  if (level >= static_cast<int>(table.size())) level = static_cast<int>(table.size()) - 1;
  return table[static_cast<size_t>(level)];
}
