/*
 * Assembles a drivable car from a CarData record and wires its parts to a CarController.
 * BuildCarParts creates the hull, the bodies and the controller, then calls the helpers, which add
 * wheels, particles, pictures, sounds and the zombie trigger and store pointers to most of them in
 * the controller. The wheels must come first, since the dust and the pictures are made from the
 * controller's wheel lists. BuildCar wraps this in a build scope and afterwards switches off
 * collisions between the car's own wheels. FillCarLoader stores factories, so a car is built only
 * when its entry is called.
 */
#include "scenes/car_prefabs.h"

#include <memory>
#include <string>

#include "art/sounds/sound_bank.h"
#include "core/data/car_data.h"
#include "core/data/car_ids.h"
#include "core/ui/layers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/triangulate.h"
#include "scenes/car_visuals.h"
#include "stage/car/car_controller.h"
#include "stage/car/car_loader.h"
#include "stage/car/car_prototype_data.h"
#include "stage/car/car_tech.h"
#include "stage/car/gun.h"
#include "world/zombies/zombie_prefab.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;

// Torque limit of the wheel motors while their target speed is 0. With a limit this high the motor
// works as a brake, and a small one would let the car roll on a slope.
constexpr float kHoldTorque = 1e6f;

// Creates a child with a particle system that the caller then tunes. It does not start by itself,
// so a caller that wants it running must call Play. World space leaves emitted particles behind as
// the car moves on.
render::ParticleSystem& AddParticles(GameObject& parent, const std::string& name, Vec2 local) {
  GameObject& o = engine::CreateGameObject(name, &parent.transform());
  o.transform().localPosition(local);
  auto& ps = o.AddComponent<render::ParticleSystem>();
  ps.playOnAwake = false;
  ps.simulationSpace = render::ParticleSpace::World;
  return ps;
}

// The flame sits 0.12 above the mount point and is not started here; the controller gets the
// pointer. At 90 particles a second living 0.15 to 0.3 seconds, about 20 are alive at a time.
void AddThruster(GameObject& car, CarController& controller, const CarData& data) {
  engine::Vec2 outlet = data.mounts.thruster;
  auto& flame = AddParticles(car, "thruster", outlet + engine::Vec2{0, 0.12f});
  flame.transform().localRotation(90);  // emits along its up axis: backwards
  flame.startLifetime = {0.15f, 0.3f};
  flame.startSpeed = {5, 8};
  flame.startSize = {0.35f, 0.6f};
  flame.sizeAtEnd = 0.2f;
  flame.shapeAngle = 8;
  flame.rateOverTime = 90;
  flame.startColor = render::Gradient(engine::Color::FromRGB(0xfff1a8), engine::Color::FromRGB(0xff7a1a));
  flame.colorOverLifetime = render::Gradient(engine::Color::white(), engine::Color(1, 0.4f, 0.1f, 0));
  flame.sortingOrder = 19;
  controller.thrusterParticleSystem = &flame;
}

// Adds one dust system per wheel, in the order of the controller's wheel lists, so the same index
// means the same wheel. Each is created at the car's origin, not at its wheel.
void AddDust(GameObject& car, CarController& controller, size_t wheels) {
  for (size_t i = 0; i < wheels; ++i) {
    auto& dust = AddParticles(car, "dust" + std::to_string(i), {});
    dust.transform().localRotation(60);  // up and back
    dust.startLifetime = {0.4f, 0.8f};
    dust.startSpeed = {1.5f, 3.5f};
    dust.startSize = {0.25f, 0.55f};
    dust.sizeAtEnd = 1.8f;
    dust.gravityModifier = 0.1f;
    // The system is already playing but emits nothing at rate 0, so raising the rate is enough to
    // make dust, without another Play.
    dust.rateOverTime = 0;
    dust.loop = true;
    dust.startColor = render::Gradient(engine::Color::FromRGB(0xc79a6a), engine::Color::FromRGB(0x8a6240));
    dust.colorOverLifetime = render::Gradient(engine::Color(1, 1, 1, 0.8f), engine::Color(1, 1, 1, 0));
    dust.sortingOrder = 21;
    dust.Play();
    controller.wheelParticleSystems.emplace_back(&dust);
  }
  // Unlike the dust, the smoke has its rate set here but is not playing, so it needs a Play call
  // to appear.
  auto& smoke = AddParticles(car, "engine smoke", {0.6f, 0.6f});
  smoke.startLifetime = {0.8f, 1.4f};
  smoke.startSpeed = {0.8f, 1.6f};
  smoke.startSize = {0.4f, 0.7f};
  smoke.sizeAtEnd = 2.5f;
  smoke.rateOverTime = 20;
  smoke.startColor = render::Gradient(engine::Color(0.3f, 0.3f, 0.32f, 0.8f));
  smoke.colorOverLifetime = render::Gradient(engine::Color::white(), engine::Color(1, 1, 1, 0));
  smoke.sortingOrder = 22;
  controller.engineParticleSystem = &smoke;
}

// Takes positions, scales, radii and suspensions from entry 0 of the wheel upgrades. With no
// entries it returns early and the controller's wheel lists stay empty. Otherwise the three lists
// grow together, so an index names the same wheel in each of them.
void AddWheels(GameObject& car, CarController& controller, const CarData& data) {
  if (data.carWheelsUpgradesData.empty()) return;
  const CarWheelsData& base = data.carWheelsUpgradesData[0];
  const CarFrame& frame = data.frame;
  for (int i = 0; i < base.wheelCount(); ++i) {
    size_t k = static_cast<size_t>(i);
    // The mud and wheat-field triggers look for the rear wheel by name.
    std::string name = i == 0 ? "rearWheel" : "wheel" + std::to_string(i);
    GameObject& wheel = engine::CreateGameObject(name, &car.transform());
    wheel.layer = Layers::CAR;
    wheel.transform().localPosition(base.wheelPositions[k]);
    wheel.transform().localScale(base.wheelScales[k]);
    auto& body = wheel.AddComponent<engine::Rigidbody2D>();
    body.mass(frame.wheelMass);
    body.angularDrag(0.05f);
    auto& tyre = wheel.AddComponent<engine::CircleCollider2D>();
    tyre.radius(base.colliderRadiuses[k]);
    tyre.sharedMaterial({frame.tyreFriction, 0.05f});
    auto& joint = car.AddComponent<engine::WheelJoint2D>();
    // The joint sits on the car, so its anchor is in the car's coordinates. It equals the wheel's
    // local position, and the suspension would pull the wheel away from its place if the two
    // differed.
    joint.anchor(base.wheelPositions[k]);
    joint.suspension(CarWheelsData::VectorToJointSuspension(base.jointSuspensions[k]));
    joint.motor({0, kHoldTorque});
    joint.useMotor(true);  // holds the wheels until the first press
    joint.connectedBody(&body);
    controller.wheelColliders.emplace_back(&tyre);
    controller.wheelJoint2Ds.emplace_back(&joint);
    controller.wheelRigidbodies.emplace_back(&body);
  }
}

// Both sources loop at volume 0, so the car is silent until something raises the volume.
void AddSounds(GameObject& car, CarController& controller) {
  // The explicit reference return type matters: without it the lambda would return a copy, and the
  // addresses stored below would not be those of the components on the car.
  auto loop = [&car](const char* name, const char* clip) -> engine::AudioSource& {
    GameObject& o = engine::CreateGameObject(name, &car.transform());
    auto& source = o.AddComponent<engine::AudioSource>();
    source.clip = art::sounds::GetClip(clip);
    source.loop(true);
    source.volume(0);
    return source;
  };
  controller.engineSound = &loop("engine sound", "engine_loop");
  controller.turboSound = &loop("turbo sound", "turbo_loop");
}

// Mud thrown up in mud zones; a car with a wheat cloud also throws wheat in wheat fields (both zones are the stage
// world's).
void AddMudAndWheat(GameObject& car, const CarData& data) {
  auto& mud = AddParticles(car, "mud", {0, -0.3f});
  mud.transform().localRotation(50);
  mud.startLifetime = {0.5f, 0.9f};
  mud.startSpeed = {2, 4};
  mud.startSize = {0.15f, 0.3f};
  mud.gravityModifier = 1;
  mud.rateOverTime = 0;
  mud.startColor = render::Gradient(engine::Color::FromRGB(0x5a3a20), engine::Color::FromRGB(0x3a2412));
  mud.sortingOrder = 24;
  mud.Play();
  car.AddComponent<CarTech_MudParticles>().mudParticles = &mud;
  // Cars without the wheat cloud stop here and get neither the wheat particles nor the
  // CarTech_Tractor component.
  if (!data.quirks.wheatCloud) return;
  auto& wheat = AddParticles(car, "wheat", {-1.0f, 0.2f});
  wheat.transform().localRotation(40);
  wheat.startLifetime = {0.8f, 1.4f};
  wheat.startSpeed = {2, 5};
  wheat.startSize = {0.12f, 0.25f};
  wheat.startRotation = {0, 360};
  wheat.gravityModifier = 0.4f;
  wheat.rateOverTime = 0;
  wheat.startColor = render::Gradient(engine::Color::FromRGB(0xf2d36b), engine::Color::FromRGB(0xc99a2e));
  wheat.sortingOrder = 24;
  wheat.Play();
  car.AddComponent<CarTech_Tractor>().PS_Klas = &wheat;
}

GameObject& BuildCarParts(const CarData& record, engine::Transform* parent, bool withPictures);

}  // namespace

GameObject& BuildCar(int carId, engine::Transform* parent, bool withPictures) {
  return BuildCar(CarData::Get(carId), parent, withPictures);
}

// The pointer is kept outside the inner block, so the build scope has ended before the wheel
// collisions are changed. The controller can be used without a test because BuildCarParts adds one
// to every car.
GameObject& BuildCar(const CarData& record, engine::Transform* parent, bool withPictures) {
  GameObject* built = nullptr;
  {
    engine::BuildScope scope;
    built = &BuildCarParts(record, parent, withPictures);
  }
  // Tandem wheels sit closer than their diameter once the tyres grow.
  auto& wheels = built->GetComponent<CarController>()->wheelColliders;
  // Visits each pair once: three wheels give (0,1), (0,2) and (1,2). With fewer than two wheels
  // nothing happens.
  for (size_t i = 0; i < wheels.size(); ++i) {
    for (size_t j = i + 1; j < wheels.size(); ++j) engine::Physics2D::IgnoreCollision(*wheels[i], *wheels[j]);
  }
  return *built;
}

namespace {

GameObject& BuildCarParts(const CarData& record, engine::Transform* parent, bool withPictures) {
  // The car shares ownership of its own copy of the record, so the caller's record may change or
  // go away afterwards. The frame reference below points into this copy.
  auto data = std::make_shared<const CarData>(record);
  const CarFrame& frame = data->frame;

  GameObject& car = engine::CreateGameObject("car" + std::to_string(data->carId), parent);
  car.layer = Layers::CAR;
  auto& body = car.AddComponent<engine::Rigidbody2D>();
  body.mass(frame.mass);
  body.drag(frame.drag);
  body.angularDrag(0.5f);
  auto& hull = car.AddComponent<engine::PolygonCollider2D>();
  hull.points(data->outline);
  hull.sharedMaterial({0.35f, 0});
  // Must be added before the controller is wired, because the lookup two lines down expects to
  // find it.
  car.AddComponent<CarPrototypeData>().carData = data;
  auto& controller = car.AddComponent<CarController>();
  controller.carPrototypeData = car.GetComponent<CarPrototypeData>();
  controller._rigidbody2D = &body;
  GameObject& com = engine::CreateGameObject("centerOfMass", &car.transform());
  com.transform().localPosition(frame.centerOfMass);
  controller.centerOfMass = &com;

  // Has to run before the dust and the pictures, which would otherwise find empty wheel lists and
  // add nothing to the wheels.
  AddWheels(car, controller, *data);
  AddThruster(car, controller, *data);
  AddDust(car, controller, controller.wheelRigidbodies.size());
  // Skipping the pictures also leaves the controller's turbo, armour, gun and hook fields unfilled
  // by this build, since AddCarVisuals is what sets them.
  if (withPictures) AddCarVisuals(car, controller, *data);
  AddSounds(car, controller);
  AddMudAndWheat(car, *data);
  // Zombies dropping from above land in this box and turn into attackers.
  engine::Rect hullBox = engine::render::PointBounds(data->outline);
  // The box is as wide as the hull and centred on it. Its middle lies 0.5 above the hull's top and
  // its height is 1.4, so it reaches from 0.2 below the top to 1.2 above it.
  AddZombieAttackTrigger(car, {hullBox.width, 1.4f}, {hullBox.x + hullBox.width / 2, hullBox.yMax() + 0.5f});
  return car;
}

}  // namespace

// Clears the list first, so filling a loader twice does not double its cars. An entry's index is
// its car id.
void FillCarLoader(CarLoader& loader, bool withPictures) {
  loader.cars.clear();
  for (int id = 0; id < kCarCount; ++id) {
    // The id is captured by value, because the factory runs after the loop variable is gone.
    loader.cars.push_back([id, withPictures]() -> GameObject& { return BuildCar(id, nullptr, withPictures); });
  }
  loader.tutorialCar = [withPictures]() -> GameObject& { return BuildCar(0, nullptr, withPictures); };
}

}  // namespace scenes
