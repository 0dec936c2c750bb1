// The stage files' wheat fields and escalator zones: a field tells the car's
// grain thrower when the rear wheel is in it, an escalator floats zombies up.
#include "scenes/stage_fields.h"

#include <algorithm>

#include "art/props/prop_art.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/particle_system.h"
#include "scenes/stage_backdrop.h"
#include "world/obstacles/water.h"
#include "world/obstacles/zombie_escalator.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;

constexpr int kFieldOrder = StageOrder::kProps;
/// How far apart the wheat clumps stand, metres.
constexpr float kClumpStep = 1.1f;

struct Span {
  float lo, hi;
};

Span RoadUnder(const StageContext& ctx, float x0, float x1) {
  Span s{ctx.GroundY(x0), ctx.GroundY(x0)};
  for (float x = x0; x <= x1; x += 0.5f) {
    s.lo = std::min(s.lo, ctx.GroundY(x));
    s.hi = std::max(s.hi, ctx.GroundY(x));
  }
  return s;
}

// The trigger reaches from under the road to `height` over its highest point,
// so the rear wheel is inside it the whole way across.
void BuildWheat(StageContext& ctx, float left, float width, float height) {
  GameObject& root = engine::CreateGameObject("wheat", &ctx.entities.transform());
  const Span road = RoadUnder(ctx, left, left + width);
  root.transform().position({left + width / 2, (road.lo - 0.5f + road.hi + height) / 2});
  auto& box = root.AddComponent<engine::BoxCollider2D>();
  box.size({width, road.hi + height - road.lo + 0.5f});
  box.isTrigger(true);
  root.AddComponent<Klas_Trigger>();
  if (!ctx.withPictures) return;
  const auto clump = art::props::Get("wheat");
  int n = 0;
  for (float x = left + 0.6f; x < left + width - 0.4f; x += kClumpStep, ++n) {
    GameObject& c = engine::CreateGameObject("clump", &root.transform());
    c.transform().position({x, ctx.GroundY(x) - 0.15f});
    const float s = 0.85f + 0.1f * static_cast<float>(n % 3);
    c.transform().localScale({n % 2 ? -s : s, s});
    StageSprite(c, clump, kFieldOrder);
  }
}

render::ParticleSystem& Motes(GameObject& parent, float width) {
  GameObject& o = engine::CreateGameObject("motes", &parent.transform());
  auto& ps = o.AddComponent<render::ParticleSystem>();
  ps.rateOverTime = 10;
  ps.shape = render::ParticleShape::Circle;
  ps.shapeRadius = width / 2 - 0.4f;
  ps.shapeAngle = 4;
  ps.startSpeed = {1.5f, 2.8f};
  ps.startLifetime = {1.6f, 2.4f};
  ps.startSize = {0.25f, 0.5f};
  ps.sizeAtEnd = 0.3f;
  ps.simulationSpace = render::ParticleSpace::World;
  ps.startColor = render::Gradient(engine::Color::FromRGB(0x7dffb0, 0.8f));
  ps.colorOverLifetime = render::Gradient(engine::Color::white(), engine::Color{1, 1, 1, 0});
  ps.sprite = art::props::Get("geyser_drop");
  ps.sortingOrder = kFieldOrder + 1;
  return ps;
}

// Only zombies meet the zone's layer: the car drives through unlifted.
void BuildEscalator(StageContext& ctx, float left, float width, float height) {
  GameObject& root = engine::CreateGameObject("escalator", &ctx.entities.transform());
  const float mid = left + width / 2;
  root.transform().position({mid, ctx.GroundY(mid)});
  root.layer = Layers::ROADFORZOMBIES;
  auto& box = root.AddComponent<engine::BoxCollider2D>();
  box.size({width, height});
  box.offset({0, height / 2});
  box.isTrigger(true);
  root.AddComponent<ZombieEscalator>();
  if (!ctx.withPictures) return;
  StageSprite(root, art::props::Get("escalator_pad"), kFieldOrder);
  Motes(root, width);
}

}  // namespace

bool BuildField(StageContext& ctx, const std::string& type, Vec2 leftFoot, float width, float height) {
  if (type == "wheat")
    BuildWheat(ctx, leftFoot.x, width, height);
  else if (type == "escalator")
    BuildEscalator(ctx, leftFoot.x, width, height);
  else
    return false;
  return true;
}

}  // namespace scenes
