#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/gradient.h"
#include "engine/render/sprite.h"
#include "stage/car/car_ground.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class WheelJoint2D;
namespace render {
class ParticleSystem;
class SpriteRenderer;
}  // namespace render
}  // namespace engine

struct CarData;
class CarPrototypeData;
class CarTech;
class Gun;

/// The stage car: its physics step (forces, fuel, turbo, loss checks), its set-up
/// from the tuning asset and the upgrade levels, its controls, ground sensing and
/// water state. Reached by every part of the stage through `I`; the newest car
/// is the stage car. Speeds are metres per second, spins and angles degrees.
class CarController : public engine::Component {
 public:
  using ParticleRef = engine::Ref<engine::render::ParticleSystem>;
  using SpriteRendererRef = engine::Ref<engine::render::SpriteRenderer>;

  /// The newest car.
  static inline engine::Ref<CarController> I;
  /// The car's factor on a water zone's slowdown (by tyre level), set by SetCar.
  static inline float WaterSlowdownRatio = 1;
  /// Whether the survivors' rescue scene drives the car now (set by the stage
  /// world's rescue manager): the car then ignores gas, turbo and tilt and the
  /// too-slow watch is off. Unset: never.
  static inline std::function<bool()> rescueSceneRunning;

  // ---- what the car tells the stage ----
  // The stage controller, the HUD and the quests subscribe, bound to their own
  // objects; the car never calls them.
  /// The first gas or turbo press of the run: the run clock starts.
  engine::Event<> onRunStarted;
  /// A quarter of the tank or less: raised at every step that burns fuel (listeners ignore repeats).
  engine::Event<> onLowFuel;
  /// A quarter of the turbo or less: raised at every step that burns turbo.
  engine::Event<> onLowTurbo;
  /// The tank ran dry, or the gas was pressed with nothing in it.
  engine::Event<> onNoFuel;
  /// The turbo ran out, or was pressed with none left.
  engine::Event<> onNoTurbo;
  /// Slower than the too-slow limit with the watch on: the warning shows.
  engine::Event<> onTooSlow;
  /// Faster than the limit again: the warning goes.
  engine::Event<> onFastAgain;
  /// The run is lost: too slow for 2.5 s holding nothing, or out of fuel and turbo and at rest.
  engine::Event<> onLost;
  /// Another 0.8 s of real time in the air: one airtime point for the quests.
  engine::Event<> onAirtime;
  /// A gun shot a zombie; the bullets left.
  engine::Event<int> onShot;
  /// The tutorial's car broke down at the finish: the hold hints stop.
  engine::Event<> onBrokeDown;
  /// The snow speed the car asks for at every driven step: 1, faster while the turbo burns.
  engine::Event<float> onSnowSpeed;
  /// The camera's altitude zoom at every driven step: the vertical speed × 0.01 in the air...
  engine::Event<float> onAltitudeChange;
  /// ...or back to the ground's view.
  engine::Event<> onAltitudeReset;
  /// The game camera's roll about the view axis, degrees: the turbo's shake, 0 without turbo.
  engine::Event<float> onCameraRoll;

  // ---- template parts ----
  engine::Ref<CarPrototypeData> carPrototypeData;
  /// One per wheel, rearmost first; likewise the joints and bodies.
  std::vector<engine::Ref<engine::CircleCollider2D>> wheelColliders;
  /// Their motors hold the wheels while on.
  std::vector<engine::Ref<engine::WheelJoint2D>> wheelJoint2Ds;
  std::vector<engine::Ref<engine::Rigidbody2D>> wheelRigidbodies;
  /// Its local position becomes the body's centre of mass.
  engine::Ref<engine::GameObject> centerOfMass;
  ParticleRef thrusterParticleSystem;
  bool hasMoreThrusterPS = false;
  std::vector<ParticleRef> moreThrusterParticleSystems;
  engine::Ref<engine::Rigidbody2D> _rigidbody2D;
  std::vector<SpriteRendererRef> wheelSRs;
  /// Wheel pictures for tyre levels 1 to 3 (index level − 1); the second set, optional, for the frontmost wheel.
  std::vector<engine::render::SpritePtr> wheelSprites, frontWheelSprites;
  /// Shown when a turbo level is fitted.
  engine::Ref<engine::GameObject> turbo;
  /// The first n are shown at armour level n.
  std::vector<engine::Ref<engine::GameObject>> armors;
  bool hasSecondWheelSprites = false;
  std::vector<SpriteRendererRef> secondWheelSRs;
  std::vector<engine::render::SpritePtr> secondWheelSprites;
  /// Optional hook, repainted at armour level 3.
  SpriteRendererRef hook;
  engine::render::SpritePtr upgradedHookSprite;
  engine::Ref<Gun> gun, gun2;
  /// Bullets left in the run.
  int bullets = 0;
  /// Wheel dust, one per wheel.
  std::vector<ParticleRef> wheelParticleSystems;
  ParticleRef engineParticleSystem;
  bool hasHoverWheel = false;
  int hoverFrontWheelIdx = 0;
  std::vector<ParticleRef> hoverGlowFrontParticleSystems;
  engine::Ref<engine::AudioSource> engineSound;
  float engineVolume = 0.55f;
  engine::Ref<engine::AudioSource> turboSound;
  /// The add-ons on the car object, found at set-up.
  std::vector<engine::Ref<CarTech>> carTechs;
  /// Factor on explosion forces against the car.
  float ArmorCoef = 1;
  /// Every collider of the car and its children, found at set-up.
  std::vector<engine::Ref<engine::Collider2D>> carColliders;

  // ---- run state of the physics step ----
  /// Highest speed of the body and of each wheel body.
  float _velocityLimit = 600;
  /// Highest spin of the body, degrees per second.
  float _angularVelocityLimit = 200;
  float MaxSpeed = 0;
  float turboSpeed = 0;
  float turboAcceleration = 0;
  float acceleration = 0;
  float accelerationToHill = 0;
  float hillAccelerationCoef = 0;
  float fuelBurnRate = 0;
  float steadyFuelBurnRate = 0;
  float slowSpeedLimit = 0;
  int torqueForce = 0;
  float WheelRatioRear = 0.5f, WheelRatioFront = 0.5f;
  int rearWheels = 1;
  /// The gas force built up so far.
  float power = 0;
  float actualWheelRatio = 1;
  /// Seconds in the air since the last ground contact.
  float airTime = 0;
  /// 1 while the gas drives, else 0.
  int direction = 0;
  /// +1 nose up (counter-clockwise), −1 nose down, 0 none.
  int torqueDirection = 0;
  bool isTurboEnabled = false;
  bool isEnoughTurbo = false;
  bool isEnoughFuel = false;
  float FuelAmount = 0, MaxFuelAmount = 0;
  float TurboAmount = 0, MaxTurboAmount = 0;
  bool isGrounded = false;
  bool isBodyTouchingGround = false;
  int groundedWheels = 0;
  engine::Vec3 carDirection;
  bool isInWater = false;
  float waterSlowdownForce = 0;
  bool inGeyser = false;
  /// Water zones and geyser jets the car is in now: overlapping ones each
  /// count, so leaving one of two keeps the car in the other.
  int waterZonesInside = 0;
  int geyserJetsInside = 0;
  bool firstStart = true;
  bool firstTimeSlowText = true;
  bool isSlowCheckCoroutineRunning = false;
  bool waitingUntilMoving = false;
  float maxSpeedInFinish = 8;

  // ---- controls and ground ----
  bool gasPressed = false;
  engine::LayerMask raycastLayerMask = 0;
  /// Wheel ray length, fixed at the first frame.
  float wheelSize = 0;
  std::vector<engine::RaycastHit2D> hits;
  bool checkDistance = false;
  std::vector<ParticleRef> wheelPSEmissionModules, wheelGlowFrontPSEmissionModules;
  bool forceStopWheelParticles = false;
  float originalGravityScale = 1;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

  // ---- physics step ----
  void UseFuel(float burnRate);
  void UseTurbo();
  float GetSlowSpeedLimitInWaterOrGround() const;
  float GetWaterSlowdownIfInWater() const;
  float GetGroundedWheelsRatio() const;
  int GetGroundedWheels() const { return groundedWheels; }
  float GetTorqueForce() const { return static_cast<float>(torqueForce); }
  /// One step of the scripted drive of the finish and the rescue scene.
  void FIXEDUPDATE_GoForwardHalfSpeed();
  /// The scripted drive pushes the car, wheels and all, at most this hard (m/s²).
  static constexpr float kScriptedMostAcceleration = 12;
  /// Before a scripted drive: the power built up on the way, which can be far
  /// more than the car carries at the push's low speed, is cut to that.
  void CapPowerForScriptedDrive();
  engine::Routine SlowChecker();
  engine::Routine WaitUntilMoving(std::function<void()> callback);
  engine::Routine SHAKER();

  // ---- set-up ----
  /// The tuning asset of this car.
  const CarData& carData() const;
  /// Applies the selected car's upgrade levels.
  void SetCar();
  void SetWheelsUpgrade(int wheelUpgradeLevel);
  engine::Routine AlignOnGround();

  // ---- controls ----
  void GasDown();
  void GasUp();
  void TurboDown();
  void TurboUp();
  void RotateLeftDown();
  void RotateRightDown();
  void RotateUp();
  void StopCar();
  void ForceStopCarWithBrake();
  void UnbrakeCar();
  void BreakWheel();
  /// Water and mud zones; `waterType` is the zone's kind (0 water, 1 mud).
  void SetInWaterState(bool state, float force = 0, float waterGravity = 2, int waterType = 0);
  /// A zone's edge crossed: the car enters the in-water state at each entry
  /// (the newest zone's slowdown and gravity hold) and leaves it with the last zone.
  void EnteredWaterZone(float force, float waterGravity, int waterType);
  void LeftWaterZone(int waterType);
  /// The same count for geyser jets behind `inGeyser`.
  void EnteredOrLeftGeyser(bool entered);
  void SetWheelParticlesColor(const engine::render::Gradient& groundColor);
  void PlayEngineSound();
  void StopEngineSound();
  void PlayTurboSound();
  void StopTurboSound();
  engine::Routine WheelGroundDistanceChecker();
  /// One pass of ground sensing (what the checker does at every frame end).
  void SenseGround();

  /// The body's speed now.
  float Speed() const;

 private:
  void BoundSpeeds();
  void RunOverDrag();
  void SetEnginePitch();
  void ApplyTilt();
  void BlendDriveShare();
  void CountAirtime();
  void Drive();
  /// The turbo's push direction: rearmost to frontmost wheel, ÷ 2.5.
  engine::Vec2 TurboAxis() const;
  void GasStep();
  void GrowPower();
  void DecayPower();
  void CheckOutOfEverything();
  void TooSlowWatch();
  void FeedCamera();
  void StartRun();
  void UpdateWheelDust(size_t i, const engine::RaycastHit2D& hit);
  void UpdateHoverGlow(const engine::RaycastHit2D& hit);
  bool InCutscene() const;
  void StopThrusters(bool onlyPlaying);

  std::vector<WheelGroundHit> groundHits_;
};
