/*
 * Plays whole starts of the game in a headless world and checks what reaches the key/value store,
 * the log and the data folder. A run begins with a new manager whose first frame loads the file,
 * so files planted or left by an earlier run decide what it finds. Saves pass through a writer
 * queue, so a test that plants or inspects files usually has to wait for that queue first. Damage
 * comes either from text put in the save's place or from a fault injected into the next write.
 * Backups and files kept aside are recognised by their name suffixes.
 */
#include "core/save/save_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/save/save_json.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_io.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/native_prefs.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::FileFault;
using engine::platform::InjectFileFault;
using engine::platform::ReadFile;

class SaveManagerTest : public ::testing::Test {
 protected:
  // The world is a member and already exists here, but no manager does: the store is reset before
  // the first one wakes.
  void SetUp() override { PlayerPrefsBridge::RuntimeInit(); }

  // One start of the game: the previous run's manager is gone, a new one wakes
  // and runs its first frame.
  SaveManager& StartRun() {
    // The old manager has to be gone before the new one wakes, because a manager that finds a live
    // Instance destroys itself. The extra frame lets the destruction take effect.
    if (SaveManager::Instance) {
      engine::Destroy(SaveManager::Instance->gameObject());
      world.RunFrames(1);
    }
    // AddComponent already wakes the manager; the load itself waits for the frame that follows.
    auto& m = world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    world.RunFrames(1);
    return m;
  }
  static void WriteSave(const std::string& text) {
    // A save still in the queue could otherwise land on top of the planted text.
    engine::platform::WaitForWrites();
    std::ofstream(SaveManager::SavePath(), std::ios::binary) << text;
  }
  // One save, waited for: the next one keeps it as the backup rather than
  // taking its place in the writer's queue.
  static void SaveOnDisk() {
    SaveManager::Instance->SaveToDisk();
    engine::platform::WaitForWrites();
  }
  // The placeholder tells a missing file from an empty one, which gives "".
  static std::string SaveText() { return ReadFile(SaveManager::SavePath()).value_or("<missing>"); }
  static fs::path Backup() { return fs::path(SaveManager::SavePath()).concat(".bak"); }
  // Finds damaged files by the marker in their names. Files set aside by DeleteAll carry ".reset-"
  // instead and are not counted here.
  static std::vector<fs::path> KeptAside() {
    engine::platform::WaitForWrites();
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(SaveManager::SavePath().parent_path())) {
      if (e.path().filename().string().find(".unreadable-") != std::string::npos) out.push_back(e.path());
    }
    return out;
  }

  // Shared by all the starts within one test, which is how one run's files reach the next.
  engine::testing::HeadlessWorld world;
};

// Covers the limits of each kind, since a loss in number formatting or text escaping would show
// only there.
TEST_F(SaveManagerTest, EveryValueKindSurvivesASaveAndTheNextStart) {
  StartRun();
  // Among these are the largest finite float, the smallest subnormal (1e-45f rounds to it) and
  // 2^24, the end of the range in which a float holds every whole number.
  const float floats[] = {0.1f, 1.f / 3, -2.5e-7f, 3.4028235e38f, 1e-45f, 16777216.f};
  for (size_t i = 0; i < std::size(floats); ++i) PlayerPrefsBridge::SetFloat(fmt::format("f{}", i), floats[i]);
  PlayerPrefsBridge::SetInt("coins", 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the minimum can't be
  // spelled as one negated int literal.
  PlayerPrefsBridge::SetInt("debt", -2147483647 - 1);
  PlayerPrefsBridge::SetString("name", "Zoë İstanbul Москва 🙂 \"quoted\"\n");
  PlayerPrefsBridge::SetString("ключ", "");
  PlayerPrefsX::SetIntArray("upgrades", std::vector<int>{1, 2, 3});
  PlayerPrefsX::SetBoolArray("unlocked", {true, false, true});
  PlayerPrefsX::SetStringArray("names", std::vector<std::string>{"ä|b", "c"});
  // True says only that the save was queued, not that it is on disk.
  ASSERT_TRUE(SaveManager::Instance->SaveToDisk());

  SaveManager& next = StartRun();
  // Only "coins" and "debt" are ints: the arrays add no entries to this map.
  EXPECT_EQ(next.Ints().Count(), 2);
  for (size_t i = 0; i < std::size(floats); ++i) {
    // Comparing the bits allows no tolerance, so a value that comes back one rounding step away
    // fails.
    EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefsBridge::GetFloat(fmt::format("f{}", i))),
              std::bit_cast<uint32_t>(floats[i]));
  }
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 2147483647);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("debt"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefsBridge::GetString("name"), "Zoë İstanbul Москва 🙂 \"quoted\"\n");
  // HasKey shows that the entry itself survived, which an empty string read back would not prove.
  EXPECT_TRUE(PlayerPrefsBridge::HasKey("ключ"));
  EXPECT_EQ(PlayerPrefsX::GetIntArray("upgrades"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("unlocked"), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(PlayerPrefsX::GetStringArray("names"), (std::vector<std::string>{"ä|b", "c"}));
  // The test clock stands still unless a test advances it, so the stamp is exact to all seven
  // fraction digits.
  EXPECT_EQ(next.LastSaveTimestamp().ToString(), "2026-06-15T12:00:00.0000000Z");
}

// Compares the whole text, so a change of key order, indentation, number format or final newline
// fails here.
TEST_F(SaveManagerTest, TheFileHasTheSaveLayout) {
  StartRun();
  PlayerPrefsBridge::SetInt("a", 1);
  PlayerPrefsBridge::SetFloat("f", 0.5f);
  PlayerPrefsBridge::SetString("s", "x");
  // Moves the clock off the full second so that the fraction is visible: 12:00:00 plus 1234 ms is
  // written as 12:00:01.2340000Z.
  engine::Clock::AdvanceTestTime(std::chrono::milliseconds(1234));
  SaveOnDisk();
  std::string text = SaveText();
  EXPECT_EQ(text, R"({
    "ints": {
        "_keys": [
            "a"
        ],
        "_values": [
            1
        ]
    },
    "floats": {
        "_keys": [
            "f"
        ],
        "_values": [
            0.5
        ]
    },
    "strings": {
        "_keys": [
            "s"
        ],
        "_values": [
            "x"
        ]
    },
    "lastSaveTimestamp": "2026-06-15T12:00:01.2340000Z"
})");
  // These three bytes are the UTF-8 byte order mark.
  EXPECT_NE(text.substr(0, 3), "\xef\xbb\xbf");
}

// Files that are odd but still whole records: they load without being treated as damaged.
TEST_F(SaveManagerTest, EdgeCasesOfTheFile) {
  struct Case {
    const char* what;
    const char* ints;
    const char* timestamp;
    std::vector<std::pair<std::string, int>> loaded;
    const char* loadedTimestamp;
  };
  // For the repeated key the later value wins, so "a" is 2. A stamp that can't be parsed becomes
  // the minimum date, printed without a zone.
  const Case cases[] = {
      {"a key twice",
       R"("_keys":["a","a"],"_values":[1,2])",
       "2025-01-02T03:04:05.0000000Z",
       {{"a", 2}},
       "2025-01-02T03:04:05.0000000Z"},
      {"a timestamp that is no date", R"("_keys":[],"_values":[])", "yesterday", {}, "0001-01-01T00:00:00.0000000"},
  };
  for (const Case& c : cases) {
    // Doubled braces are fmt's escape for one literal brace, so the triple ones put the case's
    // lists inside an object.
    const std::string file =
        fmt::format(R"({{"ints":{{{}}},"floats":{{"_keys":[],"_values":[]}},"strings":{{"_keys":[],"_values":[]}},)"
                    R"("lastSaveTimestamp":"{}"}})",
                    c.ints, c.timestamp);
    WriteSave(file);
    SaveManager& m = StartRun();
    std::vector<std::pair<std::string, int>> got(m.Ints().begin(), m.Ints().end());
    EXPECT_EQ(got, c.loaded) << c.what;
    EXPECT_EQ(m.LastSaveTimestamp().ToString(), c.loadedTimestamp) << c.what;
    // The file keeps both entries of the repeated key although the record holds one: loading
    // writes the text that was read, not a new serialisation.
    EXPECT_EQ(SaveText(), file) << c.what << ": the text read is written back unchanged";
  }
}

// Without a backup, empty text counts as a fresh record and not as damage, so no error is logged.
TEST_F(SaveManagerTest, AnEmptyFileLoadsFreshAndIsWrittenBackEmpty) {
  WriteSave("");
  engine::testing::LogCapture log;
  SaveManager& m = StartRun();
  EXPECT_EQ(m.Ints().Count(), 0);
  EXPECT_EQ(SaveText(), "");
  // The message names cloud data, yet it also appears for a local file, because both go through
  // the same JSON load.
  EXPECT_TRUE(log.Contains("[SaveManager] Loaded from JSON (cloud data applied and written to disk)."));
  EXPECT_TRUE(log.Contains("[SaveManager] Loaded from " + SaveManager::SavePath().string()));
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0u);
}

TEST_F(SaveManagerTest, NoFileStartsFresh) {
  engine::testing::LogCapture log;
  SaveManager& m = StartRun();
  EXPECT_TRUE(log.Contains("[SaveManager] No save file found, starting fresh."));
  EXPECT_EQ(m.LastSaveTimestamp(), RoundTripTime::MinValue());
  // A start alone creates no file; the first save does.
  EXPECT_FALSE(fs::exists(SaveManager::SavePath()));
}

// A file that can't be parsed never costs the progress: it is kept aside and the
// previous good save, kept as the backup, is loaded in its place.
TEST_F(SaveManagerTest, AnUnreadableFileIsKeptAsideAndTheBackupLoaded) {
  const std::string damaged[] = {
      "{\"ints\": {\"_keys\": [\"coins\"], \"_values\": [1",  // truncated
      "\x00\x01garbage\xff",                                  // corrupt
      "[\"not\", \"a record\"]",
  };
  for (const std::string& bad : damaged) {
    StartRun();
    PlayerPrefsBridge::SetInt("coins", 100);
    SaveOnDisk();  // the good save
    // After this second save the main file holds 120 and the backup 100. The damaged text then
    // replaces the 120, so 100 is the value to expect.
    PlayerPrefsBridge::SetInt("coins", 120);
    SaveOnDisk();  // the first becomes the backup
    WriteSave(bad);

    engine::testing::LogCapture log;
    SaveManager& m = StartRun();
    EXPECT_TRUE(log.Contains("[SaveManager] Load failed: ")) << bad;
    EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 100) << bad;
    EXPECT_EQ(m.Ints().Count(), 1);
    auto aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u) << bad;
    EXPECT_EQ(ReadFile(aside[0]).value_or(""), bad);
    EXPECT_EQ(SaveJson::Read(SaveText()).data.ints.at("coins"), 100) << "the main file holds the backup again";
    // Later saves never touch the file kept aside.
    SaveOnDisk();
    SaveOnDisk();
    EXPECT_EQ(ReadFile(aside[0]).value_or(""), bad);
    // Each round expects exactly one file kept aside, so this one must not remain for the next.
    fs::remove(aside[0]);
  }
}

TEST_F(SaveManagerTest, AnUnreadableFileWithoutBackupGivesAFreshRecordAndIsKept) {
  WriteSave("{broken");
  SaveManager& m = StartRun();
  EXPECT_EQ(m.Ints().Count(), 0);
  ASSERT_EQ(KeptAside().size(), 1u);
  // The damaged file was moved, not copied, and the fresh record is not written until something
  // saves it.
  EXPECT_FALSE(fs::exists(SaveManager::SavePath()));
  PlayerPrefsBridge::SetInt("a", 1);
  SaveOnDisk();
  EXPECT_EQ(ReadFile(KeptAside()[0]).value_or(""), "{broken");
}

// With no good copy left, the damaged file's readable values are the record:
// never silently, and the next start loads them cleanly.
TEST_F(SaveManagerTest, WithoutAGoodBackupWhatCanBeReadIsLoaded) {
  // 2147483648 is one more than an int can hold, so "coins" is dropped while "gems" keeps its 12.
  const std::string damagedMain =
      R"({"ints":{"_keys":["coins","gems"],"_values":[2147483648,12]},"floats":{"_keys":[],"_values":[]},)"
      R"("strings":{"_keys":[],"_values":[]},"lastSaveTimestamp":"2026-06-01T00:00:00.0000000Z"})";
  // The value of "level" is text in an int list, which leaves only "gems" with 3. The different
  // number shows which of the two files was used.
  const std::string damagedBak = R"({"ints":{"_keys":["gems","level"],"_values":[3,"x"]}})";
  struct Case {
    const char* what;
    std::string main, bak;
    std::vector<std::pair<std::string, int>> loaded;
    size_t keptAside;
  };
  const Case cases[] = {
      {"a damaged value, no backup", damagedMain, "", {{"gems", 12}}, 1},
      {"a damaged value and a damaged backup", damagedMain, damagedBak, {{"gems", 12}}, 2},
      {"an unreadable file and a damaged backup", "{broken", damagedBak, {{"gems", 3}}, 2},
  };
  for (const Case& c : cases) {
    // Empties the data folder so that no backup or file kept aside from the previous case counts
    // in this one.
    for (auto& e : fs::directory_iterator(world.dataDir())) fs::remove_all(e.path());
    WriteSave(c.main);
    if (!c.bak.empty()) std::ofstream(Backup()) << c.bak;
    engine::testing::LogCapture log;
    SaveManager& m = StartRun();
    std::vector<std::pair<std::string, int>> got(m.Ints().begin(), m.Ints().end());
    EXPECT_EQ(got, c.loaded) << c.what;
    EXPECT_TRUE(log.Contains("[SaveManager] Load failed: " + SaveManager::SavePath().string())) << c.what;
    // Salvaging is reported once, even when both the main file and the backup are damaged.
    EXPECT_EQ(log.Count("values that could be read"), 1u) << c.what;
    // The damaged main file carries a stamp of 1 June 2026, but salvaged values don't keep it.
    EXPECT_EQ(m.LastSaveTimestamp(), RoundTripTime::MinValue()) << c.what << ": any cloud copy is newer";
    EXPECT_EQ(KeptAside().size(), c.keptAside) << c.what;
    // The salvaged values were written out as a whole record, which is what lets the next start
    // load without errors.
    auto written = SaveJson::Read(SaveText());
    EXPECT_EQ(written.status, SaveJson::Status::Record) << c.what;
    log.Clear();
    StartRun();
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0u) << c.what << ": the next start loads cleanly";
    // Each case expects "gems" as its single entry, so the first element is the one to compare.
    EXPECT_EQ(PlayerPrefsBridge::GetInt("gems"), c.loaded[0].second) << c.what;
  }
}

// The backup only ever holds a record that loaded cleanly: a damaged file is
// kept aside, never made the backup, however often the game saves afterwards.
TEST_F(SaveManagerTest, ADamagedFileNeverBecomesTheBackup) {
  StartRun();
  PlayerPrefsBridge::SetInt("coins", 100);
  SaveOnDisk();
  // The second save turns the first into the backup.
  SaveOnDisk();
  const std::string good = ReadFile(Backup()).value_or("");
  // The value lies far outside the int range, so the file is valid JSON but not a whole record.
  WriteSave(R"({"ints":{"_keys":["coins"],"_values":[-1e26]}})");
  StartRun();
  EXPECT_EQ(ReadFile(Backup()).value_or(""), good) << "the load rewrites the file, not the backup";
  SaveOnDisk();
  // This save moves the restored main file into the backup's place, and that file holds 100 as
  // well.
  EXPECT_EQ(SaveJson::Read(ReadFile(Backup()).value_or("")).data.ints.at("coins"), 100);
}

// The counterpart of the empty file without a backup: here the empty text must not win over saved
// progress.
TEST_F(SaveManagerTest, AnEmptyFileBesideAGoodBackupRestoresTheBackup) {
  StartRun();
  PlayerPrefsBridge::SetInt("coins", 7);
  SaveOnDisk();
  SaveOnDisk();
  WriteSave("");
  StartRun();
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 7);
}

TEST_F(SaveManagerTest, AKillBetweenWritesLeavesTheOldFileLoadable) {
  StartRun();
  PlayerPrefsBridge::SetInt("coins", 10);
  SaveOnDisk();
  std::string before = SaveText();
  PlayerPrefsBridge::SetInt("coins", 99);
  engine::testing::LogCapture log;
  // In both rounds the write fails before the new file takes the old one's place, so the text on
  // disk stays the same and the count of written saves stays behind the queued one.
  for (FileFault f : {FileFault::FailRename, FileFault::FailWrite}) {
    InjectFileFault(f);
    SaveOnDisk();
    EXPECT_FALSE(SaveManager::Instance->OnDisk());
    EXPECT_EQ(SaveText(), before);
  }
  EXPECT_EQ(log.Count("[SaveManager] Save failed: "), 2u);
  EXPECT_FALSE(fs::exists(fs::path(SaveManager::SavePath()).concat(".tmp")));
  // The 99 existed only in memory, so the new run finds the 10 of the last completed save.
  StartRun();
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 10);
}

TEST_F(SaveManagerTest, AFailedWriteBackKeepsTheParsedRecordAndRetriesAtTheNextTick) {
  WriteSave(R"({"ints":{"_keys":["a"],"_values":[5]},"floats":{"_keys":[],"_values":[]},)"
            R"("strings":{"_keys":[],"_values":[]},"lastSaveTimestamp":"2026-06-01T00:00:00.0000000Z"})");
  engine::testing::LogCapture log;
  // StartRun can't be used here: the fault has to be injected between the wake and the first
  // frame.
  world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
  engine::platform::WaitForWrites();       // the wake's own writes are done
  InjectFileFault(FileFault::FailRename);  // the write at the first frame's load
  world.RunFrames(1);
  engine::platform::WaitForWrites();
  // The record is installed even though writing it back failed, so the player's values are usable
  // in this run.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("a"), 5);
  EXPECT_TRUE(log.Contains("[SaveManager] Load failed: "));
  // The dirty flag is what makes the next tick write again.
  EXPECT_TRUE(PlayerPrefsBridge::isDirty());
}

TEST_F(SaveManagerTest, TheBackupHoldsThePreviousSave) {
  StartRun();
  PlayerPrefsBridge::SetInt("n", 1);
  SaveOnDisk();
  PlayerPrefsBridge::SetInt("n", 2);
  SaveOnDisk();
  EXPECT_EQ(SaveJson::Read(ReadFile(Backup()).value_or("")).data.ints.at("n"), 1);
  EXPECT_EQ(SaveJson::Read(SaveText()).data.ints.at("n"), 2);
}

// The wipe of a first run never touches the backup, and a record that held
// progress is kept aside rather than deleted.
TEST_F(SaveManagerTest, DeleteAllRemovesTheFileButNeverTheBackup) {
  // The first round has only "n" and its file is deleted; the second adds "actualStageId", which
  // makes the record count as progress.
  for (bool progress : {false, true}) {
    StartRun();
    PlayerPrefsBridge::SetInt("n", 1);
    if (progress) PlayerPrefsBridge::SetInt("actualStageId", 3);
    SaveOnDisk();
    // Saving twice gives the main file and the backup the same text, including the stamp, because
    // the clock does not move. The backup can therefore be compared with the saved text below.
    SaveOnDisk();
    std::string saved = SaveText();
    engine::testing::LogCapture log;
    PlayerPrefsBridge::DeleteAll();
    EXPECT_TRUE(log.Contains("[SaveManager] Save data deleted."));
    EXPECT_FALSE(fs::exists(SaveManager::SavePath()));
    EXPECT_EQ(ReadFile(Backup()).value_or(""), saved) << progress;
    EXPECT_FALSE(PlayerPrefsBridge::HasKey("n"));
    std::vector<fs::path> reset;
    for (auto& e : fs::directory_iterator(world.dataDir())) {
      if (e.path().filename().string().starts_with("savedata.json.reset-")) reset.push_back(e.path());
    }
    ASSERT_EQ(reset.size(), progress ? 1u : 0u);
    if (progress) {
      EXPECT_EQ(ReadFile(reset[0]).value_or(""), saved);
    }
    for (auto& p : reset) fs::remove(p);
  }
}

TEST_F(SaveManagerTest, PauseAndQuitWriteEvenWhenNothingChanged) {
  StartRun();
  engine::testing::LogCapture log;
  world.engine().SetApplicationPause(true);
  // Resuming must not write: the count is still one after both calls.
  world.engine().SetApplicationPause(false);
  // No wait is needed before reading the log, since the saves on pause and quit wait for the disk
  // themselves.
  EXPECT_EQ(log.Count("[SaveManager] Saved to"), 1u);
  world.engine().SendApplicationQuit();
  EXPECT_EQ(log.Count("[SaveManager] Saved to"), 2u);
}

TEST_F(SaveManagerTest, TheFinishedEventComesOnceAtTheFirstFrame) {
  int finished = 0;
  // Adding 100 makes a wrongly kept subscription visible: the total would be 101 instead of 1.
  SaveManager::OnSaveManagerFinished.Subscribe([&] { finished += 100; });  // dropped: made before the manager
  auto& m = world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
  SaveManager::OnSaveManagerFinished.Subscribe([&] { ++finished; });
  // The manager is awake by now, but the event is raised only with the load in the first frame.
  EXPECT_EQ(finished, 0);
  // More than one frame, to show that the event does not repeat.
  world.RunFrames(3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(SaveManager::Instance.get(), &m);
}

TEST_F(SaveManagerTest, ASecondManagerDestroysItself) {
  SaveManager& first = StartRun();
  PlayerPrefsBridge::SetInt("a", 1);
  auto& second = world.CreateGameObject("SaveManager2").AddComponent<SaveManager>();
  // The handle turns false when the component is destroyed, so it can be tested where the plain
  // reference could not.
  engine::Ref<SaveManager> ref(second);
  world.RunFrames(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(SaveManager::Instance.get(), &first);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("a"), 1);
}

TEST_F(SaveManagerTest, InFallbackModeTheEventComesWithoutFileAccess) {
  // "?" is no number, so the import fails and this start runs on the native preferences.
  std::ofstream(engine::platform::NativePrefs::FilePath()) << "<map><float name=\"x\" value=\"?\"/></map>";
  engine::testing::LogCapture log;
  int finished = 0;
  auto& m = world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
  SaveManager::OnSaveManagerFinished.Subscribe([&] { ++finished; });
  world.RunFrames(1);
  EXPECT_FALSE(m.usingSaveFile);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(log.Contains("Loaded from"));
  // Pause and quit write even an unchanged record in file mode, so they are the calls that could
  // create a file here.
  world.engine().SetApplicationPause(true);
  world.engine().SendApplicationQuit();
  EXPECT_FALSE(fs::exists(SaveManager::SavePath())) << "the empty record never becomes a file";
}

}  // namespace

namespace {

// The boot step subscribes when it wakes; the save manager clears the event
// when it wakes, so it must wake first wherever the builder puts it.
class BootStep : public engine::Component {
 public:
  // The callback reads this pointer when the event fires, so it only has to be set by then.
  int* heard = nullptr;
  void Awake() override {
    SaveManager::OnSaveManagerFinished.Subscribe(*this, [this] { ++*heard; });
  }
};

// The step is built first on purpose. If waking followed the build order, the manager would clear
// the step's subscription and the count would stay 0; kExecutionOrder prevents that.
TEST_F(SaveManagerTest, ASubscriberThatWakesInTheSameSceneHearsTheEventWhateverTheBuildOrder) {
  int heard = 0;
  world.LoadScene("boot", [&](engine::Scene& scene) {
    scene.CreateGameObject("Step").AddComponent<BootStep>().heard = &heard;
    scene.CreateGameObject("SaveManager").AddComponent<SaveManager>();
  });
  world.RunFrames(2);
  EXPECT_EQ(heard, 1);
}

}  // namespace
