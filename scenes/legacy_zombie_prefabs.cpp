/*
 * Builds the older zombies in code: a skeleton, a sleeping body and box, a disabled ragdoll, and a
 * behaviour component chosen by kind. BuildLegacyZombie takes its measures from SetupOf, adds the
 * behaviour through AddKind and wires the shared parts into it, then hangs on the balloon or
 * trigger box that two of the kinds need. One name table serves both the lookup by stage name and
 * the registration, so the two agree on spelling. Registration just stores a callback; a zombie is
 * built when the stage runs it.
 */
#include "scenes/legacy_zombie_prefabs.h"

#include <string>

#include "art/rigs/rig_set.h"
#include "art/sounds/sound_bank.h"
#include "core/ui/layers.h"
#include "engine/anim/rig_file.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "stage/run/stage_prefabs.h"
#include "world/obstacles/levitate_on_y.h"
#include "world/zombies/legacy_balloon.h"
#include "world/zombies/legacy_ragdoll.h"
#include "world/zombies/legacy_water.h"
#include "world/zombies/legacy_zombie.h"
#include "world/zombies/zombie_effects.h"
#include "world/zombies/zombie_new.h"
#include "world/zombies/zombie_prefab.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;

// Height and width shape the living body's box and mass goes to that same body; ragdollMassScale
// goes to the ragdoll alone.
struct Setup {
  const char* rig;
  float height, width, mass;
  // The rig's limbs, as heavy as the current family's, make a heap of the older
  // dead outweigh a car: one caught under it held it still on its belly.
  float ragdollMassScale = 0.5f;
};

// The values fill Setup in field order; a fifth, given for the boss, replaces the default ragdoll
// scale of 0.5.
Setup SetupOf(LegacyKind kind) {
  switch (kind) {
    case LegacyKind::Big:
      return {art::rigs::kLegacyBigZombieRig, 2.3f, 0.75f, 12};
    case LegacyKind::Running:
      return {art::rigs::kLegacyRunningZombieRig, 2.4f, 0.6f, 10};
    case LegacyKind::Boss:
      // At the rig's weight its dead body is ten times a car's, a wall on a climb.
      return {art::rigs::kLegacyBossZombieRig, 3.4f, 1.1f, 30, 0.25f};
    // Small, Flying and Hanging all land here, so the flying and hanging kinds share the small
    // one's rig, box and mass.
    default:
      return {art::rigs::kSmallZombieRig, 1.8f, 0.5f, 5};
  }
}

// Speeds and types set here override what the component starts with; whatever a case leaves out
// stays at the class's own value. The type does not mirror the kind: Running is marked Large.
Zombie& AddKind(GameObject& root, LegacyKind kind) {
  switch (kind) {
    case LegacyKind::Big: {
      auto& z = root.AddComponent<BigZombie>();
      z.type = Zombie::ZombieType::Big;
      z.walkSpeed = 0.9f;
      z.runSpeed = 2.2f;
      return z;
    }
    case LegacyKind::Running: {
      auto& z = root.AddComponent<RunningZombie>();
      z.type = Zombie::ZombieType::Large;
      z.runSpeed = 3.2f;
      return z;
    }
    case LegacyKind::Boss: {
      auto& z = root.AddComponent<BossZombie>();
      z.type = Zombie::ZombieType::Boss;
      return z;
    }
    case LegacyKind::Flying:
      return root.AddComponent<FlyingZombie>();
    case LegacyKind::Hanging:
      return root.AddComponent<HangingZombie>();
    case LegacyKind::Small: {
      auto& z = root.AddComponent<SmallZombie>();
      z.walkSpeed = 1.1f;
      z.runSpeed = 2.6f;
      return z;
    }
  }
  // Every named kind has returned by now, so this serves a value outside the enum and keeps the
  // class's own speeds.
  return root.AddComponent<SmallZombie>();
}

// If the balloon's rig does not load, this returns at once and the zombie gets neither balloon nor
// bobbing.
void AddBalloon(FlyingZombie& zombie, float height) {
  auto rig = engine::anim::LoadRig(art::rigs::kBalloonRig);
  if (!rig) return;
  GameObject& b = engine::CreateGameObject("balloon", &zombie.transform());
  // Among the obstacles, where a blast finds balloons to pop.
  b.layer = Layers::OBSTACLE;
  // Placed by the body's height: at the flying kind's 1.8, the balloon's origin is about 1.55
  // above the feet.
  b.transform().localPosition({-0.35f, height * 0.86f});
  auto& anim = b.AddComponent<engine::anim::SkeletonAnimation>();
  anim.skeletonData = rig;
  anim.AnimationName = "Basic/float";
  // Relies on the balloon rig having at least one skin.
  anim.initialSkinName = rig->skins.front().name;
  auto& renderer = b.AddComponent<engine::anim::SkeletonRenderer>();
  renderer.sortingOrder = 5;
  auto& body = b.AddComponent<engine::Rigidbody2D>();
  body.bodyType(engine::RigidbodyType2D::Kinematic);
  auto& circle = b.AddComponent<engine::CircleCollider2D>();
  circle.radius(0.5f);
  circle.offset({0, 1.78f});
  circle.isTrigger(true);
  auto& balloon = b.AddComponent<ZombieBalloon>();
  balloon.zombie = &zombie;
  balloon.skeletonAnimation = &anim;
  balloon.meshRenderer = &renderer;
  balloon.circleCollider = &circle;
  balloon._rigidbody = &body;
  balloon.audioSource = &b.AddComponent<engine::AudioSource>();
  balloon.audioClips = {art::sounds::GetClip("balloon_pop_1"), art::sounds::GetClip("balloon_pop_2")};
  // The burst sits at the same 1.78 offset as the circle's centre, so it comes from the middle of
  // the balloon.
  GameObject& pop = zombie_effects::BalloonPop(b.transform());
  pop.transform().localPosition({0, 1.78f});
  balloon.balloonPS = pop.GetComponent<engine::render::ParticleSystem>();
  zombie.zombieBalloon = &balloon;
  // The bobbing is added to the zombie, not the balloon; as its child, the balloon moves along.
  auto& bob = zombie.gameObject().AddComponent<LevitateOnY>();
  bob.movingDistanceY = 0.6f;
  bob.movingSpeed = 1.6f;
  zombie.levitateOnY = &bob;
}

// The box hangs under the zombie's parent, so it stays put if the zombie moves. For a zombie at
// (10, 8) its centre is (6, 5), and it covers x 4 to 8 and y 2 to 8.
void AddHangingTrigger(HangingZombie& zombie, Vec2 position, engine::Transform* parent) {
  GameObject& t = engine::CreateGameObject("hanging trigger", parent);
  t.layer = Layers::TRIGGER;
  t.transform().position({position.x - 4, position.y - 3});
  auto& box = t.AddComponent<engine::BoxCollider2D>();
  box.size({4, 6});
  box.isTrigger(true);
  t.AddComponent<HangingZombieTrigger>().hangingZombie = &zombie;
}

// A kind added here becomes both findable by name and registered with the stage.
const std::pair<const char*, LegacyKind> kKinds[] = {
    {"legacy_small", LegacyKind::Small},     {"legacy_big", LegacyKind::Big},
    {"legacy_running", LegacyKind::Running}, {"legacy_boss", LegacyKind::Boss},
    {"legacy_flying", LegacyKind::Flying},   {"legacy_hanging", LegacyKind::Hanging}};

}  // namespace

// The whole name must match, case included; "small" without its prefix gives nullopt.
std::optional<LegacyKind> LegacyKindNamed(std::string_view stageKind) {
  for (auto [name, kind] : kKinds) {
    if (stageKind == name) return kind;
  }
  return std::nullopt;
}

// A rig that fails to load returns null before any object is created, so no half-made zombie stays
// behind.
Zombie* BuildLegacyZombie(LegacyKind kind, Vec2 position, engine::Transform* parent, int skin) {
  Setup setup = SetupOf(kind);
  auto rig = engine::anim::LoadRig(setup.rig);
  if (!rig) return nullptr;
  ZombieNew::ConfigureLayers();
  // Open until the function returns, so every component and reference below is added within it.
  engine::BuildScope scope;
  GameObject& root = engine::CreateGameObject("legacy zombie", parent);
  root.layer = Layers::ZOMBIE;
  root.transform().position(position);
  auto& anim = root.AddComponent<engine::anim::SkeletonAnimation>();
  anim.skeletonData = rig;
  Zombie& z = AddKind(root, kind);
  // Both −1 and an index past the end fall to the random look: with three skins, 0 to 2 are
  // honoured and 3 is not.
  if (skin >= 0 && skin < static_cast<int>(rig->skins.size())) {
    anim.initialSkinName = rig->skins[static_cast<size_t>(skin)].name;
  } else {
    z.setRandomSkin = true;
  }
  anim.Initialize();
  auto& renderer = root.AddComponent<engine::anim::SkeletonRenderer>();
  renderer.sortingOrder = 6;
  // Asleep until first seen: no body in the world, no contacts.
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.mass(setup.mass);
  body.simulated(false);
  if (kind == LegacyKind::Flying || kind == LegacyKind::Hanging) body.bodyType(engine::RigidbodyType2D::Kinematic);
  auto& box = root.AddComponent<engine::BoxCollider2D>();
  box.size({setup.width, setup.height});
  // Lifting the box by half its height puts its bottom edge at the root: the big kind's 2.3 box
  // spans 0 to 2.3.
  box.offset({0, setup.height / 2});
  box.sharedMaterial({0.02f, 0});
  box.enabled(false);
  auto& ragdoll = root.AddComponent<LegacyRagdoll>();
  ragdoll.skeletonAnimation = &anim;
  ragdoll.colliderLayer = Layers::ZOMBIE;
  ragdoll.material = kDeadBodyMaterial;
  ragdoll.massScale = setup.ragdollMassScale;
  ragdoll.enabled(false);
  z.skeletonAnimation = &anim;
  z.ragdoll = &ragdoll;
  z._rigidbody2D = &body;
  z.colliders = {&box};
  z.lightningTemplate = [](engine::Transform& under) -> GameObject& { return zombie_effects::Lightning(under); };
  // The casts go by the component actually added and give each helper the type it needs.
  if (auto* flying = dynamic_cast<FlyingZombie*>(&z)) AddBalloon(*flying, setup.height);
  if (auto* hanging = dynamic_cast<HangingZombie*>(&z)) AddHangingTrigger(*hanging, position, parent);
  return &z;
}

void RegisterLegacyZombiePrefabs() {
  legacy_water::Join();
  for (auto [name, kind] : kKinds) {
    // The init-capture copies the kind, since the callback outlives the loop. The built zombie is
    // not checked, so a null result just leaves that entity out.
    StagePrefabs::Register(name, [kind = kind](StageContext& ctx, const StageEntity& e) {
      BuildLegacyZombie(kind, e.position, &ctx.entities.transform());
    });
  }
}

}  // namespace scenes
