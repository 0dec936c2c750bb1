#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/game_data.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "stage/run/zombie_kinds.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
struct Collision2D;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

class LegacyRagdoll;
class LevitateOnY;
class ZombieBalloon;

/// The older zombie family, still placed on some stages: wakes when a camera
/// first sees it, walks or runs straight on, dies into one-piece ragdoll by
/// its own contact rules, pays coins by kind and gives no card.
class Zombie : public engine::Component, public ZombieKinds {
 public:
  /// A push that replaces the default one of an uncounted death.
  struct Force {
    engine::Vec2 value;
  };

  float weightCoef = 1;
  float collisionForce = 500;
  float killForce = 1;
  engine::Ref<engine::anim::SkeletonAnimation> skeletonAnimation;
  engine::Ref<LegacyRagdoll> ragdoll;
  std::vector<engine::Ref<engine::Collider2D>> colliders;
  engine::Ref<engine::Rigidbody2D> _rigidbody2D;
  bool setRandomSkin = false;
  bool ragdollApplied = false;
  bool isZombieDead = false;
  ZombieType type = ZombieType::Small;
  engine::Ref<engine::GameObject> lightning;
  /// Makes the lightning attachment under its parent; none leaves the zombie without.
  std::function<engine::GameObject&(engine::Transform& parent)> lightningTemplate;
  float waterPosY = 0;
  bool isSwimming = false;
  std::string animationNameBeforeSwimming;
  bool canMove = false;

  /// Where skin ids come from instead of the stage's data (tests, development scenes).
  static inline std::function<int(ZombieType)> GetZombieSkinID;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  /// The counted kill, once.
  virtual void HitZombie(std::optional<engine::Vec2> force = std::nullopt) = 0;
  /// The uncounted death (tilt, water, geyser, a hanging drop), once: pushed down plus `velocity`.
  void KillZombie(std::optional<engine::Vec2> velocity = std::nullopt);
  void KillZombie(Force force);
  void SetRandomSkin();
  std::string GetAnimation(std::string_view name);
  void ToggleLightning(bool on);
  void AddToZombieHitCounter();
  /// A contact of one of its colliders with `other` (whose body moves at `otherSpeed`).
  void Touched(engine::GameObject& other, float otherSpeed);
  /// The body's tilt makes it fall: strictly between 60 and 100 degrees.
  static bool Tilted(float degrees);

 protected:
  /// The kind's own start, after its mass is set.
  virtual void StartKind() {}
  /// The counted kill's common steps, with the kind's coins and its own extras.
  void CountedKill(std::optional<engine::Vec2> force, GameData::ZombieCoinsIndexes coins,
                   const std::function<void()>& beforeRagdoll, const std::function<void()>& afterRagdoll);
  void ApplyRagdoll(engine::Vec2 push);
  /// The first sight: ragdoll, colliders and body switched on, one roar.
  void FirstWake();
  void DeactivateIfDead();
  void LoopAnimation(const std::string& fullName);
  void AnimationOn(bool on);
  /// Walks or runs at `speed`, in world space, until it tilts over.
  engine::Routine MoveRoutine(float speed, bool waitForSteps);
  engine::Routine SwimRoutine(float speed, float straightenAfter, float depth);
  virtual void OnTilted() {}
  void StartMoving();
  void StopMoving();
  /// The roar once per zombie.
  void Roar();

  std::function<engine::Routine()> move_;
  engine::RoutineHandle moving_;
  engine::Vec2 smoothRate_;
  bool roarSoundPlayed_ = false;
  float massScale_ = 1;
};

class SmallZombie : public Zombie {
 public:
  float walkSpeed = 1;
  float runSpeed = 1;
  bool setRandomAnimation = true;
  float swimOffset = -2;

  void HitZombie(std::optional<engine::Vec2> force = std::nullopt) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  void StartSwimming();
  void StartMove();
  void StopAnimation();

 protected:
  void StartKind() override;
  void OnTilted() override;
};

class BigZombie : public Zombie {
 public:
  /// The older kinds' weights; nothing reads them.
  static constexpr float kWeightCoefs[] = {2, 20, 5, 4, 1, 30};
  float walkSpeed = 1;
  float runSpeed = 1;
  float swimOffset = -1;

  void Awake() override;
  void HitZombie(std::optional<engine::Vec2> force = std::nullopt) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  void StartSwimming();
  void StartMove();
  void StopAnimation();

 protected:
  void StartKind() override;
  void OnTilted() override;
};

class RunningZombie : public Zombie {
 public:
  float runSpeed = 1;
  float swimOffset = -3.8f;

  void HitZombie(std::optional<engine::Vec2> force = std::nullopt) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  void StartSwimming();
  void StartMove();
  void StopAnimation();

 protected:
  void StartKind() override;
  void OnTilted() override;
};

class BossZombie : public Zombie {
 public:
  void HitZombie(std::optional<engine::Vec2> force = std::nullopt) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 protected:
  void StartKind() override;
};

class FlyingZombie : public Zombie {
 public:
  float movingDistanceY = 0;
  float movingSpeed = 0;
  engine::Ref<ZombieBalloon> zombieBalloon;
  engine::Ref<LevitateOnY> levitateOnY;

  void HitZombie(std::optional<engine::Vec2> force = std::nullopt) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  /// Uncounted, with the balloon flying away.
  void ApplyRagdoll();

 protected:
  void StartKind() override;
};

class HangingZombie : public Zombie {
 public:
  bool falling = false;
  bool alreadyTouchedCar = false;

  HangingZombie() { massScale_ = 0.15f; }
  void HitZombie(std::optional<engine::Vec2> force = std::nullopt) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  /// The car reached its trigger: it attacks, then drops (uncounted).
  void Drop();

 protected:
  void StartKind() override;
};
