#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

/// Which looks the two figures on a tower wear, and which way a look faces.
namespace SurvivorLooks {

/// The looks drawn facing left; every other look is drawn facing right.
const std::vector<std::string>& survivorsFacingLeft();

/// Two looks, preferring cards never collected: two different uncollected ones
/// when there are two; with one left, it and another card's look; with none
/// left, two different looks of the whole catalogue. A repeat only when the
/// catalogue holds a single look; an empty catalogue gives two empty looks.
std::pair<std::string, std::string> PickTwo(const std::vector<std::string>& catalogue,
                                            const std::function<int(std::string_view look)>& collected);

/// The catalogue's survivor looks and their stored counts.
std::pair<std::string, std::string> GetRandom2SurvivorSkins();

/// The figure's y rotation (0 or 180) to face `dir`; nullopt when `dir` is
/// neither left nor right and the rotation stays as it is.
std::optional<float> FacingYaw(std::string_view look, engine::Vec2 dir);

}  // namespace SurvivorLooks
