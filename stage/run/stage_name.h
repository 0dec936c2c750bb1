#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A stage: level L (1-based, one per car) and section S (1 to 3).
struct StageId {
  int level = 1;
  int section = 1;
  bool operator==(const StageId&) const = default;
};

/// The scene names of the stages: "lvl_" + L + "_" + S, and the tutorial's.
class StageName {
 public:
  static constexpr std::string_view kTutorial = "lvl_tutorial";
  static std::string Of(int levelID, int sectionID);
  static std::string Of(StageId id) { return Of(id.level, id.section); }
  /// The stage a scene name stands for; nullopt for the tutorial and anything that is no stage name.
  static std::optional<StageId> Parse(std::string_view sceneName);
};
