#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace engine::testing {

/// What a person would call a badly set label, found on the screen as it is
/// laid out now: a visible label whose text runs out of its box (past an edge,
/// more lines than fit, or a word broken in two to fit) or whose letters lie
/// over the letters of another visible label. Each problem is one line naming
/// the label by its path ("Canvas/Settings/Title: ..."), so a failing test says
/// what to fix. Labels that are inactive, empty or fully transparent are not
/// looked at.
std::vector<std::string> FindLabelProblems(Scene& scene);
/// The same within one part of the screen (a window), ignoring everything else.
std::vector<std::string> FindLabelProblems(ui::RectTransform& root);

}  // namespace engine::testing
