// The stage map's pictures: a landscape per level card in the level's stage
// theme, the checkpoints (green stops, a gold finish flag, grey locks), the
// marker ring with its glow, and the tutorial's pointing hand.
#include "art/map/map_art.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/atlas.h"
#include "art/themes/paint.h"

namespace art::map {
namespace {

namespace pal = palette;
using kit::Inked;

// The level plan's themes, level 1 first (the content test holds them to the plan).
constexpr std::array<std::string_view, 16> kLevelThemes = {
    "farmland", "farmland", "farmland", "oilfields", "oilfields", "oilfields", "snowpass",   "snowpass",
    "swamp",    "swamp",    "swamp",    "ruins",     "ruins",     "ruins",     "launchsite", "launchsite"};

constexpr int kCardW = 320, kCardH = 230;

// Describes one picture for the atlas. The drawing is kept and run only when the atlas is built,
// so it must own whatever it uses; an empty border means no nine-slice.
ArtItem Item(std::string name, int w, int h, std::function<void(Canvas&)> draw,
             engine::render::SpriteBorder border = {}) {
  ArtItem item;
  item.name = std::move(name);
  item.width = w;
  item.height = h;
  item.border = border;
  item.draw = std::move(draw);
  return item;
}

// A theme without a case of its own falls through to farmland, so a new or misspelt name in
// kLevelThemes gives a farmland card instead of an error.
themes::paint::ThemeSpec SpecOf(std::string_view theme) {
  using namespace themes::paint;
  if (theme == "oilfields") return OilFieldsSpec();
  if (theme == "snowpass") return SnowPassSpec();
  if (theme == "swamp") return SwampSpec();
  if (theme == "ruins") return RuinsSpec();
  if (theme == "launchsite") return LaunchSiteSpec();
  return FarmlandSpec();
}

// A rolling ridge across the card between `base` and base − height, phase by level.
std::vector<Vec2> Ridge(float base, float height, float phase, int bumps) {
  // The outline starts and ends in the card's bottom corners, so it closes along the bottom edge.
  // The sine is squeezed into 0…1, which keeps y between base − height and base: Ridge(150, 60, …)
  // stays within 90 and 150. The bumps are half waves, as t runs from 0 to bumps × π.
  std::vector<Vec2> pts{{0, static_cast<float>(kCardH)}};
  for (int i = 0; i <= 32; ++i) {
    const float x = static_cast<float>(kCardW) * static_cast<float>(i) / 32;
    const float t = static_cast<float>(i) / 32 * static_cast<float>(bumps) * std::numbers::pi_v<float>;
    pts.push_back({x, base - height * (0.5f + 0.5f * std::sin(t + phase))});
  }
  pts.push_back({static_cast<float>(kCardW), static_cast<float>(kCardH)});
  return pts;
}

// The level must be 1 to 16, since it indexes kLevelThemes unchecked; Items() passes no other.
// Painted back to front: sky, pale disc, far ridge, then the inked near ridge over its foot.
void Card(Canvas& c, int level) {
  const auto spec = SpecOf(kLevelThemes[static_cast<size_t>(level - 1)]);
  const float phase = static_cast<float>(level) * 1.3f;
  c.RoundedRect({0, 0, kCardW, kCardH}, 18, Fill::Vertical(0, spec.skyTop, kCardH * 0.7f, spec.skyBottom));
  c.Circle({kCardW * 0.78f, 46}, 20, Fill(pal::white.WithAlpha(0.7f)));
  auto far = Ridge(150, 60, phase, 3);
  c.Polygon(far, Fill(themes::paint::Mix(spec.skyBottom, spec.edgeShadow, 0.45f)));
  auto near = Ridge(200, 46, phase + 2, 2);
  Inked([&](const Fill& f, float g) { c.Polygon(near, f, g); },
        Fill::Vertical(150, spec.edgeTop, kCardH, spec.edgeBand), 5);
}

void Frame(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({6, 6, 84, 84}, 20, f, g); }, Fill(pal::cream), 6);
}

// The bands keep their width while the disc grows with the size: at 96 the radii are 40, 26 and
// 18, at 124 they are 54, 40 and 32. The size must stay above 60, or the core has no radius left.
void Stop(Canvas& c, float size, Color top, Color bottom) {
  const Vec2 centre{size / 2, size / 2};
  Inked([&](const Fill& f, float g) { c.Circle(centre, size / 2 - 8, f, g); }, Fill::Vertical(8, top, size - 8, bottom),
        6);
  c.Circle(centre, size / 2 - 22, Fill(pal::white.WithAlpha(0.9f)));
  c.Circle(centre, size / 2 - 30, Fill(bottom));
  c.Ellipse({size / 2, size * 0.3f}, {size * 0.22f, size * 0.08f}, Fill(pal::shine));
}

void FinishFlag(Canvas& c, float size) {
  Stop(c, size, pal::gold, pal::goldDeep);
  const float x0 = size * 0.36f, y0 = size * 0.3f, cell = size * 0.09f;
  c.Line({x0, y0}, {x0, size * 0.74f}, 6, Fill(pal::ink));
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 4; ++k) {
      Color col = (r + k) % 2 == 0 ? pal::ink : pal::white;
      c.RoundedRect({x0 + 3 + cell * static_cast<float>(k), y0 + cell * static_cast<float>(r), cell, cell}, 0,
                    Fill(col));
    }
  }
}

void Padlock(Canvas& c, float size) {
  Stop(c, size, pal::steel, pal::steelDeep);
  const float w = size * 0.34f, h = size * 0.26f, x = (size - w) / 2, y = size * 0.46f;
  // The shackle is centred on the body's top edge and drawn first, so that the body hides its
  // lower half.
  c.Ring({size / 2, y}, w * 0.32f, 7, Fill(pal::ink));
  Inked([&](const Fill& f, float g) { c.RoundedRect({x, y, w, h}, 6, f, g); }, Fill(pal::goldDeep), 4);
  c.Circle({size / 2, y + h * 0.45f}, 4, Fill(pal::ink));
}

void Marker(Canvas& c) {
  // Same radius, narrower band: the white ring leaves (16 − 10) / 2 = 3 px of ink on either side.
  c.Ring({80, 80}, 62, 16, Fill(pal::ink));
  c.Ring({80, 80}, 62, 10, Fill(pal::white));
}

void MarkerGlow(Canvas& c) { themes::paint::Glow(c, {100, 100}, 96, pal::white); }

// A hand pointing up with its index finger, the cuff at the bottom.
void Hand(Canvas& c) {
  // Finger and fist share one gradient fixed to the picture, so their shades agree where they
  // join. The order matters too: the fist covers the finger's lower end, and the cuff then covers
  // the fist's.
  const Fill skin = Fill::Vertical(10, Color::FromRGB(0xffe0c4), 150, Color::FromRGB(0xf2b890));
  Inked([&](const Fill& f, float g) { c.RoundedRect({50, 8, 30, 90}, 15, f, g); }, skin, 6);
  Inked([&](const Fill& f, float g) { c.RoundedRect({30, 62, 90, 70}, 26, f, g); }, skin, 6);
  for (int k = 0; k < 3; ++k) {
    c.Line({86.f + 10 * static_cast<float>(k), 70}, {86.f + 10 * static_cast<float>(k), 90}, 3, Fill(pal::ink));
  }
  Inked([&](const Fill& f, float g) { c.RoundedRect({36, 128, 80, 26}, 8, f, g); }, Fill(pal::blue), 6);
}

void GarageIcon(Canvas& c) {
  const std::vector<Vec2> roof{{10, 52}, {64, 14}, {118, 52}, {118, 116}, {10, 116}};
  Inked([&](const Fill& f, float g) { c.Polygon(roof, f, g); }, Fill(pal::white), 6);
  for (int k = 0; k < 4; ++k) {
    c.RoundedRect({32, 62.f + 13 * static_cast<float>(k), 64, 8}, 3, Fill(pal::steelDeep));
  }
}

// A cloth thrown over a car: a rounded heap with folds, its hem on the ground.
void Tarp(Canvas& c) {
  // Each curve starts where the one before ended, and the closing edge from (452, 196) back to (8,
  // 196) makes the straight hem.
  std::vector<Vec2> heap;
  heap.push_back({8, 196});
  AppendBezier(heap, {8, 196}, {14, 90}, {90, 52}, {170, 40});
  AppendBezier(heap, {170, 40}, {260, 24}, {330, 30}, {380, 76});
  AppendBezier(heap, {380, 76}, {430, 110}, {452, 150}, {452, 196});
  const Color cloth = Color::FromRGB(0x6f7f5a), clothDeep = Color::FromRGB(0x4a5838);
  Inked([&](const Fill& f, float g) { c.Polygon(heap, f, g); }, Fill::Vertical(30, cloth, 200, clothDeep), 6);
  for (float x : {120.f, 220.f, 320.f}) {
    c.Line({x, 70}, {x - 18, 190}, 5, Fill(clothDeep));
  }
  c.Ellipse({200, 64}, {90, 12}, Fill(pal::shine));
}

void LockBase(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({8, 8, 84, 72}, 14, f, g);
      },
      Fill::Vertical(8, pal::gold, 80, pal::goldDeep), 6);
  c.Circle({50, 38}, 9, Fill(pal::ink));
  c.RoundedRect({46, 40, 8, 22}, 3, Fill(pal::ink));
}

// The ring would reach down to y = 44 + 26 + 6 = 76, but the picture is only 50 high, so what
// remains is an arch open at its foot.
void LockBeam(Canvas& c) { c.Ring({40, 44}, 26, 12, Fill(pal::steelDeep)); }

std::vector<ArtItem> Items() {
  std::vector<ArtItem> items;
  for (int level = 1; level <= 16; ++level) {
    // The level is captured by value because the drawing runs later, in BuildAtlas, when the loop
    // variable is gone.
    items.push_back(Item("map_card_" + std::to_string(level), kCardW, kCardH, [level](Canvas& c) { Card(c, level); }));
  }
  // The rounded corners end 6 + 20 = 26 px in, inside the 34 px border, so only the straight
  // middle of 96 − 68 = 28 px stretches.
  items.push_back(Item("map_card_frame", 96, 96, Frame, {34, 34, 34, 34}));
  items.push_back(Item("checkpoint_1", 96, 96, [](Canvas& c) { Stop(c, 96, pal::green, pal::greenDeep); }));
  items.push_back(Item("checkpoint_2", 96, 96, [](Canvas& c) { Stop(c, 96, pal::blue, pal::blueDeep); }));
  items.push_back(Item("checkpoint_3", 124, 124, [](Canvas& c) { FinishFlag(c, 124); }));
  items.push_back(Item("checkpoint_locked", 96, 96, [](Canvas& c) { Padlock(c, 96); }));
  items.push_back(Item("checkpoint_locked_3", 124, 124, [](Canvas& c) { Padlock(c, 124); }));
  items.push_back(Item("map_marker", 160, 160, Marker));
  items.push_back(Item("map_marker_glow", 200, 200, MarkerGlow));
  items.push_back(Item("map_hand", 150, 160, Hand));
  items.push_back(Item("icon_garage", 128, 128, GarageIcon));
  items.push_back(Item("map_tarp", 460, 204, Tarp));
  items.push_back(Item("lock_base", 100, 88, LockBase));
  items.push_back(Item("lock_beam", 80, 50, LockBeam));
  return items;
}

// Built on the first call and kept until the program ends; later calls return the same atlas.
const Atlas& TheAtlas() {
  static const Atlas atlas = BuildAtlas(Items(), 2048);
  return atlas;
}

}  // namespace

engine::render::SpritePtr Sprite(std::string_view name) { return FindSprite(TheAtlas(), name, "map picture"); }

std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& [name, sprite] : TheAtlas().sprites) out.push_back(name);
  return out;
}

// Unlike Card() it accepts any number: 0 or 17 gives farmland. The view points at a string
// literal, so it stays valid.
std::string_view LevelTheme(int level) {
  if (level < 1 || level > static_cast<int>(kLevelThemes.size())) return "farmland";
  return kLevelThemes[static_cast<size_t>(level - 1)];
}

}  // namespace art::map
