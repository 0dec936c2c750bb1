/*
 * Decides whether a contact sets the mine off and, if so, frees its chain, starts the explosion,
 * pushes the car and throws the pieces. Child colliders report through MineCollisionCatcher, which
 * ends in the same Collided call as the mine's own contacts. CleanUp, inherited from Obstacle,
 * switches the mine off three seconds later. UpdateChainParts is separate from the blast and
 * rebuilds the row of hinged links.
 */
#include "world/obstacles/mine.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ui/layers.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "stage/car/car_controller.h"
#include "world/obstacles/explosion.h"

namespace {
constexpr engine::LayerMask kMineMask =
    Layers::Mask({Layers::CAR, Layers::OBSTACLE, Layers::CRATEPART, Layers::ZOMBIE, Layers::CONTAINER, Layers::WRECK});
}

float Mine::CarPush(float carMass) {
  // A force F held for one step adds F * step / mass to the speed, so this cap is the force that
  // adds kMostCarThrow. With a 0.02 s step, a car of mass 6 gets 10 * 6 / 0.02 = 3000 instead of
  // 100000. A negative mass counts as zero and gives no push.
  return std::min(kCarPush, kMostCarThrow * std::max(carMass, 0.f) / engine::time().fixedDeltaTime);
}

void Mine::SetMask() {
  if (explosion) explosion->layerMask = kMineMask;
}

void Mine::Start() {
  SetMask();
  Obstacle::Start();
}

void Mine::OnEnable() { SetMask(); }

void Mine::MoveUpOneLevel(engine::Transform& t) {
  engine::Transform* parent = t.parent();
  // With no grandparent the new parent is null; an object without a parent stays where it is.
  if (parent) t.SetParent(parent->parent(), true);
}

void Mine::Collided(engine::GameObject& other, engine::Vec2 relativeVelocity) {
  // The collector retires the mine without a blast, so this comes before the explosion checks.
  if (other.layer == Layers::OBJCOLLECTOR) {
    gameObject().SetActive(false);
    return;
  }
  if (!explosion || !explosion->doExplosion) return;
  Log::Message(fmt::format("collision.relativeVelocity=({:.2f}, {:.2f})", relativeVelocity.x, relativeVelocity.y));
  // A hit exactly at the threshold is still too weak; contacts on the CIRCULAR layer skip the
  // speed test.
  if (relativeVelocity.magnitude() <= explosion->explosionImpuls && other.layer != Layers::CIRCULAR) return;
  for (auto& link : mineParts) {
    if (auto* body = link ? link->GetComponent<engine::Rigidbody2D>() : nullptr) body->gravityScale(4);
  }
  // Must come before `mine` is switched off, because particles left under an inactive object would
  // go inactive with it.
  if (explosion->explosionParticles) MoveUpOneLevel(explosion->explosionParticles->transform());
  if (mine) mine->SetActive(false);
  if (rb2D) {
    rb2D->Sleep();
    rb2D->simulated(false);
  }
  explosion->InitExplosion();
  if (other.layer == Layers::CAR && CarController::I && CarController::I->_rigidbody2D) {
    engine::Rigidbody2D& car = *CarController::I->_rigidbody2D;
    engine::Vec2 from = mineHead ? mineHead->transform().position() : transform().position();
    // The direction runs from the head to the car's centre, so a car above the head is thrown
    // upward.
    car.AddForce((car.position() - from).normalized() * CarPush(car.mass()));
  }
  if (!obstacleParts.empty() && obstacleParts.front()) {
    // Only the first piece's holder is moved, which relies on the pieces sharing one parent.
    if (engine::Transform* holder = obstacleParts.front()->transform().parent()) MoveUpOneLevel(*holder);
    for (auto& part : obstacleParts) {
      if (!part) continue;
      part->gameObject().SetActive(true);
      // Each piece flies outward from its holder and along the hit: at local (0, 2) with a hit of
      // (3, 0), the force is (210, 70).
      part->AddActualFactualForce(part->transform().localPosition().normalized() * 70 + relativeVelocity * 70);
    }
  }
  isDestroyed = true;
  if (gameObject().activeInHierarchy()) StartRoutine(CleanUp());
}

void Mine::UpdateChainParts(int partsCount) {
  if (partsCount == static_cast<int>(mineParts.size()) || !chain || !chainPartTemplate) return;
  for (auto& link : mineParts) {
    if (link) engine::Destroy(*link);
  }
  mineParts.clear();
  // Destroying children may change the chain's own list, so the loop walks a copy.
  const std::vector<engine::Transform*> children = chain->transform().children();
  for (engine::Transform* child : children) engine::Destroy(child->gameObject());
  // The first link hangs from the chain's own body and each later one from the link before it.
  // Three links sit at heights 0, 1.42 and 2.84.
  engine::Rigidbody2D* previous = chain->GetComponent<engine::Rigidbody2D>();
  for (int j = 0; j < partsCount; ++j) {
    engine::GameObject& link = chainPartTemplate(chain->transform());
    link.transform().localPosition({0, kLinkLength * static_cast<float>(j)});
    if (auto* joint = link.GetComponent<engine::HingeJoint2D>()) joint->connectedBody(previous);
    previous = link.GetComponent<engine::Rigidbody2D>();
    mineParts.emplace_back(&link);
  }
  if (mineParts.empty() || !mine) return;
  // The last link gets a second hinge, half a link up at 0.71, to hold the mine. A count of zero
  // has already returned with the chain emptied.
  auto& hinge = mineParts.back()->AddComponent<engine::HingeJoint2D>();
  hinge.connectedBody(mine->GetComponent<engine::Rigidbody2D>());
  hinge.anchor({0, kLinkLength / 2});
  hinge.limits({0, 180});
  hinge.useLimits(true);
}

void MineCollisionCatcher::Awake() {
  if (!mine && transform().parent()) mine = transform().parent()->gameObject().GetComponent<Mine>();
}

void MineCollisionCatcher::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider) Forward(collision.collider->gameObject(), collision.relativeVelocity);
}

// Zero speed can't exceed a threshold of zero or more, so a trigger acts only through the
// collector or CIRCULAR layer.
void MineCollisionCatcher::OnTriggerEnter2D(engine::Collider2D& other) { Forward(other.gameObject(), {}); }

void MineCollisionCatcher::Forward(engine::GameObject& other, engine::Vec2 relativeVelocity) {
  if (!mine) {
    Log::Message("Mine ref is null");
    return;
  }
  mine->Collided(other, relativeVelocity);
}
