/*
 * Handles what happens when things enter and leave water, mud and wheat. The zone and the
 * surface's sensor each count the car's root colliders and act only when the count leaves or
 * returns to 0, so a car of several shapes enters once and leaves once. On entry the zone stores
 * the car's position, which the exit needs to work out the metres for the quest. Zombies and
 * crates are handled on entry alone. The mud and wheat triggers keep no count and simply follow
 * the rear wheel.
 */
#include "world/obstacles/water.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/water_surface.h"
#include "progression/quests/quest_manager.h"
#include "stage/car/car_controller.h"
#include "stage/car/car_tech.h"
#include "world/zombies/zombie_bone.h"
#include "world/zombies/zombie_new.h"

// The constant is there for its initialiser, which hands both hooks to StaticResets during static
// initialisation. Its value is not used.
[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(WaterCarCollider::legacyZombieInWater, WaterCarCollider::isObstacle);

namespace {

constexpr float kBoneMassInWater = 0.21f;
constexpr float kCrateMassInWater = 7;

/// The car's root collider (its own object carries the controller); the
/// wheels' colliders are on layer CAR too but never count.
CarController* CarRootOf(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  if (o.layer != Layers::CAR) return nullptr;
  return o.GetComponent<CarController>();
}

}  // namespace

// From the box itself rather than the physics bounds, which carry a skin.
float Water::Top() const {
  auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!box) return transform().position().y;
  engine::Vec2 c = box->offset(), h = box->size() / 2;
  float top = -std::numeric_limits<float>::infinity();
  // Taking the highest of the four corners after the transform stays right for a turned or flipped
  // zone, where the upper edge need not be the local one. An unturned box of height 1 centred on y
  // 0 gives 0.5.
  for (engine::Vec2 corner : {engine::Vec2{-h.x, -h.y}, {h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}})
    top = std::max(top, transform().TransformPoint(c + corner).y);
  return top;
}

// ---- the zone ----

int WaterCarCollider::CrossingMetres(float entryX, float exitX) {
  float d = exitX - entryX;
  // An infinite distance forward gives the cap. An infinite distance backward gives 0, and so does
  // NaN, for which the comparison is false.
  if (!std::isfinite(d)) return d > 0 ? 99999 : 0;
  // The clamp has to come before the cast, because casting a float beyond the range of int is
  // undefined. From 3 to 15.7 is 12.7, which the cast cuts to 12.
  return static_cast<int>(std::clamp(d, 0.f, 99999.f));
}

void WaterCarCollider::Awake() {
  if (!water) water = gameObject().GetComponentInParent<Water>();
  auto* own = gameObject().GetComponent<engine::BoxCollider2D>();
  auto* zone = water ? water->gameObject().GetComponent<engine::BoxCollider2D>() : nullptr;
  // When the trigger and the water sit on different objects, the trigger takes over the water's
  // size but keeps its own offset.
  if (own && zone && own != zone) own->size(zone->size());
}

void WaterCarCollider::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  if (o.layer == Layers::CAR) {
    // The count goes up only for a root collider, since a wheel fails the first test. Wheels still
    // return here and never reach the code for zombies and crates.
    if (CarRootOf(other) && ++carCollidersInside_ == 1) CarEntered();
    return;
  }
  if (!water) return;
  if (o.layer == Layers::ZOMBIE) {
    ZombieEntered(o);
    return;
  }
  if (o.layer == Layers::OBSTACLE && isObstacle && isObstacle(o)) {
    auto* body = o.GetComponent<engine::Rigidbody2D>();
    // The mass is only ever lowered: a crate of 9 becomes 7, one of 5 stays at 5. Leaving the
    // water does not give it back.
    if (body && body->mass() > kCrateMassInWater) body->mass(kCrateMassInWater);
  }
}

void WaterCarCollider::OnTriggerExit2D(engine::Collider2D& other) {
  // An exit without a matching entry is dropped. A count below 0 would make the next real entry go
  // unnoticed.
  if (!CarRootOf(other) || carCollidersInside_ == 0) return;
  if (--carCollidersInside_ == 0) CarLeft();
}

void WaterCarCollider::CarEntered() {
  CarController* car = CarController::I.get();
  if (!car || !water) return;
  carEntryPosition = car->transform().position();
  car->EnteredWaterZone(water->slowdownForce, water->gravityScale, static_cast<int>(water->type));
  StartRoutine(RippleNextFrame());
}

void WaterCarCollider::CarLeft() {
  CarController* car = CarController::I.get();
  if (!car) return;
  // This is the distance between entry and exit, not the path driven, so a car that backs out
  // where it came in adds 0.
  int metres = CrossingMetres(carEntryPosition.x, car->transform().position().x);
  if (QuestManager* quests = QuestManager::I.get())
    quests->PotentionallyProgressedInQuest(metres, {QuestManager::QuestTypes::Drive_water});
  car->LeftWaterZone(water ? static_cast<int>(water->type) : 0);
}

// A zone with no surface, or a car without wheel bodies, ripples nothing.
engine::Routine WaterCarCollider::RippleNextFrame() {
  // Surface, car and wheel are looked up after the wait, because any of them may have gone in
  // between.
  co_await engine::NextFrame{};
  auto* surface = gameObject().GetComponentInParent<engine::render::WaterSurface2D>();
  CarController* car = CarController::I.get();
  if (!surface || !car || car->wheelRigidbodies.empty()) co_return;
  engine::Rigidbody2D* wheel = car->wheelRigidbodies.back().get();
  if (!wheel) co_return;
  // The car's nose meets the water before its wheel does: a wheel still short
  // of the surface splashes its nearest end.
  engine::Vec2 at = wheel->position();
  // The clamp works in the surface's own space, where x runs from -half to half. With a width of
  // 12.7, a wheel at -7.5 is moved to -6.35, and y 0 puts the splash on the surface line.
  float half = surface->width / 2;
  float local = surface->transform().InverseTransformPoint(at).x;
  at = surface->transform().TransformPoint({std::clamp(local, -half, half), 0});
  surface->Ripple(at, 1, false, false, true, 0.5f);
}

void WaterCarCollider::ZombieEntered(engine::GameObject& o) {
  float top = water->Top();
  if (auto* zombie = o.GetComponent<ZombieNew>()) {
    zombie->ReportWaterCollision(top);
  } else if (o.GetComponent<ZombieBone>()) {
    if (auto* body = o.GetComponent<engine::Rigidbody2D>()) body->mass(kBoneMassInWater);
  }
  if (o.layer == engine::Physics2D::NameToLayer("Zombie") && legacyZombieInWater) legacyZombieInWater(o, top);
}

// ---- the surface's switch ----

void WaterCarSensor::ToggleWater(bool on) {
  if (water) water->SetActive(on);
}

void WaterCarSensor::Start() {
  // The sensor must not stay beneath the surface it switches. As its child it would be switched
  // off along with it and could never notice the car to switch it on again.
  if (water && water->transform().parent() != transform().parent())
    transform().SetParent(water->transform().parent(), true);
  ToggleWater(false);
}

void WaterCarSensor::OnTriggerEnter2D(engine::Collider2D& other) {
  if (CarRootOf(other) && ++carCollidersInside_ == 1) ToggleWater(true);
}

void WaterCarSensor::OnTriggerExit2D(engine::Collider2D& other) {
  if (!CarRootOf(other) || carCollidersInside_ == 0) return;
  if (--carCollidersInside_ == 0) ToggleWater(false);
}

// ---- the rear wheel's triggers ----

namespace {

bool IsRearWheel(engine::Collider2D& other) {
  return other.gameObject().layer == Layers::CAR && other.gameObject().name() == "rearWheel";
}

// Null when there is no car or the car has no such part, so the callers check before they report.
template <class Tech>
Tech* CarTechOf() {
  CarController* car = CarController::I.get();
  return car ? car->gameObject().GetComponentInChildren<Tech>(true) : nullptr;
}

}  // namespace

void MudTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsRearWheel(other)) return;
  if (auto* mud = CarTechOf<CarTech_MudParticles>()) mud->EnteredOrLeftMud(true);
}

void MudTrigger::OnTriggerExit2D(engine::Collider2D& other) {
  if (!IsRearWheel(other)) return;
  if (auto* mud = CarTechOf<CarTech_MudParticles>()) mud->EnteredOrLeftMud(false);
}

void Klas_Trigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsRearWheel(other)) return;
  if (auto* tractor = CarTechOf<CarTech_Tractor>()) tractor->EnteredOrLeftKlasTrigger(true);
}

void Klas_Trigger::OnTriggerExit2D(engine::Collider2D& other) {
  if (!IsRearWheel(other)) return;
  if (auto* tractor = CarTechOf<CarTech_Tractor>()) tractor->EnteredOrLeftKlasTrigger(false);
}
