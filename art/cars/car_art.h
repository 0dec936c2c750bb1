#pragma once

#include <array>
#include <vector>

#include "art/raster/atlas.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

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

/// Where the parts sit, car-local metres.
struct CarMounts {
  engine::Vec2 gun;
  /// Bigger cars carry a second gun at weapon level 2.
  bool hasSecondGun = false;
  engine::Vec2 gun2;
  /// The outlet of the thruster nozzle (the flame starts here, pointing back).
  engine::Vec2 thruster;
  /// The barrel's tip relative to the gun's mount.
  engine::Vec2 muzzle{0.95f, 0.3f};
  engine::Vec2 hook;
};

/// The pictures of a car id (0 to 15), drawn and packed into that car's own
/// atlas the first time they are asked for.
const CarPictures& Pictures(int carId);
/// The pictures of that atlas, undrawn (tests and benchmarks paint them themselves).
std::vector<ArtItem> AtlasItems(int carId);
const CarMounts& Mounts(int carId);
/// The wheel radius a tyre level's picture is drawn for (the base radius grows 6 % a level).
float WheelPictureRadius(int carId, int wheelIndex, int tyreLevel);

}  // namespace art::cars
