#pragma once

#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace art::rigs {

/// How one survivor look is dressed, and which way it is drawn facing.
struct SurvivorLook {
  std::string name;  // "survivor_1", the animation's name and the card's
  engine::Color skin, shirt, pants, hair;
  enum class Hair { Short, Long, Cap, Bald } hairStyle = Hair::Short;
  bool facesLeft = false;
};

/// The catalogue's looks in card order.
const std::vector<SurvivorLook>& SurvivorLooksDrawn();

/// The survivor figure: root at the feet, hip, torso, head, two arms and two
/// legs; every look's clothes in the default skin under the look's number, and
/// one animation per look, named as the look, that dresses the figure and
/// waves for help.
engine::anim::SkeletonData MakeSurvivorRig();

inline constexpr const char* kSurvivorRig = "rigs/survivor.rig.json";

}  // namespace art::rigs
