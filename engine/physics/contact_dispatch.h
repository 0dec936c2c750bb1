#pragma once

#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

class b2Contact;
class b2World;

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace engine::physics {

/// Box2D reports contacts from inside its step, with the world locked. This
/// records them and hands them to the objects' components once the step is
/// over: enters and exits in the order they happened, then a stay for every
/// pair still touching on an awake body that a component listens to. Each
/// callback goes only to the components whose type overrides it. A collider that leaves the world
/// (disabled, deactivated, destroyed) has its exits delivered as it leaves.
class ContactDispatch : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  enum class Kind : uint8_t { Begin, Stay, End };
  struct Record {
    Kind kind;
    bool trigger;
    bool cancelled = false;
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> bodyA, bodyB;
    Vec2 velocityA, velocityB;
    int pointCount = 0;
    Vec2 points[2];
    float separations[2] = {0, 0};
    Vec2 normal;  // from a toward b
  };

  // Box2D side.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  void set_world(class PhysicsWorld* w) { world_ = w; }
  void BeginStep() { inStep_ = true; }
  void EndStep() { inStep_ = false; }
  /// After the step: enters and exits, then stays.
  void Deliver(b2World& world);
  /// Shapes just left the world (disabled, deactivated, destroyed): deliver the
  /// exits that caused, to every side that is still active and not being destroyed.
  void FlushLeaving();

  size_t pending() const { return records_.size(); }
  /// Stays the last step built: only pairs that a component listens to.
  size_t lastStays() const { return lastStays_; }

 private:
  static Record Make(Kind kind, b2Contact* contact, bool withPoints);
  void Send(const Record& r);
  void SendStays(b2World& world);

  PhysicsWorld* world_ = nullptr;
  bool inStep_ = false;
  std::vector<Record> records_;
  std::vector<Record> leaving_;
  std::vector<b2Contact*> begunThisStep_;
  std::vector<Record> stays_;  // kept for its capacity
  size_t lastStays_ = 0;
  size_t delivering_ = 0;
  bool inDelivery_ = false;
};

}  // namespace engine::physics
