#pragma once

#include <array>
#include <vector>

#include "art/raster/atlas.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

struct CarData;

namespace art::cars {

/// The pictures of one car: its body, its wheels per tyre level and the add-on
/// parts the upgrades show. Body, armour, thruster and hook pictures have their
/// pivot on the car's origin, so each sits right when placed at the car's (0, 0);
/// wheels, gun and flash are centred on their own mount point.
struct CarPictures {
  engine::render::SpritePtr body;
  /// One per tyre level (0 to 3), sized to that level's wheel.
  std::array<engine::render::SpritePtr, 4> wheels;
  /// The frontmost wheel's, when it differs from the others (else empty).
  std::array<engine::render::SpritePtr, 4> frontWheels;
  /// The plates of armour levels 1, 2 and 3.
  std::array<engine::render::SpritePtr, 3> armor;
  /// The turbo's thruster nozzles.
  engine::render::SpritePtr turbo;
  /// Turret (fixed) and barrel (recoils), pivot on the turret's foot; the flash at the muzzle.
  engine::render::SpritePtr gunBase, gunBarrel, gunFlash;
  /// The tow hook, plain and heavy (armour level 3); empty for other cars.
  engine::render::SpritePtr hook, hookUpgraded;
};

/// The barrel's tip relative to the gun's mount, metres: where the muzzle flash sits.
inline constexpr engine::Vec2 kMuzzle{0.95f, 0.3f};

/// The pictures of a car, drawn from its record and packed into that car's
/// own atlas the first time they are asked for (once per car id).
const CarPictures& Pictures(const CarData& car);
/// The same for a car id's record (CarData::Get).
const CarPictures& Pictures(int carId);
/// The pictures of that atlas, undrawn (tests and benchmarks paint them themselves).
std::vector<ArtItem> AtlasItems(const CarData& car);
/// The radius a tyre level's wheel picture is drawn for: that level's collider
/// radius, made smaller by the record's wheel picture scale, which set-up puts back.
float WheelPictureRadius(const CarData& car, int wheelIndex, int tyreLevel);

}  // namespace art::cars
