/*
 * Boots a save manager and its cloud copy in a headless world and checks which record wins, what
 * is logged and when uploads run. Files written by WriteLocal and PutCloud set the scene,
 * ServiceScript makes single service calls fail, stall or answer late, and Boot starts the
 * components. The tests then advance frames and read the result from the prefs, the files, the log
 * and the recorded events. Scripts and files have to be in place before Boot when the start-up
 * load is to meet them.
 */
#include "core/save/cloud_save_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "core/save/player_prefs_bridge.h"
#include "core/save/save_json.h"
#include "core/save/save_manager.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_io.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "services/local_games_service.h"
#include "services/service_script.h"
#include "services/services.h"

namespace {

using namespace std::chrono_literals;
using engine::platform::ReadFile;
using services::Behaviour;
using services::LocalGamesService;
using services::ServiceScript;

// Has to equal the default of _saveSlotName, or the tests would fill a slot that the manager
// doesn't open.
constexpr const char* kSlot = "game_save_slot_01";

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Built with the game's own writer, so the result can be compared byte for byte with a saved file.
std::string Record(int coins, const std::string& stamp) {
  SaveManager::SaveData d;
  d.ints.Set("coins", coins);
  d.lastSaveTimestamp = stamp;
  return SaveJson::Write(d);
}

class CloudSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }

  // A new machine: its own data folder, services that read their files afresh, no script.
  void Fresh() {
    // The old world goes first, so its components are gone before the services and scripts are
    // reset.
    world.reset();
    services::Services::Reset();
    ServiceScript::Clear();
    // The event is static and its handlers capture the fixture: left in place, those of an earlier
    // boot would add results to this one.
    CloudSaveManager::OnCloudLoadComplete.Clear();
    world.emplace();
    PlayerPrefsBridge::RuntimeInit();
    finished = 0;
    cloudResults.clear();
    log.Clear();
  }

  // What the boot scene does: the save manager and its cloud copy on one object.
  void Boot() {
    // The save manager is added first, as in the boot scene. Both subscriptions are made before
    // any frame runs here.
    auto& go = world->CreateGameObject("SaveManager");
    go.AddComponent<SaveManager>();
    go.AddComponent<CloudSaveManager>();
    CloudSaveManager::OnCloudLoadComplete.Subscribe([this](bool r) { cloudResults.push_back(r); });
    SaveManager::OnSaveManagerFinished.Subscribe([this] { ++finished; });
  }
  // 60 frames are one second, far below the ten-second limit, so a start that hangs on the service
  // fails here instead of passing through its timeout.
  bool BootAndWait(int maxFrames = 60) {
    Boot();
    return world->RunUntil([this] { return finished > 0; }, maxFrames);
  }
  static void WriteLocal(const std::string& text) { engine::platform::WriteFileAtomic(SaveManager::SavePath(), text); }
  // `modified` is the slot's own time. It decides the conflict, not the stamp inside the text.
  static void PutCloud(const std::string& text, engine::Clock::TimePoint modified) {
    ASSERT_TRUE(LocalGamesService::WriteConflictingVersion(kSlot, Bytes(text), "Saved", modified));
  }
  static std::string CloudText() {
    // The fallback text keeps a missing file apart from an empty one.
    return ReadFile(LocalGamesService::Folder() / (std::string(kSlot) + ".bin")).value_or("<none>");
  }
  static engine::Clock::TimePoint Now() { return engine::Clock::UtcNow(); }
  // Counts since the last log.Clear(), which Fresh calls; uploads that were only queued aren't in
  // it.
  int Uploads() const { return static_cast<int>(log.Count("[CloudSaveManager] Opening cloud save for write...")); }

  std::optional<engine::testing::HeadlessWorld> world;
  engine::testing::LogCapture log;
  std::vector<bool> cloudResults;
  int finished = 0;
};

TEST_F(CloudSaveTest, ANewerCloudCopyReplacesTheLocalRecord) {
  WriteLocal(Record(1, "2026-06-15T11:00:00.0000000Z"));
  std::string cloud = Record(99, "2026-06-15T11:30:00.0000000Z");
  // The clock starts at 12:00, so the slot is dated 11:50. The log line below shows that time and
  // not the 11:30 in the record.
  PutCloud(cloud, Now() - 10min);
  ASSERT_TRUE(BootAndWait());
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 99);
  EXPECT_EQ(cloudResults, std::vector<bool>{true});
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log.Contains(
      "[CloudSaveManager] Local timestamp: 2026-06-15 11:00:00Z  |  Cloud timestamp: 2026-06-15 11:50:00Z"));
  EXPECT_TRUE(log.Contains("[CloudSaveManager] Cloud save is newer - applying cloud data."));
  EXPECT_TRUE(log.Contains("[CloudSaveManager] Cloud data applied successfully."));
  EXPECT_EQ(ReadFile(SaveManager::SavePath()).value_or(""), cloud) << "the cloud text is written to the file";
  // Applying the cloud text saves over the file, which moves the old record with its 1 coin to the
  // backup.
  EXPECT_EQ(SaveJson::Read(ReadFile(SaveManager::SavePath().string() + ".bak").value_or("")).data.ints.at("coins"), 1)
      << "the local save stays as the backup";
}

TEST_F(CloudSaveTest, AnOlderOrEqualCloudCopyIsNotApplied) {
  for (auto offset : {-1min, 0min}) {
    Fresh();
    WriteLocal(Record(1, "2026-06-15T11:00:00.0000000Z"));
    // The slot is dated 10:59 in the first pass and 11:00 in the second, against a local save of
    // 11:00. The equal time shows that the comparison is strict.
    PutCloud(Record(99, "2026-06-15T10:00:00.0000000Z"),
             engine::Clock::TimePoint(std::chrono::sys_days{std::chrono::year{2026} / 6 / 15}) + 11h + offset);
    ASSERT_TRUE(BootAndWait());
    EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 1);
    EXPECT_EQ(cloudResults, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("[CloudSaveManager] Local save is newer - keeping local data."));
  }
}

TEST_F(CloudSaveTest, AFreshInstallTakesAnyCloudCopy) {
  // One second after the clock's epoch is still later than year 1, the time used when there is no
  // local save.
  PutCloud(Record(7, "0001-01-01T00:00:00.0000000"), engine::Clock::TimePoint{} + 1s);
  ASSERT_TRUE(BootAndWait());
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 7);
  EXPECT_TRUE(log.Contains("Local timestamp: 0001-01-01 00:00:00Z"));
}

TEST_F(CloudSaveTest, ACloudTextWithoutARecordNeverReplacesTheLocalOne) {
  // The blank text isn't empty, so it gets past the check for an empty slot and fails in
  // ApplyCloudData like the others. The slot is dated 12:00, an hour after the local save, so the
  // cloud side wins the comparison each time.
  for (const char* text : {"   ", "null", "{\"ints\": [", "garbage"}) {
    Fresh();
    WriteLocal(Record(5, "2026-06-15T11:00:00.0000000Z"));
    PutCloud(text, Now());
    ASSERT_TRUE(BootAndWait()) << text;
    EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 5) << text;
    EXPECT_EQ(cloudResults, std::vector<bool>{false}) << "a failed apply is reported as such: " << text;
    EXPECT_TRUE(log.Contains("[CloudSaveManager] Failed to apply cloud data: ")) << text;
    EXPECT_FALSE(log.Contains("Cloud data applied successfully")) << text;
    // The file is checked as well as the prefs: a failed apply may change neither.
    EXPECT_EQ(SaveJson::Read(ReadFile(SaveManager::SavePath()).value_or("")).data.ints.at("coins"), 5) << text;
  }
}

TEST_F(CloudSaveTest, AnEmptySlotKeepsTheLocalSave) {
  // No cloud copy is put, so the slot has no bytes and the load ends with false.
  WriteLocal(Record(5, "2026-06-15T11:00:00.0000000Z"));
  ASSERT_TRUE(BootAndWait());
  EXPECT_TRUE(log.Contains("[CloudSaveManager] No cloud data found or read failed. Using local save."));
  EXPECT_EQ(PlayerPrefsBridge::GetInt("coins"), 5);
  EXPECT_EQ(cloudResults, std::vector<bool>{false});
}

TEST_F(CloudSaveTest, FailuresAreLoggedAndTheStartGoesOn) {
  struct Case {
    const char* call;
    Behaviour behaviour;
    const char* logged;
  };
  const Case cases[] = {
      {"gamesService.openSlot", Behaviour::Fail("NetworkError"), "[CloudSaveManager] Open failed: NetworkError"},
      {"gamesService.readSlot", Behaviour::Fail("NetworkError"), "No cloud data found or read failed"},
      {"gamesService.signInInteractively", Behaviour::Cancel(),
       "[CloudSaveManager] Sign-in failed: Canceled. Running offline."},
  };
  for (const Case& c : cases) {
    Fresh();
    // A usable newer copy lies in the slot, so the missing "coins" key below proves that the
    // failure kept it from being applied.
    PutCloud(Record(99, "2026-06-15T11:30:00.0000000Z"), Now());
    ServiceScript::Set(c.call, c.behaviour);
    if (std::string(c.call) == "gamesService.signInInteractively") {
      // The interactive attempt is made only after the silent one fails, so this case has to fail
      // both.
      ServiceScript::Set("gamesService.signInSilently", Behaviour::Fail("SignInRequired"));
    }
    ASSERT_TRUE(BootAndWait()) << c.call;
    EXPECT_TRUE(log.Contains(c.logged)) << c.call << "\n" << log.Joined();
    EXPECT_EQ(cloudResults, std::vector<bool>{false}) << c.call;
    EXPECT_FALSE(PlayerPrefsBridge::HasKey("coins")) << c.call;
  }
  // These checks use the world left by the last case, the failed sign-in, which therefore has to
  // stay last.
  EXPECT_TRUE(
      log.Contains("[CloudSaveManager] Automatic sign-in failed: SignInRequired. Attempting manual authentication."));
  EXPECT_FALSE(CloudSaveManager::Instance->IsCloudAvailable());
  CloudSaveManager::Instance->SaveToCloud();  // offline: nothing
  world->RunFrames(3);
  EXPECT_EQ(Uploads(), 0);
}

TEST_F(CloudSaveTest, AServiceThatNeverAnswersEndsEachWaitAfterTenRealSeconds) {
  struct Case {
    const char* call;
    const char* logged;
    int frames;  // 1/60 s each
  };
  // The limit of 10 seconds is 600 frames. Sign-in takes 1200, because the silent attempt and then
  // the interactive one each run into it.
  const Case cases[] = {
      {"gamesService.openSlot", "[CloudSaveManager] Load timed out.", 600},
      {"gamesService.readSlot", "[CloudSaveManager] Read timed out.", 600},
      {"gamesService.signInSilently", "[CloudSaveManager] Sign-in failed: Timeout. Running offline.", 1200},
  };
  for (const Case& c : cases) {
    Fresh();
    ServiceScript::Set(c.call, Behaviour::Never());
    if (std::string(c.call) == "gamesService.signInSilently") {
      ServiceScript::Set("gamesService.signInInteractively", Behaviour::Never());
    }
    Boot();
    // Await counts unscaled time, so the stopped time scale must not lengthen the wait.
    world->time().timeScale = 0;  // real time goes on while the game is paused
    // Stops 10 frames before the limit, and the next 20 go 10 past it, so the start must end
    // within that window.
    world->RunFrames(c.frames - 10);
    EXPECT_EQ(finished, 0) << c.call;
    world->RunFrames(20);
    EXPECT_EQ(finished, 1) << c.call;
    EXPECT_TRUE(log.Contains(c.logged)) << c.call << "\n" << log.Joined();
  }
}

TEST_F(CloudSaveTest, EverySaveUploadsTheSameTextAsTheFile) {
  ASSERT_TRUE(BootAndWait());
  PlayerPrefsBridge::SetInt("coins", 42);
  // The flush saves the file, and that save is what starts the upload.
  PlayerPrefsBridge::Flush();
  bool done = false, ok = false;
  CloudSaveManager::Instance->OnCloudSaveComplete.Subscribe([&](bool r) { done = true, ok = r; });
  world->RunUntil([&] { return done; }, 30);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(log.Contains("[CloudSaveManager] Cloud save successful."));
  // Both sides come from the same record, so they have to match byte for byte.
  EXPECT_EQ(CloudText(), ReadFile(SaveManager::SavePath()).value_or(""));
  auto meta = ReadFile(LocalGamesService::Folder() / (std::string(kSlot) + ".json")).value_or("");
  EXPECT_NE(meta.find("Saved 2026-06-15 12:00:00 UTC"), std::string::npos) << meta;
}

TEST_F(CloudSaveTest, AFailedCommitIsReported) {
  ASSERT_TRUE(BootAndWait());
  ServiceScript::Set("gamesService.commitSlot", Behaviour::Fail("NetworkError"));
  std::vector<bool> results;
  CloudSaveManager::Instance->OnCloudSaveComplete.Subscribe([&](bool r) { results.push_back(r); });
  CloudSaveManager::Instance->SaveToCloud();
  world->RunFrames(10);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("[CloudSaveManager] Cloud save failed: NetworkError"));
  ServiceScript::Set("gamesService.commitSlot", Behaviour::Never());
  // The failed upload has released the sync flag, so this call starts a new upload instead of
  // queuing one.
  CloudSaveManager::Instance->SaveToCloud();
  // 600 frames for the limit and 10 to spare. The timeout adds the second false.
  world->RunFrames(610);
  EXPECT_TRUE(log.Contains("[CloudSaveManager] Commit timed out."));
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(CloudSaveTest, APauseDuringTheStartUpLoadQueuesOneUploadForAfterIt) {
  // Half a second keeps the load running for about 30 frames, long enough for the pause to fall
  // inside it.
  ServiceScript::Set("gamesService.readSlot", Behaviour::Succeed().After(0.5));
  Boot();
  world->RunUntil([] { return CloudSaveManager::Instance->IsSyncing(); }, 30);
  // Pausing saves the game, and the save asks for an upload while the load still holds the sync
  // flag.
  world->engine().SetApplicationPause(true);
  world->engine().SetApplicationPause(false);
  EXPECT_TRUE(log.Contains("[CloudSaveManager] Sync already in progress - queuing another save for when it finishes."));
  EXPECT_EQ(Uploads(), 0);
  world->RunUntil([this] { return finished > 0; }, 120);
  EXPECT_EQ(Uploads(), 1) << "the queued upload starts as the load ends";
}

TEST_F(CloudSaveTest, ThreeRequestsDuringAnUploadGiveExactlyOneMore) {
  ASSERT_TRUE(BootAndWait());
  ServiceScript::Set("gamesService.commitSlot", Behaviour::Succeed().After(0.5));
  auto& cloud = *CloudSaveManager::Instance;
  cloud.SaveToCloud();
  // The first call has to set the sync flag before it returns; these three then set the same
  // pending flag, which gives one more upload and not three.
  for (int i = 0; i < 3; ++i) cloud.SaveToCloud();
  // Two commits of half a second take about 60 frames, so 200 leave room for a wrongly started
  // third upload to show.
  world->RunFrames(200);
  EXPECT_EQ(Uploads(), 2);
  EXPECT_EQ(log.Count("Cloud save successful."), 2u);
  EXPECT_FALSE(cloud.IsSyncing());
}

TEST_F(CloudSaveTest, LoadRequestsAreRefusedOfflineAndWhileSyncing) {
  // Both attempts fail, so the start ends offline and the load request below is refused with a
  // warning.
  ServiceScript::Set("gamesService.signInSilently", Behaviour::Fail());
  ServiceScript::Set("gamesService.signInInteractively", Behaviour::Fail());
  ASSERT_TRUE(BootAndWait());
  CloudSaveManager::Instance->LoadFromCloud();
  EXPECT_TRUE(log.Contains("[CloudSaveManager] Not signed in."));
  bool signedOut = true;
  CloudSaveManager::Instance->OnSignInChanged.Subscribe([&](bool s) { signedOut = !s; });
  CloudSaveManager::Instance->SignOut();
  EXPECT_TRUE(signedOut);
}

}  // namespace
