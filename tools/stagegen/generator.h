#pragma once

#include <map>
#include <string>
#include <string_view>

namespace stagegen {

struct Output {
  /// File name ("lvl_1_1.json") to its text.
  std::map<std::string, std::string> files;
  /// Empty on success; else one line naming the file and field that refused the plan.
  std::string error;
};

/// Every stage file, from the level plan (assets/stages/levels.json) and the
/// balance asset (assets/data/game_data.json): the 48 sections, generated from
/// their own seeds, and the tutorial from its hand-written control points.
Output Generate(std::string_view levelsJson, std::string_view gameDataJson);

}  // namespace stagegen
