/*
 * Composes a still world and a screen-space board of UI art in one picture. The world is sky, far
 * hills, ground, a car and a coin burst, all placed by hand with no physics; Ground gives the
 * height for the terrain, the car and the coins, so they stay together if its shape changes.
 * Sorting orders stack the layers from the sky at -100 to the coins at 20. ArtKitBoard registers
 * itself with the render system and draws in output pixels, so moving the camera does not move it.
 */
#include "scenes/render_demo.h"

#include <cmath>
#include <vector>

#include "art/palette.h"
#include "art/sprites.h"
#include "art/terrain_art.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/clip_animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using namespace engine::render;
namespace pal = art::palette;

// Swings 0.85 at most around -2.2, so the ground stays between -3.05 and -1.35.
float Ground(float x) { return -2.2f + 0.6f * std::sin(x * 0.45f) + 0.25f * std::sin(x * 1.3f + 1); }

// Draws the UI skin in output pixels, laid out for 1280×720 and scaled to the output.
class ArtKitBoard : public engine::Component, public ScreenDrawer {
 public:
  // Registration follows the enabled state, so a disabled board is no longer called to draw.
  void OnEnable() override { RenderSystem::Get().AddScreenDrawer(*this); }
  void OnDisable() override {
    // At shutdown the engine may already be gone, and there is then nothing to unregister from.
    if (engine::Engine::HasCurrent()) RenderSystem::Get().RemoveScreenDrawer(*this);
  }
  int screenOrder() const override { return 0; }

  void DrawScreen(Renderer& r) override {
    // Both axes scale by height alone: at 1080 high k is 1.5 and the first panel becomes 36, 36,
    // 702, 450. Wider outputs leave room on the right, and ones narrower than 16:9 cut the right
    // side off.
    float k = r.height() / 720.f;
    auto at = [k](float x, float y, float w, float h) { return Rect{x * k, y * k, w * k, h * k}; };
    auto sprite = [&](const char* name, Rect q, Color c = Color::white()) {
      // A sprite that is not found is skipped, and the rest of the board still draws.
      if (auto s = art::Sprites::Get(name)) DrawSprite(r, *s, q, c);
    };
    auto sliced = [&](const char* name, Rect q, float scale = 0.6f) {
      // The slice scale takes k too, so borders keep their proportion to the panel at any output
      // size.
      if (auto s = art::Sprites::Get(name)) DrawSlicedSprite(r, *s, q, Color::white(), scale * k);
    };

    // Every icon on a light panel.
    sliced("panel", at(24, 24, 468, 300));
    const char* icons[] = {"icon_coin",  "icon_gem",        "icon_fuel",       "icon_turbo",    "icon_lock",
                           "icon_star",  "icon_chest",      "icon_box",        "icon_settings", "icon_pause",
                           "icon_close", "icon_arrow_left", "icon_arrow_right"};
    for (int i = 0; i < 13; ++i) {
      // Five icons to a row: icon 12 is in column 2 of row 2, at 220, 220.
      sprite(icons[i], at(48.f + (i % 5) * 86.f, 44.f + (i / 5) * 88.f, 76, 76));
    }
    // A bar two thirds full.
    sliced("progress_bg", at(24, 338, 468, 40), 0.8f);
    // The fill is inset by 6 at the left; of the 456 left between equal insets, 300 is about two
    // thirds.
    sliced("progress_fill", at(30, 343, 300, 30), 0.8f);
    sprite("icon_fuel", at(6, 330, 56, 56));

    // Three buttons on a dark panel.
    sliced("panel_dark", at(1000, 24, 256, 330));
    const char* buttons[] = {"button_green", "button_orange", "button_blue"};
    const char* glyphs[] = {"icon_arrow_right", "icon_coin", "icon_settings"};
    for (int i = 0; i < 3; ++i) {
      // A step of 96 leaves 16 between buttons 80 high; the last runs from 244 to 324, inside the
      // panel's end at 354.
      float y = 52.f + i * 96.f;
      sliced(buttons[i], at(1028, y, 200, 80));
      sprite(glyphs[i], at(1100, y + 8, 56, 56));
    }

    // A dimmer over the world's corner, as behind a window.
    sprite("dimmer", at(860, 420, 420, 300), Color{1, 1, 1, 0.65f});
    sliced("panel", at(930, 480, 280, 180));
    sprite("icon_chest", at(1010, 500, 120, 120));
    sprite("icon_close", at(1170, 462, 56, 56));
  }
};

void BuildSky(engine::Scene& scene) {
  auto& sky = scene.CreateGameObject("sky").AddComponent<ShapeRenderer>();
  // Reaches well past the camera's view, which is 9 units high and 16 wide at 16:9.
  const Vec2 box[] = {{-20, -8}, {20, -8}, {20, 8}, {-20, 8}};
  sky.AddPolygonGradient(box, pal::skyDeep, pal::sky);
  sky.sortingOrder = -100;
  auto& hills = scene.CreateGameObject("hills").AddComponent<ShapeRenderer>();
  // The outline starts and ends at -6, below the view, so the hills fill down to the bottom with
  // no visible lower edge.
  std::vector<Vec2> far{{-20, -6}};
  for (float x = -20; x <= 20.01f; x += 0.5f) far.push_back({x, 0.3f + 0.9f * std::sin(x * 0.35f + 2)});
  far.push_back({20, -6});
  hills.AddPolygon(far, Color::FromRGB(0x7cc7a0));
  hills.sortingOrder = -90;
}

void BuildCar(engine::Scene& scene, float x) {
  float y = Ground(x) + 0.95f;
  // Tilts the car by the ground's rise between points 0.8 to either side, about where the wheels
  // sit. A rise of 0.4 over the 1.6 gives 14 degrees.
  float slope = std::atan2(Ground(x + 0.8f) - Ground(x - 0.8f), 1.6f) * engine::Mathf::Rad2Deg;
  auto& car = scene.CreateGameObject("car");
  car.transform().SetPositionAndRotation({x, y}, slope);
  auto& body = car.AddComponent<SpriteRenderer>();
  body.sprite = art::Sprites::Get("car_body");
  body.sortingOrder = 10;
  for (float wx : {-0.8f, 0.82f}) {
    auto& wheel = scene.CreateGameObject(wx < 0 ? "rear" : "front", &car.transform());
    wheel.transform().localPosition({wx, -0.47f});
    auto& sr = wheel.AddComponent<SpriteRenderer>();
    sr.sprite = art::Sprites::Get("car_wheel");
    sr.sortingOrder = 11;
    // Wheels turn by a looping clip: one turn a second, clockwise.
    engine::render::AnimationClip spin;
    spin.name = "spin";
    spin.loop = true;
    // A whole turn ends at the angle it began with, so the loop shows no jump.
    spin.Track().rotation = {{0, 0}, {1, -360}};
    auto& anim = wheel.AddComponent<ClipAnimator>();
    anim.AddClip(spin);
    anim.playOnStart = "spin";
  }
  auto& exhaust = scene.CreateGameObject("exhaust", &car.transform());
  exhaust.transform().localPosition({-1.6f, -0.2f});
  exhaust.transform().localRotation(100);
  auto& smoke = exhaust.AddComponent<ParticleSystem>();
  // World space lets puffs already released drift on their own instead of following the car.
  smoke.simulationSpace = ParticleSpace::World;
  // With lifetimes averaging 1.1 seconds, about 26 puffs are alive at a time.
  smoke.rateOverTime = 24;
  smoke.startLifetime = {0.8f, 1.4f};
  smoke.startSpeed = {0.6f, 1.2f};
  smoke.startSize = {0.25f, 0.4f};
  smoke.sizeAtEnd = 2.5f;
  smoke.startColor = engine::render::Gradient(Color{0.85f, 0.85f, 0.9f, 0.8f}, Color{0.6f, 0.6f, 0.68f, 0.8f});
  // Fading to zero alpha makes puffs dissolve instead of popping out at the end of their life.
  smoke.colorOverLifetime = engine::render::Gradient(Color::white(), Color{1, 1, 1, 0});
  smoke.gravityModifier = -0.05f;
  smoke.sortingOrder = 9;
}

void BuildCoinBurst(engine::Scene& scene, Vec2 at) {
  auto& go = scene.CreateGameObject("coins");
  go.transform().position(at);
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.sprite = art::Sprites::Get("icon_coin");
  // With no steady rate, the burst below is the only source of coins.
  ps.rateOverTime = 0;
  ps.bursts = {{0.1f, 24, 1, 0.1f}};
  ps.duration = 1.5f;
  ps.startLifetime = {1.2f, 1.6f};
  ps.startSpeed = {3, 6};
  ps.shapeAngle = 40;
  ps.startSize = {0.35f, 0.55f};
  ps.startRotation = {-30, 30};
  ps.gravityModifier = 0.8f;
  ps.sortingOrder = 20;
}

}  // namespace

void BuildRenderDemoScene(engine::Scene& scene) {
  auto& camera = scene.CreateGameObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().position({0, 0.5f});
  auto& cam = camera.AddComponent<Camera>();
  cam.orthographicSize = 4.5f;
  cam.backgroundColor = pal::sky;

  BuildSky(scene);
  std::vector<Vec2> surface;
  for (float x = -14; x <= 14.01f; x += 0.25f) surface.push_back({x, Ground(x)});
  art::BuildTerrain(scene.CreateGameObject("ground"), surface, -8);
  BuildCar(scene, -1.5f);
  // The height is sampled at the burst's own x, so the coins spring from just above the ground;
  // change both numbers together.
  BuildCoinBurst(scene, {2.6f, Ground(2.6f) + 0.3f});
  scene.CreateGameObject("art kit").AddComponent<ArtKitBoard>();
}

}  // namespace scenes
