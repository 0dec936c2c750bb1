#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine::ui {

/// The pictures rich text shows inline: <sprite=N> is the N-th, <sprite name="coin">
/// the one with that name. Shared by every label of the program.
void SetTextSprites(std::vector<render::SpritePtr> sprites);
render::SpritePtr TextSprite(int index);
/// -1 when there is none of that name.
int TextSpriteIndex(std::string_view name);

/// A label's own inline pictures: where it has an entry for an index or a name,
/// that entry is drawn, else the shared one (so a chest label's <sprite=0> is a
/// chest while <sprite=1> stays the shared gem).
using TextSpriteSet = std::shared_ptr<const std::vector<render::SpritePtr>>;
render::SpritePtr TextSprite(int index, const TextSpriteSet& set);
int TextSpriteIndex(std::string_view name, const TextSpriteSet& set);

}  // namespace engine::ui
