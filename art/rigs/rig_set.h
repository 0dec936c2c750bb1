#pragma once

#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace art::rigs {

/// One generated rig and the file it lives in under assets/.
struct RigAsset {
  std::string path;  // "rigs/small_zombie.rig.json"
  engine::anim::SkeletonData data;
};

/// Every rig the game ships, made from the fixed seed (the same files everywhere).
std::vector<RigAsset> AllRigs();
/// A rig's file text.
std::string RigText(const engine::anim::SkeletonData& data);

/// The flying zombie's balloon: a string, the balloon and its knot, a look per
/// colour, and a slow sway ("Basic/float").
engine::anim::SkeletonData MakeBalloonRig();

inline constexpr const char* kSmallZombieRig = "rigs/small_zombie.rig.json";
inline constexpr const char* kBigZombieRig = "rigs/big_zombie.rig.json";
inline constexpr const char* kLargeZombieRig = "rigs/large_zombie.rig.json";
inline constexpr const char* kBossZombieRig = "rigs/boss_zombie.rig.json";
inline constexpr const char* kBalloonRig = "rigs/balloon.rig.json";

}  // namespace art::rigs
