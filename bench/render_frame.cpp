// One drawn frame of a screen the game could show: 2000 world sprites behind a
// UI of 300 images (icons, nine-slice panels, plain colours) and 100 rich-text
// labels, headless at 1920×1080 in SDL's software renderer.
//
// Counters: "sdl_ms" is the time inside SDL's drawing calls per frame; "ours"
// is what the rest of the frame adds to it as a share of SDL's cost (goal: under
// 0.25): the frame loop, culling and sorting, UI layout, text layout, building
// and batching vertices. "glyphs" counts glyph bitmaps rasterised per frame (0
// once every character has been seen); "draw_calls" is SDL calls per frame.
// With counting, ten counter labels are rewritten every frame (a count-up), which
// lays them out again but still rasterises nothing new; without the world, the
// UI alone shows what layout and text cost next to SDL drawing them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "art/sprites.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/headless_world.h"
#include "engine/ui/font.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;

constexpr float kLabelSize = 28;

void BuildWorld(engine::testing::HeadlessWorld& world) {
  auto& cam = world.CreateGameObject("cam").AddComponent<engine::render::Camera>();
  cam.orthographicSize = 6;
  const char* names[] = {"icon_coin", "icon_gem", "icon_star", "car_wheel", "icon_box"};
  engine::Random random(42);
  for (int i = 0; i < 2000; ++i) {
    auto& go = world.CreateGameObject("s");
    go.transform().position({random.Range(-11.f, 11.f), random.Range(-6.f, 6.f)});
    auto& sr = go.AddComponent<engine::render::SpriteRenderer>();
    sr.sprite = art::Sprites::Get(names[i % 5]);
    sr.sortingOrder = i % 7;
  }
}

std::vector<Text*> BuildUi(engine::testing::HeadlessWorld& world) {
  std::vector<engine::render::SpritePtr> inlineIcons;
  for (const char* n : {"icon_coin", "icon_gem", "icon_fuel"}) inlineIcons.push_back(art::Sprites::Get(n));
  SetTextSprites(inlineIcons);
  RectTransform& root = world.CreateGameObject("Canvas").AddComponent<Canvas>().rectTransform();
  // 300 images in a 20 × 15 grid of panels with icons and colour swatches on them.
  RectTransform& grid = CreateUIObject("Images", root, {1920, 1080});
  auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
  g.cellSize = {90, 66};
  g.spacing = {6, 6};
  g.padding = {8, 8, 8, 8};
  g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g.constraintCount = 20;
  const char* icons[] = {"icon_coin", "icon_gem", "icon_fuel", "icon_star", "icon_lock", "icon_chest"};
  for (int i = 0; i < 300; ++i) {
    Image& img = CreateUIObject("img", grid).gameObject().AddComponent<Image>();
    switch (i % 3) {
      case 0:
        img.sprite = art::Sprites::Get("panel_dark");
        img.type = ImageType::Sliced;
        img.pixelsPerUnitMultiplier = 3;
        break;
      case 1:
        img.sprite = art::Sprites::Get(icons[i % 6]);
        img.preserveAspect = true;
        break;
      default:
        img.color = Color{0.2f + (i % 7) * 0.1f, 0.5f, 0.8f, 0.8f};
        break;
    }
  }
  // 100 labels over them, in a 10 × 10 grid.
  RectTransform& labels = CreateUIObject("Labels", root, {1920, 1080});
  auto& lg = labels.gameObject().AddComponent<GridLayoutGroup>();
  lg.cellSize = {185, 100};
  lg.spacing = {6, 6};
  lg.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  lg.constraintCount = 10;
  std::vector<Text*> texts;
  const char* lines[] = {"<sprite=0> <b>12 345</b>", "Fuel <color=#2F9A23>72</color>/100", "Ödül: <sprite=1> 5",
                         "Награда <size=120%>7</size>", "<u>Level</u> 3-2"};
  for (int i = 0; i < 100; ++i) {
    Text& t = CreateUIObject("label", labels).gameObject().AddComponent<Text>();
    t.text(lines[i % 5]);
    t.fontSize = kLabelSize;
    t.alignment = TextAlignment::Center;
    t.color = Color::white();
    texts.push_back(&t);
  }
  return texts;
}

long GlyphsRasterised() {
  long n = 0;
  for (bool bold : {false, true}) {
    for (float size : {kLabelSize, kLabelSize * 1.2f}) {
      if (FontFace* f = FontLibrary::Get(static_cast<int>(size + 0.5f), bold)) n += f->rasterised();
    }
  }
  return n;
}

// Arguments: whether the world is there, whether ten labels count up every frame.
void BM_UiFrame(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  engine::testing::HeadlessWorld world;
  auto& rs = engine::render::RenderSystem::Get();
  rs.UseHeadless(1920, 1080);
  rs.drawEveryFrame = true;
  if (state.range(0) != 0) BuildWorld(world);
  std::vector<Text*> texts = BuildUi(world);
  const bool counting = state.range(1) != 0;
  world.RunFrames(3);  // every glyph and texture is ready
  long glyphs = GlyphsRasterised();
  long frame = 0;
  auto& r = rs.renderer();
  double sdlBefore = r.sdlSeconds();
  long callsBefore = r.geometryCalls(), framesBefore = rs.framesDrawn();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (counting) {
      ++frame;
      // Digits only, so no new glyph is needed.
      for (int i = 0; i < 10; ++i)
        texts[static_cast<size_t>(i * 10)]->text("<sprite=0> " + FormatN0(10000 + frame * 7 + i));
    }
    world.RunFrames(1);
  }
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double sdl = r.sdlSeconds() - sdlBefore;
  double frames = static_cast<double>(state.iterations());
  state.counters["sdl_ms"] = sdl * 1000 / frames;
  state.counters["ours"] = sdl > 0 ? (total - sdl) / sdl : 0;
  state.counters["glyphs"] = static_cast<double>(GlyphsRasterised() - glyphs) / frames;
  state.counters["draw_calls"] =
      static_cast<double>(r.geometryCalls() - callsBefore) / static_cast<double>(rs.framesDrawn() - framesBefore);
}
BENCHMARK(BM_UiFrame)
    ->ArgNames({"world", "counting"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
