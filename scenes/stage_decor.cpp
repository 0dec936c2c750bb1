/*
 * Turns the "decor" entities of a stage file into scenery behind the road and lays the row of
 * pumpkins along it. The registered handler finds the scenery of the stage's theme by type and
 * passes it to PlaceScenery, which makes one object per piece and reads the piece's role to decide
 * what moves. Parts that depend on several pieces are wired after the loop, once the pieces exist.
 * A stage built without pictures gets none of this.
 */
#include "scenes/stage_decor.h"

#include <string>

#include "art/themes/theme_art.h"
#include "core/util/json_fields.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/render/clip_animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/stage_backdrop.h"
#include "stage/run/level_controller.h"
#include "stage/run/parallax_rocket.h"
#include "world/obstacles/decor_lights.h"
#include "world/obstacles/decor_motion.h"
#include "world/obstacles/mist.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;
namespace themes = art::themes;

// Scenery stands this far below its entity's position, so its foot reaches under the ground drawn
// over it.
constexpr float kSink = 0.3f;
/// The festive pumpkins stand this far apart, in front of the road's edge.
constexpr float kPumpkinGap = 120;
// Over the props (3) and under the foreground (60).
constexpr int kPumpkinOrder = 9;

// The last key repeats the first scale, so the loop closes without a jump. Height swings more than
// width: 1.18 against 1.08 at the peak.
render::AnimationClip Flicker() {
  render::AnimationClip clip;
  clip.name = "flicker";
  clip.loop = true;
  clip.interpolation = render::KeyInterpolation::Smooth;
  clip.Track().scale = {{0, {1, 1}}, {0.18f, {1.08f, 1.18f}}, {0.31f, {0.94f, 0.96f}}, {0.5f, {1, 1}}};
  return clip;
}

// The keys are local positions, so they start from the rocket's own place. From {2, 0} it creeps
// to {2, 0.2} in 0.6 s and reaches {3.5, 45} at 7 s. The second track addresses a child by name:
// it must be called "exhaust".
render::AnimationClip Launch(Vec2 from) {
  render::AnimationClip clip;
  clip.name = "launch";
  clip.interpolation = render::KeyInterpolation::Smooth;
  clip.Track().position = {{0, from}, {0.6f, from + Vec2{0, 0.2f}}, {7, from + Vec2{1.5f, 45}}};
  clip.Track("exhaust").color = {{0, {1, 1, 1, 0}}, {0.4f, {1, 1, 1, 1}}, {7, {1, 1, 1, 1}}};
  return clip;
}

// At 6 puffs a second living 2.5 to 3.5 s, about 15 to 21 are in the air at once.
void Smoke(GameObject& o) {
  auto& ps = o.AddComponent<render::ParticleSystem>();
  ps.simulationSpace = render::ParticleSpace::World;
  ps.rateOverTime = 6;
  ps.startLifetime = {2.5f, 3.5f};
  ps.startSpeed = {0.6f, 1.2f};
  ps.startSize = {0.6f, 1.1f};
  ps.sizeAtEnd = 2.5f;
  ps.shapeAngle = 12;
  ps.startColor = render::Gradient(engine::Color{0.25f, 0.22f, 0.22f, 0.55f});
  ps.colorOverLifetime = render::Gradient(engine::Color::white(), engine::Color{1, 1, 1, 0});
  ps.sortingOrder = StageOrder::kScenery - 1;
}

// Each piece becomes a child, but the first stands on the scenery's own
// object, so the scenery itself is seen by the camera and hears when it comes into view.
void PlaceScenery(StageContext& ctx, const StageEntity& e, const themes::Scenery& scenery, engine::Random& random) {
  // A missing or non-numeric scale leaves the scenery at its drawn size.
  float scale = 1;
  if (const auto it = e.fields.find("scale"); it != e.fields.end() && it->is_number()) scale = it->get<float>();
  GameObject& root = engine::CreateGameObject(e.fields.value("type", "decor"), &ctx.entities.transform());
  root.transform().position(e.position - Vec2{0, kSink});
  root.transform().localScale({scale, scale});
  GameObject* hammer = nullptr;
  render::SpriteRenderer* firstLight = nullptr;
  std::vector<GameObject*> rockets;
  GameObject* exhaust = nullptr;
  OilFlamePipeDecor* flare = nullptr;
  // The flare component is made at the first flame or spark, and later ones share it.
  auto flareOn = [&] {
    if (!flare) flare = &root.AddComponent<OilFlamePipeDecor>();
    return flare;
  };
  for (size_t i = 0; i < scenery.pieces.size(); ++i) {
    const themes::Piece& piece = scenery.pieces[i];
    GameObject& o =
        i == 0 ? root : engine::CreateGameObject(piece.role.empty() ? "piece" : piece.role, &root.transform());
    // The first piece is the root, already placed by the entity, so its own offset is not applied.
    if (i > 0) o.transform().localPosition(piece.at);
    render::SpriteRenderer& sr = StageSprite(o, piece.sprite, StageOrder::kScenery + piece.order);
    const std::string& role = piece.role;
    if (role == "light") {
      // Kept for the pump, which may come later in the list than its light.
      if (!firstLight) firstLight = &sr;
    } else if (role == "hammer") {
      hammer = &o;
    } else if (role == "blades") {
      o.AddComponent<rotate>().degreesPerSec = -110;
    } else if (role == "flame_slow" || role == "flame_fast") {
      o.AddComponent<render::ClipAnimator>().AddClip(Flicker());
      o.GetComponent<render::ClipAnimator>()->playOnStart = "flicker";
      (role == "flame_slow" ? flareOn()->flameSlow : flareOn()->flameFast) = &o;
    } else if (role == "spark") {
      flareOn()->sparks.emplace_back(&o);
    } else if (role == "mist") {
      o.AddComponent<MistAnimated>().mist = &sr;
    } else if (role == "rocket") {
      rockets.push_back(&o);
    } else if (role == "exhaust") {
      exhaust = &o;
    }
  }
  // A pump takes the first light for itself; with no light piece this stays null.
  if (hammer) {
    auto& rig = root.AddComponent<OilRigAnimated>();
    rig.hammer = hammer;
    rig.light = firstLight;
  }
  // Lights are found by object name, which the loop took from the role. The pump's light is left
  // out: three such objects give two house lights beside a pump, three without one.
  for (auto* light : root.GetComponentsInChildren<render::SpriteRenderer>()) {
    if (light->gameObject().name() == "light" && (!hammer || light != firstLight)) {
      light->gameObject().AddComponent<HouseLight>().light = light;
    }
  }
  if (flare) {
    // One seeded draw settles the flame type, and sparks go with the fast flame alone.
    flare->flameType =
        random.Range(0, 2) == 0 ? OilFlamePipeDecor::FlameType::Slow : OilFlamePipeDecor::FlameType::Fast;
    flare->enableSparks = flare->flameType == OilFlamePipeDecor::FlameType::Fast;
    GameObject& smoke = engine::CreateGameObject("smoke", &root.transform());
    // Smoke rises 1.5 above the slow flame's place, or from a fixed height of 6 when the scenery
    // has no slow flame.
    smoke.transform().localPosition(flare->flameSlow ? flare->flameSlow->transform().localPosition() + Vec2{0, 1.5f}
                                                     : Vec2{0, 6});
    Smoke(smoke);
    flare->particles = &smoke;
  }
  if (!rockets.empty()) {
    auto& pad = root.AddComponent<ParallaxRocket>();
    // The pad has two rocket slots; further rockets stay as still pictures.
    for (size_t r = 0; r < rockets.size() && r < 2; ++r) {
      GameObject& rocket = *rockets[r];
      if (exhaust) {
        // The name is what the launch clip's colour track looks for, and the clear tint matches
        // that track's first key.
        GameObject& flame = engine::CreateGameObject("exhaust", &rocket.transform());
        StageSprite(flame, exhaust->GetComponent<render::SpriteRenderer>()->sprite, StageOrder::kScenery - 1,
                    engine::Color{1, 1, 1, 0});
      }
      rocket.AddComponent<render::ClipAnimator>().AddClip(Launch(rocket.transform().localPosition()));
      (r == 0 ? pad._rocket1 : pad._rocket2) = &rocket;
    }
    // The exhaust piece served as the source of the sprite, so it is hidden once the rockets have
    // their copies.
    if (exhaust) exhaust->SetActive(false);
  }
}

}  // namespace

void RegisterDecorPrefab() {
  StagePrefabs::Register("decor", [](StageContext& ctx, const StageEntity& e) {
    if (!ctx.withPictures) return;
    auto theme = themes::ThemeNamed(ctx.file.theme);
    if (!theme) return;
    std::string type;
    JsonFieldReader fields(e.fields, "[Stage]", ctx.sceneName, "entities[" + std::to_string(e.index) + "].");
    if (!fields.Read("type", type)) return;
    const themes::Scenery* scenery = themes::Art(*theme).SceneryOf(type);
    if (!scenery || scenery->pieces.empty()) {
      engine::LogWarning("[Stage] " + ctx.sceneName + ": no scenery \"" + type + "\" in " + ctx.file.theme);
      return;
    }
    // The entity's index is mixed into the stage seed, so a rebuild repeats the same draw: seed
    // 100 and index 2 give 162.
    engine::Random random(ctx.file.seed + static_cast<uint64_t>(e.index) * 31);
    PlaceScenery(ctx, e, *scenery, random);
  });
}

// Pumpkins start 14 past the start line and stop short of the finish: from 0 to 300 they stand at
// 14, 134 and 254.
void BuildHalloweenDecor(StageContext& ctx) {
  if (!ctx.withPictures) return;
  auto theme = themes::ThemeNamed(ctx.file.theme);
  if (!theme) return;
  GameObject& parent = ctx.scene.CreateGameObject("HalloweenDecors");
  for (float x = ctx.file.startX + 14; x < ctx.file.finishX; x += kPumpkinGap) {
    GameObject& o = engine::CreateGameObject("pumpkin", &parent.transform());
    o.transform().position({x, ctx.GroundY(x) - 0.15f});
    StageSprite(o, themes::Art(*theme).pumpkin, kPumpkinOrder);
  }
  // The row is built hidden under one parent, so the level can show it by switching a single
  // object.
  parent.SetActive(false);
  ctx.level.halloweenDecors = &parent;
}

}  // namespace scenes
