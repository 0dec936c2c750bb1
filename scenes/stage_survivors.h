#pragma once

namespace scenes {

/// Every stage's rescue manager and the "tower" entity: a tower with two
/// survivors on top, zombies at its foot, the car's stop mark and trigger.
void RegisterSurvivorsParts();

}  // namespace scenes
