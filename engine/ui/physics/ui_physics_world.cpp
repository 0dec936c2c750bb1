/*
 * Runs a Box2D world beside the UI transforms. Bodies and joints are registered through Add, and
 * Step takes moved elements into Box2D, advances it, writes the results back and then calls the
 * contact handlers. Contacts travel from Listener through began_ to Deliver, which keeps handlers
 * out of the locked step. On destruction the joints and bodies are told to leave while the Box2D
 * world still exists.
 */
#include "engine/ui/physics/ui_physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/physics/ui_collider2d.h"
#include "engine/ui/physics/ui_rigidbody2d.h"
#include "engine/ui/physics/ui_wheel_joint2d.h"

namespace engine::ui {

// Box2D calls back inside its step with the world locked: the touches are only
// noted here and handed out once the step is over.
class UiPhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(UiPhysicsWorld& w) : w_(w) {}
  void BeginContact(b2Contact* contact) override {
    // CreateFixture in UiCollider2D stores the collider's address as user data; a fixture without
    // one is passed over.
    auto* a = reinterpret_cast<UiCollider2D*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<UiCollider2D*>(contact->GetFixtureB()->GetUserData().pointer);
    if (a && b) w_.NoteContact(*a, *b);
  }

 private:
  UiPhysicsWorld& w_;
};

UiPhysicsWorld::UiPhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactListener(listener_.get());
}

UiPhysicsWorld::~UiPhysicsWorld() = default;

void UiPhysicsWorld::Awake() { world_->SetGravity({gravity.x, gravity.y}); }

void UiPhysicsWorld::OnDestroy() {
  // The bodies and joints go with the Box2D world; they must not touch it again.
  for (UiWheelJoint2D* j : std::vector<UiWheelJoint2D*>(joints_)) j->LeaveWorld();
  // LeaveWorld calls Remove, which erases from bodies_, so the loop runs over a copy.
  for (UiRigidbody2D* b : std::vector<UiRigidbody2D*>(bodies_)) b->LeaveWorld();
  bodies_.clear();
  joints_.clear();
  began_.clear();
}

UiPhysicsWorld* UiPhysicsWorld::Of(const Transform& t) {
  for (const Transform* at = &t; at; at = at->parent()) {
    // A world being destroyed is passed over, and the search goes on to one further up.
    if (auto* w = at->gameObject().GetComponent<UiPhysicsWorld>(); w && !w->gameObject().isDestroying()) return w;
  }
  return nullptr;
}

Vec2 UiPhysicsWorld::ToMetres(Vec2 screen) const { return transform().InverseTransformPoint(screen) / kUnitsPerMetre; }

Vec2 UiPhysicsWorld::ToScreen(Vec2 metres) const { return transform().TransformPoint(metres * kUnitsPerMetre); }

float UiPhysicsWorld::SpaceRotation() const { return transform().rotation(); }

Vec2 UiPhysicsWorld::ScaleOf(const Transform& t) const {
  Vec2 own = t.lossyScale(), space = transform().lossyScale();
  // An element at scale 3 under a space at 2 gives 1.5; a space scale of zero gives 0 instead of a
  // division by zero.
  return {space.x != 0 ? own.x / space.x : 0, space.y != 0 ? own.y / space.y : 0};
}

void UiPhysicsWorld::Add(UiRigidbody2D& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void UiPhysicsWorld::Remove(UiRigidbody2D& body) {
  // Contacts of its colliders still waiting are dropped when handed out: their refs read empty.
  std::erase(bodies_, &body);
}

void UiPhysicsWorld::BodyGoing(UiRigidbody2D& body) {
  // Box2D destroys a body's joints along with it, so each joint on this body is told before its
  // Box2D joint is gone.
  for (UiWheelJoint2D* j : joints_) {
    if (j->Joins(body)) j->Forget();
  }
}

void UiPhysicsWorld::Add(UiWheelJoint2D& joint) {
  if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void UiPhysicsWorld::Remove(UiWheelJoint2D& joint) { std::erase(joints_, &joint); }

void UiPhysicsWorld::NoteContact(UiCollider2D& a, UiCollider2D& b) { began_.push_back({&a, &b}); }

void UiPhysicsWorld::FixedUpdate() { Step(engine::time().fixedDeltaTime); }

void UiPhysicsWorld::Step(float dt) {
  if (dt <= 0) return;
  // Read on each step, so a change to the public field takes effect without a setter.
  world_->SetGravity({gravity.x, gravity.y});
  for (UiWheelJoint2D* j : std::vector<UiWheelJoint2D*>(joints_)) j->Rebuild(*this);
  PullPoses();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  PushPoses();
  Deliver();
}

void UiPhysicsWorld::PullPoses() {
  for (UiRigidbody2D* b : bodies_) b->PullPoseIfMoved();
}

void UiPhysicsWorld::PushPoses() {
  // Parents first, so a child body's write is the last word on its placement.
  std::vector<UiRigidbody2D*> order(bodies_);
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->depth() < b->depth(); });
  for (UiRigidbody2D* b : order) b->PushPose();
  // Versions are recorded once all poses are written, so the next PullPoses does not take these
  // writes for outside moves.
  for (UiRigidbody2D* b : order) b->MarkSeen();
}

void UiPhysicsWorld::Deliver() {
  std::vector<Contact> began;
  // Swapping leaves began_ empty, so a handler that destroys the world or causes new contacts does
  // not alter the list being walked.
  began.swap(began_);
  for (Contact& c : began) {
    if (!c.a || !c.b) continue;
    UiCollider2D& a = *c.a;
    UiCollider2D& b = *c.b;
    // Two overlapping triggers report nothing and are not counted.
    if (a.isTrigger() && b.isTrigger()) continue;
    ++contactsDelivered_;
    if (a.isTrigger()) {
      a.triggerEnter.Invoke(b);
    } else if (b.isTrigger()) {
      b.triggerEnter.Invoke(a);
    } else {
      a.collisionEnter.Invoke(b);
      if (c.b) b.collisionEnter.Invoke(a);
    }
  }
}

}  // namespace engine::ui
