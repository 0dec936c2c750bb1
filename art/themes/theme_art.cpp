/*
 * Turns a theme's paint specification into finished art. Build adds the shared pictures (sky,
 * clouds, edge, weather, pumpkin) to the theme's own items, packs them all into one atlas, then
 * looks sprites up by name to fill a ThemeArt. Art keeps each result in a static slot, so a theme
 * is built on first request only. A picture's name is the sole link between painting and lookup,
 * so both sides must agree.
 */
#include "art/themes/theme_art.h"

#include <array>
#include <memory>

#include "art/raster/atlas.h"
#include "art/themes/paint.h"
#include "engine/core/log.h"

namespace art::themes {
namespace {

// Indexed by the enum's value, so the order must match Theme: "snowpass" sits at 2, as
// Theme::SnowPass does.
constexpr std::array<std::string_view, kThemeCount> kNames = {"farmland", "oilfields", "snowpass",
                                                              "swamp",    "ruins",     "launchsite"};

paint::ThemeSpec SpecOf(Theme theme) {
  switch (theme) {
    case Theme::Farmland:
      return paint::FarmlandSpec();
    case Theme::OilFields:
      return paint::OilFieldsSpec();
    case Theme::SnowPass:
      return paint::SnowPassSpec();
    case Theme::Swamp:
      return paint::SwampSpec();
    case Theme::Ruins:
      return paint::RuinsSpec();
    case Theme::LaunchSite:
      return paint::LaunchSiteSpec();
  }
  // Reached only by a value outside the enumerators.
  return paint::FarmlandSpec();
}

class Assembly {
 public:
  explicit Assembly(const Atlas& atlas) : atlas_(atlas) {}
  engine::render::SpritePtr Sprite(const std::string& name) const {
    // An empty name means no picture is wanted, so it gives null without the warning that an
    // unknown name logs.
    if (name.empty()) return nullptr;
    auto it = atlas_.sprites.find(name);
    if (it != atlas_.sprites.end()) return it->second;
    engine::LogWarning("Theme art: no picture named '" + name + "'");
    return nullptr;
  }
  std::vector<Piece> Pieces(const std::vector<paint::PieceSpec>& specs) const {
    std::vector<Piece> out;
    // A piece whose picture is not found stays in the list with a null sprite.
    for (const auto& s : specs) out.push_back({s.role, Sprite(s.picture), s.at, s.order});
    return out;
  }

 private:
  const Atlas& atlas_;
};

std::unique_ptr<ThemeArt> Build(Theme theme) {
  paint::ThemeSpec spec = SpecOf(theme);
  spec.items.push_back(paint::SkyGradient("sky", spec.skyTop, spec.skyMiddle, spec.skyBottom));
  // The lookup below tests the same flag, so a cloudless theme logs no missing picture.
  if (spec.clouds)
    spec.items.push_back(
        paint::CloudBand("clouds", spec.cloudBody, spec.cloudShade, 4, 11u + static_cast<unsigned>(theme)));
  spec.items.push_back(paint::EdgeStrip("edge", spec.edgeLip, spec.edgeTop, spec.edgeBand, spec.edgeShadow));
  // Weather::None also gets the flake; the lookup below repeats this test to choose the matching
  // name.
  spec.items.push_back(spec.weather == Weather::Rain ? paint::Drop() : paint::Flake());
  spec.items.push_back(paint::Pumpkin());
  const Atlas atlas = BuildAtlas(spec.items, 1024);
  // Assembly keeps a reference, so the atlas must outlive it.
  Assembly a(atlas);
  auto art = std::make_unique<ThemeArt>();
  art->background = spec.background;
  art->sky = a.Sprite("sky");
  art->celestial = a.Sprite(spec.celestial);
  art->celestialOffset = spec.celestialOffset;
  art->clouds = spec.clouds ? a.Sprite("clouds") : nullptr;
  art->cloudsSpeed = spec.cloudsSpeed;
  art->cloudsOffsetY = spec.cloudsOffsetY;
  for (const auto& b : spec.bands)
    art->bands.push_back({b.outline, b.top, b.bottom, b.speed, a.Pieces(b.pieces), b.tint});
  for (const auto& f : spec.foreground) art->foreground.push_back(a.Sprite(f));
  art->terrain = spec.terrain;
  // Must follow the terrain copy, which would overwrite the sprite.
  art->terrain.edgeSprite = a.Sprite("edge");
  art->weather = spec.weather;
  art->weatherSprite = a.Sprite(spec.weather == Weather::Rain ? "drop" : "flake");
  for (const auto& [type, pieces] : spec.scenery) art->scenery[type] = Scenery{a.Pieces(pieces)};
  art->pumpkin = a.Sprite("pumpkin");
  return art;
}

}  // namespace

std::optional<Theme> ThemeNamed(std::string_view name) {
  for (int i = 0; i < kThemeCount; ++i) {
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<Theme>(i);
  }
  return std::nullopt;
}

std::string_view NameOf(Theme theme) { return kNames[static_cast<size_t>(theme)]; }

const Scenery* ThemeArt::SceneryOf(std::string_view type) const {
  auto it = scenery.find(type);
  return it == scenery.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneryTypes(Theme theme) {
  std::vector<std::string> out;
  // The loop keeps the temporary spec alive until it ends.
  for (const auto& [type, pieces] : SpecOf(theme).scenery) out.push_back(type);
  return out;
}

const ThemeArt& Art(Theme theme) {
  static std::array<std::unique_ptr<ThemeArt>, kThemeCount> drawn;
  auto& slot = drawn[static_cast<size_t>(theme)];
  // Later calls return the same object, so references stay valid until the program exits.
  if (!slot) slot = Build(theme);
  return *slot;
}

}  // namespace art::themes
