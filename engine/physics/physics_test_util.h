/*
 * Builds small scenes for physics tests and records what their objects touch. StaticBox and Ball
 * create the objects, and a ContactLog on one of them turns its callbacks into text lines, which a
 * test can compare in order.
 */
#pragma once

// Small scene pieces shared by the physics tests.
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/testing/headless_world.h"

namespace engine::testing {

/// Writes every contact and trigger callback its object gets into a shared log.
class ContactLog : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnCollisionEnter2D(const Collision2D& c) override { Add("enter", c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c.collider); }
  void OnTriggerEnter2D(Collider2D& other) override { Add("tenter", &other); }
  // Stays are counted and not logged, so repeated calls don't flood the log.
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
  void OnTriggerExit2D(Collider2D& other) override { Add("texit", &other); }
  int stays = 0;

 private:
  // An object "ball" entering "floor" adds "ball enter floor". Without a log nothing is recorded,
  // though stays still counts.
  void Add(const char* what, Collider2D* other) {
    if (log) log->push_back(gameObject().name() + " " + what + " " + other->gameObject().name());
  }
};

// There is no Rigidbody2D here, so the collider gets a static body.
inline GameObject& StaticBox(HeadlessWorld& w, const std::string& name, Vec2 pos, Vec2 size, int layer = 0) {
  GameObject& o = w.CreateGameObject(name);
  o.layer = layer;
  o.transform().position(pos);
  o.AddComponent<BoxCollider2D>().size(size);
  return o;
}

inline GameObject& Ball(HeadlessWorld& w, const std::string& name, Vec2 pos, float radius = 0.25f, int layer = 0) {
  GameObject& o = w.CreateGameObject(name);
  o.layer = layer;
  o.transform().position(pos);
  o.AddComponent<Rigidbody2D>();
  o.AddComponent<CircleCollider2D>().radius(radius);
  return o;
}

}  // namespace engine::testing
