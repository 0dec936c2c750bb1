#pragma once

// Shared strokes of the theme pictures: outlined shapes in the kit's ink,
// soft glows, and the item records the theme atlases are built from.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/atlas.h"
#include "art/themes/theme_art.h"

namespace art::themes::paint {

/// Pixels per metre of the scenery pictures.
inline constexpr float kPpu = 60;
/// The outline width of scenery, thinner than the UI kit's since it is drawn smaller.
inline constexpr float kInk = 4;

/// A picture of w × h pixels standing on its bottom centre (or pivoted where asked).
inline ArtItem Item(std::string name, int w, int h, std::function<void(Canvas&)> draw, Vec2 pivot = {0.5f, 0}) {
  ArtItem item;
  item.name = std::move(name);
  item.width = w;
  item.height = h;
  item.pivot = pivot;
  item.pixelsPerUnit = kPpu;
  item.draw = std::move(draw);
  return item;
}

inline void Poly(Canvas& c, std::initializer_list<Vec2> pts, const Fill& f) {
  std::vector<Vec2> v(pts);
  kit::Inked([&](const Fill& fill, float g) { c.Polygon(v, fill, g); }, f, kInk);
}
inline void PolyV(Canvas& c, const std::vector<Vec2>& pts, const Fill& f) {
  kit::Inked([&](const Fill& fill, float g) { c.Polygon(pts, fill, g); }, f, kInk);
}
inline void Box(Canvas& c, Rect r, float radius, const Fill& f) {
  kit::Inked([&](const Fill& fill, float g) { c.RoundedRect(r, radius, fill, g); }, f, kInk);
}
inline void Disc(Canvas& c, Vec2 centre, float radius, const Fill& f) {
  kit::Inked([&](const Fill& fill, float g) { c.Circle(centre, radius, fill, g); }, f, kInk);
}
inline void Stick(Canvas& c, Vec2 a, Vec2 b, float width, const Fill& f) {
  kit::Inked([&](const Fill& fill, float g) { c.Line(a, b, width, fill, g); }, f, kInk);
}
/// A soft light: rings of falling alpha around a bright core.
inline void Glow(Canvas& c, Vec2 centre, float radius, Color colour) {
  for (int i = 6; i >= 1; --i) {
    float r = radius * static_cast<float>(i) / 6;
    c.Circle(centre, r, Fill(colour.WithAlpha(0.12f + 0.06f * static_cast<float>(6 - i))));
  }
  c.Circle(centre, radius * 0.25f, Fill(palette::white.WithAlpha(0.9f)));
}
inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// A piece of scenery or of a band, naming its picture.
struct PieceSpec {
  std::string role;
  std::string picture;
  Vec2 at;
  int order = 0;
};

struct BandSpec {
  std::vector<Vec2> outline;
  Color top, bottom;
  float speed = 0.8f;
  std::vector<PieceSpec> pieces;
  Color tint = Color::white();
};

inline BandSpec MakeBand(std::vector<Vec2> outline, Color top, Color bottom, float speed) {
  BandSpec b;
  b.outline = std::move(outline);
  b.top = top;
  b.bottom = bottom;
  b.speed = speed;
  return b;
}

/// What one theme's file supplies: its pictures and how they make up its look.
struct ThemeSpec {
  std::vector<ArtItem> items;
  Color background;
  Color skyTop, skyMiddle, skyBottom;
  std::string celestial;
  Vec2 celestialOffset;
  bool clouds = true;
  Color cloudBody = palette::white, cloudShade = Color{0.8f, 0.86f, 0.95f, 1};
  float cloudsSpeed = 0.95f, cloudsOffsetY = 4;
  std::vector<BandSpec> bands;
  std::vector<std::string> foreground;
  TerrainStyle terrain;
  Color edgeLip, edgeTop, edgeBand, edgeShadow;
  Weather weather = Weather::None;
  std::map<std::string, std::vector<PieceSpec>, std::less<>> scenery;
};

ThemeSpec FarmlandSpec();
ThemeSpec OilFieldsSpec();
ThemeSpec SnowPassSpec();
ThemeSpec SwampSpec();
ThemeSpec RuinsSpec();
ThemeSpec LaunchSiteSpec();

/// The outline of a band tile `width` wide: hills around `baseY` made of whole
/// waves of the tile (so tiles join seamlessly), closed down to `bottomY`.
std::vector<Vec2> Hills(float width, float baseY, float bottomY, std::initializer_list<std::pair<int, float>> waves,
                        float phase);
/// The height of such an outline at x (for standing pieces on it).
float HillY(const std::vector<Vec2>& outline, float x);

/// A road-edge strip: `top` the lip above the surface line (row 32 of 64), `band` just below it.
ArtItem EdgeStrip(std::string name, Color lip, Color top, Color band, Color shadow);
/// A soft round flake and a slanting raindrop.
ArtItem Flake();
ArtItem Drop();
/// A vertical sky gradient, stretched to the view.
ArtItem SkyGradient(std::string name, Color top, Color middle, Color bottom);
/// A band of soft clouds (or smoke) on a transparent ground.
ArtItem CloudBand(std::string name, Color body, Color shade, int puffs, unsigned seed);
/// A lit window that flickers: a warm square glow.
ArtItem WindowLight(std::string name, Color colour);
/// A carved pumpkin with a candle inside.
ArtItem Pumpkin();

}  // namespace art::themes::paint
