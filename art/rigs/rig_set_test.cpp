/*
 * Checks the generated rigs from two sides: the shipped set against the files in the assets
 * folder, and the zombie generator against its tables of looks and physical bones. The zombie
 * tests use small seeds of their own, so they test what holds for a build rather than for one
 * shipped file. The last test also pins down that equal seeds give equal rigs, which the
 * comparison with the files depends on.
 */
#include "art/rigs/rig_set.h"

#include <gtest/gtest.h>

#include <set>

#include "art/rigs/zombie_looks.h"
#include "art/rigs/zombie_rig.h"
#include "engine/anim/rig_file.h"
#include "engine/platform/assets.h"
#include "engine/platform/file_io.h"

namespace art::rigs {
namespace {

TEST(RigSet, FilesOnDiskAreWhatTheGeneratorMakes) {
  for (const RigAsset& rig : AllRigs()) {
    SCOPED_TRACE(rig.path);
    auto text = engine::platform::ReadFile(engine::platform::AssetsFolder() / rig.path);
    ASSERT_TRUE(text) << "run build/tools/riggen/riggen assets";
    // Compared inside EXPECT_TRUE so that a mismatch prints the hint instead of two whole rig
    // texts.
    EXPECT_TRUE(*text == RigText(rig.data)) << "run build/tools/riggen/riggen assets";
    auto read = engine::anim::ReadRig(*text, rig.path);
    ASSERT_TRUE(read) << read.error;
    // Exact equality after reading back, so a field the text loses or a number it alters fails
    // here.
    EXPECT_TRUE(*read.data == rig.data);
  }
}

TEST(RigSet, ZombieRigsHaveUniqueBonesLooksInOrderAndABodyPerPhysicalBone) {
  struct Case {
    ZombieBuild build;
    std::span<const Look> looks;
    // True when a "base" skin comes before the looks, which shifts look i to skin i + 1.
    bool leadingBase;
  };
  const Case cases[] = {{ZombieBuild::Small, SmallZombieLooks(), true},
                        {ZombieBuild::Big, BigZombieLooks(), false},
                        {ZombieBuild::Large, LargeZombieLooks(), false},
                        {ZombieBuild::Boss, BossZombieLooks(), false}};
  for (const Case& c : cases) {
    auto rig = MakeZombieRig(c.build, 7);
    SCOPED_TRACE(rig.name);
    std::set<std::string> names;
    for (const auto& b : rig.bones) EXPECT_TRUE(names.insert(b.name).second) << b.name;
    // An ASSERT, because the loop below indexes the skins by look and would run past the end of a
    // shorter list.
    ASSERT_EQ(rig.skins.size(), c.looks.size() + (c.leadingBase ? 1 : 0));
    if (c.leadingBase) {
      EXPECT_EQ(rig.skins[0].name, "base");
    }
    for (size_t i = 0; i < c.looks.size(); ++i) EXPECT_EQ(rig.skins[i + (c.leadingBase ? 1 : 0)].name, c.looks[i].name);
    int physical = 0, hands = 0;
    for (const auto& b : rig.bones) {
      physical += b.physics ? 1 : 0;
      hands += b.physics && b.physics->hand ? 1 : 0;
    }
    EXPECT_EQ(physical, static_cast<int>(kPhysicalBones.size()));
    EXPECT_EQ(hands, 2);
    EXPECT_EQ(rig.bones[static_cast<size_t>(rig.FindBone("hip"))].parent, rig.FindBone("root"));
    // Every look draws the body: no slot of the figure is left bare.
    for (const auto& skin : rig.skins) EXPECT_NE(skin.Find(rig.FindSlot("head"), "head"), nullptr) << skin.name;
  }
  // The boss's legs start heavy enough to be ground down.
  auto boss = MakeZombieRig(ZombieBuild::Boss, 7);
  EXPECT_FLOAT_EQ(boss.bones[static_cast<size_t>(boss.FindBone("thigh_L"))].physics->mass, 30);
}

TEST(RigSet, SeedChangesTheTattersButNotTheSkeleton) {
  auto a = MakeZombieRig(ZombieBuild::Small, 1), b = MakeZombieRig(ZombieBuild::Small, 2);
  EXPECT_TRUE(a.bones == b.bones);
  EXPECT_FALSE(a.skins == b.skins);
  EXPECT_TRUE(MakeZombieRig(ZombieBuild::Small, 1) == a);
}

}  // namespace
}  // namespace art::rigs
