#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Transform;
}
class Zombie;

namespace scenes {

/// The older zombie family's kinds as the stage files name them.
enum class LegacyKind { Small, Big, Running, Boss, Flying, Hanging };
std::optional<LegacyKind> LegacyKindNamed(std::string_view stageKind);

/// A whole older zombie with its feet (or hands) at `position`, asleep until a
/// camera sees it; the flying kind with its balloon, the hanging one with its
/// trigger below. Null when its rig is missing (logged by the rig loader).
/// `skin` −1 draws the stage's look; otherwise the rig's look at that index.
Zombie* BuildLegacyZombie(LegacyKind kind, engine::Vec2 position, engine::Transform* parent, int skin = -1);

/// Registers the stage file's older kinds ("legacy_small" … "legacy_hanging").
void RegisterLegacyZombiePrefabs();

}  // namespace scenes
