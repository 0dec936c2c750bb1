// Every kind of damaged file beside a save with progress: after two starts the
// progress is in the save file and its backup, the damaged file is kept aside,
// and one error line names it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/game_data_manager.h"
#include "core/save/cloud_save_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/save_json.h"
#include "core/save/save_manager.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_io.h"
#include "engine/platform/native_prefs.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/local_games_service.h"
#include "services/service_script.h"
#include "services/services.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::platform::NativePrefs;
using engine::platform::ReadFile;

constexpr int kCoins = 987654;

// The player's record: past the tutorial, coins, stage 7-2, fuel 55, as the
// game writes it; any of three values can be given as another text would hold it.
std::string SaveText(const std::string& tutorial = "0", const std::string& coins = "987654",
                     const std::string& volume = "0.5") {
  SaveManager::SaveData d;
  // Stand-ins that occur nowhere else in the text, replaced below.
  for (auto [key, value] : {std::pair{"showTutorial", 424242},
                            {"coins", 123456789},
                            {"actualStageId", 7},
                            {"actualSectionId", 2},
                            {"CurrentFuel", 55}}) {
    d.ints.Set(key, value);
  }
  d.floats.Set("musicVolume", 0.125f);
  d.lastSaveTimestamp = "2026-06-14T10:00:00.0000000Z";
  std::string text = SaveJson::Write(d);
  for (auto [from, to] : {std::pair{"424242", tutorial}, {"123456789", coins}, {"0.125", volume}}) {
    text.replace(text.find(from), std::string_view(from).size(), to);
  }
  return text;
}

std::string Deep(const char* member, size_t levels) {
  return "{\"" + std::string(member) + "\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

std::string NestedXml(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += "<a>";
  for (int i = 0; i < levels; ++i) s += "</a>";
  return s;
}

std::string Prefs(const std::string& entries) {
  return "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n" + entries + "</map>\n";
}

struct Case;

class DamagedFiles : public ::testing::TestWithParam<Case> {
 public:
  void SetUp() override {
    services::ServiceScript::Clear();
    SaveManager::OnSaveManagerFinished.Clear();
  }
  void TearDown() override {
    Stop();
    GameDataManager::ShowTutorial = true;
  }

  fs::path Data(const std::string& name) const { return world.dataDir() / name; }
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories(Data(name).parent_path());
    ASSERT_TRUE(engine::platform::WriteFileAtomic(Data(name), text));
  }
  // A save as the game leaves it: the file and the backup of the save before.
  void WriteSave() {
    Write("savedata.json", SaveText());
    Write("savedata.json.bak", SaveText());
    NativePrefs::SetInt("playerprefs_migrated", 1);
  }
  static void PutCloud(const std::string& text) {
    ASSERT_TRUE(services::LocalGamesService::WriteConflictingVersion("game_save_slot_01", {text.begin(), text.end()},
                                                                     "Saved", engine::Clock::UtcNow() - 1h));
  }

  // One start of the game as far as stored files go: the boot scene's save
  // object loads and asks the cloud, the start-up services read their files,
  // the splash checks the tutorial, the start-up load reads the record, and
  // the game quits (a save and an upload).
  void Start() {
    Stop();
    NativePrefs::Reload();
    services::Services::Reset();
    PlayerPrefsBridge::RuntimeInit();
    GameDataManager::ShowTutorial = true;
    bool finished = false;
    auto& go = world.CreateGameObject("SaveManager");
    go.AddComponent<SaveManager>();
    go.AddComponent<CloudSaveManager>();
    SaveManager::OnSaveManagerFinished.Subscribe([&] { finished = true; });
    ASSERT_TRUE(world.RunUntil([&] { return finished; }, 1300));
    auto& remote = services::Services::remoteConfig();
    remote.InitializeOnlineServices();
    auto fetch = remote.FetchConfigs({}, {});
    auto purchases = services::Services::purchases().Start({{"mega_box", services::ProductType::Consumable}});
    services::Services::notifications();
    world.RunUntil([&] { return fetch.IsDone() && purchases.IsDone(); }, 60);
    GameDataManager::LoadTutorial();
    world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>().LoadGameData();
    world.engine().SendApplicationQuit();
    world.RunFrames(5);  // the upload
  }
  void Stop() {
    for (engine::GameObject* go : {SaveManager::Instance ? &SaveManager::Instance->gameObject() : nullptr,
                                   GameDataManager::I ? &GameDataManager::I->gameObject() : nullptr}) {
      if (go) engine::Destroy(*go);
    }
    world.RunFrames(1);
    CloudSaveManager::OnCloudLoadComplete.Clear();
  }

  // The progress, as the file `name` holds it.
  void ExpectProgressIn(const std::string& name, const std::string& why) {
    auto r = SaveJson::Read(ReadFile(Data(name)).value_or(""));
    ASSERT_EQ(r.status, SaveJson::Status::Record) << name << " " << why << ": " << r.error;
    for (auto [key, value] : {std::pair{"coins", kCoins},
                              {"actualStageId", 7},
                              {"actualSectionId", 2},
                              {"CurrentFuel", 55},
                              {"showTutorial", 0}}) {
      auto* v = r.data.ints.Find(key);
      ASSERT_TRUE(v) << name << " " << why << ": no " << key;
      EXPECT_EQ(*v, value) << name << " " << why << ": " << key;
    }
  }
  // What the copy of `name` kept aside holds.
  std::optional<std::string> KeptAside(const std::string& name) const {
    fs::path p = Data(name);
    for (auto& e : fs::directory_iterator(p.parent_path())) {
      std::string f = e.path().filename().string();
      if (f.starts_with(p.filename().string() + ".") && f.find("-2026") != std::string::npos) {
        return fs::is_symlink(e.path()) ? "->" + fs::read_symlink(e.path()).string() : ReadFile(e.path());
      }
    }
    return std::nullopt;
  }

  engine::testing::HeadlessWorld world;
};

struct Case {
  const char* what;
  std::function<void(DamagedFiles&)> damage;
  std::string damaged;  ///< the file kept aside and named once in an error line; empty when none
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

std::vector<Case> Cases() {
  // Named before any data folder exists: the cases are made when the tests are listed.
  const std::string save = "savedata.json", slot = "game_save_slot_01",
                    prefs = engine::platform::PackageName() + ".prefs.xml";
  auto main = [](std::string text) { return [text](DamagedFiles& t) { t.Write("savedata.json", text); }; };
  // The big texts are made when their case runs, not whenever the tests are listed.
  using Maker = std::function<std::string()>;
  auto native = [](Maker make) {
    return [make](DamagedFiles& t) {
      fs::remove(NativePrefs::FilePath());
      NativePrefs::Reload();
      t.Write(NativePrefs::FilePath().filename().string(), make());
    };
  };
  auto file = [](std::string name, Maker make) { return [=](DamagedFiles& t) { t.Write(name, make()); }; };
  auto text = [](std::string t) -> Maker { return [t] { return t; }; };
  auto cloud = [](std::string text) { return [text](DamagedFiles&) { DamagedFiles::PutCloud(text); }; };
  const std::string intsAList =
      R"({"ints": [1, 2], "floats": {"_keys": [], "_values": []}, "strings": {"_keys": [], "_values": []},)"
      R"( "lastSaveTimestamp": "2026-06-14T10:00:00.0000000Z"})";
  return {
      // One damaged value or member: the backup, never a wipe.
      {"an empty object", main("{}"), save},
      {"the ints made a list", main(intsAList), save},
      {"the tutorial flag as a text", main(SaveText("\"0\"")), save},
      {"half a tutorial flag", main(SaveText("0.5")), save},
      {"a newer cloud copy without the record's shape", cloud(R"({"version": 3})"), slot},
      {"a newer cloud copy of an empty record", cloud(SaveJson::Write({})), slot},
      // A missing main file: the backup.
      {"no main file", [](DamagedFiles& t) { fs::remove(t.Data("savedata.json")); }, ""},
      {"a dangling link for the main file",
       [](DamagedFiles& t) {
         fs::remove(t.Data("savedata.json"));
         fs::create_symlink(t.Data("nowhere.json"), t.Data("savedata.json"));
       },
       save},
      // A value out of its range or of the wrong type: named, and the backup kept.
      {"coins past the int range", main(SaveText("0", "2147483648")), save},
      {"coins past 64 bits", main(SaveText("0", "18446744073709551616")), save},
      {"coins as a huge negative float", main(SaveText("0", "-1e26")), save},
      {"coins as a text", main(SaveText("0", "\"987654\"")), save},
      {"a float past the float range", main(SaveText("0", "987654", "1e39")), save},
      // A damaged native preference file: kept aside, never imported over the save.
      {"garbage native preferences", native(text("\x01\x02 garbage \xff")), prefs},
      {"truncated native preferences", native(text(Prefs("<int name=\"coins\" value=\"5\" />").substr(0, 70))), prefs},
      {"a native entry without a name", native(text(Prefs("<int value=\"5\" />"))), prefs},
      {"native preferences without a map", native(text("<?xml version='1.0' ?><other/>")), prefs},
      {"deeply nested native preferences", native([] { return Prefs(NestedXml(100000)); }), prefs},
      {"50 MB of native preferences", native([] { return Prefs(std::string(50u << 20, ' ')); }), prefs},
      {"a native value that is no number", native(text(Prefs("<int name=\"coins\" value=\"abc\" />"))), ""},
      {"valid native preferences without the done flag",
       native(text(Prefs("<int name=\"coins\" value=\"5\" />\n<int name=\"showTutorial\" value=\"1\" />"))), ""},
      // Deep nesting in the stand-ins' files and the remote values.
      {"deep purchases", file("purchases.json", [] { return Deep("owned", 5000); }), "purchases.json"},
      {"deep remote game values", file("remote_config.json", [] { return Deep("gameData0", 100000); }),
       "remote_config.json"},
      {"deep remote fuel costs", file("remote_config.json", [] { return Deep("fuelCosts", 1000000); }),
       "remote_config.json"},
      {"deep notifications", file("notifications.json", [] { return Deep("channels", 200000); }), "notifications.json"},
      {"a deep cloud slot description",
       file("games_service/game_save_slot_01.json", [] { return Deep("lastModified", 200000); }),
       "games_service/game_save_slot_01.json"},
  };
}

TEST_P(DamagedFiles, TheProgressSurvivesTwoStarts) {
  const Case& c = GetParam();
  const std::string slot = "game_save_slot_01";
  WriteSave();
  c.damage(*this);
  std::string damagedText = c.damaged.empty() || c.damaged == slot ? "" : ReadFile(Data(c.damaged)).value_or("");

  engine::testing::LogCapture log;
  Start();
  std::string name = c.damaged.empty() ? "" : fs::path(c.damaged).filename().string();
  size_t naming = 0;
  for (auto& l : log.lines) {
    if (l.level == engine::LogLevel::Error && !name.empty() && l.text.find(name) != std::string::npos) ++naming;
  }
  EXPECT_EQ(naming, c.damaged.empty() ? 0u : 1u) << log.Joined();
  EXPECT_FALSE(log.Contains("Reset save data!"));
  EXPECT_FALSE(log.Contains("Migrated"));
  EXPECT_FALSE(GameDataManager::ShowTutorial);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), kCoins);
  Start();
  EXPECT_FALSE(log.Contains("Reset save data!"));
  ExpectProgressIn("savedata.json", "after two starts");
  ExpectProgressIn("savedata.json.bak", "after two starts");

  if (!c.damaged.empty() && c.damaged != slot) {
    auto aside = KeptAside(c.damaged);
    ASSERT_TRUE(aside) << c.damaged << " kept aside";
    if (!damagedText.empty()) {
      EXPECT_EQ(*aside, damagedText) << "the copy holds the damaged file";
    }
  }
  if (c.damaged == slot) {
    // The next upload mended the slot with the player's record.
    auto cloudText = ReadFile(services::LocalGamesService::Folder() / "game_save_slot_01.bin").value_or("");
    EXPECT_EQ(SaveJson::Read(cloudText).data.ints.at("coins"), kCoins);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DamagedFiles, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (char ch : std::string(info.param.what)) name += std::isalnum(uint8_t(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
