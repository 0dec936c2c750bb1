/*
 * Counts how many colliders of each body are inside the zone, and in the physics step pushes each
 * listed body up and turns it toward upright. The enter and exit events keep the counted list, and
 * Relist copies it into the plain list that FixedUpdate walks and zombies() hands out.
 */
#include "world/obstacles/zombie_escalator.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

void ZombieEscalator::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::Rigidbody2D* body = other.attachedRigidbody();
  if (!body) return;
  auto it = std::find_if(inside_.begin(), inside_.end(), [&](const Inside& i) { return i.body.get() == body; });
  if (it == inside_.end()) {
    inside_.push_back({body, 1});
    Relist();
  } else {
    ++it->colliders;
  }
}

void ZombieEscalator::OnTriggerExit2D(engine::Collider2D& other) {
  engine::Rigidbody2D* body = other.attachedRigidbody();
  auto it = std::find_if(inside_.begin(), inside_.end(), [&](const Inside& i) { return i.body.get() == body; });
  // With two colliders inside, the first exit takes the count to 1 and returns; the second drops
  // the body.
  if (it == inside_.end() || --it->colliders > 0) return;
  inside_.erase(it);
  Relist();
}

void ZombieEscalator::Relist() {
  std::erase_if(inside_, [](const Inside& i) { return !i.body; });
  bodies_.clear();
  for (const Inside& i : inside_) bodies_.push_back(i.body);
}

// Lifted in the physics step, so the push is the same at any frame rate.
void ZombieEscalator::FixedUpdate() {
  // A destroyed body leaves an empty reference, which must go before the loop dereferences it.
  if (std::any_of(inside_.begin(), inside_.end(), [](const Inside& i) { return !i.body; })) Relist();
  float dt = engine::time().fixedDeltaTime;
  for (auto& ref : bodies_) {
    engine::Rigidbody2D& b = *ref;
    b.AddForce(engine::Vec2{0, 1} * (kLift * b.mass()));
    float r = b.rotation();
    // A rotation of 350 becomes -10, so the body turns 10 degrees and not 350.
    if (r > 180) r -= 360;  // the shorter way round to upright
    b.rotation(r + (0 - r) * std::clamp(dt * kUpright * b.mass(), 0.f, 1.f));
  }
}
