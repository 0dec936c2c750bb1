/*
 * Assembles a zombie from engine objects and components according to a placement record.
 * BuildZombie loads the rig, creates the root with its kind component, animation, body and box,
 * then grows a ragdoll under a separate child and links each part back to the kind component.
 * Balloon, fall trigger and hanging bar come last, since they need the finished zombie or its
 * measurements. Stage entity names become placements through one shared table, and a separate
 * function fits the car with the trigger that meets falling zombies.
 */
#include "world/zombies/zombie_prefab.h"

#include "art/palette.h"
#include "art/rigs/rig_set.h"
#include "art/sounds/sound_bank.h"
#include "core/ui/layers.h"
#include "engine/anim/ragdoll.h"
#include "engine/anim/rig_file.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "world/obstacles/levitate_on_y.h"
#include "world/zombies/zombie_balloon_new.h"
#include "world/zombies/zombie_bone.h"
#include "world/zombies/zombie_effects.h"
#include "world/zombies/zombie_feature.h"
#include "world/zombies/zombie_hand.h"
#include "world/zombies/zombie_kinds.h"
#include "world/zombies/zombie_triggers.h"

using engine::GameObject;
using engine::Vec2;
using Kind = ZombiePlacement::Kind;

namespace {

struct KindSetup {
  const char* rig;
  // Put before a placement's short animation name: for Big, "walk" is looked up as "1 Basic/walk".
  const char* folder;
  float height;  // metres, feet to crown
  float width;
  float bodyMass;
};

// Flying and Hanging have no case of their own, so they share the small rig, its 1.8 m height and
// its mass of 5.
KindSetup SetupOf(Kind kind) {
  switch (kind) {
    case Kind::Big:
      return {art::rigs::kBigZombieRig, "1 Basic/", 2.3f, 0.75f, 12};
    case Kind::Large:
      return {art::rigs::kLargeZombieRig, "Basic/", 2.4f, 0.6f, 10};
    case Kind::Boss:
      return {art::rigs::kBossZombieRig, "Basic/", 3.4f, 1.1f, 30};
    default:
      return {art::rigs::kSmallZombieRig, "Basic/", 1.8f, 0.5f, 5};
  }
}

// Whatever a case leaves unassigned keeps the component's own default, as walkSpeed does for
// Large.
ZombieNew& AddKind(GameObject& root, Kind kind) {
  switch (kind) {
    case Kind::Big: {
      auto& z = root.AddComponent<BigZombieNew>();
      z.type = ZombieType::Big;
      z.walkSpeed = 0.9f;
      z.runSpeed = 2.2f;
      return z;
    }
    case Kind::Large: {
      auto& z = root.AddComponent<LargeZombieNew>();
      z.type = ZombieType::Large;
      z.runSpeed = 3.2f;
      z.swimOffset = -2.4f;
      return z;
    }
    case Kind::Boss: {
      auto& z = root.AddComponent<BossZombieNew>();
      z.type = ZombieType::Boss;
      z.maxCollisionsToAction = 12;
      return z;
    }
    case Kind::Flying:
      return root.AddComponent<FlyingZombieNew>();
    case Kind::Hanging:
      return root.AddComponent<HangingZombieNew>();
    case Kind::Small: {
      auto& z = root.AddComponent<SmallZombieNew>();
      z.walkSpeed = 1.1f;
      z.runSpeed = 2.6f;
      return z;
    }
  }
  // Reached only by a value outside the enumerators, because each case above returns.
  return root.AddComponent<SmallZombieNew>();
}

void AddBalloon(FlyingZombieNew& zombie, float height) {
  auto rig = engine::anim::LoadRig(art::rigs::kBalloonRig);
  // Without its rig the balloon is skipped but the zombie still gets built, with neither
  // zombieBalloon nor levitateOnY assigned here.
  if (!rig) return;
  GameObject& b = engine::CreateGameObject("balloon", &zombie.transform());
  b.layer = Layers::ZOMBIE;
  // For the flying kind's height of 1.8 this puts the balloon's origin about 1.55 m above the feet
  // and slightly to the left.
  b.transform().localPosition({-0.35f, height * 0.86f});
  auto& anim = b.AddComponent<engine::anim::SkeletonAnimation>();
  anim.skeletonData = rig;
  anim.AnimationName = "Basic/float";
  int colours = static_cast<int>(rig->skins.size());
  anim.initialSkinName = rig->skins[static_cast<size_t>(engine::Random::Global().Range(0, colours))].name;
  auto& r = b.AddComponent<engine::anim::SkeletonRenderer>();
  r.sortingOrder = 5;
  auto& body = b.AddComponent<engine::Rigidbody2D>();
  body.bodyType(engine::RigidbodyType2D::Kinematic);
  auto& circle = b.AddComponent<engine::CircleCollider2D>();
  circle.radius(0.5f);
  // The pop effect below sits at this same point, 1.78 above the balloon's origin; move both
  // together.
  circle.offset({0, 1.78f});
  circle.isTrigger(true);
  b.AddComponent<engine::AudioSource>();
  auto& balloon = b.AddComponent<ZombieBalloonNew>();
  balloon.controller = &zombie;
  GameObject& pop = zombie_effects::BalloonPop(b.transform());
  pop.transform().localPosition({0, 1.78f});
  balloon.balloonPS = pop.GetComponent<engine::render::ParticleSystem>();
  balloon.audioClips = {art::sounds::GetClip("balloon_pop_1"), art::sounds::GetClip("balloon_pop_2")};
  zombie.zombieBalloon = &balloon;
  // Bobbing is attached to the zombie's own object rather than the balloon, which as its child
  // follows the root's movement.
  auto& bob = zombie.gameObject().AddComponent<LevitateOnY>();
  bob.movingDistanceY = 0.6f;
  bob.movingSpeed = 1.6f;
  zombie.levitateOnY = &bob;
}

// The trigger lies ahead of the zombie, toward the coming car, so that what
// drops lands on the car rather than behind it.
void AddFallTrigger(ZombieNew& zombie, const ZombiePlacement& p, engine::Transform* parent) {
  GameObject& t = engine::CreateGameObject("fall trigger", parent);
  t.layer = Layers::TRIGGER;
  // A zombie at (20, 10) with depth 6 gets a box centred on (16, 7), covering x 14 to 18 and y 4
  // to 10, so its top edge is level with the placement.
  t.transform().position({p.position.x - 4, p.position.y - p.triggerDepth / 2});
  auto& box = t.AddComponent<engine::BoxCollider2D>();
  box.size({4, p.triggerDepth});
  box.isTrigger(true);
  t.AddComponent<ZombieTriggerFall>().controller = &zombie;
}

// What a hanging zombie hangs from: a bar on two ropes that run up out of sight.
void AddHangingBar(Vec2 hands, engine::Transform* parent) {
  GameObject& bar = engine::CreateGameObject("hanging bar", parent);
  bar.transform().position(hands);
  auto& shape = bar.AddComponent<engine::render::ShapeRenderer>();
  const Vec2 ink[] = {{-0.75f, -0.1f}, {0.75f, -0.1f}, {0.75f, 0.1f}, {-0.75f, 0.1f}};
  const Vec2 wood[] = {{-0.71f, -0.06f}, {0.71f, -0.06f}, {0.71f, 0.06f}, {-0.71f, 0.06f}};
  for (float x : {-0.6f, 0.6f}) {
    const Vec2 rope[] = {{x - 0.025f, 0}, {x + 0.025f, 0}, {x + 0.025f, 14}, {x - 0.025f, 14}};
    shape.AddPolygon(rope, art::palette::woodDeep);
  }
  // Ink reaches 0.04 further than the wood on each side, which leaves a rim around it; the ropes
  // start at the bar's centre line.
  shape.AddPolygon(ink, art::palette::ink);
  shape.AddPolygon(wood, art::palette::wood);
  shape.sortingOrder = 5;
}

}  // namespace

ZombieNew* BuildZombie(const ZombiePlacement& p, engine::Transform* parent) {
  KindSetup setup = SetupOf(p.kind);
  auto rig = engine::anim::LoadRig(setup.rig);
  // Leaving before any object is created means a failed load adds nothing to the scene.
  if (!rig) return nullptr;
  ZombieNew::ConfigureLayers();
  // Lives until the function returns, so everything created below falls inside it, the trigger and
  // bar included.
  engine::BuildScope scope;
  GameObject& root = engine::CreateGameObject("zombie", parent);
  root.layer = Layers::ZOMBIE;
  root.transform().position(p.position);
  // The skeleton root must be the first child.
  GameObject& skeletonRoot = engine::CreateGameObject("skeleton", &root.transform());
  ZombieNew& z = AddKind(root, p.kind);
  z.randomFall = p.randomFall;
  auto& anim = root.AddComponent<engine::anim::SkeletonAnimation>();
  anim.skeletonData = rig;
  // With three skins, 0 to 2 are accepted; -1, 3 or anything else outside takes the random branch
  // instead of indexing past the list.
  if (p.skin >= 0 && p.skin < static_cast<int>(rig->skins.size())) {
    anim.initialSkinName = rig->skins[static_cast<size_t>(p.skin)].name;
  } else {
    z.setRandomSkin = true;
  }
  if (!p.animation.empty()) {
    std::string full = std::string(setup.folder) + p.animation;
    // A name the rig lacks is not assigned, so AnimationName keeps its default.
    if (rig->FindAnimation(full)) anim.AnimationName = full;
    if (auto* small = dynamic_cast<SmallZombieNew*>(&z)) small->setRandomAnimation = false;
  }
  anim.Initialize();
  auto& renderer = root.AddComponent<engine::anim::SkeletonRenderer>();
  renderer.sortingOrder = 6;
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.mass(setup.bodyMass);
  body.freezeRotation(true);
  // Kinematic bodies ignore gravity and forces, so the mass matters only once the body is made
  // dynamic.
  body.bodyType(engine::RigidbodyType2D::Kinematic);
  auto& box = root.AddComponent<engine::BoxCollider2D>();
  box.size({setup.width, setup.height});
  // Raising the box by half its height makes it start at the feet: for Large it spans 0 to 2.4.
  box.offset({0, setup.height / 2});
  box.sharedMaterial({0.02f, 0});  // walkers glide on their steering; idlers get a grippy one
  z.skeletonAnimation = &anim;
  z.skeletonRenderer = &renderer;
  z.skeletonCollider = &box;
  z.skeletonRb = &body;
  z.skeletonRoot = &skeletonRoot;

  engine::anim::Ragdoll ragdoll = engine::anim::BuildRagdoll(anim, skeletonRoot.transform(),
                                                             {.layer = Layers::ZOMBIE, .material = kDeadBodyMaterial});
  // Null for the other kinds, so legs are collected for the boss alone.
  auto* boss = dynamic_cast<BossZombieNew*>(&z);
  for (const auto& part : ragdoll.parts) {
    GameObject& o = *part.object;
    auto& bone = o.AddComponent<ZombieBone>();
    bone.controller = &z;
    bone.enabled(false);
    // As triggers the limb boxes report overlaps without pushing anything.
    part.box->isTrigger(true);
    // A little damping lets a heap of limbs come to rest (and sleep) soon after it lands.
    part.body->angularDrag(1.5f);
    part.body->drag(0.1f);
    if (part.hints->hand) o.AddComponent<ZombieHand>().controller = &z;
    if (part.hints->bleeding) o.AddComponent<ZombieBleeding>();
    if (part.hints->burning) o.AddComponent<ZombieBurning>();
    if (boss && part.hints->leg) boss->legs.push_back(part.body);
    z.bones.push_back(part.body);
  }
  // Only a skin fixed by the placement can be tested here; a random one is not yet known.
  if (p.skin >= 0 && p.skin < static_cast<int>(rig->skins.size())) {
    const std::string& look = rig->skins[static_cast<size_t>(p.skin)].name;
    if (look == "Electric") root.AddComponent<ZombieLightning>().attachment = &zombie_effects::Lightning;
  }
  if (auto* flying = dynamic_cast<FlyingZombieNew*>(&z)) AddBalloon(*flying, setup.height);
  // Trigger and bar hang under the parent, not the root, so they stay put when the zombie moves.
  if (p.kind == Kind::Flying || p.kind == Kind::Hanging) AddFallTrigger(z, p, parent);
  // Hands are taken to be 1.8 × 1.16, about 2.09 m, above the placement.
  if (p.kind == Kind::Hanging) AddHangingBar(p.position + Vec2{-0.15f, setup.height * 1.16f}, parent);
  return &z;
}

namespace {
// Row order is also the order StageZombieKinds returns, and a kind without a row can't be placed
// by name.
const std::pair<const char*, Kind> kStageKinds[] = {{"zombie_small", Kind::Small},   {"zombie_big", Kind::Big},
                                                    {"zombie_large", Kind::Large},   {"zombie_boss", Kind::Boss},
                                                    {"zombie_flying", Kind::Flying}, {"zombie_hanging", Kind::Hanging}};
}  // namespace

std::optional<ZombiePlacement> PlacementOfStageEntity(std::string_view kind, Vec2 position) {
  for (auto [name, k] : kStageKinds) {
    // Compares text, not pointers, and needs an exact, case-sensitive match.
    if (kind != name) continue;
    ZombiePlacement p;
    p.kind = k;
    p.position = position;
    return p;
  }
  return std::nullopt;
}

std::vector<std::string> StageZombieKinds() {
  std::vector<std::string> out;
  for (auto [name, k] : kStageKinds) out.emplace_back(name);
  return out;
}

GameObject& AddZombieAttackTrigger(GameObject& car, Vec2 size, Vec2 offset) {
  GameObject& t = engine::CreateGameObject("ZombieAttackTrigger", &car.transform());
  // ZombieTriggerFall tests for this same layer.
  t.layer = Layers::CAR;
  auto& box = t.AddComponent<engine::BoxCollider2D>();
  box.size(size);
  box.offset(offset);
  box.isTrigger(true);
  t.AddComponent<ZombieTriggerAttack>();
  return t;
}
