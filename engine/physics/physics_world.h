#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/physics_body.h"

class b2World;

namespace engine {
class Collider2D;
class Joint2D;
}  // namespace engine

namespace engine::physics {

/// The physics world: one Box2D world, stepped once per fixed step, with
/// transforms read before and written after, then the buffered contacts
/// delivered. Made by the first body that needs it.
///
/// Box2D caps each of its steps at 2 m of motion and pi/2 of turn. A step is
/// split into two or more Box2D steps only for wheels: the two bodies of every
/// wheel joint need their motion, and their spin or the spin of rolling at
/// their speed (speed over the smallest circle radius, which a wheel reaches
/// as soon as it touches the road, within the step), kept within kCapShare
/// of the caps. Nothing else (a spinning bone, a thrown crate) changes how the
/// world is stepped; such pieces are held to Box2D's caps, which they never
/// need, and a world of piles and ragdolls costs one Box2D step.
class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kCapShare = 0.75f;
  static constexpr int kMaxSubSteps = 4;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The current engine's world, made on first use.
  static PhysicsWorld& Get();
  /// The current engine's world if it exists.
  static PhysicsWorld* Find();

  int order() const override { return 100; }
  void FixedStep(float dt) override;
  void Shutdown() override;

  b2World& world() { return *world_; }
  ContactDispatch& contacts() { return *contacts_; }

  void AddBody(PhysicsBody& b);
  void RemoveBody(PhysicsBody& b);
  /// Reads the transform's pose into the body now.
  void PullPose(PhysicsBody& b);
  /// The same, only when other code moved the transform since the last exchange.
  void PullPoseIfMoved(PhysicsBody& b);
  /// A static body at the origin, for joints tied to the world.
  b2Body* ground();
  void QueueJoint(Joint2D& j);
  void ForgetJoint(Joint2D& j);
  /// Joints whose spring depends on the bodies' masses, refreshed before each step.
  void NoteSpring(Joint2D& j, bool on);
  /// Wheel joints, whose bodies choose the step's split.
  void NoteWheel(Joint2D& j, bool on);

  /// Per-pair ignore list.
  void SetIgnored(Collider2D& a, Collider2D& b, bool ignore);
  bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
  void ForgetIgnores(Collider2D& c);
  /// Contacts of fixtures on these layers are filtered again.
  void RefilterLayers(uint32_t layers);
  void Refilter(Collider2D& c);

  /// Box2D steps the last fixed step took.
  int lastSubSteps() const { return lastSubSteps_; }
  const std::vector<PhysicsBody*>& bodies() const { return bodies_; }

 private:
  void CreatePendingJoints();
  void PreStep(float dt);
  int SubStepsNeeded(float dt) const;
  void PostStep();
  void DropContacts(const Collider2D& a, const Collider2D& b);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactDispatch> contacts_;
  std::vector<PhysicsBody*> bodies_;
  b2Body* ground_ = nullptr;
  std::vector<Joint2D*> pendingJoints_;
  std::vector<Joint2D*> springJoints_;
  std::vector<Joint2D*> wheelJoints_;
  std::set<std::pair<const Collider2D*, const Collider2D*>> ignored_;
  int lastSubSteps_ = 1;
  std::unique_ptr<class PhysicsDebugDraw> debugDraw_;

  friend class ::engine::Joint2D;
};

}  // namespace engine::physics
