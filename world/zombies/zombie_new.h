#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "stage/car/gun.h"
#include "stage/run/stage_triggers.h"
#include "world/zombies/zombie_type.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
struct Collision2D;
namespace anim {
class SkeletonAnimation;
class SkeletonRenderer;
}  // namespace anim
}  // namespace engine

class ZombieFeature;
class ZombieHand;

/// The zombie of every stage: an animated skeleton on the road that waits for
/// the car, then walks, runs or stands, may drop onto the car, swims, and dies
/// into a ragdoll whose bones tear off, bleed, burn and fade. The kinds are
/// subclasses. Kills are counted once, pay the small zombie's kill coins and
/// add the kind's card in its look.
class ZombieNew : public engine::Component, public GunTarget, public SpawnerReceiver {
 public:
  // ---- tuning (content may set every value per zombie) ----
  ZombieType type = ZombieType::Small;
  bool setRandomSkin = false;
  /// Hanging and flying kinds fall only by chance.
  bool randomFall = true;
  /// Ragdoll bodies; element 0 is the main body, never torn off, which takes the hit forces.
  std::vector<engine::Ref<engine::Rigidbody2D>> bones;
  int maxCollisionsToAction = 25;
  float repelMultiplier = 150;
  float elevateMultiplier = 200;
  /// Car speed per bone torn off when run over, units per second.
  float decimationVelocity = 12.5f;
  float decimationDivider = 25;
  float fallForceY = -5000;
  float fallForceX = 500;
  float fallToCarForceY = 3500;
  float shotRetention = 1;
  float explosionElevate = 15;
  float explosionRepel = 15;
  float walkSpeed = 1;
  float runSpeed = 1;
  float fallGravityScale = 3;
  bool canMove = false;
  std::string animationNameBeforeSwimming;
  bool attacking = false;
  int bonesCount = 0;
  std::set<std::string> collectedBones;
  int collisionCounter = 0;
  bool exploded = false;
  float extraHeight = 2;
  bool falling = false;
  bool holding = false;
  engine::Ref<ZombieHand> holdingHand;
  bool initialized = false;
  bool isSwimming = false;
  /// Makes the movement routine chosen at start (idle, walk, run or swim).
  std::function<engine::Routine()> moveZombie;
  float orgGravityScale = 1;
  bool roarSoundPlayed = false;
  engine::Ref<engine::anim::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::anim::SkeletonRenderer> skeletonRenderer;
  engine::Ref<engine::BoxCollider2D> skeletonCollider;
  engine::Ref<engine::Rigidbody2D> skeletonRb;
  engine::Ref<engine::GameObject> skeletonRoot;
  float swimOffset = -2;
  float waterPosY = 0;

  bool IsDead() const { return isDead_; }
  bool IsInited() const { return isInited_; }
  bool IsAttacking() const { return attacking; }

  /// Where skin ids come from instead of the stage's data (tests, development scenes);
  /// the id is a value of the kind's skin enumeration.
  static inline std::function<int(ZombieType)> GetZombieSkinID;
  /// The least mass a body keeps when hits take weight off it, kilograms.
  static constexpr float kMinMass = 0.05f;
  /// The layers the zombies' bodies use: zombies pass through each other; an
  /// attacking zombie's body passes through the car, its hands do not.
  static void ConfigureLayers();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// A ragdoll out of every camera's sight sleeps until it is seen again, so
  /// the bodies of a stage's dead cost nothing away from the car.
  void OnBecameVisible() override;

  // ---- called by the stage, the car and the world ----
  void ReportSpawnerCollision() override;
  void ReportBulletCollision(engine::Vec2 force) override;
  void ReportWaterCollision(float y) { OnWaterCollision(y); }
  void ReportExplosionWaveCollision(engine::Vec2 blastPosition);
  void ReportCarCollision();
  void ReportCollectorCollision(const std::string& boneName);
  void ReportHolderCollision(ZombieHand& hand);
  void ReportAttackDetected();
  virtual void ReportFall() { OnZombieFalling(); }
  float GetMass() const override;
  /// The full name of an animation: under the skin's folder, else the common
  /// folder, with one of its numbered variants drawn at random.
  std::string GetAnimation(std::string_view name);
  void MakeBonesTriggers(engine::GameObject& root, bool on);
  /// The look's name, as the card counts it.
  std::string SkinName() const;
  /// Deactivates the zombie, handing its effects back to their pools first.
  void Deactivate();

 protected:
  virtual void OnInit();
  virtual void OnDeinit() { Deactivate(); }
  virtual void OnCarContinuousCollision() { DecimateRandomBone(); }
  virtual void OnCarCollision();
  virtual void OnTreeCollision(const engine::Collision2D& collision);
  virtual void OnCarCircularCollision();
  virtual void OnBulletCollision(engine::Vec2 force);
  virtual void OnExplosionWave(engine::Vec2 blastPosition);
  virtual void HitZombie();
  virtual void OnZombieFell(float forceY = 0);
  virtual void OnZombieFalling();
  virtual engine::Routine Idle();
  virtual engine::Routine Walk();
  virtual engine::Routine Run();
  virtual void OnWaterCollision(float waterTop);
  virtual engine::Routine Swim();

  // ---- shared by the kinds ----
  /// Skin, then a kinematic body: the first steps of every kind's start.
  void StartBase();
  void ChooseSkin();
  void MakeKinematic();
  void MakeDynamic();
  void StartMove();
  void StopMove();
  /// Track 0 loops the animation at normal speed.
  void LoopAnimation(const std::string& fullName);
  /// The fall animation on track 1, once, with a 0.2 s mix; `emptyFirst` clears the track first.
  void QueueFallAnimation(const std::string& fullName, bool emptyFirst);
  const std::string& CurrentAnimation() const;
  void SetIdleMaterial();
  /// The ground under the zombie: tilts it to the slope, or pushes it off the edge.
  bool IsGrounded();
  /// Moves the body toward walking `speed` forward, keeping its vertical velocity.
  void SteerToward(float speed);
  engine::Routine MoveRoutine(float speed);
  void DecimateRandomBone(const std::function<void(engine::Rigidbody2D&)>& manageBone = {});
  void DecimateAllBones(const std::function<void(engine::Rigidbody2D&)>& manageBone = {});
  void ApplyActiveRagdoll();
  engine::Vec2 HitForce() const;
  engine::Vec2 CarVelocity() const;
  void Push(engine::Rigidbody2D& body, engine::Vec2 force);
  void SetHandMass();

  ZombieFeature* feature_ = nullptr;

 private:
  void TearOff(engine::Rigidbody2D& bone);
  engine::Routine ShowFeature(engine::Ref<ZombieFeature> feature, float seconds);
  engine::Routine IgnoreCarAfter(float seconds);
  engine::Routine DecimateZombieInTime(float seconds);
  engine::Routine FadeOut();
  void SetLayerTree(engine::GameObject& object, int layer);
  void SetBonesAwake(bool awake);
  engine::Routine RestOutOfSight();
  std::vector<engine::GameObject*> BoneObjects() const;

  bool isDead_ = false;
  bool isInited_ = false;
  // The car's velocity as its contact began: the solver has already slowed it
  // by the time contacts are delivered.
  std::optional<engine::Vec2> contactCarVelocity_;
  engine::RoutineHandle move_;
};
