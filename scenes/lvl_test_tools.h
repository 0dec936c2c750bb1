#pragma once

namespace engine {
class Scene;
}

namespace scenes {

/// The development stage's tools: two barrels past the finish and the exploder
/// that plays their blasts (key X), pillars and wind with their switches
/// (keys P and O, labelled at the top left), the upgrade reset (key Z) and an
/// idle ghost recorder.
void AddLvlTestTools(engine::Scene& scene);

}  // namespace scenes
