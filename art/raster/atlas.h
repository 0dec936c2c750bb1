#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/raster/canvas.h"
#include "engine/render/sprite.h"

namespace art {

/// One picture of the kit: its canvas size, how it sits as a sprite, and the
/// code that draws it.
struct ArtItem {
  std::string name;
  int width = 128, height = 128;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  engine::render::SpriteBorder border;
  std::function<void(Canvas&)> draw;
};

struct Atlas {
  std::shared_ptr<engine::render::Texture> texture;
  std::map<std::string, engine::render::SpritePtr, std::less<>> sprites;
};

/// Paints every item and packs them into one texture in rows, tallest first,
/// with transparent gaps so filtering never mixes neighbours. The packed
/// pixels are kept in the art cache, so a later start with the same items
/// paints none of them.
Atlas BuildAtlas(const std::vector<ArtItem>& items, int width = 1024);
/// The same made over preparation steps, so no one frame paints it whole:
/// `parts` steps paint a share of the pictures each (none when the cache has
/// the atlas), and a last one packs it and hands it to `done`.
std::vector<std::function<void()>> BuildAtlasSteps(std::function<std::vector<ArtItem>()> items, int width, int parts,
                                                   std::function<void(Atlas)> done);

/// A picture of the atlas by name; null (and a warning naming `what` the atlas holds) when it has none.
engine::render::SpritePtr FindSprite(const Atlas& atlas, std::string_view name, std::string_view what);

}  // namespace art
