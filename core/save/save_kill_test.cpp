// The game killed between any two file steps of a save, or of the start-up
// load of a damaged file: the next start still finds the player's record.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/save/player_prefs_bridge.h"
#include "core/save/save_json.h"
#include "core/save/save_manager.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_io.h"
#include "engine/platform/file_writer.h"
#include "engine/testing/headless_world.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::ReadFile;

// Set only in the child after the fork, so every run counts its steps from 1 and the parent's
// copies stay 0.
int g_killAt = 0;
int g_steps = 0;

// Runs `work` in a child process that ends at file step `step`; true when the
// work and the writes it queued ran to their end before that step came.
bool RunKilledAt(int step, const std::function<void()>& work) {
  // The child starts with a copy of the game's memory but works on the same files. Its exit code
  // is the answer: 0 from the hook, 1 when the work ran to its end.
  pid_t pid = fork();
  if (pid == 0) {
    g_killAt = step;
    g_steps = 0;
    engine::platform::SetFileStepHook([](std::string_view) {
      // _exit skips destructors and exit handlers, so nothing gets tidied up or flushed, as in a
      // real kill.
      if (++g_steps == g_killAt) _exit(0);
    });
    work();
    // Saves are only queued by the work; without this wait the child could report success before
    // their file steps came.
    engine::platform::WaitForWrites();
    _exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

std::string Record(int coins) {
  SaveManager::SaveData d;
  d.ints.Set("coins", coins);
  d.lastSaveTimestamp = "2026-06-14T10:00:00.0000000Z";
  return SaveJson::Write(d);
}

class SaveKill : public ::testing::Test {
 protected:
  // A new start of the game on what the files hold now.
  SaveManager& Start() {
    // The old manager has to go first, since Awake takes a second one for a duplicate and destroys
    // it.
    if (SaveManager::Instance) {
      engine::Destroy(SaveManager::Instance->gameObject());
      world.RunFrames(1);
    }
    PlayerPrefsBridge::RuntimeInit();
    auto& m = world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    world.RunFrames(1);
    return m;
  }
  void Files(const std::string& main, const std::string& bak) {
    // The prefix also covers copies kept aside in an earlier round, which would otherwise satisfy
    // a later check.
    for (auto& e : fs::directory_iterator(world.dataDir())) {
      if (e.path().filename().string().starts_with("savedata")) fs::remove(e.path());
    }
    ASSERT_TRUE(engine::platform::WriteFileAtomic(SaveManager::SavePath(), main));
    ASSERT_TRUE(engine::platform::WriteFileAtomic(SaveManager::SavePath().string() + ".bak", bak));
  }
  // Gives nothing for a missing file, for a text that is not a whole record and for a record
  // without coins.
  std::optional<int> Coins(const std::string& name) {
    auto r = SaveJson::Read(ReadFile(world.dataDir() / name).value_or(""));
    if (r.status != SaveJson::Status::Record || !r.data.ints.Find("coins")) return std::nullopt;
    return *r.data.ints.Find("coins");
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(SaveKill, AKillAtAnyStepOfASaveKeepsTheOldRecordOrTheNew) {
  int step = 1;
  for (bool completed = false; !completed; ++step) {
    Files(Record(1), Record(1));
    Start();
    // Set before the fork, so the child inherits the 2 in memory.
    PlayerPrefsBridge::SetInt("coins", 2);
    completed = RunKilledAt(step, [] { SaveManager::Instance->SaveToDisk(); });
    Start();
    int coins = PlayerPrefsBridge::GetInt("coins");
    EXPECT_TRUE(coins == 1 || coins == 2) << "killed at step " << step;
    if (completed) {
      EXPECT_EQ(coins, 2) << "the save ran to its end";
    }
    EXPECT_TRUE(Coins("savedata.json")) << "killed at step " << step;
    EXPECT_TRUE(Coins("savedata.json.bak")) << "killed at step " << step;
  }
  // The run that completes at step n had n - 1 steps, and the loop adds one more: 9 means at least
  // 7 steps.
  EXPECT_GE(step, 9) << "every step of the backup and the atomic write was reached";
}

TEST_F(SaveKill, AKillWhileADamagedFileIsKeptAsideNeverLosesTheBackup) {
  // Its only value is a text where an int belongs, so nothing can be salvaged and a 7 must come
  // from the backup.
  const std::string damaged = R"({"ints":{"_keys":["coins"],"_values":["5"]}})";
  int step = 1;
  for (bool completed = false; !completed; ++step) {
    Files(damaged, Record(7));
    // Here the start itself is killed; the next one, in the parent, has to finish from whatever
    // files it left.
    completed = RunKilledAt(step, [this] { Start(); });
    Start();
    EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 7) << "killed at step " << step;
    EXPECT_EQ(Coins("savedata.json"), 7) << "killed at step " << step;
    EXPECT_EQ(Coins("savedata.json.bak"), 7) << "killed at step " << step;
    bool asideKept = false;
    for (auto& e : fs::directory_iterator(world.dataDir())) {
      asideKept |= e.path().filename().string().starts_with("savedata.json.unreadable-") &&
                   ReadFile(e.path()).value_or("") == damaged;
    }
    EXPECT_TRUE(asideKept) << "killed at step " << step;
  }
  EXPECT_GE(step, 4);
}

}  // namespace
