#pragma once

// How water and the geysers treat the older zombie family and the crates.
namespace engine {
class GameObject;
}

namespace legacy_water {

/// The older zombie on `o` meets water whose top is `waterTop`: the small, big
/// and running kinds start swimming there, once; the others drown. False when
/// `o` holds no older zombie.
bool ZombieInWater(engine::GameObject& o, float waterTop);

/// Sets the water zones' and the geysers' hooks to the older family's rules.
void Join();

}  // namespace legacy_water
