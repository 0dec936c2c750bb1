/*
 * Paints the kit's pictures into one atlas, held in Kept under the key "kit", and answers lookups
 * by name from it. Every lookup goes through TheAtlas, which builds the atlas if it is not there
 * yet. PreparationSteps fills the same key in small steps, so later lookups find it ready.
 */
#include "art/sprites.h"

#include "art/kit/kit.h"
#include "art/raster/atlas.h"
#include "art/raster/kept.h"
#include "engine/core/log.h"

namespace art {
namespace {

std::vector<ArtItem> KitItems() {
  std::vector<ArtItem> items;
  for (auto part : {kit::IconItems, kit::UiSkinItems, kit::VehicleItems, kit::TerrainItems}) {
    auto more = part();
    items.insert(items.end(), more.begin(), more.end());
  }
  return items;
}

std::shared_ptr<const Atlas> TheAtlas() {
  return Kept::Get<Atlas>("kit", [] { return BuildAtlas(KitItems()); });
}

}  // namespace

engine::render::SpritePtr Sprites::Get(std::string_view name) {
  auto atlas = TheAtlas();
  const auto& sprites = atlas->sprites;
  auto it = sprites.find(name);
  if (it == sprites.end()) {
    engine::LogWarning("Art: no picture named '" + std::string(name) + "'");
    return nullptr;
  }
  return it->second;
}

bool Sprites::Has(std::string_view name) { return TheAtlas()->sprites.contains(name); }

std::vector<std::string> Sprites::Names() {
  std::vector<std::string> out;
  auto atlas = TheAtlas();
  for (auto& [name, sprite] : atlas->sprites) out.push_back(name);
  return out;
}

std::shared_ptr<engine::render::Texture> Sprites::atlas() { return TheAtlas()->texture; }

std::vector<std::function<void()>> Sprites::PreparationSteps() {
  if (Kept::Has("kit")) return {};
  return BuildAtlasSteps(KitItems, 1024, 2, [](Atlas atlas) {
    // Checked again because a lookup between steps may already have made the atlas. That one then
    // stays, since sprites handed out point to its texture, and this copy is dropped.
    if (!Kept::Has("kit")) Kept::Get<Atlas>("kit", [&] { return std::move(atlas); });
  });
}

}  // namespace art
