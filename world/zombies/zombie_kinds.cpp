/*
 * Gives each kind of zombie its way of moving, falling and reacting. Start runs StartBase first;
 * the small, big and large kinds then choose the moveZombie routine from words in an animation
 * name. The OnZombieFalling overrides read falling before the base call changes it, so a repeated
 * call does not queue the fall animation again.
 */
#include "world/zombies/zombie_kinds.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "world/obstacles/levitate_on_y.h"
#include "world/zombies/zombie_balloon_new.h"

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

template <class List>
const std::string& Pick(const List& list) {
  // The list must not be empty. Range excludes its upper bound, so the index stays inside the
  // list.
  return list[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// ---- small ----

void SmallZombieNew::Start() {
  StartBase();
  std::string name = CurrentAnimation();
  if (setRandomAnimation && !ANIMATION_NAMES.empty()) {
    name = GetAnimation(Pick(ANIMATION_NAMES));
    // A name that stayed bare has no folder of its own: draw the variant by its plain name.
    static const std::vector<std::string> kRuns = {"Run", "runing_2", "runing_3"};
    static const std::vector<std::string> kWalks = {"walk", "walk_2", "walk_3", "walk_5", "walk_6"};
    if (name == "Run") name = Pick(kRuns);
    if (name == "walk") name = Pick(kWalks);
    if (skeletonAnimation) skeletonAnimation->AnimationName = name;
  }
  // Case matters in these searches: "Basic/Run" and "Basic/runing_2" both run, while a name with
  // "run" followed by other letters would match neither.
  if (Contains(name, "Run") || Contains(name, "runing")) {
    moveZombie = [this] { return Run(); };
  } else if (Contains(name, "walk")) {
    moveZombie = [this] { return SmallWalk(); };
    if (skeletonAnimation && skeletonAnimation->valid()) {
      skeletonAnimation->state().onEvent.Subscribe(*this, [this](engine::anim::TrackEntry&, const auto& e) {
        if (e.name == "nohadole") canMove = true;
        if (e.name == "nohahore") canMove = false;
      });
    }
  } else if (Contains(name, "idle")) {
    moveZombie = [this] { return Idle(); };
    SetIdleMaterial();
  }
}

engine::Routine SmallZombieNew::SmallWalk() {
  // Stands still until the first "nohadole" event arrives.
  canMove = false;
  LoopAnimation(CurrentAnimation());
  // ApplyActiveRagdoll stops simulating the root body, which ends the walk when the zombie dies.
  while (skeletonRb && skeletonRb->simulated()) {
    if (canMove) {
      SteerToward(walkSpeed);
    } else {
      // Between footfalls it stands; gravity still has it.
      skeletonRb->velocity({0, skeletonRb->velocity().y});
    }
    // Losing the ground ends this routine for good; the fall takes over from here.
    if (!IsGrounded()) {
      OnZombieFalling();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void SmallZombieNew::OnZombieFalling() {
  bool was = falling;
  ZombieNew::OnZombieFalling();
  if (!was) QueueFallAnimation(GetAnimation("Hang w Attack"), true);
}

// ---- big ----

void BigZombieNew::Start() {
  StartBase();
  if (!skeletonAnimation) return;
  // A reference, so filling in the default below also changes the animation the component plays.
  std::string& name = skeletonAnimation->AnimationName;
  if (name.empty()) name = GetAnimation("walk");
  auto offsetX = [this](float x) {
    if (skeletonCollider) skeletonCollider->offset({x, skeletonCollider->offset().y});
  };
  if (Contains(name, "run")) {
    moveZombie = [this] { return Run(); };
    offsetX(-0.5f);
  } else if (Contains(name, "walk")) {
    moveZombie = [this] { return Walk(); };
    offsetX(-0.3f);
  } else if (Contains(name, "idle")) {
    moveZombie = [this] { return Idle(); };
    SetIdleMaterial();
  }
}

void BigZombieNew::OnZombieFalling() {
  bool was = falling;
  ZombieNew::OnZombieFalling();
  if (!was && !FALL_ANIMATION_NAMES.empty()) QueueFallAnimation(GetAnimation(Pick(FALL_ANIMATION_NAMES)), true);
}

// ---- large ----

void LargeZombieNew::Start() {
  StartBase();
  // With no names to draw from, no movement is chosen.
  if (ANIMATION_NAMES.empty()) return;
  std::string name = GetAnimation(Pick(ANIMATION_NAMES));
  LoopAnimation(name);
  if (Contains(name, "Run")) {
    moveZombie = [this] { return Run(); };
  } else if (Contains(name, "Stand")) {
    moveZombie = [this] { return Idle(); };
  }
}

void LargeZombieNew::OnZombieFalling() {
  bool was = falling;
  ZombieNew::OnZombieFalling();
  if (!was) QueueFallAnimation(GetAnimation("fall"), false);
}

// ---- boss ----

void BossZombieNew::Start() { StartBase(); }

void BossZombieNew::OnCarContinuousCollision() {
  ZombieNew::OnCarContinuousCollision();
  for (auto& leg : legs) {
    // With a minimum of 15 and a step of 20, a leg of 30 drops to 10 and is then left alone; one
    // of 16 would reach -4 and is raised to kMinMass.
    if (leg && leg->mass() > minLegMass) leg->mass(std::max(leg->mass() - legMassSubtractor, kMinMass));
  }
}

// ---- flying ----

void FlyingZombieNew::Awake() {
  ZombieNew::Awake();
  if (!levitateOnY) levitateOnY = GetComponent<LevitateOnY>();
}

void FlyingZombieNew::Start() {
  StartBase();
  LoopAnimation(GetAnimation("Fly"));
}

void FlyingZombieNew::ReportFall() {
  // Draws 1 to 9, so it falls one time in nine, and not at all without randomFall.
  if (randomFall && engine::Random::Global().Range(1, 10) == 9) OnZombieFalling();
}

void FlyingZombieNew::OnInit() {
  ZombieNew::OnInit();
  if (levitateOnY) levitateOnY->StartMoving();
  if (zombieBalloon) zombieBalloon->StartAnimation();
}

void FlyingZombieNew::OnDeinit() {
  ZombieNew::OnDeinit();
  if (levitateOnY) levitateOnY->StopMoving();
  if (zombieBalloon) zombieBalloon->StopAnimation();
}

void FlyingZombieNew::LetBalloonGo() {
  if (levitateOnY) levitateOnY->StopMoving();
  if (zombieBalloon) zombieBalloon->FlyAway();
}

void FlyingZombieNew::HitZombie() {
  // Read before the base call marks the zombie dead, so hits on a dead one do not send the balloon
  // off again.
  bool wasDead = IsDead();
  ZombieNew::HitZombie();
  if (!wasDead) LetBalloonGo();
}

void FlyingZombieNew::OnZombieFalling() {
  bool was = falling;
  ZombieNew::OnZombieFalling();
  if (was) return;
  QueueFallAnimation(GetAnimation("Hang w Attack"), true);
  LetBalloonGo();
}

// ---- hanging ----

void HangingZombieNew::Awake() {
  ZombieNew::Awake();
  // Without gravity it stays in the air where it was placed.
  if (skeletonRb) skeletonRb->gravityScale(0);
}

void HangingZombieNew::Start() {
  StartBase();
  LoopAnimation(GetAnimation("Hang"));
}

void HangingZombieNew::ReportFall() {
  // Draws 1 to 9 and falls on 1 to 8, eight times in nine; without randomFall it falls each time.
  if (!randomFall || engine::Random::Global().Range(1, 10) <= 8) OnZombieFalling();
}

void HangingZombieNew::OnZombieFalling() {
  bool was = falling;
  ZombieNew::OnZombieFalling();
  if (!was) QueueFallAnimation(GetAnimation("Hang w Attack"), true);
}
