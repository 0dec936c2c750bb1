// The props the car runs into: trees that fall when hit, haystacks that give
// way, and gates whose pillars rise out of the road.
#include "scenes/stage_solid_props.h"

#include <algorithm>
#include <string>

#include "art/props/prop_art.h"
#include "art/sounds/sound_bank.h"
#include "core/audio/sound_manager.h"
#include "core/ui/layers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "scenes/stage_backdrop.h"
#include "world/obstacles/gate_building.h"
#include "world/obstacles/haystack.h"
#include "world/obstacles/tree.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;

constexpr int kPropOrder = StageOrder::kProps;
/// Behind the road's fill, so what stands in the ground is hidden by it.
constexpr int kInGroundOrder = -3;

constexpr float kTrunkLength = 6.2f, kTrunkWidth = 0.5f;
/// The trunk's foot sits inside its stump.
constexpr float kTrunkFoot = 0.35f;
/// Light against any car, so a push fells it rather than stops the car.
constexpr float kTrunkMass = 0.6f;

/// How high above the road a theme's trees snap rather than tip: the soft
/// swamp willows give low, the frozen pines only to a hit near their root.
float BreakHeight(const std::string& theme) {
  if (theme == "swamp") return 1.1f;
  if (theme == "snowpass") return 0.55f;
  if (theme == "oilfields") return 0.8f;
  return 0.9f;
}

GameObject& Child(GameObject& parent, const char* name, Vec2 local) {
  GameObject& o = engine::CreateGameObject(name, &parent.transform());
  o.transform().localPosition(local);
  return o;
}

engine::AudioSource& OneShots(GameObject& o) {
  auto& source = o.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.volume(SoundManager::soundVolume);
  return source;
}

// The tree's root holds the stump (the hinge's fixed end) and the trunk; the
// collector removes the root, and a disabled tree takes its root down too.
void BuildTree(StageContext& ctx, Vec2 foot) {
  GameObject& root = engine::CreateGameObject("tree", &ctx.entities.transform());
  root.transform().position(foot);
  GameObject& stump = Child(root, "stump", {0, 0});
  stump.AddComponent<engine::Rigidbody2D>().bodyType(engine::RigidbodyType2D::Static);

  GameObject& t = Child(root, "trunk", {0, kTrunkFoot});
  t.layer = Layers::TREE;
  auto& trunk = t.AddComponent<engine::Rigidbody2D>();
  trunk.mass(kTrunkMass);
  auto& bark = t.AddComponent<engine::CapsuleCollider2D>();  // round ends roll under the wheels
  bark.size({kTrunkWidth, kTrunkLength});
  bark.offset({0, kTrunkLength / 2});
  auto& hinge = t.AddComponent<engine::HingeJoint2D>();
  hinge.connectedBody(stump.GetComponent<engine::Rigidbody2D>());
  // It tips only the way the car drives: leaning back, it would pin the car under it.
  hinge.useLimits(true);
  hinge.limits({-2, 95});
  auto& tree = t.AddComponent<Tree>();
  tree.trunk = &trunk;
  tree.joint = &hinge;
  tree.breakPoint = foot.y + BreakHeight(ctx.file.theme);
  tree.audioSource = &OneShots(t);
  tree.clip_fall_front = art::sounds::GetClip("tree_fall_front");
  tree.clip_fall_back = art::sounds::GetClip("tree_fall_back");
  if (!ctx.withPictures) return;
  StageSprite(t, art::props::Get("tree_trunk"), kPropOrder).transform().localPosition({0, -0.1f});
  StageSprite(Child(t, "crown", {0, kTrunkLength - 0.6f}), art::props::Crown(ctx.file.theme), kPropOrder + 1);
  StageSprite(stump, art::props::Get("tree_stump"), kPropOrder + 1);
}

render::ParticleSystem& StrawBurst(GameObject& o) {
  auto& ps = o.AddComponent<render::ParticleSystem>();
  ps.playOnAwake = true;
  ps.loop = false;
  ps.rateOverTime = 0;
  ps.duration = 1.6f;
  ps.bursts.push_back({});
  ps.bursts.back().count = 40;
  ps.shape = render::ParticleShape::Circle;
  ps.shapeRadius = 1.2f;
  ps.shapeAngle = 70;
  ps.startSpeed = {3, 7};
  ps.startLifetime = {0.8f, 1.6f};
  ps.startSize = {0.3f, 0.55f};
  ps.startRotation = {0, 360};
  ps.gravityModifier = 0.5f;
  ps.simulationSpace = render::ParticleSpace::World;
  ps.colorOverLifetime = render::Gradient(engine::Color::white(), engine::Color{1, 1, 1, 0});
  ps.sprite = art::props::Get("straw");
  ps.sortingOrder = kPropOrder + 2;
  return ps;
}

void BuildHaystack(StageContext& ctx, Vec2 foot) {
  GameObject& root = engine::CreateGameObject("haystack", &ctx.entities.transform());
  root.transform().position(foot);
  root.AddComponent<engine::Rigidbody2D>().bodyType(engine::RigidbodyType2D::Static);
  auto& box = root.AddComponent<engine::BoxCollider2D>();
  box.size({3.2f, 2.3f});
  box.offset({0, 1.15f});
  // The picture is a child, so the knocks shrink it and not the collider.
  GameObject& picture = Child(root, "picture", {0, 0});
  GameObject& straw = Child(root, "straw", {0, 1.2f});
  straw.SetActive(false);
  auto& rustle = OneShots(straw);
  rustle.clip = art::sounds::GetClip("straw");
  rustle.playOnAwake = true;
  auto& stack = root.AddComponent<Haystack>();
  stack.haystackCollider = &box;
  stack.particles = &straw;
  if (!ctx.withPictures) return;
  stack.haystack = &StageSprite(picture, art::props::Get("haystack"), kPropOrder);
  StrawBurst(straw);
}

// The towers and their beam stand behind the road; the pillars rise out of it
// between them and sink below it, hidden by the ground.
void BuildGate(StageContext& ctx, Vec2 foot) {
  constexpr float kPillarHeight = 2.6f, kHalfWidth = 0.85f, kTowerX = 3.2f, kBeamY = 6.6f;
  GameObject& root = engine::CreateGameObject("gate", &ctx.entities.transform());
  root.transform().position(foot);
  auto& gate = root.AddComponent<GateBuilding>();
  // Down, the pillars' tops stay under the lowest road beneath them.
  const float lowest =
      std::min({ctx.GroundY(foot.x - kHalfWidth), ctx.GroundY(foot.x), ctx.GroundY(foot.x + kHalfWidth)});
  gate._pillarPosDown = lowest - foot.y - kPillarHeight - 0.15f;
  GameObject& pillars = Child(root, "pillars", {0, gate._pillarPosDown});
  gate._pillars = &pillars;
  GameObject& solid = Child(root, "pillar body", {0, gate._pillarPosDown});
  solid.AddComponent<engine::Rigidbody2D>().bodyType(engine::RigidbodyType2D::Kinematic);
  auto& box = solid.AddComponent<engine::BoxCollider2D>();
  box.size({2 * kHalfWidth - 0.1f, kPillarHeight});
  box.offset({0, kPillarHeight / 2});
  solid.AddComponent<GatePillarBody>().pillars = &pillars;
  for (float side : {-1.f, 1.f}) {
    GameObject& red = Child(root, "red", {side * 2.4f, kBeamY});
    GameObject& green = Child(root, "green", {side * 2.4f, kBeamY});
    gate._redLights.push_back(&red);
    gate._greenLights.push_back(&green);
    if (!ctx.withPictures) continue;
    StageSprite(red, art::props::Get("gate_lamp_red"), kInGroundOrder + 2);
    StageSprite(green, art::props::Get("gate_lamp_green"), kInGroundOrder + 2);
    StageSprite(Child(root, "tower", {side * kTowerX, ctx.GroundY(foot.x + side * kTowerX) - foot.y - 0.3f}),
                art::props::Get("gate_tower"), kInGroundOrder);
    StageSprite(Child(pillars, "pillar", {side * kHalfWidth / 2, 0}), art::props::Get("gate_pillar"), kInGroundOrder);
  }
  if (ctx.withPictures) StageSprite(Child(root, "beam", {0, kBeamY}), art::props::Get("gate_beam"), kInGroundOrder + 1);
}

}  // namespace

bool BuildSolidProp(StageContext& ctx, const std::string& type, Vec2 at) {
  const Vec2 foot{at.x, ctx.GroundY(at.x)};
  if (type == "tree")
    BuildTree(ctx, foot);
  else if (type == "haystack")
    BuildHaystack(ctx, foot);
  else if (type == "gate")
    BuildGate(ctx, foot);
  else
    return false;
  return true;
}

}  // namespace scenes
