#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/terrain_art.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace art::themes {

/// The places the stages are set in, by the names the stage files use.
enum class Theme : int { Farmland = 0, OilFields = 1, SnowPass = 2, Swamp = 3, Ruins = 4, LaunchSite = 5 };
inline constexpr int kThemeCount = 6;
std::optional<Theme> ThemeNamed(std::string_view name);
std::string_view NameOf(Theme theme);

/// One picture of a piece of scenery, and what the stage makes it do.
struct Piece {
  /// "" stands still; "light" flickers; "hammer" nods; "blades" turn; "flame_slow",
  /// "flame_fast" and "spark" are a flare's fire; "smoke" its smoke; "mist" drifts; "rocket" lifts
  /// off; "meteor" (on a band) streaks down.
  std::string role;
  engine::render::SpritePtr sprite;
  /// Metres from the scenery's foot to the sprite's pivot.
  engine::Vec2 at;
  /// Draw order relative to the scenery's own.
  int order = 0;
};

/// A piece of scenery behind the road (a barn, a pumpjack), standing on its foot.
struct Scenery {
  std::vector<Piece> pieces;
};

/// A band of hills behind the road: a mesh tile that repeats seamlessly every
/// ThemeArt::bandWidth metres, drawn at the view's height.
struct Band {
  /// Closed outline in tile-local metres; y is measured from the view's centre.
  std::vector<engine::Vec2> outline;
  engine::Color top, bottom;
  /// The share of the camera's travel the band follows: 1 far away, 0 at the road.
  float speed = 0.8f;
  /// Pictures standing on the band (trees, derricks, towers), tinted into its haze.
  std::vector<Piece> pieces;
  engine::Color tint = engine::Color::white();
};

enum class Weather { None, Snow, Rain };

/// Everything a stage of one theme looks like.
struct ThemeArt {
  engine::Color background;
  /// A vertical gradient stretched over the whole view.
  engine::render::SpritePtr sky;
  /// A sun, moon or planet pinned to the view at this offset from its centre.
  engine::render::SpritePtr celestial;
  engine::Vec2 celestialOffset;
  /// A band of clouds (or smoke) that stretches to the view's width, and its share of the camera's travel.
  engine::render::SpritePtr clouds;
  float cloudsSpeed = 0.95f;
  float cloudsOffsetY = 4;
  float bandWidth = 34;
  /// Far to near.
  std::vector<Band> bands;
  /// Pictures in front of the road, along the bottom of the view.
  std::vector<engine::render::SpritePtr> foreground;
  TerrainStyle terrain;
  Weather weather = Weather::None;
  /// A snowflake or a raindrop.
  engine::render::SpritePtr weatherSprite;
  /// Scenery by the stage files' decor types.
  std::map<std::string, Scenery, std::less<>> scenery;
  /// A jack-o'-lantern for the festive decorations.
  engine::render::SpritePtr pumpkin;

  const Scenery* SceneryOf(std::string_view type) const;
};

/// The art of a theme, drawn and packed into its own atlas the first time it is asked for.
const ThemeArt& Art(Theme theme);
/// The scenery types a theme has pictures for, without drawing them.
std::vector<std::string> SceneryTypes(Theme theme);

}  // namespace art::themes
