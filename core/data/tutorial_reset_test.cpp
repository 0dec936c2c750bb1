// The first-run wipe of the store: only a store that says the tutorial is
// pending, or one without any progress, is wiped; the backup always stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/save/save_manager.h"
#include "engine/platform/file_io.h"
#include "engine/platform/native_prefs.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/services.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::ReadFile;

// Gives each test its own world and data folder. ShowTutorial is a static that outlives a test, so
// it is set to true both before and after, and no test sees the result of the one before it.
class TutorialReset : public ::testing::Test {
 protected:
  void SetUp() override {
    services::Services::Reset();
    PlayerPrefsBridge::RuntimeInit();
    GameDataManager::ShowTutorial = true;
  }
  void TearDown() override { GameDataManager::ShowTutorial = true; }
  // The store as the last start saved it (the file and its backup), loaded.
  void Saved(const std::function<void()>& fill) {
    // The frame lets the manager start before `fill` writes its keys. The first save creates the
    // file, the second turns that file into the backup, and the final load leaves the store as a
    // new start would find it.
    auto& m = world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    world.RunFrames(1);
    fill();
    m.SaveToDisk();
    engine::platform::WaitForWrites();  // on disk, so the next save keeps it as the backup
    m.SaveToDisk();
    m.LoadFromDisk();
  }
  size_t ResetCopies() const {
    size_t n = 0;
    for (auto& e : fs::directory_iterator(world.dataDir())) {
      // The comparison adds 0 or 1, so `n` is the number of copies set aside by a reset.
      n += e.path().filename().string().starts_with("savedata.json.reset-");
    }
    return n;
  }

  engine::testing::HeadlessWorld world;
  engine::testing::LogCapture log;
};

TEST_F(TutorialReset, OnlyAFirstRunIsWiped) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    // The wipe is expected: the log line appears, ShowTutorial stays true and the save file is
    // gone.
    bool wiped;
    // Exactly one copy of the wiped store is expected beside it; otherwise none.
    bool keptAside;
  };
  const Case cases[] = {
      {"a fresh install", [] {}, true, false},
      {"a first run left before its end: what the tutorial wrote",
       [] {
         // These keys don't count as progress: the store is wiped without a copy being set aside.
         PlayerPrefsBridge::SetInt("coins", 80);
         PlayerPrefsX::SetIntArray("car0", std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0});
         PlayerPrefsX::SetBool("level1unlocked", true);
       },
       true, false},
      {"the flag set and no progress", [] { PlayerPrefsX::SetBool("showTutorial", true); }, true, false},
      {"the flag set beside progress",
       [] {
         // The flag wins over the progress, so the store is wiped, but its content is set aside
         // first.
         PlayerPrefsX::SetBool("showTutorial", true);
         PlayerPrefsBridge::SetInt("actualStageId", 4);
       },
       true, true},
      {"the flag cleared", [] { PlayerPrefsX::SetBool("showTutorial", false); }, false, false},
      {"progress that lost its flag",
       [] {
         // Without the flag, progress alone keeps the store, and the load then writes the flag as
         // false.
         PlayerPrefsBridge::SetInt("coins", 987654);
         PlayerPrefsBridge::SetString("LastFinishedLevel", "7-1");
       },
       false, false},
  };
  for (const Case& c : cases) {
    // A write still under way could put a file back after the folder is emptied. The old manager
    // goes too, since Saved creates a new one for each case.
    engine::platform::WaitForWrites();
    for (auto& e : fs::directory_iterator(world.dataDir())) fs::remove_all(e.path());
    if (SaveManager::Instance) engine::Destroy(SaveManager::Instance->gameObject());
    world.RunFrames(1);
    GameDataManager::ShowTutorial = true;
    Saved(c.fill);
    // Read before the load, so the check below compares the backup's bytes and not just its
    // presence. A missing file reads as an empty text on both sides.
    const std::string backup = ReadFile(SaveManager::SavePath().string() + ".bak").value_or("");
    // From here the log holds only what LoadTutorial writes for this case.
    log.Clear();
    GameDataManager::LoadTutorial();
    EXPECT_EQ(log.Contains("Reset save data!"), c.wiped) << c.what;
    EXPECT_EQ(GameDataManager::ShowTutorial, c.wiped) << c.what;
    EXPECT_EQ(fs::exists(SaveManager::SavePath()), !c.wiped) << c.what;
    EXPECT_EQ(ReadFile(SaveManager::SavePath().string() + ".bak").value_or(""), backup)
        << c.what << ": the backup is never wiped";
    EXPECT_EQ(ResetCopies(), c.keptAside ? 1u : 0u) << c.what;
    if (!c.wiped) {
      // The default is true, so a missing key would fail here; false proves that the flag was
      // stored.
      EXPECT_FALSE(PlayerPrefsX::GetBool("showTutorial", true)) << c.what;
    }
  }
  // The log is cleared in each pass, so this line can come only from the last case, which
  // therefore has to stay last.
  EXPECT_TRUE(log.Contains("the store holds progress but no \"showTutorial\"; the tutorial counts as done"));
}

// The start-up load checks once more after writing its own keys (the best
// results among them): a first run is wiped there too.
TEST_F(TutorialReset, AFirstRunIsWipedAgainByTheStartUpLoad) {
  Saved([] { PlayerPrefsBridge::SetInt("coins", 80); });
  GameDataManager::LoadTutorial();
  auto& gdm = world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
  // LoadTutorial has already wiped the store once; clearing the log makes sure the message checked
  // below comes from LoadGameData.
  log.Clear();
  gdm.LoadGameData();
  EXPECT_TRUE(log.Contains("Reset save data!"));
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("bestResults"));
  EXPECT_TRUE(GameDataManager::ShowTutorial);
}

// A start on the native store (its import failed) keeps native progress too.
TEST_F(TutorialReset, TheNativeStoreIsGuardedTheSameWay) {
  using engine::platform::NativePrefs;
  // The value "1x" is no number, which makes the import fail. The stream is a temporary, so the
  // file is closed before Reload reads it.
  std::ofstream(NativePrefs::FilePath()) << "<map><int name=\"coins\" value=\"1x\" />"
                                            "<int name=\"actualStageId\" value=\"5\" /></map>";
  NativePrefs::Reload();
  auto& m = world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
  world.RunFrames(1);
  // The rest of the test means something only while the native store is in use.
  ASSERT_FALSE(m.usingSaveFile);
  GameDataManager::LoadTutorial();
  EXPECT_FALSE(log.Contains("Reset save data!"));
  EXPECT_EQ(NativePrefs::GetInt("actualStageId"), 5);
  // The default 1 tells a missing flag from the stored 0.
  EXPECT_EQ(NativePrefs::GetInt("showTutorial", 1), 0);
}

}  // namespace
