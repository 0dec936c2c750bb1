#pragma once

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

}  // namespace engine::ui
