/*
 * Turns a stage's "zone" entities into pools of water or mud and passes other zone types on to the
 * field builder. A pool is a root with a surface, which carries two trigger boxes: the zone that
 * acts on what enters the water and a much larger sensor around it. The entity's fields are read
 * and checked before the pool is built. One table of values per liquid sets both its colours and
 * its physics.
 */
#include "scenes/stage_water.h"

#include "core/util/json_fields.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/water_surface.h"
#include "scenes/stage_backdrop.h"
#include "scenes/stage_fields.h"
#include "stage/run/stage_prefabs.h"
#include "world/obstacles/water.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;

// In front of the car, so it wades rather than floats above the water.
constexpr int kWaterOrder = StageOrder::kForeground - 5;
// How far the sensor reaches beyond the pool on either side.
constexpr float kSensorReach = 14;

// The first three colours go to the surface and drops to the splash; slowdown and gravity go to
// the Water zone. Mud slows by 0.25 against water's 0.1, with the same gravity.
struct Look {
  Color edge, fill, deep, drops;
  float slowdown, gravity;
};

const Look kWater = {Color::FromRGB(0xc8f0ff),
                     Color::FromRGB(0x3a8fd0, 0.72f),
                     Color::FromRGB(0x123e6e, 0.9f),
                     Color::FromRGB(0xdaf4ff, 0.9f),
                     0.1f,
                     2};
const Look kMud = {Color::FromRGB(0xa88a5c),
                   Color::FromRGB(0x6b4a2b, 0.9f),
                   Color::FromRGB(0x3a2614, 0.97f),
                   Color::FromRGB(0x5c3f22),
                   0.25f,
                   2};

render::ParticleSystem& Splash(GameObject& parent, const Look& look) {
  GameObject& o = engine::CreateGameObject("splash", &parent.transform());
  auto& ps = o.AddComponent<render::ParticleSystem>();
  ps.playOnAwake = false;
  ps.loop = false;
  // With no rate, no loop and no play on awake, the system gives off nothing by itself; a splash
  // has to be set off through the surface's splashParticles.
  ps.rateOverTime = 0;
  ps.simulationSpace = render::ParticleSpace::World;
  ps.startLifetime = {0.5f, 0.9f};
  ps.startSpeed = {3, 6.5f};
  ps.startSize = {0.12f, 0.3f};
  ps.startColor = render::Gradient{look.drops};
  ps.shapeAngle = 35;
  ps.gravityModifier = 1.2f;
  ps.sizeAtEnd = 0.4f;
  ps.sortingOrder = kWaterOrder + 1;
  return ps;
}

}  // namespace

GameObject& BuildPool(const PoolPlacement& pool, engine::Transform* parent, bool withPictures) {
  const Look& look = pool.mud ? kMud : kWater;
  GameObject& root = engine::CreateGameObject(pool.mud ? "mud" : "water", parent);
  GameObject& s = engine::CreateGameObject("surface", &root.transform());
  // The placement gives the left end, but the surface is centred: a left end at 100 with width 20
  // puts it at 110. Its y is the water line.
  s.transform().position(pool.leftTop + Vec2{pool.width / 2, 0});
  if (withPictures) {
    auto& shape = s.AddComponent<render::ShapeRenderer>();
    shape.sortingOrder = kWaterOrder;
  }
  // Added even without pictures, so the pool's parts behave the same; only the renderer and the
  // splash depend on them.
  auto& surface = s.AddComponent<render::WaterSurface2D>();
  surface.width = pool.width;
  surface.depth = pool.depth;
  surface.edge = look.edge;
  surface.fill = look.fill;
  surface.deep = look.deep;
  if (pool.mud) {  // mud is thick: slow, low waves
    surface.rippleSpeed = 1.2f;
    surface.damping = 6;
  }
  // Rebuild comes after the width, depth and colours are set, and the bed follows it.
  surface.Rebuild();
  // An empty groundY is skipped, since calling an empty std::function throws; the pool then keeps
  // the bed it has from its depth.
  if (pool.groundY) surface.SetBed(pool.groundY);
  if (withPictures) surface.splashParticles = &Splash(root, look);

  GameObject& z = engine::CreateGameObject("zone", &s.transform());
  // Half the depth down, so the box's top lies on the water line: a depth of 2.2 spans 0 to -2.2.
  z.transform().localPosition({0, -pool.depth / 2});
  auto& box = z.AddComponent<engine::BoxCollider2D>();
  box.size({pool.width, pool.depth});
  box.isTrigger(true);
  auto& water = z.AddComponent<Water>();
  water.type = pool.mud ? Water::Type::Mud : Water::Type::Water;
  water.slowdownForce = look.slowdown;
  water.gravityScale = look.gravity;
  z.AddComponent<WaterCarCollider>().water = &water;
  if (pool.mud) z.AddComponent<MudTrigger>();

  GameObject& n = engine::CreateGameObject("sensor", &s.transform());
  auto& reach = n.AddComponent<engine::BoxCollider2D>();
  // A pool 20 wide gets a sensor 48 wide, 14 more on each side. It is centred on the water line,
  // so it reaches above the water as well as below.
  reach.size({pool.width + 2 * kSensorReach, pool.depth + 16});
  reach.isTrigger(true);
  n.AddComponent<WaterCarSensor>().water = &s;
  return root;
}

void RegisterWaterPrefabs() {
  StagePrefabs::Register("zone", [](StageContext& ctx, const StageEntity& e) {
    JsonFieldReader fields(e.fields, "[Stage]", ctx.sceneName, "entities[" + std::to_string(e.index) + "].");
    std::string type;
    PoolPlacement pool;
    // Reading stops at the first field that fails, and the entity is then left out.
    if (!fields.Read("type", type) || !fields.Read("width", pool.width) || !fields.Read("depth", pool.depth)) return;
    // Written as a negated range so that NaN is refused too. The bounds themselves are excluded,
    // and the check covers fields as well as pools.
    if (!(pool.width > 0.5f && pool.width < 500 && pool.depth > 0.1f && pool.depth < 50)) {
      engine::LogWarning("[Stage] " + ctx.sceneName + ": a zone of " + std::to_string(pool.width) + " by " +
                         std::to_string(pool.depth) + " is left out");
      return;
    }
    if (type != "water" && type != "mud") {
      if (!BuildField(ctx, type, e.position, pool.width, pool.depth))
        engine::LogWarning("[Stage] " + ctx.sceneName + ": no zone \"" + type + "\"");
      return;
    }
    pool.mud = type == "mud";
    pool.leftTop = e.position;
    // Holds ctx by reference, so it may be called only while ctx is alive.
    pool.groundY = [&ctx](float x) { return ctx.GroundY(x); };
    BuildPool(pool, &ctx.entities.transform(), ctx.withPictures);
  });
}

}  // namespace scenes
