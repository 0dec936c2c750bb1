#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// "zombierun": the development stage with zombies of every kind on its road
/// (walkers, runners, a boss, flying and hanging ones) and the stage's blood
/// and fire pools; drive into them, or let --autoplay do it.
void BuildZombieRunScene(engine::Scene& scene);

/// The stage's blood and fire pools, handed to its controller.
void AddZombieEffectPools(engine::Scene& scene);

}  // namespace scenes
