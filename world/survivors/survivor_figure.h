#pragma once

#include <string>

namespace engine {
class GameObject;
}

/// The drawn survivor on a figure's object: the survivor rig, showing the
/// look's animation.
namespace SurvivorFigure {

/// Adds the figure's animation and renderer (only the animation when it draws
/// nothing); nothing when the rig is missing (logged by the rig loader).
void Build(engine::GameObject& figure, const std::string& look, int sortingOrder, bool drawn);

}  // namespace SurvivorFigure
