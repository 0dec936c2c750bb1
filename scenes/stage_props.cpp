// The stage files' props: a geyser's vent with its jet, a magnet hanging over
// the road (each loops its sound once it has been on screen), and the trees,
// haystacks and gates the car runs into.
#include "scenes/stage_props.h"

#include <algorithm>
#include <set>
#include <string>

#include "art/props/prop_art.h"
#include "art/sounds/sound_bank.h"
#include "core/ui/layers.h"
#include "core/util/json_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/particle_system.h"
#include "scenes/stage_backdrop.h"
#include "scenes/stage_solid_props.h"
#include "stage/run/stage_prefabs.h"
#include "world/obstacles/geyser.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;

constexpr int kPropOrder = StageOrder::kProps;
constexpr float kJetWidth = 2.4f, kJetHeight = 9;
/// How high over the road a magnet's chain is hung: its 4 m picture clears a car's roof.
constexpr float kMagnetHang = 7;

// Types already warned about, per stage: a stage lists a type many times.
std::set<std::string>& Warned() {
  static std::set<std::string> warned;
  return warned;
}
[[maybe_unused]] const int kWarnedForgotten = engine::StaticResets::Add([] { Warned().clear(); });

engine::AudioSource& Loop(GameObject& o, const char* clip) {
  auto& source = o.AddComponent<engine::AudioSource>();
  source.clip = art::sounds::GetClip(clip);
  source.loop(true);
  source.playOnAwake = false;
  source.volume(0);
  return source;
}

render::ParticleSystem& Jet(GameObject& parent) {
  GameObject& o = engine::CreateGameObject("jet", &parent.transform());
  o.transform().localPosition({0, 0.9f});
  auto& ps = o.AddComponent<render::ParticleSystem>();
  ps.playOnAwake = false;
  ps.loop = true;
  ps.rateOverTime = 70;
  ps.shape = render::ParticleShape::Circle;
  ps.shapeRadius = 0.25f;
  ps.shapeAngle = 8;
  ps.startSpeed = {9, 12};
  ps.startLifetime = {0.7f, 1};
  ps.startSize = {0.5f, 1};
  ps.sizeAtEnd = 2;
  ps.gravityModifier = 0.6f;
  ps.simulationSpace = render::ParticleSpace::World;
  ps.startColor = render::Gradient(engine::Color{0.85f, 0.95f, 1, 0.9f});
  ps.colorOverLifetime = render::Gradient(engine::Color::white(), engine::Color{1, 1, 1, 0});
  ps.sprite = art::props::Get("geyser_drop");
  ps.sortingOrder = kPropOrder + 1;
  return ps;
}

// The jet's reach above the vent, as a trigger on `o`.
void JetArea(GameObject& o) {
  o.layer = Layers::GEYSER;
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.size({kJetWidth, kJetHeight});
  box.offset({0, kJetHeight / 2});
  box.isTrigger(true);
}

// The collector meets the geyser's own object: the jet area, the geyser and
// its sound live there; the zombies' trigger is a child of the same size.
void BuildGeyser(StageContext& ctx, Vec2 foot) {
  GameObject& root = engine::CreateGameObject("geyser", &ctx.entities.transform());
  root.transform().position(foot);
  JetArea(root);
  root.AddComponent<GeyserCollider>();
  auto& geyser = root.AddComponent<Geyser>();
  geyser.mainObject = &root;
  geyser.audioSource = &Loop(root, "geyser_loop");
  GameObject& kill = engine::CreateGameObject("kill", &root.transform());
  JetArea(kill);
  kill.AddComponent<GeyserZombieKill>();
  // Pictures only where a player looks: the vent's renderer also tells the geyser it is seen.
  if (!ctx.withPictures) return;
  StageSprite(root, art::props::Get("geyser_vent"), kPropOrder);
  geyser.particles = &Jet(root);
}

void BuildMagnet(StageContext& ctx, Vec2 top) {
  GameObject& root = engine::CreateGameObject("magnet", &ctx.entities.transform());
  root.transform().position(top);
  auto& magnet = root.AddComponent<Magnet>();
  magnet.audioSource = &Loop(root, "magnet_loop");
  if (ctx.withPictures) StageSprite(root, art::props::Get("magnet"), kPropOrder);
}

void PlaceProp(StageContext& ctx, const StageEntity& e) {
  JsonFieldReader fields(e.fields, "[Stage]", ctx.sceneName, "entities[" + std::to_string(e.index) + "].");
  std::string type;
  if (!fields.Read("type", type)) return;
  if (type == "geyser") return BuildGeyser(ctx, {e.position.x, ctx.GroundY(e.position.x)});
  // The file stands it on the road; it hangs from a beam high enough for the car to pass under.
  if (type == "magnet")
    return BuildMagnet(ctx, {e.position.x, std::max(e.position.y, ctx.GroundY(e.position.x)) + kMagnetHang});
  if (BuildSolidProp(ctx, type, e.position)) return;
  if (Warned().insert(ctx.sceneName + "/" + type).second)
    engine::LogWarning("[Stage] " + ctx.sceneName + ": no prop \"" + type + "\"; such props are skipped");
}

}  // namespace

void RegisterPropPrefabs() { StagePrefabs::Register("prop", PlaceProp); }

}  // namespace scenes
