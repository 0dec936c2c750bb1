/*
 * Drives the store through a save manager in a headless world, where running frames advances game
 * time and so the ticker. The tests watch the dirty flag, the manager's maps and the captured log
 * lines to tell when a save happened. The fixture covers the normal case with a save file; the
 * last test builds its own world, because its damaged preferences must exist before the manager
 * does.
 */
#include "core/save/player_prefs_bridge.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/save/player_prefs_bridge_ticker.h"
#include "core/save/save_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_io.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/native_prefs.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace {

using engine::platform::NativePrefs;

class PlayerPrefsBridgeTest : public ::testing::Test {
 protected:
  // RuntimeInit turns auto-save on and clears the dirty flag, so each test starts clean with a
  // live ticker.
  void SetUp() override {
    PlayerPrefsBridge::RuntimeInit();
    manager = &world.CreateGameObject("Save").AddComponent<SaveManager>();
    world.RunFrames(1);  // the manager's first frame loads the (missing) file
  }
  // Counts finished saves by their log line, so the capture has to exist before the save it should
  // see.
  int SaveCount(const engine::testing::LogCapture& log) {
    return static_cast<int>(log.Count("[SaveManager] Saved to"));
  }

  engine::testing::HeadlessWorld world;
  SaveManager* manager = nullptr;
};

TEST_F(PlayerPrefsBridgeTest, IntsFloatsAndTextsAreSeparateNameSpaces) {
  PlayerPrefsBridge::SetString("k", "text");
  // The key exists only as a text here, so the int and float reads fall back to their defaults.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("k", 42), 42);
  EXPECT_EQ(PlayerPrefsBridge::GetFloat("k", 1.5f), 1.5f);
  EXPECT_TRUE(PlayerPrefsBridge::HasKey("k"));
  PlayerPrefsBridge::SetInt("k", 3);
  PlayerPrefsBridge::SetFloat("k", 2.5f);
  EXPECT_EQ(PlayerPrefsBridge::GetString("k"), "text");
  EXPECT_EQ(PlayerPrefsBridge::GetInt("k"), 3);
  EXPECT_EQ(PlayerPrefsBridge::GetFloat("k"), 2.5f);
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("K")) << "keys compare exactly";
  PlayerPrefsBridge::DeleteKey("k");
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("k"));
  EXPECT_EQ(PlayerPrefsBridge::GetString("k", "gone"), "gone");
  // One DeleteKey has emptied all three maps, which held nothing but this key.
  EXPECT_EQ(manager->Ints().Count() + manager->Floats().Count() + manager->Strings().Count(), 0);
}

TEST_F(PlayerPrefsBridgeTest, EveryWriteMarksDirtyAndAFlushCleans) {
  struct Case {
    const char* what;
    std::function<void()> write;
  };
  // Set before the loop, so the case that writes 5 again really writes an equal value.
  PlayerPrefsBridge::SetInt("same", 5);
  const Case cases[] = {
      {"set int", [] { PlayerPrefsBridge::SetInt("a", 1); }},
      {"set float", [] { PlayerPrefsBridge::SetFloat("a", 1); }},
      {"set string", [] { PlayerPrefsBridge::SetString("a", "x"); }},
      {"an equal value", [] { PlayerPrefsBridge::SetInt("same", 5); }},
      {"delete of a key that exists nowhere", [] { PlayerPrefsBridge::DeleteKey("nowhere"); }},
  };
  for (const Case& c : cases) {
    // Each case starts from a clean store; otherwise the flag left by the case before would make
    // the check pass.
    PlayerPrefsBridge::Flush();
    ASSERT_FALSE(PlayerPrefsBridge::isDirty());
    c.write();
    EXPECT_TRUE(PlayerPrefsBridge::isDirty()) << c.what;
  }
  PlayerPrefsBridge::DeleteAll();
  EXPECT_FALSE(PlayerPrefsBridge::isDirty());
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("same"));
}

TEST_F(PlayerPrefsBridgeTest, TheTickerWritesEveryTenGameSecondsWhenDirty) {
  engine::testing::LogCapture log;
  world.RunFrames(600);  // nothing changed: no write
  EXPECT_EQ(SaveCount(log), 0);
  PlayerPrefsBridge::SetInt("a", 1);
  // At 1/60 s a frame this is just over 10 s, so a tick falls inside whatever the timer already
  // held. A second tick would find the store clean and add no save.
  world.RunFrames(601);
  // The write is only queued by the tick; its log line and its file are certain after this wait.
  engine::platform::WaitForWrites();
  EXPECT_EQ(SaveCount(log), 1);
  EXPECT_FALSE(PlayerPrefsBridge::isDirty());
  EXPECT_TRUE(std::filesystem::exists(SaveManager::SavePath()));
}

TEST_F(PlayerPrefsBridgeTest, ATickDropsThePartBeyondTenSeconds) {
  auto* ticker = engine::FindObjectOfType<PlayerPrefsBridgeTicker>();
  ASSERT_NE(ticker, nullptr);
  EXPECT_EQ(ticker->gameObject().name(), "[PlayerPrefsBridgeTicker]");
  int ticks = 0;
  // Replaces the bridge's callback, so the tick is counted and nothing is flushed.
  ticker->_onTick = [&] { ++ticks; };
  ticker->_t = 9.9f;
  world.time().timeScale = 24;  // one 1/60 s frame carries 0.4 s of game time: 9.9 -> 10.3
  world.RunFrames(1);
  EXPECT_EQ(ticks, 1);
  // The 0.3 s beyond ten are discarded: the timer restarts at 0, not at 0.3.
  EXPECT_EQ(ticker->_t, 0.f);
}

TEST_F(PlayerPrefsBridgeTest, NoAutomaticWriteAtTimeScaleZeroButPauseStillWrites) {
  engine::testing::LogCapture log;
  PlayerPrefsBridge::SetInt("a", 1);
  world.time().timeScale = 0;
  // These frames would be 50 s at normal speed, enough for several ticks, but at scale zero they
  // add no game time.
  world.RunFrames(3000);
  EXPECT_EQ(SaveCount(log), 0);
  world.engine().SetApplicationPause(true);
  // Read without waiting for writes: the pause save has finished by the time SetApplicationPause
  // returns.
  EXPECT_EQ(SaveCount(log), 1);
  EXPECT_TRUE(PlayerPrefsBridge::isDirty()) << "a pause save leaves the flag as it was";
  world.engine().SetApplicationPause(false);
  EXPECT_EQ(SaveCount(log), 1) << "resuming writes nothing";
}

TEST_F(PlayerPrefsBridgeTest, AFailedWriteLeavesTheStoreDirtyForTheNextTick) {
  engine::testing::LogCapture log;
  PlayerPrefsBridge::SetInt("a", 1);
  // Set before the frames run, so it hits the ticker's first write; the retry below succeeds
  // without the fault being lifted.
  engine::platform::InjectFileFault(engine::platform::FileFault::FailWrite);
  world.RunFrames(601);
  engine::platform::WaitForWrites();
  EXPECT_TRUE(log.Contains("[SaveManager] Save failed: "));
  EXPECT_TRUE(PlayerPrefsBridge::isDirty());
  EXPECT_FALSE(PlayerPrefsBridge::isSaved());
  world.RunFrames(600);
  engine::platform::WaitForWrites();
  // Just one, since the failed attempt logs no "Saved to" line.
  EXPECT_EQ(SaveCount(log), 1);
  EXPECT_TRUE(PlayerPrefsBridge::isSaved());
  EXPECT_FALSE(PlayerPrefsBridge::isDirty());
}

TEST_F(PlayerPrefsBridgeTest, AutoSaveWaitsForTheFirstSceneLoad) {
  engine::testing::LogCapture log;
  PlayerPrefsBridge::AutoSaveEnabled = false;
  PlayerPrefsBridge::SetInt("a", 1);
  // Over 21 s of game time, so two ticks pass with a dirty store and auto-save off.
  world.RunFrames(1300);
  EXPECT_EQ(SaveCount(log), 0);
}

// A start whose import failed runs every call on the native store.
TEST(PlayerPrefsBridgeFallback, EveryCallGoesToTheNativeStoreAndNothingIsWritten) {
  engine::testing::HeadlessWorld world;
  PlayerPrefsBridge::RuntimeInit();
  {
    // The inner block closes the stream, so the text is in the file before the manager reads it.
    std::ofstream bad(NativePrefs::FilePath());
    bad << "<map><int name=\"n\" value=\"not a number\" /></map>";
  }
  engine::testing::LogCapture log;
  auto& manager = world.CreateGameObject("Save").AddComponent<SaveManager>();
  // Checked before any frame runs: adding the component is enough to settle which store is used.
  ASSERT_FALSE(manager.usingSaveFile);
  PlayerPrefsBridge::SetInt("i", 4);
  PlayerPrefsBridge::SetString("s", "a b");
  EXPECT_FALSE(PlayerPrefsBridge::isDirty());
  EXPECT_EQ(NativePrefs::GetInt("i"), 4);
  EXPECT_EQ(PlayerPrefsBridge::GetString("s"), "a b");
  // The int went to the native store alone; the manager's own map stays empty.
  EXPECT_EQ(manager.Ints().Count(), 0);
  // The frames, the pause and the quit cover the timed save and both application events, and none
  // may create the save file.
  world.RunFrames(1300);
  world.engine().SetApplicationPause(true);
  world.engine().SendApplicationQuit();
  EXPECT_FALSE(std::filesystem::exists(SaveManager::SavePath()));
  EXPECT_FALSE(log.Contains("Saved to"));
  PlayerPrefsBridge::DeleteKey("i");
  EXPECT_FALSE(NativePrefs::HasKey("i"));
}

}  // namespace
