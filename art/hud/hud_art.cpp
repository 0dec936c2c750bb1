/*
 * Joins the gauge and control pictures into one atlas, kept under a single name, and finds
 * pictures in it. A lookup builds a missing atlas at once; the preparation steps do the same work
 * in portions.
 */
#include "art/hud/hud_art.h"

#include "art/hud/hud_items.h"
#include "art/raster/kept.h"

namespace art::hud {
namespace {

std::vector<ArtItem> Items() {
  std::vector<ArtItem> items = GaugeItems();
  for (ArtItem& item : ControlItems()) items.push_back(std::move(item));
  return items;
}

constexpr const char* kKeptName = "hud";

std::shared_ptr<const Atlas> TheAtlas() {
  return Kept::Get<Atlas>(kKeptName, [] { return BuildAtlas(Items(), 1024); });
}

}  // namespace

ArtItem Square(const char* name, int size, std::function<void(Canvas&)> draw) {
  ArtItem item;
  item.name = name;
  item.width = item.height = size;
  item.draw = std::move(draw);
  return item;
}

engine::render::SpritePtr Get(std::string_view name) { return FindSprite(*TheAtlas(), name, "HUD picture"); }

// Even this check builds the atlas if it is missing.
bool Has(std::string_view name) { return TheAtlas()->sprites.count(name) > 0; }

std::vector<std::function<void()>> PreparationSteps() {
  if (Kept::Has(kKeptName)) return {};
  return BuildAtlasSteps(Items, 1024, 2, [](Atlas atlas) {
    // If a lookup made the atlas meanwhile, that one stays.
    if (!Kept::Has(kKeptName)) Kept::Get<Atlas>(kKeptName, [&] { return std::move(atlas); });
  });
}

}  // namespace art::hud
