/*
 * Gathers the drawn pictures of five groups into one atlas and answers lookups by name from it, so
 * whichever function is called first pays for the drawing.
 */
#include "art/menu/menu_art.h"

#include "art/menu/menu_art_items.h"

namespace art::menu {
namespace {

const Atlas& TheAtlas() {
  // A function-local static: the lambda runs once, on the first call, and other threads arriving
  // meanwhile wait for it.
  static const Atlas atlas = [] {
    std::vector<ArtItem> all;
    for (auto group : {items::Garage, items::Panels, items::Icons, items::Flags, items::Chests}) {
      auto more = group();
      all.insert(all.end(), more.begin(), more.end());
    }
    return BuildAtlas(all, 1024);
  }();
  return atlas;
}

}  // namespace

namespace items {

ArtItem Item(const char* name, int width, int height, std::function<void(Canvas&)> draw,
             engine::render::SpriteBorder border) {
  ArtItem item;
  item.name = name;
  item.width = width;
  item.height = height;
  item.border = border;
  item.draw = std::move(draw);
  return item;
}

}  // namespace items

engine::render::SpritePtr Sprite(std::string_view name) { return FindSprite(TheAtlas(), name, "menu picture"); }

bool Has(std::string_view name) { return TheAtlas().sprites.contains(name); }

std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& [name, sprite] : TheAtlas().sprites) out.push_back(name);
  return out;
}

std::vector<engine::render::SpritePtr> LanguageFlags() {
  std::vector<engine::render::SpritePtr> out;
  // The order of this list is the order of the result; a flag missing from the atlas would leave a
  // null entry, not a shorter list.
  for (const char* code : {"en", "de", "es", "fr", "it", "pt", "ru", "tr"})
    out.push_back(Sprite(std::string("flag_") + code));
  return out;
}

}  // namespace art::menu
