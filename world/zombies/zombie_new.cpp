/*
 * Brings a zombie from a sleeping kinematic body to a walking, falling or swimming one. Awake
 * gathers the components and hides the ragdoll root, Start picks the skin, and the first spawner
 * report starts the routine held in moveZombie. That routine steers once a frame and hands over to
 * the falling state when the ground ray finds nothing; an attack is accepted just in that state.
 * Water replaces moveZombie with the swim routine. The flags initialized, falling and isSwimming
 * turn a repeated report into a no-op.
 */
#include "world/zombies/zombie_new.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/audio/level_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_bone.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"
#include "progression/collection/collection_manager.h"
#include "services/services.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"
#include "world/zombies/zombie_bone.h"
#include "world/zombies/zombie_feature.h"
#include "world/zombies/zombie_hand.h"

using engine::Rigidbody2D;
using engine::Vec2;

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(ZombieNew::GetZombieSkinID);

void ZombieNew::ConfigureLayers() {
  using engine::Physics2D;
  for (int a : {Layers::ZOMBIE, Layers::ZOMBIEATTACK})
    for (int b : {Layers::ZOMBIE, Layers::ZOMBIEATTACK}) Physics2D::IgnoreLayerCollision(a, b);
  Physics2D::IgnoreLayerCollision(Layers::ZOMBIEATTACK, Layers::CAR);
}

// ---- creation and start ----

void ZombieNew::Awake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::anim::SkeletonAnimation>();
  if (!skeletonRenderer) skeletonRenderer = GetComponent<engine::anim::SkeletonRenderer>();
  if (!skeletonCollider) skeletonCollider = GetComponent<engine::BoxCollider2D>();
  if (!skeletonRb) skeletonRb = GetComponent<Rigidbody2D>();
  if (!skeletonRoot && transform().childCount() > 0) skeletonRoot = &transform().GetChild(0)->gameObject();
  feature_ = GetComponent<ZombieFeature>();
  // Kept because OnZombieFalling overwrites the body's gravity scale and ReportAttackDetected puts
  // this value back.
  if (skeletonRb) orgGravityScale = skeletonRb->gravityScale();
  if (skeletonAnimation) skeletonAnimation->enabled(false);
  if (skeletonRoot) skeletonRoot->SetActive(false);
  // Taken once here, so it stays the full count while bones shrinks as parts are torn off.
  bonesCount = static_cast<int>(bones.size());
}

void ZombieNew::Start() { StartBase(); }

void ZombieNew::StartBase() {
  ChooseSkin();
  MakeKinematic();
}

void ZombieNew::ChooseSkin() {
  int index = 0;
  engine::anim::SkeletonAnimation* anim = skeletonAnimation.get();
  if (setRandomSkin && anim && anim->valid()) {
    int id = 0;
    if (GetZombieSkinID) {
      id = GetZombieSkinID(type);
    } else if (LevelController* level = LevelController::I.get()) {
      id = level->levelData.GetZombieSkinID(type);
    }
    // Small zombies' skins sit one place after their id: id 0 takes skin 1, while for the other
    // types it takes skin 0.
    index = type == ZombieType::Small ? id + 1 : id;
    int last = static_cast<int>(anim->skeleton().data().skins.size()) - 1;
    // An id past the end gives the last skin. The inner max keeps the upper bound at 0 when there
    // are no skins, because clamp needs low <= high.
    index = std::clamp(index, 0, std::max(last, 0));
    anim->skeleton().SetSkin(index);
    anim->skeleton().SetSlotsToSetupPose();
    anim->Refresh();
  }
  if (feature_) feature_->OnToggle(true, setRandomSkin ? index : 0);
}

std::string ZombieNew::SkinName() const {
  engine::anim::SkeletonAnimation* anim = skeletonAnimation.get();
  return anim && anim->valid() ? anim->skeleton().skinName() : std::string();
}

void ZombieNew::MakeKinematic() {
  if (!skeletonRb) return;
  skeletonRb->bodyType(engine::RigidbodyType2D::Kinematic);
  skeletonRb->Sleep();
}

void ZombieNew::MakeDynamic() {
  if (!skeletonRb) return;
  skeletonRb->bodyType(engine::RigidbodyType2D::Dynamic);
  skeletonRb->WakeUp();
}

// ---- animation names ----

std::string ZombieNew::GetAnimation(std::string_view name) {
  engine::anim::SkeletonAnimation* anim = skeletonAnimation.get();
  if (!anim || !anim->skeletonData) return std::string(name);
  const auto& data = *anim->skeletonData;
  auto has = [&](const std::string& n) { return data.FindAnimation(n) != nullptr; };
  std::string prefix = anim->valid() ? anim->skeleton().skinName() + "/" : "/";
  // Folders are tried in order: the current skin's, then the basic one for the type; failing both,
  // the bare name comes back. A folder qualifies by holding the unnumbered name, so one with just
  // Walk_1 is passed over.
  if (!has(prefix + std::string(name))) {
    prefix = type == ZombieType::Big ? "1 Basic/" : "Basic/";
    if (!has(prefix + std::string(name))) return std::string(name);
  }
  std::vector<std::string> variants;
  // Collects the plain name and the suffixes _1 to _4. For Run the spelling runing counts too, so
  // a folder with Run, Run_2 and runing gives three candidates. Two calls for the same name can
  // return different clips.
  for (int i = 0; i <= 4; ++i) {
    std::string suffix = i == 0 ? "" : fmt::format("_{}", i);
    if (has(prefix + std::string(name) + suffix)) variants.push_back(prefix + std::string(name) + suffix);
    if (name == "Run" && has(prefix + "runing" + suffix)) variants.push_back(prefix + "runing" + suffix);
  }
  if (variants.empty()) return prefix + std::string(name);
  return variants[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(variants.size())))];
}

const std::string& ZombieNew::CurrentAnimation() const {
  static const std::string none;
  return skeletonAnimation ? skeletonAnimation->AnimationName : none;
}

void ZombieNew::LoopAnimation(const std::string& fullName) {
  engine::anim::SkeletonAnimation* anim = skeletonAnimation.get();
  if (!anim || !anim->valid()) return;
  // CurrentAnimation reads this field, and the movement routines and OnWaterCollision rely on it
  // to restart or remember the clip.
  anim->AnimationName = fullName;
  if (engine::anim::TrackEntry* e = anim->state().SetAnimation(0, fullName, true)) e->timeScale = 1;
}

void ZombieNew::QueueFallAnimation(const std::string& fullName, bool emptyFirst) {
  engine::anim::SkeletonAnimation* anim = skeletonAnimation.get();
  if (!anim || !anim->valid()) return;
  if (emptyFirst) anim->state().SetEmptyAnimation(1, 0);
  if (engine::anim::TrackEntry* e = anim->state().AddAnimation(1, fullName, false, 0)) e->mixDuration = 0.2f;
}

void ZombieNew::SetIdleMaterial() {
  if (skeletonCollider) skeletonCollider->sharedMaterial({3, 0});
}

// ---- activation and movement ----

void ZombieNew::ReportSpawnerCollision() {
  if (initialized) return;
  // Set before OnInit, so if the body is not simulated at that moment a later report will not try
  // again.
  initialized = true;
  if (skeletonAnimation) skeletonAnimation->enabled(true);
  OnInit();
}

void ZombieNew::OnInit() {
  if (!skeletonRb || !skeletonRb->simulated()) return;
  StartMove();
  if (!roarSoundPlayed) {
    roarSoundPlayed = true;
    if (LevelController* level = LevelController::I.get(); level && level->levelMusicController)
      level->levelMusicController->PlayZombieRoarSound();
  }
}

void ZombieNew::StartMove() {
  if (!moveZombie) return;
  MakeDynamic();
  // Ends the previous routine first, so two of them cannot set the body's velocity in the same
  // frame.
  StopRoutine(move_);
  move_ = StartRoutine(moveZombie());
  isInited_ = true;
}

void ZombieNew::StopMove() {
  StopRoutine(move_);
  move_ = {};
  isInited_ = false;
}

engine::Routine ZombieNew::Idle() {
  canMove = false;
  LoopAnimation(CurrentAnimation());
  co_return;
}

engine::Routine ZombieNew::Walk() { return MoveRoutine(walkSpeed); }
engine::Routine ZombieNew::Run() { return MoveRoutine(runSpeed); }

void ZombieNew::SteerToward(float speed) {
  Rigidbody2D& rb = *skeletonRb;
  Vec2 v = rb.velocity();
  // Forward along the zombie's own axis; gravity keeps the vertical part.
  Vec2 forward = transform().TransformDirection({-1, 0}) * speed;
  // Just the sideways part of the tilted forward vector is used: at speed 1 on a 30 degree slope
  // the target is about -0.87. The vertical target equals the current value, so the smoothing
  // leaves it unchanged.
  Vec2 target{forward.x, v.y};
  Vec2 rate;
  rb.velocity(engine::Mathf::SmoothDamp(v, target, rate, 0.05f, engine::time().deltaTime));
}

engine::Routine ZombieNew::MoveRoutine(float speed) {
  canMove = false;
  LoopAnimation(CurrentAnimation());
  while (skeletonRb && skeletonRb->simulated()) {
    SteerToward(speed);
    // The ground test also tilts the zombie, so this frame's slope sets the direction of the next
    // frame's steering. Losing the ground ends the routine; nothing here steers a falling zombie.
    if (!IsGrounded()) {
      OnZombieFalling();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

bool ZombieNew::IsGrounded() {
  if (!skeletonCollider || !skeletonRb) return false;
  engine::Rect b = skeletonCollider->bounds();
  Vec2 centre{b.x + b.width / 2, b.y + b.height / 2};
  Vec2 down = transform().TransformDirection({0, -1});
  // The ray starts at the box centre, so half the height reaches the bottom of an upright box and
  // extraHeight goes beyond it: a box 4 high with extraHeight 2 gives 4 units.
  engine::RaycastHit2D hit =
      engine::Physics2D::Raycast(centre, down, b.height / 2 + extraHeight, Layers::Mask({Layers::BEAM, Layers::ROAD}));
  if (hit) {
    // acos gives an unsigned angle from straight up; the clamp stops rounding slightly past 1 from
    // yielding NaN. The sign comes from the normal's lean: (0.5, 0.87) leans right and gives -30
    // degrees.
    float angle = std::acos(std::clamp(Vec2::Dot(hit.normal.normalized(), {0, 1}), -1.f, 1.f)) * engine::Mathf::Rad2Deg;
    if (hit.normal.x > 0) angle = -angle;
    transform().rotation(angle);
    return true;
  }
  skeletonRb->AddForce(Vec2{-1, 0} * fallForceX);
  return false;
}

void ZombieNew::OnZombieFalling() {
  if (falling) return;
  // A fall can be reported before the spawner's report, while the body is still kinematic and
  // gravity would not move it.
  MakeDynamic();
  falling = true;
  if (skeletonRb) skeletonRb->gravityScale(fallGravityScale);
}

void ZombieNew::ReportAttackDetected() {
  if (!falling) return;
  falling = false;
  if (skeletonRb) skeletonRb->gravityScale(orgGravityScale);
  attacking = true;
  if (skeletonRoot) skeletonRoot->SetActive(true);
  SetLayerTree(gameObject(), Layers::ZOMBIEATTACK);
}

void ZombieNew::SetLayerTree(engine::GameObject& object, int layer) {
  if (object.GetComponent<engine::BoxCollider2D>() && !object.GetComponent<ZombieHand>()) object.layer = layer;
  for (engine::Transform* child : object.transform().children()) SetLayerTree(child->gameObject(), layer);
}

// ---- water ----

void ZombieNew::OnWaterCollision(float waterTop) {
  // Already swimming: a second report would keep "Swim" as the walk to go back to.
  if (isSwimming) return;
  waterPosY = waterTop;
  StopAllRoutines();
  isInited_ = false;
  isSwimming = true;
  // Must come before LoopAnimation, which overwrites the name being saved.
  animationNameBeforeSwimming = CurrentAnimation();
  LoopAnimation(GetAnimation("Swim"));
  moveZombie = [this] { return Swim(); };
  StartMove();
}

engine::Routine ZombieNew::Swim() {
  canMove = false;
  LoopAnimation(CurrentAnimation());
  // With vertical movement frozen, gravity cannot fight the height that the loop writes to the
  // transform.
  skeletonRb->constraints(skeletonRb->constraints() | engine::FreezePositionY);
  float startX = transform().position().x;
  while (skeletonRb && skeletonRb->simulated()) {
    Rigidbody2D& rb = *skeletonRb;
    rb.velocity({-0.6f * walkSpeed, rb.velocity().y});
    // Share of the remaining gap closed this frame: 5/60, about 8 percent, at 60 frames per
    // second, and the whole gap when a frame lasts 0.2 s or more. With water at 5 and swimOffset
    // -2 the zombie settles toward 3.
    float f = std::clamp(5 * engine::time().deltaTime, 0.f, 1.f);
    Vec2 p = transform().position();
    float y = p.y + (waterPosY + swimOffset - p.y) * f;
    transform().position({p.x, y});
    // The tilt is taken out after more than one unit of travel to the left, by the same fraction
    // and the shorter way round: 350 degrees turns up to 360, not down.
    if (p.x < startX - 1)
      transform().rotation(transform().rotation() + engine::Mathf::DeltaAngle(transform().rotation(), 0) * f);
    co_await engine::NextFrame{};
  }
}
