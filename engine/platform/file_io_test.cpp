#include "engine/platform/file_io.h"

#include <gtest/gtest.h>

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
  for (auto c : {Case{FileFault::FailWrite, "old"}, Case{FileFault::FailRename, "old"}, Case{FileFault::None, "new"}}) {
    InjectFileFault(c.fault);
    std::string err;
    bool ok = WriteFileAtomic(path, "new", &err);
    EXPECT_EQ(ok, c.fault == FileFault::None);
    EXPECT_EQ(ok, err.empty());
    EXPECT_EQ(ReadFile(path).value_or("?"), c.expect);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
  }
  EXPECT_FALSE(WriteFileAtomic(world.dataDir() / "no/such/dir/x", "data"));
  EXPECT_FALSE(ReadFile(world.dataDir() / "missing").has_value());
}

TEST(Platform, DataFolderAndDevice) {
  testing::HeadlessWorld world;
  EXPECT_EQ(DataFolder(), world.dataDir());
  EXPECT_EQ(DeviceType(), "desktop");
  EXPECT_GT(SystemMemoryMB(), 0);
  setenv("HILLHORDE_LANGUAGE", "tr_TR.UTF-8", 1);
  EXPECT_EQ(PreferredLanguage(), "tr");
  EXPECT_EQ(LanguageDisplayName("tr"), "Turkish");
  unsetenv("HILLHORDE_LANGUAGE");
}

}  // namespace
}  // namespace engine::platform
