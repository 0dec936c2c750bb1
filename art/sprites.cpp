#include "art/sprites.h"

#include "art/kit/kit.h"
#include "art/raster/atlas.h"
#include "engine/core/log.h"

namespace art {
namespace {

const Atlas& TheAtlas() {
  static const Atlas atlas = [] {
    std::vector<ArtItem> items;
    for (auto part : {kit::IconItems, kit::UiSkinItems, kit::VehicleItems, kit::TerrainItems}) {
      auto more = part();
      items.insert(items.end(), more.begin(), more.end());
    }
    return BuildAtlas(items);
  }();
  return atlas;
}

}  // namespace

engine::render::SpritePtr Sprites::Get(std::string_view name) {
  const auto& sprites = TheAtlas().sprites;
  auto it = sprites.find(name);
  if (it == sprites.end()) {
    engine::LogWarning("Art: no picture named '" + std::string(name) + "'");
    return nullptr;
  }
  return it->second;
}

bool Sprites::Has(std::string_view name) { return TheAtlas().sprites.contains(name); }

std::vector<std::string> Sprites::Names() {
  std::vector<std::string> out;
  for (auto& [name, sprite] : TheAtlas().sprites) out.push_back(name);
  return out;
}

std::shared_ptr<engine::render::Texture> Sprites::atlas() { return TheAtlas().texture; }

}  // namespace art
