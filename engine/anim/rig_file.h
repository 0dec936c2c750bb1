#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/skeleton_data.h"

namespace engine::anim {

/// A rig file read: the data, or an error naming the file and the field.
struct RigReadResult {
  std::shared_ptr<const SkeletonData> data;
  std::string error;
  explicit operator bool() const { return data != nullptr; }
};

/// Our rig format (`*.rig.json`): bones with set-up pose and physics hints,
/// slots in draw order, a default skin and the ordered looks (polygons per
/// attachment), events, and animations by full name with bone, attachment and
/// colour timelines and event keys. Colours are "RRGGBBAA" texts.
RigReadResult ReadRig(const std::string& jsonText, const std::string& fileName);
nlohmann::ordered_json WriteRig(const SkeletonData& data);

/// A rig under the assets folder ("rigs/small_zombie.rig.json"), read once and
/// shared. A missing or damaged file logs its error and gives null every time.
std::shared_ptr<const SkeletonData> LoadRig(const std::string& assetPath);
/// Forgets what LoadRig read (tests that write their own rigs).
void ClearRigCache();

}  // namespace engine::anim
