#pragma once

#include <string>
#include <vector>

#include "art/rigs/zombie_rig.h"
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

/// The older zombie family's rigs: the current builds with the looks and
/// animations its kinds ask for by name ("1 Big Zombie" first of the big one's
/// looks, "Cyber Big Boss" last of the boss's, "Basic/Run" and "Basic/Run 2" of
/// the running one). The small kind wears the small build.
engine::anim::SkeletonData MakeLegacyRig(ZombieBuild build);

inline constexpr const char* kSmallZombieRig = "rigs/small_zombie.rig.json";
inline constexpr const char* kBigZombieRig = "rigs/big_zombie.rig.json";
inline constexpr const char* kLargeZombieRig = "rigs/large_zombie.rig.json";
inline constexpr const char* kBossZombieRig = "rigs/boss_zombie.rig.json";
inline constexpr const char* kBalloonRig = "rigs/balloon.rig.json";
inline constexpr const char* kLegacyBigZombieRig = "rigs/legacy_big_zombie.rig.json";
inline constexpr const char* kLegacyRunningZombieRig = "rigs/legacy_running_zombie.rig.json";
inline constexpr const char* kLegacyBossZombieRig = "rigs/legacy_boss_zombie.rig.json";

}  // namespace art::rigs
