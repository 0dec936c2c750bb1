/*
 * Checks how SaveManager moves the entries of the native prefs file into its own save file at
 * startup. A test usually writes the native XML, starts a manager through the fixture and then
 * looks at the bridge's values, the log, the "playerprefs_migrated" mark and the save file. A
 * finished import, even of nothing, sets the mark and turns on the save file; a failed one does
 * neither, so the next start tries again. A second Start() within a test plays a restart of the
 * game.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/save/player_prefs_bridge.h"
#include "core/save/save_json.h"
#include "core/save/save_manager.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_io.h"
#include "engine/platform/native_prefs.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::NativePrefs;

class PrefsMigrationTest : public ::testing::Test {
 protected:
  // The entries go into the map element as given, without escaping, so a test can also break the
  // XML with them.
  void WriteNative(const std::string& entries) {
    std::ofstream(NativePrefs::FilePath()) << "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
                                           << entries << "</map>\n";
    // The stream above is a temporary, closed at the end of its statement, so the text is written
    // out before the prefs are read again.
    NativePrefs::Reload();
  }
  // Plays one start of the game. The returned reference holds only until the next call, which
  // destroys that manager.
  SaveManager& Start() {
    if (SaveManager::Instance) {
      engine::Destroy(SaveManager::Instance->gameObject());
      world.RunFrames(1);
    }
    NativePrefs::Reload();
    auto& m = world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    world.RunFrames(1);
    return m;
  }
  static bool Migrated() { return NativePrefs::GetInt("playerprefs_migrated") == 1; }

  engine::testing::HeadlessWorld world;
};

TEST_F(PrefsMigrationTest, ImportsIntsFloatsAndDecodedTextsAndSkipsOtherTypes) {
  // Four of the six entries can be imported: coins, music volume, player name and empty. Names and
  // texts are percent-encoded, so %C3%AB comes out as the two UTF-8 bytes of ë.
  WriteNative(R"(    <int name="coins" value="1200" />
    <float name="music%20volume" value="0.25" />
    <string name="player%20name">Zo%C3%AB%20the%20driver</string>
    <boolean name="sound" value="true" />
    <long name="firstStart" value="638000000000000000" />
    <string name="empty"></string>
)");
  engine::testing::LogCapture log;
  SaveManager& m = Start();
  EXPECT_TRUE(m.usingSaveFile);
  EXPECT_TRUE(Migrated());
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 1200);
  EXPECT_EQ(PlayerPrefsBridge::GetFloat("music volume"), 0.25f);
  EXPECT_EQ(PlayerPrefsBridge::GetString("player name"), "Zoë the driver");
  EXPECT_TRUE(PlayerPrefsBridge::HasKey("empty"));
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("sound"));
  EXPECT_TRUE(log.Contains("[SaveManager] Skipped key 'sound' - unknown type 'Boolean'."));
  EXPECT_TRUE(log.Contains("[SaveManager] Skipped key 'firstStart' - unknown type 'Long'."));
  EXPECT_TRUE(log.Contains("[SaveManager] Migrated 4 PlayerPrefs entries to file."));
  // The file is written at once and carries the minimum date, so any cloud copy is newer.
  auto file = SaveJson::Read(engine::platform::ReadFile(SaveManager::SavePath()).value_or(""));
  ASSERT_EQ(file.status, SaveJson::Status::Record);
  EXPECT_EQ(file.data.ints.at("coins"), 1200);
  EXPECT_EQ(m.LastSaveTimestamp(), RoundTripTime::MinValue());

  // The next start doesn't import again: the save file is the store now.
  PlayerPrefsBridge::SetInt("coins", 5);
  m.SaveToDisk();
  // Drops the first start's "Migrated 4" line, which would otherwise fail the check after the
  // restart.
  log.Clear();
  Start();
  EXPECT_FALSE(log.Contains("Migrated"));
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 5);
}

TEST_F(PrefsMigrationTest, OnlyTheEnginesOwnEntriesImportNothingButCountAsDone) {
  // None of the four may count as an entry: three carry the engine's name, in differing letter
  // case, and the last has no value attribute.
  WriteNative(R"(    <int name="__hhengine_prefs_version__" value="2" />
    <string name="hhengine.cloud_userid">abc</string>
    <int name="HHEngine.Player.Settings" value="1" />
    <int name="valueless" />
)");
  engine::testing::LogCapture log;
  SaveManager& m = Start();
  EXPECT_TRUE(m.usingSaveFile);
  EXPECT_TRUE(Migrated());
  EXPECT_TRUE(log.Contains("[SaveManager] No PlayerPrefs entries found to migrate."));
  EXPECT_FALSE(fs::exists(SaveManager::SavePath()));
  EXPECT_EQ(m.Ints().Count() + m.Strings().Count(), 0);
}

TEST_F(PrefsMigrationTest, NoNativeFileIsNothingToImport) {
  SaveManager& m = Start();
  EXPECT_TRUE(m.usingSaveFile);
  EXPECT_TRUE(Migrated());
}

TEST_F(PrefsMigrationTest, AFailedImportRunsOnTheNativeStoreAndIsTriedAgainNextStart) {
  const std::string failures[] = {
      R"(    <int name="coins" value="12x" />)", R"(    <int name="coins" value="99999999999" />)",
      R"(    <float name="f" value="" />)",
      R"(    <int name="coins" value="1" )",  // not well-formed
  };
  for (const std::string& bad : failures) {
    // A good entry stands before the bad one, so a single bad entry has to fail the whole import
    // rather than leave a save file with just the gems.
    WriteNative("    <int name=\"gems\" value=\"3\" />\n" + bad + "\n");
    engine::testing::LogCapture log;
    SaveManager& m = Start();
    EXPECT_FALSE(m.usingSaveFile) << bad;
    EXPECT_TRUE(log.Contains("[SaveManager] Android migration failed: ")) << bad;
    EXPECT_TRUE(log.Contains("[SaveManager] Did not migrate because of a error or a wrong configuration.")) << bad;
    // HasKey instead of Migrated(): the mark must be absent, not merely different from 1.
    EXPECT_FALSE(NativePrefs::HasKey("playerprefs_migrated")) << bad;
    EXPECT_FALSE(fs::exists(SaveManager::SavePath())) << bad;
  }
  // Once the native file can be read, the next start imports it from the beginning.
  WriteNative("    <int name=\"gems\" value=\"3\" />\n");
  SaveManager& m = Start();
  EXPECT_TRUE(m.usingSaveFile);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("gems"), 3);
}

TEST_F(PrefsMigrationTest, ProgressMadeInFallbackModeIsImportedAtTheNextStart) {
  WriteNative("    <int name=\"coins\" value=\"1\" \n");  // unreadable
  SaveManager& first = Start();
  ASSERT_FALSE(first.usingSaveFile);
  PlayerPrefsBridge::SetInt("coins", 40);  // keeps the unreadable file aside, then writes the native store
  // This destroys `first`, so only `next` may be used from here on.
  SaveManager& next = Start();
  EXPECT_TRUE(next.usingSaveFile);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 40);
}

TEST_F(PrefsMigrationTest, AFailedFileWriteFailsTheImport) {
  WriteNative("    <int name=\"coins\" value=\"1\" />\n");
  // Set between WriteNative and Start, so that it meets the write the manager makes during its
  // start.
  engine::platform::InjectFileFault(engine::platform::FileFault::FailWrite);
  SaveManager& m = Start();
  EXPECT_FALSE(m.usingSaveFile);
  EXPECT_FALSE(NativePrefs::HasKey("playerprefs_migrated"));
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 1) << "the native store serves this start";
}

}  // namespace
