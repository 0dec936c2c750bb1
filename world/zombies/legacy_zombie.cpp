/*
 * Runs the older zombies from their first frame to their ragdoll. Start scales the mass, then the
 * kind picks its look, animation and, if it walks, the routine kept in move_. Coming into view
 * wakes the body and starts that routine; leaving view pauses it, or deactivates a dead zombie.
 * Contacts pass through Touched to HitZombie and CountedKill, which pays coins and counts the hit,
 * while tilting and drowning use KillZombie, which does neither. Both ends share ragdollApplied,
 * so a zombie goes limp only once.
 */
#include "world/zombies/legacy_zombie.h"

#include <fmt/format.h>

#include <cmath>

#include "core/audio/level_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"
#include "world/obstacles/levitate_on_y.h"
#include "world/zombies/legacy_balloon.h"
#include "world/zombies/legacy_ragdoll.h"

using engine::Vec2;

// Only the initializer's side effect matters: it registers the skin hook before main, and the
// constant is never read.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(Zombie::GetZombieSkinID);

namespace {

LevelMusicController* Sounds() {
  LevelController* level = LevelController::I.get();
  return level ? level->levelMusicController.get() : nullptr;
}

// Zero without a car or its body, which also makes the default push in CountedKill zero.
Vec2 CarVelocity() {
  CarController* car = CarController::I.get();
  return car && car->_rigidbody2D ? car->_rigidbody2D->velocity() : Vec2{};
}

// The looks by the kinds' skin enumerations, as the rigs name them.
std::string_view SkinNameOf(ZombieKinds::ZombieType type, int id) {
  static constexpr std::string_view small[] = {"Green",     "CircularSaw",    "Scythe",     "Shovel",    "GreyPilot",
                                               "RedJacket", "Halloween",      "Indian",     "Santa",     "Electric",
                                               "Cyberpunk", "Vampire",        "Mechanical", "Christmas", "Explorer",
                                               "IndianRed", "IndianRedSpear", "Beach",      "Cowboy"};
  static constexpr std::string_view big[] = {"Green", "TwoHeaded", "Fire", "Halloween", "Jungle", "Yeti", "Beach"};
  static constexpr std::string_view large[] = {"Green", "BlueWithBarrel", "Fire", "Toxic"};
  static constexpr std::string_view boss[] = {"Brown", "Indian", "Electric", "Astronaut"};
  // The position in the array is the skin id, so the order must not change. Small 7 is "Indian";
  // large 4 is past its four names and gives an empty one.
  auto at = [id](auto& names) { return id >= 0 && id < static_cast<int>(std::size(names)) ? names[id] : ""; };
  switch (type) {
    case ZombieKinds::ZombieType::Small:
      return at(small);
    case ZombieKinds::ZombieType::Big:
      return at(big);
    case ZombieKinds::ZombieType::Large:
      return at(large);
    case ZombieKinds::ZombieType::Boss:
      return at(boss);
  }
  return "";
}

}  // namespace

// ---- common ----

bool Zombie::Tilted(float degrees) {
  // To a thousandth of a degree: a body's angle comes back from radians a hair off what was set.
  float a = std::round(engine::Mathf::Repeat(degrees, 360) * 1000) / 1000;
  // Both ends are excluded and only one side counts: -270 wraps to 90 and is tilted, while -90
  // wraps to 270 and is not.
  return a > 60 && a < 100;
}

void Zombie::Start() {
  if (_rigidbody2D) {
    // Scaled before the ragdoll copies it, so the limp body weighs in line with the living one:
    // mass 10 with a coefficient of 2 and massScale_ 1 gives a root of 20.
    _rigidbody2D->mass(_rigidbody2D->mass() * LevelController::obstacleWeightsCoef);
    if (ragdoll) ragdoll->rootMass = _rigidbody2D->mass() * massScale_;
  }
  StartKind();
}

void Zombie::SetRandomSkin() {
  engine::anim::SkeletonAnimation* anim = skeletonAnimation.get();
  if (!setRandomSkin || !anim || !anim->valid()) return;
  int id = 0;
  // The static hook wins over the level's data; with neither, the id stays 0.
  if (GetZombieSkinID) {
    id = GetZombieSkinID(type);
  } else if (LevelController* level = LevelController::I.get()) {
    id = level->levelData.GetZombieSkinID(type);
  }
  int last = static_cast<int>(anim->skeleton().data().skins.size()) - 1;
  // Keeps the id within the rig's skins: 9 becomes 5 when there are six. The inner max covers a
  // rig with no skins, where last is -1 and clamp would get its bounds in the wrong order.
  id = std::clamp(id, 0, std::max(last, 0));
  // By name, so a rig with a look of its own in front keeps the stage's choice.
  if (!anim->skeleton().SetSkin(SkinNameOf(type, id))) anim->skeleton().SetSkin(id);
  anim->skeleton().SetSlotsToSetupPose();
  anim->Refresh();
  if (type == ZombieType::Small && id == static_cast<int>(SmallZombieSkin::Cyberpunk) && lightningTemplate) {
    lightning = &lightningTemplate(transform());
    lightning->transform().localPosition({-0.56f, 1.61f});
  }
}

// Looks under the current skin's folder first, then the basic one, and otherwise returns the bare
// name. A folder counts only if it has the name without a suffix. For "walk" under "Green" it then
// draws evenly among "Green/walk" and whichever of "Green/walk_1" to "Green/walk_4" exist. Since
// the skin decides the folder, a later skin change does not affect a name already returned.
std::string Zombie::GetAnimation(std::string_view name) {
  engine::anim::SkeletonAnimation* anim = skeletonAnimation.get();
  if (!anim || !anim->skeletonData) return std::string(name);
  const auto& data = *anim->skeletonData;
  auto has = [&](const std::string& n) { return data.FindAnimation(n) != nullptr; };
  std::string prefix = anim->valid() ? anim->skeleton().skinName() + "/" : "/";
  if (!has(prefix + std::string(name))) {
    prefix = type == ZombieType::Big ? "1 Basic/" : "Basic/";
    if (!has(prefix + std::string(name))) return std::string(name);
  }
  std::vector<std::string> variants;
  for (int i = 0; i <= 4; ++i) {
    std::string suffix = i == 0 ? "" : fmt::format("_{}", i);
    if (has(prefix + std::string(name) + suffix)) variants.push_back(prefix + std::string(name) + suffix);
    if (name == "Run" && has(prefix + "runing" + suffix)) variants.push_back(prefix + "runing" + suffix);
  }
  if (variants.empty()) return prefix + std::string(name);
  return variants[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(variants.size())))];
}

void Zombie::ToggleLightning(bool on) {
  if (lightning) lightning->SetActive(on);
}

void Zombie::AddToZombieHitCounter() {
  if (LevelController::I) LevelController::I->ZombieHit(type);
}

void Zombie::LoopAnimation(const std::string& fullName) {
  engine::anim::SkeletonAnimation* anim = skeletonAnimation.get();
  if (!anim || !anim->valid()) return;
  // Keeps the field in step with what plays, because StartSwimming later reads the current
  // animation from it.
  anim->AnimationName = fullName;
  if (engine::anim::TrackEntry* e = anim->state().SetAnimation(0, fullName, true)) e->timeScale = 1;
}

void Zombie::AnimationOn(bool on) {
  if (skeletonAnimation) skeletonAnimation->enabled(on);
}

void Zombie::Roar() {
  if (roarSoundPlayed_) return;
  roarSoundPlayed_ = true;
  if (auto* sounds = Sounds()) sounds->PlayZombieRoarSound();
}

void Zombie::FirstWake() {
  // A simulated body means the zombie is already awake, so later sightings do nothing.
  // ApplyRagdoll also stops the simulation, so without the ragdollApplied test a limp zombie
  // coming back into view would get its living body and colliders back.
  if (!_rigidbody2D || _rigidbody2D->simulated() || ragdollApplied) return;
  if (ragdoll) ragdoll->enabled(true);
  for (auto& c : colliders) {
    if (c) c->enabled(true);
  }
  _rigidbody2D->simulated(true);
  Roar();
}

void Zombie::DeactivateIfDead() {
  if (isZombieDead || ragdollApplied) gameObject().SetActive(false);
}

void Zombie::StartMoving() {
  // Kinds without a routine, such as an idle small zombie, leave move_ empty. The old routine is
  // stopped before the new one starts, so two never drive the same body.
  if (isZombieDead || !move_) return;
  StopRoutine(moving_);
  moving_ = StartRoutine(move_());
}

void Zombie::StopMoving() {
  StopRoutine(moving_);
  moving_ = {};
}

engine::Routine Zombie::MoveRoutine(float speed, bool waitForSteps) {
  while (_rigidbody2D) {
    engine::Rigidbody2D& rb = *_rigidbody2D;
    // OnTilted turns the zombie into a ragdoll and switches this body off, so the routine ends
    // here instead of driving it further.
    if (Tilted(rb.rotation())) {
      OnTilted();
      co_return;
    }
    // The kinds start moving before FirstWake, so the routine has to idle until the body is
    // simulated.
    if (rb.simulated() && (!waitForSteps || canMove)) {
      // A positive speed walks left. The target keeps the present vertical velocity so that
      // gravity still acts: speed 2 at (0, -3) aims for (-2, -3). smoothRate_ carries the
      // smoothing from frame to frame.
      Vec2 v = rb.velocity();
      rb.velocity(engine::Mathf::SmoothDamp(v, {-speed, v.y}, smoothRate_, 0.05f, engine::time().deltaTime));
    }
    co_await engine::NextFrame{};
  }
}

// Here speed is signed, unlike in MoveRoutine, so negative swims left. The colliders go off and
// the height is steered by hand; the loop ends once the body stops being simulated. A restart, as
// after a spell out of view, measures startX afresh.
engine::Routine Zombie::SwimRoutine(float speed, float straightenAfter, float depth) {
  for (auto& c : colliders) {
    if (c) c->enabled(false);
  }
  float startX = transform().position().x;
  while (_rigidbody2D && _rigidbody2D->simulated()) {
    engine::Rigidbody2D& rb = *_rigidbody2D;
    rb.velocity({speed, rb.velocity().y});
    // The share of the remaining gap closed this frame: 0.02 s gives 0.1. Clamping to 1 keeps a
    // long frame, such as 0.3 s with its 1.5, from overshooting the water line.
    float f = std::clamp(5 * engine::time().deltaTime, 0.f, 1.f);
    Vec2 p = transform().position();
    transform().position({p.x, p.y + (waterPosY + depth - p.y) * f});
    // Only after swimming this far left does it turn upright, by the shorter way round: from 350
    // degrees it turns 10 forward.
    if (p.x < startX - straightenAfter)
      transform().rotation(transform().rotation() + engine::Mathf::DeltaAngle(transform().rotation(), 0) * f);
    co_await engine::NextFrame{};
  }
}

// The other object's layer decides. The car and the saw kill at any speed, the heavy obstacles
// only while moving. isZombieDead is set before HitZombie, so further contacts are ignored.
void Zombie::Touched(engine::GameObject& other, float otherSpeed) {
  if (ragdollApplied || isZombieDead) return;
  switch (other.layer) {
    case Layers::CAR:
      isZombieDead = true;
      HitZombie();
      return;
    case Layers::CIRCULAR: {
      engine::Transform* saw = other.transform().parent();
      // Throws the zombie at a right angle to the saw's own right: with r = (1, 0) and mass 2 the
      // force is (0, 5000), straight up. A saw without a parent uses the world's right.
      Vec2 r = saw ? saw->TransformDirection({1, 0}) : Vec2{1, 0};
      float mass = _rigidbody2D ? _rigidbody2D->mass() : 1;
      isZombieDead = true;
      HitZombie(Vec2{-r.y, r.x} * mass * 2500);
      return;
    }
    case Layers::CONTAINER:
    case Layers::WRECK:
    case Layers::TREE:
      if (otherSpeed > 0.2f) {
        isZombieDead = true;
        HitZombie();
      }
      return;
    default:
      return;
  }
}

void Zombie::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.collider) return;
  // A collider without a body counts as standing still, so it never passes the speed test in
  // Touched.
  float speed = collision.rigidbody ? collision.rigidbody->velocity().magnitude() : 0;
  Touched(collision.collider->gameObject(), speed);
}

void Zombie::ApplyRagdoll(Vec2 push) {
  // The living colliders and body go first, or the new bodies would appear inside them and be
  // pushed apart. Without a ragdoll component the zombie just drops out of physics.
  for (auto& c : colliders) {
    if (c) c->enabled(false);
  }
  if (_rigidbody2D) _rigidbody2D->simulated(false);
  if (!ragdoll) return;
  ragdoll->Apply();
  if (engine::Rigidbody2D* root = ragdoll->RootRigidbody()) root->AddForce(push);
}

// The argument is added to a downward force, not set as a velocity: (100, 500) gives (100, -1000),
// and nothing gives (0, -1500).
void Zombie::KillZombie(std::optional<Vec2> velocity) { KillZombie(Force{Vec2{0, -1500} + velocity.value_or(Vec2{})}); }

// Takes the force as it is. The flag is raised before anything else, so a call arriving during the
// kill returns at once.
void Zombie::KillZombie(Force force) {
  if (ragdollApplied) return;
  ragdollApplied = true;
  StopMoving();
  ToggleLightning(false);
  ApplyRagdoll(force.value);
}

// The guard comes before the counting, so one zombie pays once however many hits arrive.
// beforeRagdoll is the last chance to change ragdoll settings, since they are read during the
// build; afterRagdoll may rely on the bodies being there.
void Zombie::CountedKill(std::optional<Vec2> force, GameData::ZombieCoinsIndexes coins,
                         const std::function<void()>& beforeRagdoll, const std::function<void()>& afterRagdoll) {
  if (ragdollApplied) return;
  ragdollApplied = true;
  AddToZombieHitCounter();
  LevelController::zombieCoins += GameDataManager::GetZombieCoins(coins);
  if (auto* sounds = Sounds()) sounds->PlayZombieSplatSound();
  StopMoving();
  if (beforeRagdoll) beforeRagdoll();
  float mass = _rigidbody2D ? _rigidbody2D->mass() : 1;
  // Without a given force the car's motion sets it: velocity (10, 0) with mass 2 pushes with
  // (3000, 0).
  ApplyRagdoll(force.value_or(CarVelocity() * mass * 150));
  if (afterRagdoll) afterRagdoll();
}

// ---- small ----

void SmallZombie::StartKind() {
  // The skin comes first because GetAnimation searches the folder named after it.
  SetRandomSkin();
  if (setRandomAnimation && skeletonAnimation) {
    const char* names[] = {"Run", "walk", "idle"};
    skeletonAnimation->AnimationName = GetAnimation(names[engine::Random::Global().Range(0, 3)]);
  }
  // From here the animation's name decides how the zombie moves, so a name set in advance works
  // the same way as a drawn one.
  const std::string name = skeletonAnimation ? skeletonAnimation->AnimationName : "";
  if (name.find("Run") != std::string::npos || name.find("runing") != std::string::npos) {
    move_ = [this] { return MoveRoutine(runSpeed, false); };
  } else if (name.find("walk") != std::string::npos) {
    move_ = [this] { return MoveRoutine(walkSpeed, true); };
    if (skeletonAnimation && skeletonAnimation->valid()) {
      // These two animation events open and close canMove, so the walk advances only during part
      // of each step.
      skeletonAnimation->state().onEvent.Subscribe(*this, [this](auto&, const engine::anim::EventData& e) {
        if (e.name == "nohadole") canMove = true;
        if (e.name == "nohahore") canMove = false;
      });
    }
  } else {
    move_ = {};
    for (auto& c : colliders) {
      if (c) c->sharedMaterial({3, 0});
    }
  }
  if (!name.empty()) LoopAnimation(name);
  // A lower centre of mass makes the zombie harder to tip over.
  if (_rigidbody2D) _rigidbody2D->centerOfMass(_rigidbody2D->centerOfMass() + Vec2{0, -1});
}

void SmallZombie::StartMove() {
  StopMoving();
  StartMoving();
}

void SmallZombie::StopAnimation() { StopMoving(); }

void SmallZombie::OnBecameVisible() {
  if (!isZombieDead) StartMove();
  AnimationOn(true);
  ToggleLightning(true);
  FirstWake();
}

void SmallZombie::OnBecameInvisible() {
  DeactivateIfDead();
  ToggleLightning(false);
  StopMoving();
  AnimationOn(false);
}

void SmallZombie::OnTilted() {
  if (ragdoll) {
    ragdoll->colliderLayer = Layers::ZOMBIE;
    ragdoll->startingBoneName = "root";
  }
  // Read before the simulation stops, then passed as a Force so that the standard downward push is
  // not added.
  Vec2 v = _rigidbody2D ? _rigidbody2D->velocity() : Vec2{};
  if (_rigidbody2D) _rigidbody2D->simulated(false);
  KillZombie(Force{v});
}

void SmallZombie::HitZombie(std::optional<Vec2> force) {
  ToggleLightning(false);
  CountedKill(force, GameData::ZombieCoinsIndexes::SmallZombie,
              [this] {
                // The leading bone differs by death: "bone" when hit, "root" when tipped over. It
                // has to be set before the ragdoll is built.
                if (ragdoll) ragdoll->startingBoneName = "bone";
              },
              {});
}

// The caller sets waterPosY first. Replacing move_ makes the change last: after leaving and
// re-entering view the zombie goes on swimming. With walkSpeed 1 it drifts left at 0.6.
void SmallZombie::StartSwimming() {
  StopMoving();
  isSwimming = true;
  animationNameBeforeSwimming = skeletonAnimation ? skeletonAnimation->AnimationName : "";
  LoopAnimation(GetAnimation("Swim"));
  move_ = [this] { return SwimRoutine(-0.6f * walkSpeed, 1, swimOffset); };
  StartMove();
}

// ---- big ----

void BigZombie::Awake() {
  if (skeletonAnimation) skeletonAnimation->initialSkinName = "1 Big Zombie";
}

void BigZombie::StartKind() {
  SetRandomSkin();
  if (skeletonAnimation && skeletonAnimation->AnimationName.empty())
    skeletonAnimation->AnimationName = GetAnimation("walk");
  const std::string name = skeletonAnimation ? skeletonAnimation->AnimationName : "";
  if (name.find("run") != std::string::npos) {
    move_ = [this] { return MoveRoutine(runSpeed, false); };
  } else if (name.find("walk") != std::string::npos) {
    // Unlike the small kind, it does not wait for step events.
    move_ = [this] { return MoveRoutine(walkSpeed, false); };
  } else {
    move_ = {};
  }
  if (!name.empty()) LoopAnimation(name);
  if (_rigidbody2D) _rigidbody2D->centerOfMass(_rigidbody2D->centerOfMass() + Vec2{0, -0.6f});
}

void BigZombie::StartMove() { StartMoving(); }
void BigZombie::StopAnimation() { StopMoving(); }

void BigZombie::OnBecameVisible() {
  // No test for death is needed here, as StartMoving refuses a dead zombie itself.
  StartMove();
  AnimationOn(true);
  FirstWake();
}

void BigZombie::OnBecameInvisible() {
  DeactivateIfDead();
  StopMoving();
  AnimationOn(false);
}

void BigZombie::OnTilted() {
  if (_rigidbody2D) _rigidbody2D->simulated(false);
  // Passes no velocity, so the ragdoll gets just the standard downward push.
  KillZombie();
}

void BigZombie::HitZombie(std::optional<Vec2> force) {
  CountedKill(force, GameData::ZombieCoinsIndexes::BigZombie, {}, {});
}

void BigZombie::StartSwimming() {
  StopMoving();
  isSwimming = true;
  animationNameBeforeSwimming = skeletonAnimation ? skeletonAnimation->AnimationName : "";
  LoopAnimation(GetAnimation("Swim"));
  move_ = [this] { return SwimRoutine(-0.6f * walkSpeed, 1, swimOffset); };
  StartMove();
}

// ---- running ----

void RunningZombie::StartKind() {
  // An even toss between two names, each of which may have variants of its own.
  std::string name = GetAnimation(engine::Random::Global().Range(0, 2) == 0 ? "Run 2" : "Run");
  LoopAnimation(name);
  if (name.find("Run") != std::string::npos) {
    move_ = [this] { return MoveRoutine(runSpeed, false); };
  } else {
    move_ = {};
  }
  if (_rigidbody2D) _rigidbody2D->centerOfMass(_rigidbody2D->centerOfMass() + Vec2{0, -0.6f});
  SetRandomSkin();
}

void RunningZombie::StartMove() { StartMoving(); }
void RunningZombie::StopAnimation() { StopMoving(); }

void RunningZombie::OnBecameVisible() {
  StartMove();
  AnimationOn(true);
  FirstWake();
}

void RunningZombie::OnBecameInvisible() {
  DeactivateIfDead();
  StopMoving();
  AnimationOn(false);
}

void RunningZombie::OnTilted() {
  StopMoving();
  if (_rigidbody2D) _rigidbody2D->simulated(false);
  KillZombie();
}

void RunningZombie::HitZombie(std::optional<Vec2> force) {
  CountedKill(force, GameData::ZombieCoinsIndexes::RunningZombie, {}, {});
}

void RunningZombie::StartSwimming() {
  StopMoving();
  isSwimming = true;
  animationNameBeforeSwimming = skeletonAnimation ? skeletonAnimation->AnimationName : "";
  LoopAnimation(GetAnimation("Swim"));
  // Slower relative to its speed than the other swimmers, and upright only after two units:
  // runSpeed 3 gives 0.9 to the left.
  move_ = [this] { return SwimRoutine(-0.3f * runSpeed, 2, swimOffset); };
  StartMove();
}

// ---- boss ----

void BossZombie::StartKind() {
  SetRandomSkin();
  // With random skins off, only this named skin gets lightning, scaled and placed for the boss.
  if (!setRandomSkin && lightningTemplate && skeletonAnimation &&
      skeletonAnimation->initialSkinName == "Cyber Big Boss") {
    lightning = &lightningTemplate(transform());
    lightning->transform().localPosition({0.16f, 3.44f});
    lightning->transform().localScale({2.5f, 2.5f});
    // The upper bound is excluded, so the tilt is a whole number of degrees from -27 to -8.
    lightning->transform().localRotation(static_cast<float>(engine::Random::Global().Range(-27, -7)));
  }
}

void BossZombie::OnBecameVisible() {
  // A boss already awake returns here, so its animation does not start over.
  if (!_rigidbody2D || _rigidbody2D->simulated()) return;
  ToggleLightning(true);
  if (skeletonAnimation && !skeletonAnimation->AnimationName.empty()) LoopAnimation(skeletonAnimation->AnimationName);
  AnimationOn(true);
  FirstWake();
}

void BossZombie::OnBecameInvisible() {
  DeactivateIfDead();
  ToggleLightning(false);
}

void BossZombie::HitZombie(std::optional<Vec2> force) {
  ToggleLightning(false);
  CountedKill(force, GameData::ZombieCoinsIndexes::BossZombie, {}, [this] {
    // Hidden only after the build, which needs the skeleton's pose; the ragdoll sits in a holder
    // of its own.
    if (engine::Transform* root = transform().Find("root")) root->gameObject().SetActive(false);
  });
}

// ---- flying ----

void FlyingZombie::StartKind() {
  SetRandomSkin();
  // An animation chosen in advance is left as it is.
  if (skeletonAnimation && skeletonAnimation->AnimationName.empty()) LoopAnimation(GetAnimation("Fly"));
}

void FlyingZombie::OnBecameVisible() {
  if (levitateOnY) levitateOnY->StartMoving();
  if (zombieBalloon) zombieBalloon->StartAnimation();
  AnimationOn(true);
  FirstWake();
}

void FlyingZombie::OnBecameInvisible() {
  DeactivateIfDead();
  if (levitateOnY) levitateOnY->StopMoving();
  if (zombieBalloon) zombieBalloon->StopAnimation();
  AnimationOn(false);
}

void FlyingZombie::HitZombie(std::optional<Vec2> force) {
  CountedKill(
      force, GameData::ZombieCoinsIndexes::HangingZombie,
      [this] {
        if (levitateOnY) levitateOnY->StopMoving();
      },
      [this] {
        // When the hit came from the balloon popping, FlyAway sees that and does nothing;
        // otherwise the intact balloon rises away.
        if (zombieBalloon) zombieBalloon->FlyAway();
      });
}

// The same end as HitZombie but without coins or a counted hit. The guard also keeps a repeated
// call from releasing the balloon again.
void FlyingZombie::ApplyRagdoll() {
  if (ragdollApplied) return;
  if (levitateOnY) levitateOnY->StopMoving();
  KillZombie();
  if (zombieBalloon) zombieBalloon->FlyAway();
}

// ---- hanging ----

void HangingZombie::StartKind() {
  SetRandomSkin();
  if (skeletonAnimation && skeletonAnimation->AnimationName.empty()) LoopAnimation(GetAnimation("Hang"));
}

void HangingZombie::OnBecameVisible() {
  AnimationOn(true);
  FirstWake();
}

void HangingZombie::OnBecameInvisible() {
  DeactivateIfDead();
  AnimationOn(false);
}

void HangingZombie::HitZombie(std::optional<Vec2> force) {
  CountedKill(force, GameData::ZombieCoinsIndexes::HangingZombie, {}, {});
}

// Attacks first and goes limp afterwards, with no coins or counted hit. If the skeleton or the
// attack's track is not available, it falls at once.
void HangingZombie::Drop() {
  engine::anim::SkeletonAnimation* anim = skeletonAnimation.get();
  auto fall = [this] {
    // A hit may already have made it limp while the attack was playing.
    if (ragdollApplied) return;
    ragdollApplied = true;
    // Read before ApplyRagdoll switches the body off, then given to the leading body so the fall
    // continues at the same speed.
    Vec2 v = _rigidbody2D ? _rigidbody2D->velocity() : Vec2{};
    ApplyRagdoll({});
    if (ragdoll) {
      if (engine::Rigidbody2D* root = ragdoll->RootRigidbody()) root->velocity(v);
    }
    falling = true;
  };
  if (!anim || !anim->valid()) return fall();
  // The empty animation gives the attack something to blend in from over its 0.2 s mix.
  anim->state().SetEmptyAnimation(1, 0);
  engine::anim::TrackEntry* e = anim->state().AddAnimation(1, GetAnimation("Hang w Attack"), false, 0);
  if (!e) return fall();
  e->mixDuration = 0.2f;
  // The body is released as the attack begins, so the zombie is already dropping while it strikes.
  e->Start = [this](engine::anim::TrackEntry&) {
    if (!_rigidbody2D) return;
    _rigidbody2D->bodyType(engine::RigidbodyType2D::Dynamic);
    _rigidbody2D->gravityScale(2);
  };
  // Copies fall into the callback, because the local one is gone by the time the attack completes.
  e->Complete = [this, fall](engine::anim::TrackEntry&) {
    if (skeletonAnimation) skeletonAnimation->state().ClearTracks();
    fall();
  };
}
