/*
 * Checks the file functions against real files in the data folder of a test world, one world per
 * test. Failures come from InjectFileFault or from paths that don't exist, and the checks cover
 * what is left on disk as well as the returned value. The last test covers platform queries
 * instead.
 */
#include "engine/platform/file_io.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/clock.h"
#include "engine/platform/platform.h"
#include "engine/testing/headless_world.h"

namespace engine::platform {
namespace {

TEST(WriteFileAtomic, ReplacesTheFileOrLeavesTheOldOneIntact) {
  testing::HeadlessWorld world;
  auto path = world.dataDir() / "save.json";
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  struct Case {
    FileFault fault;
    const char* expect;
  };
  // Both faults come first, while the file still holds "old"; the None case matches neither fault
  // and writes normally.
  for (auto c : {Case{FileFault::FailWrite, "old"}, Case{FileFault::FailRename, "old"}, Case{FileFault::None, "new"}}) {
    InjectFileFault(c.fault);
    std::string err;
    bool ok = WriteFileAtomic(path, "new", &err);
    EXPECT_EQ(ok, c.fault == FileFault::None);
    EXPECT_EQ(ok, err.empty());
    EXPECT_EQ(ReadFile(path).value_or("?"), c.expect);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
  }
  // The parent folder is missing, so opening the temporary file fails.
  EXPECT_FALSE(WriteFileAtomic(world.dataDir() / "no/such/dir/x", "data"));
  EXPECT_FALSE(ReadFile(world.dataDir() / "missing").has_value());
}

// Each damaged file gets a name of its own, stamped with the time it was found,
// so a second damage never replaces the first copy.
TEST(KeepAside, NamesEveryCopyByItsTimeAndNeverReusesAName) {
  testing::HeadlessWorld world;
  auto path = world.dataDir() / "purchases.json";
  std::vector<std::filesystem::path> kept;
  for (const char* text : {"first", "second", "third"}) {
    ASSERT_TRUE(WriteFileAtomic(path, text));
    auto aside = KeepAside(path, "corrupt");
    ASSERT_TRUE(aside);
    kept.push_back(*aside);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  // The test clock gives the same second for all three, so only the number added for a taken name
  // tells them apart.
  EXPECT_EQ(kept[0].filename(), "purchases.json.corrupt-20260615T120000Z");
  EXPECT_EQ(kept[1].filename(), "purchases.json.corrupt-20260615T120000Z-2");
  EXPECT_EQ(kept[2].filename(), "purchases.json.corrupt-20260615T120000Z-3");
  EXPECT_EQ(ReadFile(kept[0]).value_or(""), "first");
  EXPECT_EQ(ReadFile(kept[2]).value_or(""), "third");
  Clock::AdvanceTestTime(std::chrono::hours(25));
  ASSERT_TRUE(WriteFileAtomic(path, "later"));
  // 25 hours after 12:00 on the 15th is 13:00 on the 16th; with a new stamp the name is free and
  // needs no number.
  EXPECT_EQ(KeepAside(path, "corrupt")->filename(), "purchases.json.corrupt-20260616T130000Z");

  std::string error;
  EXPECT_FALSE(KeepAside(world.dataDir() / "missing.json", "corrupt", &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

TEST(ReplaceWithLink, TheSecondNameHoldsTheDataAndSurvivesTheNextWrite) {
  testing::HeadlessWorld world;
  auto main = world.dataDir() / "save.json", bak = world.dataDir() / "save.json.bak";
  ASSERT_TRUE(WriteFileAtomic(main, "one"));
  ASSERT_TRUE(WriteFileAtomic(bak, "old"));
  ASSERT_TRUE(ReplaceWithLink(main, bak));
  // The write renames a new file over the main name instead of changing the shared data, so the
  // link keeps "one".
  ASSERT_TRUE(WriteFileAtomic(main, "two"));
  EXPECT_EQ(ReadFile(bak).value_or(""), "one");
  EXPECT_EQ(ReadFile(main).value_or(""), "two");
  EXPECT_FALSE(std::filesystem::exists(bak.string() + ".tmp"));
  // With no source both the link and the copy fail, before anything is renamed over the backup.
  EXPECT_FALSE(ReplaceWithLink(world.dataDir() / "missing", bak));
  EXPECT_EQ(ReadFile(bak).value_or(""), "one") << "a failed link leaves the old copy";
}

TEST(Platform, DataFolderAndDevice) {
  testing::HeadlessWorld world;
  EXPECT_EQ(DataFolder(), world.dataDir());
  EXPECT_EQ(DeviceType(), "desktop");
  EXPECT_GT(SystemMemoryMB(), 0);
  // Only the language part before the underscore is expected back.
  setenv("HILLHORDE_LANGUAGE", "tr_TR.UTF-8", 1);
  EXPECT_EQ(PreferredLanguage(), "tr");
  EXPECT_EQ(LanguageDisplayName("tr"), "Turkish");
  unsetenv("HILLHORDE_LANGUAGE");
}

}  // namespace
}  // namespace engine::platform
