// The car's creation, first frame, upgrade set-up and placement on the road.
#include <fmt/format.h>

#include "core/data/car_data.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "stage/car/car_controller.h"
#include "stage/car/car_prototype_data.h"
#include "stage/car/car_tech.h"
#include "stage/car/gun.h"
#include "stage/run/level_controller.h"

using engine::Vec2;
using Upgrade = GameDataManager::CarUpgrade;

namespace {

void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// The newest car takes over the shared pointer unconditionally, and the car add-ons that read it
// follow.
void CarController::Awake() { I = this; }

void CarController::OnDestroy() { StopAllRoutines(); }

// The fallback is a static built on first need, so the returned reference stays valid after the
// call.
const CarData& CarController::carData() const {
  if (carPrototypeData && carPrototypeData->carData) return *carPrototypeData->carData;
  static const CarData fallback = CarData::Defaults();
  return fallback;
}

void CarController::Start() {
  wheelPSEmissionModules = wheelParticleSystems;
  if (hasHoverWheel) wheelGlowFrontPSEmissionModules = hoverGlowFrontParticleSystems;
  // Interpolation smooths the drawn motion between physics steps, and a body that never sleeps
  // keeps being simulated while the car stands still.
  auto steady = [](engine::Rigidbody2D& body) {
    body.interpolation(engine::RigidbodyInterpolation2D::Interpolate);
    body.neverSleep(true);
  };
  for (auto& wheel : wheelRigidbodies) {
    if (wheel) steady(*wheel);
  }
  if (_rigidbody2D) steady(*_rigidbody2D);
  raycastLayerMask = Layers::Mask(
      {Layers::ROAD, Layers::OBSTACLE, Layers::BEAM, Layers::CONTAINER, Layers::WRECK, Layers::TREE, Layers::ZOMBIE});
  if (!wheelColliders.empty() && wheelColliders[0]) {
    engine::CircleCollider2D& wheel = *wheelColliders[0];
    // The radius is multiplied by the wheel's and the car's scale, then enlarged by 1.3: radius
    // 0.5 at scale 1 gives 0.65. It is measured once here, so SetWheelsUpgrade affects it only if
    // it ran earlier.
    wheelSize = wheel.radius() * wheel.transform().localScale().x * transform().localScale().x * 1.3f;
  }
  checkDistance = true;
  StartRoutine(WheelGroundDistanceChecker());
  // The marker's position is relative to its parent, so it has to sit directly under the body's
  // object for the two frames to match.
  if (_rigidbody2D && centerOfMass) _rigidbody2D->centerOfMass(centerOfMass->transform().localPosition());
  PlayEngineSound();
  carDirection = {};
  StartRoutine(SHAKER());
}

// Copies the tuning for the saved upgrade levels into the car's working fields and switches on the
// matching parts. Derived values come after the fields they read, and the add-ons are told the
// levels once the wheels have their new geometry.
void CarController::SetCar() {
  GameDataManager* data = GameDataManager::I.get();
  const CarData& tuning = carData();
  int car = tuning.carId;
  // Without a progress record every kind reads as level 0.
  auto level = [&](Upgrade kind) { return data ? data->GetCarUpgradeLevel(car, kind) : 0; };
  if (!data) engine::LogWarning("[CarController] No progress record; the car runs without upgrades");

  int a = level(Upgrade::Armor);
  // Armour pieces add up: level 2 shows the first two. Levels beyond the fitted pieces are
  // ignored.
  for (int i = 0; i < a && i < static_cast<int>(armors.size()); ++i) Show(armors[static_cast<size_t>(i)].get(), true);
  if (a == 3 && hook && upgradedHookSprite) hook->sprite = upgradedHookSprite;

  int w = level(Upgrade::Tire);
  if (w >= 1) {
    for (size_t i = 0; i < wheelSRs.size(); ++i) {
      if (!wheelSRs[i]) continue;
      // Only the last wheel can use the front set, and only if that set has pictures. Level 0
      // keeps the template's picture, so level 1 is index 0.
      bool front = i + 1 == wheelSRs.size() && !frontWheelSprites.empty();
      const auto& set = front ? frontWheelSprites : wheelSprites;
      if (w - 1 < static_cast<int>(set.size())) wheelSRs[i]->sprite = set[static_cast<size_t>(w - 1)];
      if (hasSecondWheelSprites && i < secondWheelSRs.size() && secondWheelSRs[i] &&
          w - 1 < static_cast<int>(secondWheelSprites.size()))
        secondWheelSRs[i]->sprite = secondWheelSprites[static_cast<size_t>(w - 1)];
      // Art draws the picture smaller by the same scale, so it fits the wheel again.
      engine::Transform& t = wheelSRs[i]->transform();
      // The factor applies to the current scale, so this step belongs to a single set-up per car
      // object.
      t.localScale(t.localScale() * tuning.WheelPictureScale(w));
    }
  }

  // The tutorial lends turbo level 1 whatever was bought, which also makes isEnoughTurbo true
  // below.
  int t = GameDataManager::ShowTutorial ? 1 : level(Upgrade::Turbo);
  if (t >= 1) Show(turbo.get(), true);
  int g = level(Upgrade::Weapon);
  if (g >= 1 && gun) Show(&gun->gameObject(), true);
  if (g >= 2 && gun2) Show(&gun2->gameObject(), true);
  int e = level(Upgrade::Engine), f = level(Upgrade::Fuel), m = level(Upgrade::Weight),
      r = level(Upgrade::Transmission);

  WaterSlowdownRatio = LevelValue(tuning.waterSlowdownRatio, w);
  torqueForce = LevelValue(tuning.torqueForces, m);
  acceleration = LevelValue(tuning.accelerations, e);
  fuelBurnRate = LevelValue(tuning.fuelBurnRates, e);
  steadyFuelBurnRate = data && data->IsFullyUpgraded(car) ? 0.08f : tuning.steadyFuelBurnRate;
  hillAccelerationCoef = LevelValue(tuning.hillAccelerationCoefs, w);
  ArmorCoef = LevelValue(tuning.armorCoefs, a);
  bullets = static_cast<int>(LevelValue(tuning.ammunations, g));
  // Capacity and content are set together, so the run starts with a full tank; the turbo does the
  // same.
  MaxFuelAmount = FuelAmount = LevelValue(tuning.fuelAmounts, f);
  // This one is static on the stage controller, so it outlives this car until the next set-up
  // writes it.
  LevelController::obstacleWeightsCoef = LevelValue(tuning.weightCoefs, m);
  MaxSpeed = LevelValue(tuning.maxSpeeds, r);
  WheelRatioRear = tuning.wheelRatioRear;
  WheelRatioFront = tuning.wheelRatioFront;
  // A zero share forces the other to exactly 1, because EvaluateGround recognises a one-axle car
  // by comparing with 1 and 0. Shares of 0 and 0.6 become 0 and 1.
  if (WheelRatioRear == 0) {
    WheelRatioFront = 1;
  } else if (WheelRatioFront == 0) {
    WheelRatioRear = 1;
  }
  rearWheels = tuning.rearWheels;
  turboAcceleration = LevelValue(tuning.turboAccelerations, t);
  turboSpeed = LevelValue(tuning.turboSpeeds, t);
  MaxTurboAmount = TurboAmount = LevelValue(tuning.turboAmounts, t);
  // Turbo has to beat the normal top speed: with MaxSpeed 50 and turboSpeed 45, turbo is raised to
  // 60.
  if (MaxSpeed >= turboSpeed) turboSpeed = MaxSpeed + 10;
  isEnoughFuel = true;
  isEnoughTurbo = t != 0;
  // Three percent of top speed, so 1.5 for a MaxSpeed of 50.
  slowSpeedLimit = MaxSpeed * 0.03f;
  accelerationToHill = acceleration + hillAccelerationCoef;
  if (_rigidbody2D) originalGravityScale = _rigidbody2D->gravityScale();

  SetWheelsUpgrade(w);
  // Clearing first keeps a repeated set-up from listing add-ons twice.
  carTechs.clear();
  for (CarTech* tech : gameObject().GetComponents<CarTech>()) {
    carTechs.emplace_back(tech);
    // All eight arguments are plain ints, so a swapped pair would compile; keep the order of
    // CarTech::Init.
    tech->Init(a, w, t, g, e, f, m, r);
  }
  carColliders.clear();
  for (engine::Collider2D* c : gameObject().GetComponentsInChildren<engine::Collider2D>(true))
    carColliders.emplace_back(c);
}

void CarController::SetWheelsUpgrade(int wheelUpgradeLevel) {
  const auto& levels = carData().carWheelsUpgradesData;
  // A level without a record leaves the template's wheel geometry in place.
  if (wheelUpgradeLevel < 0 || wheelUpgradeLevel >= static_cast<int>(levels.size())) return;
  const CarWheelsData& geometry = levels[static_cast<size_t>(wheelUpgradeLevel)];
  if (geometry.colliderRadiuses.empty()) return;
  // The shortest list sets the count, so an incomplete record never causes a read past its end.
  size_t n = std::min({geometry.colliderRadiuses.size(), geometry.wheelPositions.size(), geometry.wheelScales.size(),
                       geometry.jointSuspensions.size()});
  for (size_t i = 0; i < n; ++i) {
    if (i < wheelColliders.size() && wheelColliders[i]) {
      engine::CircleCollider2D& wheel = *wheelColliders[i];
      wheel.transform().localPosition(geometry.wheelPositions[i]);
      wheel.transform().localScale(geometry.wheelScales[i]);
      wheel.radius(geometry.colliderRadiuses[i]);
      wheel.Refresh();
    }
    if (i < wheelJoint2Ds.size() && wheelJoint2Ds[i]) {
      engine::WheelJoint2D& joint = *wheelJoint2Ds[i];
      // The anchor gets the same position as the wheel, so the joint holds it at its new centre.
      joint.anchor(geometry.wheelPositions[i]);
      joint.suspension(CarWheelsData::VectorToJointSuspension(geometry.jointSuspensions[i]));
    }
  }
}

// Lifts the car above the start, then lowers it by the measured gap between the first wheel and
// the road. It gives up quietly without a stage, a start position or a first wheel.
engine::Routine CarController::AlignOnGround() {
  LevelController* level = LevelController::I.get();
  if (!level || !level->startPosition) co_return;
  transform().position(level->startPosition->transform().position() + Vec2{0, 10});
  // A physics step passes between the lift and the measurement, so the ray starts from where the
  // wheel is after that step.
  co_await engine::FixedStep{};
  if (wheelColliders.empty() || !wheelColliders[0]) co_return;
  engine::CircleCollider2D& wheel = *wheelColliders[0];
  Vec2 bottom = wheel.transform().position() - Vec2{0, wheel.radius() * wheel.transform().localScale().x};
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(bottom, {0, -1});
  // Other layers, or a road 40 or more below, leave the car in the air. A gap of 9 moves the whole
  // car down by 9.
  if (hit && hit.collider->gameObject().layer == engine::Physics2D::NameToLayer("Road") && hit.distance < 40) {
    transform().position(transform().position() - Vec2{0, hit.distance});
    engine::LogInfo(fmt::format("Hit distance={}", hit.distance));
  }
}
