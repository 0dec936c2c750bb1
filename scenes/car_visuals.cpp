/*
 * Adds sprites to a car that already has its wheels and gives the controller the references and
 * sprites it needs to change the car's looks. AddCarVisuals works from the controller's wheel
 * list, so it must run after the wheels are made. Picture creates each sprite as a child object
 * with a draw order, AddGun builds a whole gun on top of it, and AddHoverGlow adds the particles
 * for cars that have them. Turbo, armour plates and guns are created inactive.
 */
#include "scenes/car_visuals.h"

#include <string>

#include "art/cars/car_art.h"
#include "core/data/car_data.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "stage/car/car_controller.h"
#include "stage/car/gun.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;

// Draw order within the car: thrusters behind the body, plates on it, wheels and guns in front.
enum Order { kThruster = 18, kBody = 20, kPlate = 21, kRam = 22, kWheel = 23, kBarrel = 24, kTurret = 25, kFlash = 26 };

render::SpriteRenderer& Picture(GameObject& parent, const std::string& name, render::SpritePtr sprite, int order,
                                Vec2 at = {}) {
  GameObject& o = engine::CreateGameObject(name, &parent.transform());
  o.transform().localPosition(at);
  auto& sr = o.AddComponent<render::SpriteRenderer>();
  sr.sprite = std::move(sprite);
  sr.sortingOrder = order;
  return sr;
}

// Builds the gun as a child object holding a trigger, a turret, a barrel and a muzzle flash, and
// returns it for the controller to keep.
engine::Ref<Gun> AddGun(GameObject& car, const art::cars::CarPictures& pics, Vec2 at, const char* name) {
  GameObject& g = engine::CreateGameObject(name, &car.transform());
  g.layer = Layers::GUN;
  g.transform().localPosition(at);
  auto& gun = g.AddComponent<Gun>();
  auto& trigger = g.AddComponent<engine::BoxCollider2D>();
  trigger.isTrigger(true);
  // With the offset below, the trigger reaches from 1 to 8 ahead of the gun and from 1.2 below it
  // to 1.8 above.
  trigger.size({7, 3});
  trigger.offset({4.5f, 0.3f});
  gun.gunTrigger = &trigger;
  Picture(g, "turret", pics.gunBase, kTurret);
  gun.gunSpriteRenderer = &Picture(g, "barrel", pics.gunBarrel, kBarrel);
  auto& flash = Picture(g, "flash", pics.gunFlash, kFlash, art::cars::kMuzzle);
  // The flash object stays active but fully transparent, so only its alpha has to change to show
  // it.
  flash.color.a = 0;
  gun.muzzleFlash = &flash;
  g.SetActive(false);  // set-up shows it at weapon level 1
  return &gun;
}

// The glow emits nothing until its rate is raised. The last wheel counts as the front one: three
// wheels give index 2. The wheel list must therefore be filled before the call.
void AddHoverGlow(GameObject& car, CarController& controller) {
  GameObject& o = engine::CreateGameObject("hover glow", &car.transform());
  auto& glow = o.AddComponent<render::ParticleSystem>();
  glow.simulationSpace = render::ParticleSpace::World;
  glow.startLifetime = {0.2f, 0.35f};
  glow.startSpeed = {0.5f, 1.5f};
  glow.startSize = {0.3f, 0.5f};
  glow.sizeAtEnd = 0.2f;
  glow.shapeAngle = 35;
  glow.rateOverTime = 0;
  glow.startColor = render::Gradient(engine::Color::FromRGB(0x3ff7ff), engine::Color::FromRGB(0xff3fd0));
  glow.colorOverLifetime = render::Gradient(engine::Color::white(), engine::Color(1, 1, 1, 0));
  glow.blend = render::BlendMode::Additive;
  glow.sortingOrder = kFlash;
  controller.hasHoverWheel = true;
  controller.hoverFrontWheelIdx = static_cast<int>(controller.wheelColliders.size()) - 1;
  controller.hoverGlowFrontParticleSystems.emplace_back(&glow);
}

}  // namespace

void AddCarVisuals(GameObject& car, CarController& controller, const CarData& data) {
  const art::cars::CarPictures& pics = art::cars::Pictures(data);
  Picture(car, "body", pics.body, kBody);
  size_t wheels = controller.wheelColliders.size();
  // A first front picture means that the last wheel has a set of its own; otherwise every wheel
  // uses the common set.
  bool oddFront = static_cast<bool>(pics.frontWheels[0]);
  for (size_t i = 0; i < wheels; ++i) {
    bool front = oddFront && i + 1 == wheels;
    // The picture sits on a child, so scaling it never rescales the wheel's collider.
    auto& sr = Picture(controller.wheelColliders[i]->gameObject(), "tyre", front ? pics.frontWheels[0] : pics.wheels[0],
                       kWheel);
    controller.wheelSRs.emplace_back(&sr);
  }
  // Level 0 is already on the wheels, so only levels 1 to 3 are stored and wheelSprites[0] holds
  // level 1. The front list stays empty when the car has no front set.
  for (size_t level = 1; level < 4; ++level) {
    controller.wheelSprites.push_back(pics.wheels[level]);
    if (oddFront) controller.frontWheelSprites.push_back(pics.frontWheels[level]);
  }
  auto& turbo = Picture(car, "turbo", pics.turbo, kThruster);
  turbo.gameObject().SetActive(false);
  controller.turbo = &turbo.gameObject();
  for (size_t n = 0; n < 3; ++n) {
    // The second plate is drawn at 22, over the other two at 21 but still behind the wheels at 23.
    auto& plate = Picture(car, "armor" + std::to_string(n + 1), pics.armor[n], n == 1 ? kRam : kPlate);
    plate.gameObject().SetActive(false);
    controller.armors.emplace_back(&plate.gameObject());
  }
  controller.gun = AddGun(car, pics, data.mounts.gun, "gun");
  // The second mount is optional and is read only when the record has one.
  if (data.mounts.gun2) controller.gun2 = AddGun(car, pics, *data.mounts.gun2, "gun2");
  // Without a hook picture both hook fields stay as they were.
  if (pics.hook) {
    controller.hook = &Picture(car, "hook", pics.hook, kPlate);
    controller.upgradedHookSprite = pics.hookUpgraded;
  }
  if (data.quirks.hoverGlow) AddHoverGlow(car, controller);
}

}  // namespace scenes
