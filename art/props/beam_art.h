#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace art::beams {

/// The looks of the beams that come apart, by the sprite name each is drawn
/// from: a plain wooden beam, a hangar's see-through roof, a steel bridge deck
/// and a plank bridge deck.
inline const std::vector<std::string>& Looks() {
  static const std::vector<std::string> looks = {"beam", "hangar_roof_transparent_damaged 1",
                                                 "most_alternative_damaged", "most_damaged"};
  return looks;
}

/// The beam pictures at the scenery's 60 pixels a metre, pivoted at their centre:
/// for each look L of Looks(), "L" (one whole stretch, tiled along the beam),
/// "L_piece" (one piece, cracked) and "L_shard" (a splinter of it).
engine::render::SpritePtr Get(std::string_view name);
/// A piece's size in metres, by look (its index in Looks()).
engine::Vec2 PieceSize(int look);
/// The atlas made over a few steps (none when it is made already).
std::vector<std::function<void()>> PreparationSteps();

}  // namespace art::beams
