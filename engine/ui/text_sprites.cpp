/*
 * Holds one program-wide list of inline pictures and finds them by index or name. The overloads
 * taking a label's set search that first and fall back to the shared list.
 */
#include "engine/ui/text_sprites.h"

namespace engine::ui {
namespace {

std::vector<render::SpritePtr>& Sprites() {
  // Created on first use, so it exists whenever it is asked for, even during static
  // initialisation.
  static std::vector<render::SpritePtr> sprites;
  return sprites;
}

}  // namespace

void SetTextSprites(std::vector<render::SpritePtr> sprites) { Sprites() = std::move(sprites); }

render::SpritePtr TextSprite(int index) {
  auto& s = Sprites();
  if (index < 0 || index >= static_cast<int>(s.size())) return nullptr;
  return s[static_cast<size_t>(index)];
}

int TextSpriteIndex(std::string_view name) {
  auto& s = Sprites();
  for (size_t i = 0; i < s.size(); ++i) {
    // Empty slots are skipped, and the first of several equal names wins.
    if (s[i] && s[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

render::SpritePtr TextSprite(int index, const TextSpriteSet& set) {
  // An empty slot in the set also falls through, so a set can replace picture 1 and leave 0
  // shared.
  if (set && index >= 0 && index < static_cast<int>(set->size()) && (*set)[static_cast<size_t>(index)]) {
    return (*set)[static_cast<size_t>(index)];
  }
  return TextSprite(index);
}

int TextSpriteIndex(std::string_view name, const TextSpriteSet& set) {
  if (set) {
    for (size_t i = 0; i < set->size(); ++i) {
      if ((*set)[i] && (*set)[i]->name == name) return static_cast<int>(i);
    }
  }
  return TextSpriteIndex(name);
}

}  // namespace engine::ui
