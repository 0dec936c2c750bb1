// Every JSON file a stand-in reads, nested far deeper than any we write: no
// crash, one error line naming it, and the stand-in's own files kept aside
// before anything can write over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/assets.h"
#include "engine/platform/file_io.h"
#include "engine/testing/log_capture.h"
#include "services/local_advertising.h"
#include "services/local_analytics.h"
#include "services/local_purchases.h"
#include "services/service_script.h"
#include "services/services.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

namespace fs = std::filesystem;
using engine::testing::HeadlessWorld;
using testing::RunUntilDone;

// Well-formed, so only the depth is wrong with it.
std::string Deep(const char* member, size_t levels) {
  return "{\"" + std::string(member) + "\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

size_t ErrorLinesNaming(const engine::testing::LogCapture& log, const std::string& name) {
  size_t n = 0;
  for (auto& l : log.lines) n += l.level == engine::LogLevel::Error && l.text.find(name) != std::string::npos;
  return n;
}

// What the copy kept aside holds, or nothing when there is none.
std::optional<std::string> KeptAside(const fs::path& file) {
  for (auto& e : fs::directory_iterator(file.parent_path())) {
    if (e.path().filename().string().starts_with(file.filename().string() + ".corrupt-")) {
      return engine::platform::ReadFile(e.path());
    }
  }
  return std::nullopt;
}

TEST(DamagedServiceFiles, DeepNestingIsCorruptForEveryReader) {
  struct Case {
    std::string file;  // in the data folder, or under "assets/"
    std::string text;
    std::function<void(HeadlessWorld&)> read;
    bool ownFile;  // written by the stand-in, so kept aside
  };
  const std::vector<ProductDefinition> catalogue = {{"mega_box", ProductType::Consumable}};
  auto started = [&](HeadlessWorld& w) { EXPECT_TRUE(RunUntilDone(w, Services::purchases().Start(catalogue))); };
  auto fetched = [](HeadlessWorld& w) {
    auto& rc = Services::remoteConfig();
    EXPECT_TRUE(RunUntilDone(w, rc.InitializeOnlineServices()));
    auto f = rc.FetchConfigs({}, {});
    EXPECT_TRUE(RunUntilDone(w, f));
    EXPECT_FALSE(f.Get().ok);
  };
  auto opened = [](HeadlessWorld& w) {
    auto& gs = Services::gamesService();
    gs.Activate();
    EXPECT_TRUE(RunUntilDone(w, gs.SignInSilently()));
    auto open = gs.OpenSlot("game_save_slot_01");
    EXPECT_TRUE(RunUntilDone(w, open));
    EXPECT_EQ(open.Get().slot.lastModified, engine::Clock::TimePoint{});
  };
  const Case cases[] = {
      {"purchases.json", Deep("owned", 200000), started, true},
      {"remote_config.json", Deep("gameData0", 100000), fetched, true},
      {"remote_config.json", Deep("fuelCosts", 1000000), fetched, true},
      {"notifications.json", Deep("channels", 200000), [](HeadlessWorld&) { Services::notifications(); }, true},
      {"games_service/game_save_slot_01.json", Deep("lastModified", 200000), opened, true},
      {"games_service/achievements.json", Deep("first", 200000), [](HeadlessWorld&) { Services::gamesService(); },
       true},
      {"services.json", Deep("purchases", 200000),
       [](HeadlessWorld&) { EXPECT_EQ(ServiceScript::Get("purchases.start").outcome, Outcome::Succeed); }, false},
      {"assets/store/catalogue.json", Deep("products", 200000),
       [](HeadlessWorld& w) {
         auto f = Services::purchases().Start({{"mega_box", ProductType::Consumable}});
         EXPECT_TRUE(RunUntilDone(w, f));
         EXPECT_EQ(f.Get().status.name, "noProducts");
       },
       false},
      {"assets/store/ads.json", Deep("appKey", 200000),
       [](HeadlessWorld&) { EXPECT_EQ(AdvertisingSettings::Load().appKey, ""); }, false},
  };
  for (const Case& c : cases) {
    HeadlessWorld world;
    const fs::path shipped = engine::platform::AssetsFolder();
    if (c.file.starts_with("assets/")) {
      // A copy of the shipped store files, one of them damaged.
      fs::create_directories(world.dataDir() / "assets");
      fs::copy(shipped / "store", world.dataDir() / "assets/store", fs::copy_options::recursive);
      engine::platform::SetAssetsFolder(world.dataDir() / "assets");
    }
    fs::path path = world.dataDir() / c.file;
    fs::create_directories(path.parent_path());
    testing::WriteDataFile(world, c.file, c.text);
    Services::Reset();
    engine::testing::LogCapture log;
    c.read(world);
    EXPECT_EQ(ErrorLinesNaming(log, path.filename().string()), 1u) << c.file << "\n" << log.Joined();
    if (c.ownFile) {
      EXPECT_EQ(KeptAside(path), c.text) << c.file;
    } else {
      EXPECT_FALSE(KeptAside(path)) << c.file << ": ours to read, not to move";
    }
    engine::platform::SetAssetsFolder(shipped);
    Services::Reset();
  }
}

// The analytics log is appended to, never rewritten: a line too deep to read
// is skipped like a line cut short by a crash.
TEST(DamagedServiceFiles, ADeepAnalyticsLineIsSkipped) {
  HeadlessWorld world;
  AnalyticsLog::Append("analytics", "before", nlohmann::ordered_json::object());
  std::ofstream(AnalyticsLog::File(), std::ios::app) << Deep("params", 200000) << "\n";
  AnalyticsLog::Append("analytics", "after", nlohmann::ordered_json::object());
  auto lines = AnalyticsLog::ReadAll();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "before");
  EXPECT_EQ(lines[1]["event"], "after");
}

}  // namespace
}  // namespace services
