#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// One car's tuning asset (assets/cars/<id>_<name>.json). Every array is
/// indexed by the level of one upgrade kind and has one entry more than that
/// kind's top level; the reader pads short ones, so any level up to the top
/// indexes safely.
struct CarData {
  /// Entries each upgrade kind's arrays must hold (top level + 1), by
  /// GameDataManager::CarUpgrade: Turbo, Tire, Armor, Weapon, Fuel, Weight, Engine, Transmission.
  static constexpr int kLevels[8] = {9, 4, 4, 4, 9, 4, 7, 7};
  static constexpr int kCarCount = 16;

  int carId = 0;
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

  /// A playable middle-of-the-road car with every table at full length.
  static CarData Defaults();
  /// Reads one asset. Each missing or mistyped field is logged with the file
  /// and field name and keeps its default; short tables are padded with their
  /// last entry (logged); a tyre level whose wheel arrays disagree in length
  /// is logged and left empty, which keeps the template's wheels.
  static CarData FromJson(std::string_view json, std::string_view fileName);
  /// The asset of a car id: the file "cars/<id>_*.json" of the assets folder.
  /// Defaults (logged) when there is none.
  static CarData Load(int carId);
  /// The path of that file, if it exists.
  static std::optional<std::string> FindFile(int carId);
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
