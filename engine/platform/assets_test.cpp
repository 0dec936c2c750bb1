/*
 * Runs Discover on hand-made searches over a small folder tree in the test world's data folder, so
 * neither the real environment nor the real executable decides the result. Each case gives the
 * search, the path expected and whether that path is a directory.
 */
#include "engine/platform/assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/headless_world.h"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

// Where a game that was built, or installed, in various ways finds its assets.
TEST(Assets, TheSearchFindsTheTreeTheBuildOrTheInstallationItCameFrom) {
  testing::HeadlessWorld world;
  const fs::path root = world.dataDir();
  // The executables named below are not created: the search uses only their paths.
  for (const char* dir : {"repo/assets", "repo/build-test", "build", "prefix/bin", "prefix/share/hillhorde/assets"}) {
    fs::create_directories(root / dir);
  }
  const fs::path tree = root / "repo/assets";
  const fs::path installed = root / "prefix/share/hillhorde/assets";
  struct Case {
    const char* what;
    AssetsSearch search;
    fs::path found;
    bool exists;
  };
  // Search fields in order: assets variable, root variable, executable, installed path, source
  // tree. In the first case the walk misses repo/build-test/assets and stops at repo/assets.
  const Case cases[] = {
      {"a build inside the repository",
       {{}, {}, root / "repo/build-test/hillhorde", "../share/hillhorde/assets", ""},
       tree,
       true},
      {"a build outside it", {{}, {}, root / "build/hillhorde", "../share/hillhorde/assets", tree}, tree, true},
      {"the installed game, before the tree it was built from",
       {{}, {}, root / "prefix/bin/hillhorde", "../share/hillhorde/assets", tree},
       installed,
       true},
      {"nowhere to be found",
       {{}, {}, root / "build/hillhorde", "../share/hillhorde/assets", root / "gone/assets"},
       root / "gone/assets",
       false},
      {"a variable naming a missing folder is taken as it is",
       {root / "elsewhere", {}, root / "repo/build-test/hillhorde", "", tree},
       root / "elsewhere",
       false},
      {"the root variable", {{}, root / "repo", root / "build/hillhorde", "", ""}, tree, true},
  };
  for (const Case& c : cases) {
    fs::path found = Discover(c.search);
    EXPECT_EQ(found, c.found) << c.what;
    // A missing folder is still returned, so the path alone would not show whether it exists.
    EXPECT_EQ(fs::is_directory(found), c.exists) << c.what;
  }
}

}  // namespace
}  // namespace engine::platform
