#pragma once

#include <array>
#include <string_view>

/// The line-up: a car's id is what the save and the balance tables store (0 to
/// 15), its kind is its one name. Everything that makes a car itself lives in
/// its record, "assets/cars/<id>_<kind>.json" (see CarData); nothing branches
/// on these ids.
enum class CarId : int {
  Hatchback = 0,
  MuscleCar = 1,
  SportsCar = 2,
  Saloon = 3,
  MonsterTruck = 4,
  Truck = 5,
  Supercar = 6,
  FireTruck = 7,
  ElectricPickup = 8,
  NeonRacer = 9,
  OffRoader = 10,
  TowTruck = 11,
  Army = 12,
  LuxurySaloon = 13,
  Buggy = 14,
  Tractor = 15
};

inline constexpr int kCarCount = 16;

/// Each car's kind in snake case, by id.
inline constexpr std::array<std::string_view, kCarCount> kCarKinds = {
    "hatchback", "muscle_car",    "sports_car",      "saloon",     "monster_truck", "truck",
    "supercar",  "fire_truck",    "electric_pickup", "neon_racer", "off_roader",    "tow_truck",
    "army",      "luxury_saloon", "buggy",           "tractor"};

constexpr bool IsCarId(int id) { return id >= 0 && id < kCarCount; }

/// The kind of a car id; empty for an id outside the line-up.
constexpr std::string_view CarKind(int id) {
  return IsCarId(id) ? kCarKinds[static_cast<size_t>(id)] : std::string_view{};
}
