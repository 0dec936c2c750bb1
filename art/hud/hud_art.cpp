#include "art/hud/hud_art.h"

#include "art/hud/hud_items.h"

namespace art::hud {
namespace {

const Atlas& TheAtlas() {
  static const Atlas atlas = [] {
    std::vector<ArtItem> items = GaugeItems();
    for (ArtItem& item : ControlItems()) items.push_back(std::move(item));
    return BuildAtlas(items, 1024);
  }();
  return atlas;
}

}  // namespace

ArtItem Square(const char* name, int size, std::function<void(Canvas&)> draw) {
  ArtItem item;
  item.name = name;
  item.width = item.height = size;
  item.draw = std::move(draw);
  return item;
}

engine::render::SpritePtr Get(std::string_view name) { return FindSprite(TheAtlas(), name, "HUD picture"); }

bool Has(std::string_view name) { return TheAtlas().sprites.count(name) > 0; }

}  // namespace art::hud
