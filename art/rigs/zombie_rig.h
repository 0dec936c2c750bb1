#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace art::rigs {

enum class ZombieBuild { Small, Big, Large, Boss };

/// Proportions of a build: metres, kilograms.
struct BuildShape {
  float scale = 1;    // height against the small zombie (1.8 m)
  float girth = 1;    // width of the body and limbs
  float mass = 1;     // multiplies every bone's mass
  float legMass = 0;  // when above 0: the thighs' mass (shins 0.8 of it)
  std::string animationFolder = "Basic/";
};
BuildShape ShapeOf(ZombieBuild build);

/// A zombie rig: root, hip, torso, chest, neck, head, arms and legs (every
/// name unique), slots back to front, a skin per look (the small build first
/// has a "base" skin), physics hints on the bones a ragdoll is made of, and
/// the build's animations. `seed` varies the tatters of the clothes.
engine::anim::SkeletonData MakeZombieRig(ZombieBuild build, uint64_t seed);

/// The bones that get bodies, in bone order.
extern const std::vector<std::string> kPhysicalBones;

// Used by the animations.
void AddZombieAnimations(engine::anim::SkeletonData& rig, ZombieBuild build);

}  // namespace art::rigs
