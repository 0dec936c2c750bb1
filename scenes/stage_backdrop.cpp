/*
 * Assembles what lies behind and in front of a stage's road from its theme's art: sky, celestial
 * body, clouds, hill bands, foreground pictures and weather. BuildStageBackdrop calls one helper
 * per part, and a part whose art is absent is mostly left out by its helper. The helpers only
 * create objects and set up components; scrolling, stretching and falling are done by those
 * components as the stage runs. Depth comes from the sorting orders, not from the order of the
 * calls.
 */
#include "scenes/stage_backdrop.h"

#include <string>

#include "art/sounds/sound_bank.h"
#include "core/ui/sprite_helpers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/clip_animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "stage/run/foreground_object.h"
#include "stage/run/level_controller.h"
#include "stage/run/parallax.h"
#include "stage/run/parallax_rocket.h"
#include "stage/run/rain.h"
#include "stage/run/single_sprite_parallax.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;
namespace themes = art::themes;

/// Tiles per band: enough to cover the view twice over at any zoom.
constexpr int kTiles = 3;
/// Metres between pictures in front of the road, on average.
constexpr float kForegroundGap = 42;

// Makes a single picture held at an offset by SingleSpriteParallax. A theme without the sprite
// gets no object at all. With stretch set, the picture is also resized by AutoStretchSprite, as
// the sky is; the celestial body keeps its own size.
void Pinned(engine::Scene& scene, const char* name, render::SpritePtr sprite, int order, Vec2 offset, bool stretch) {
  if (!sprite) return;
  GameObject& o = scene.CreateGameObject(name);
  auto& sr = StageSprite(o, std::move(sprite), order);
  if (stretch) o.AddComponent<AutoStretchSprite>().spriteRenderer = &sr;
  auto& pin = o.AddComponent<SingleSpriteParallax>();
  pin.offsetX = offset.x;
  pin.offsetY = offset.y;
}

void Clouds(engine::Scene& scene, const themes::ThemeArt& art) {
  if (!art.clouds) return;
  GameObject& band = scene.CreateGameObject("clouds");
  auto& parallax = band.AddComponent<Parallax>();
  parallax.parallaxSpeed = {art.cloudsSpeed, 0, 0};
  parallax.offsetY = art.cloudsOffsetY;
  for (int i = 0; i < kTiles; ++i) {
    GameObject& tile = engine::CreateGameObject("clouds " + std::to_string(i), &band.transform());
    auto& stretch = tile.AddComponent<AutoStretchSprite>();
    stretch.spriteRenderer = &StageSprite(tile, art.clouds, StageOrder::kClouds);
    stretch.fillMode = AutoStretchSprite::FillMode::fillX;
    stretch.preserveAspect = true;
    // The tiles get no position here, so all of them start at the band's origin; they are handed
    // to the parallax as its layers.
    parallax.layers.emplace_back(&stretch);
  }
}

// A meteorite streaks down across its band, a moment after the band brings it
// into view. At rest it is all but transparent: a renderer with nothing to draw
// would never be seen, and never start its fall again.
void Meteorite(GameObject& o, render::SpriteRenderer& sr, Vec2 at) {
  constexpr engine::Color kResting{1, 1, 1, 0.02f}, kLit = engine::Color::white();
  sr.color = kResting;
  // The resting place equals the clip's first and last position keys, so the fall starts without a
  // jump.
  o.transform().localPosition(at + Vec2{5, 3});
  render::AnimationClip clip;
  clip.name = "fall";
  // With at = (10, 8) it falls from (15, 11) to (5, 3) in 1.4 s, then takes 0.05 s to return. The
  // colour keys light it by 0.2 s and dim it again from 1.1 s to 1.4 s, so the way back is made at
  // the resting colour. Changing one track's times means changing the other's.
  clip.Track().position = {{0, at + Vec2{5, 3}}, {1.4f, at + Vec2{-5, -5}}, {1.45f, at + Vec2{5, 3}}};
  clip.Track().color = {{0, kResting}, {0.2f, kLit}, {1.1f, kLit}, {1.4f, kResting}};
  auto& anim = o.AddComponent<render::ClipAnimator>();
  anim.AddClip(std::move(clip));
  o.AddComponent<ParallaxMeteorite>()._anim = &anim;
}

void Bands(engine::Scene& scene, const themes::ThemeArt& art) {
  for (size_t b = 0; b < art.bands.size(); ++b) {
    const themes::Band& spec = art.bands[b];
    // Bands are 20 orders apart to leave room for their pieces. Band 1's hills are at kBands + 20
    // and its pieces run down from kBands + 19, so a piece order of 0 to 18 keeps them above band
    // 0's hills at kBands.
    const int order = StageOrder::kBands + 20 * static_cast<int>(b);
    GameObject& band = scene.CreateGameObject("band " + std::to_string(b));
    auto& parallax = band.AddComponent<AnimatedParallax>();
    parallax.parallaxSpeed = {spec.speed, 0, 0};
    // Each tile gets its own hills and its own copies of the pieces, so a piece in the theme costs
    // three objects on the stage.
    for (int i = 0; i < kTiles; ++i) {
      GameObject& tile = engine::CreateGameObject("tile " + std::to_string(i), &band.transform());
      auto& hills = tile.AddComponent<render::ShapeRenderer>();
      hills.AddPolygonGradient(spec.outline, spec.top, spec.bottom);
      hills.sortingOrder = order;
      for (const themes::Piece& piece : spec.pieces) {
        GameObject& p = engine::CreateGameObject("piece", &tile.transform());
        p.transform().localPosition(piece.at);
        p.transform().localScale({0.55f, 0.55f});
        const bool meteor = piece.role == "meteor";  // glows in its own colours, not in the band's haze
        // The extra 1 puts even a piece of order 0 behind its own band's hills; higher piece
        // orders lie further back.
        auto& sr = StageSprite(p, piece.sprite, order - 1 - piece.order, meteor ? engine::Color::white() : spec.tint);
        // Runs after the sprite is set up, since it replaces both the colour and the position
        // given above.
        if (meteor) Meteorite(p, sr, piece.at);
      }
      parallax.layers.emplace_back(&tile);
    }
  }
}

void Foreground(StageContext& ctx, const themes::ThemeArt& art) {
  // Also guards the random pick below, which would have an empty range without pictures.
  if (art.foreground.empty()) return;
  // Seeded from the stage's seed, so the same stage gets the same row of pictures. Adding,
  // removing or reordering a draw from random shifts the pictures that follow.
  engine::Random random(ctx.file.seed * 7919 + 17);
  GameObject& parent = ctx.scene.CreateGameObject("foreground");
  // The gap is drawn anew each time, from 42 * 0.6 = 25.2 to 42 * 1.4 = 58.8 metres. On a stage
  // from 0 to 300 the first picture stands at 20 and the last somewhere before 340.
  for (float x = ctx.file.startX + 20; x < ctx.file.endX + 40; x += kForegroundGap * random.Range(0.6f, 1.4f)) {
    GameObject& o = engine::CreateGameObject("foreground", &parent.transform());
    // Set 1.6 below the ground height at this x, so the row follows the road's slopes.
    o.transform().position({x, ctx.GroundY(x) - 1.6f});
    float scale = random.Range(0.9f, 1.4f);
    o.transform().localScale({scale, scale});
    StageSprite(o, art.foreground[static_cast<size_t>(random.Range(0, static_cast<int>(art.foreground.size())))],
                StageOrder::kForeground);
    o.AddComponent<ForegroundObject>();
  }
}

// The settings snow and rain share; the caller adds rate, lifetime, speed, size, angle and
// particle limit. World space leaves particles already in the air where they are when the emitter
// moves with the view.
render::ParticleSystem& WeatherParticles(GameObject& o, const themes::ThemeArt& art) {
  auto& ps = o.AddComponent<render::ParticleSystem>();
  ps.simulationSpace = render::ParticleSpace::World;
  ps.sprite = art.weatherSprite;
  ps.sortingOrder = StageOrder::kWeather;
  ps.shape = render::ParticleShape::Cone;
  ps.shapeRadius = 18;
  return ps;
}

void Snow(StageContext& ctx, const themes::ThemeArt& art) {
  // A child of the camera, so the emitter stays above the view without a component to move it.
  GameObject& o = engine::CreateGameObject("snow", &ctx.camera.transform());
  o.transform().localPosition({2, 9});
  o.transform().localRotation(180);  // emits down
  auto& ps = WeatherParticles(o, art);
  ps.rateOverTime = 70;
  ps.startLifetime = {6, 9};
  ps.startSpeed = {1.2f, 2.4f};
  ps.startSize = {0.14f, 0.32f};
  ps.shapeAngle = 15;
  // Above what can be alive at once: 70 a second for at most 9 s is 630 flakes.
  ps.maxParticles = 800;
  // Registers the system with the level, which can then reach it through its own list.
  ctx.level.snowParticleSystems.emplace_back(&ps);
}

void RainFall(StageContext& ctx, const themes::ThemeArt& art) {
  GameObject& o = ctx.scene.CreateGameObject("rain");
  // Unlike the snow, this object is not parented to the camera; Rain gets a pointer to it instead.
  // The drops sit on a child so that their tilt does not turn this object.
  o.AddComponent<Rain>().cam = &ctx.camera;
  GameObject& emitter = engine::CreateGameObject("drops", &o.transform());
  emitter.transform().localRotation(165);  // down and a little to the left
  auto& ps = WeatherParticles(emitter, art);
  ps.rateOverTime = 150;
  ps.startLifetime = {1.1f, 1.5f};
  ps.startSpeed = {15, 19};
  ps.startSize = {0.6f, 0.9f};
  ps.shapeAngle = 3;
  // Leaves ample room: 150 drops a second for at most 1.5 s is 225 alive.
  ps.maxParticles = 600;
  auto& source = o.AddComponent<engine::AudioSource>();
  source.clip = art::sounds::GetClip("rain_loop");
  source.loop(true);
  source.Play();
  o.AddComponent<RainSound>().soundSource = &source;
}

}  // namespace

// Outside the anonymous namespace because other stage code can use it too. Adds a renderer to an
// existing object and returns it, so callers can keep its address or recolour it.
render::SpriteRenderer& StageSprite(GameObject& o, render::SpritePtr sprite, int order, engine::Color tint) {
  auto& sr = o.AddComponent<render::SpriteRenderer>();
  sr.sprite = std::move(sprite);
  sr.sortingOrder = order;
  sr.color = tint;
  return sr;
}

void BuildStageBackdrop(StageContext& ctx, const themes::ThemeArt& art) {
  ctx.camera.backgroundColor = art.background;
  Pinned(ctx.scene, "sky", art.sky, StageOrder::kSky, {0, 0}, true);
  Pinned(ctx.scene, "celestial", art.celestial, StageOrder::kCelestial, art.celestialOffset, false);
  Clouds(ctx.scene, art);
  Bands(ctx.scene, art);
  Foreground(ctx, art);
  // Snow comes from the theme or from the stage file's own switch, so a stage with that switch and
  // a Rain theme gets both.
  if (art.weather == themes::Weather::Snow || ctx.file.levelData.enableSnow) Snow(ctx, art);
  if (art.weather == themes::Weather::Rain) RainFall(ctx, art);
}

}  // namespace scenes
