/*
 * Checks the games service through its public calls in a headless world, where calls hand back
 * futures that are answered once frames run. Tests sign in first, then open, commit and read named
 * slots; a commit uses up its slot, so the helper opens a new one for each write.
 * Services::Reset() plays the part of an app restart, since the next Services::gamesService() must
 * find its state on disk. ServiceScript decides how a named call ends, and has to be set before
 * the call it should affect.
 */
#include "services/local_games_service.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/testing/log_capture.h"
#include "services/services.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

using engine::testing::HeadlessWorld;
using testing::Bytes;
using testing::RunUntilDone;
using testing::Text;
using namespace std::chrono_literals;

// A signed-in games service, the way the cloud copy finds it at start-up.
class GamesServiceTest : public ::testing::Test {
 protected:
  // Asks Services for the service afresh, so call it again after Services::Reset() instead of
  // keeping the older reference.
  GamesService& SignedIn() {
    auto& gs = Services::gamesService();
    auto f = gs.SignInSilently();
    EXPECT_TRUE(RunUntilDone(world, f));
    EXPECT_TRUE(gs.IsSignedIn());
    return gs;
  }
  // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
  // function that returns one.
  SavedGameSlot Open(GamesService& gs, const std::string& name) {
    auto f = gs.OpenSlot(name);
    EXPECT_TRUE(RunUntilDone(world, f));
    EXPECT_TRUE(f.Get().status.ok) << f.Get().status.name;
    return f.Get().slot;
  }
  // Opens the slot itself, because a handle serves for one commit. The commit's own status is
  // returned unchecked so that tests can expect failures, while a failed open is reported by Open.
  Status Commit(GamesService& gs, const std::string& name, std::string_view text, const std::string& description) {
    auto f = gs.CommitSlot(Open(gs, name), Bytes(text), description);
    EXPECT_TRUE(RunUntilDone(world, f));
    return f.Get();
  }
  std::string Read(GamesService& gs, const SavedGameSlot& slot) {
    auto f = gs.ReadSlot(slot);
    EXPECT_TRUE(RunUntilDone(world, f));
    EXPECT_TRUE(f.Get().status.ok) << f.Get().status.name;
    return Text(f.Get().bytes);
  }

  HeadlessWorld world;
};

TEST_F(GamesServiceTest, AnswersArriveOnALaterFrameNeverInsideTheCall) {
  auto& gs = Services::gamesService();
  bool answered = false;
  auto f = gs.SignInSilently();
  f.Then([&](const Status&) { answered = true; });
  EXPECT_FALSE(answered);
  EXPECT_FALSE(gs.IsSignedIn());
  world.RunFrames(1);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(f.Get().ok);
  EXPECT_TRUE(gs.IsSignedIn());
}

TEST_F(GamesServiceTest, SlotSurvivesARestartWithItsDescriptionAndTime) {
  auto& gs = SignedIn();
  SavedGameSlot fresh = Open(gs, "game_save_slot_01");
  EXPECT_EQ(Read(gs, fresh), "");
  // A default time point is how a slot that was never written shows itself.
  EXPECT_EQ(fresh.lastModified, engine::Clock::TimePoint{});

  // Moves the clock off its start: 12:00:00 plus 90 seconds is the 12:01:30 in the description
  // below.
  engine::Clock::AdvanceTestTime(90s);
  auto committedAt = engine::Clock::UtcNow();
  ASSERT_TRUE(Commit(gs, "game_save_slot_01", "{\"ints\":{}}", "Saved 2026-06-15 12:01:30 UTC").ok);

  Services::Reset();
  // The extra hour would show up in lastModified if the time came from loading rather than from
  // the commit.
  engine::Clock::AdvanceTestTime(1h);
  auto& again = SignedIn();
  SavedGameSlot slot = Open(again, "game_save_slot_01");
  EXPECT_EQ(slot.description, "Saved 2026-06-15 12:01:30 UTC");
  EXPECT_EQ(slot.lastModified, committedAt);
  EXPECT_EQ(Read(again, slot), "{\"ints\":{}}");
}

TEST_F(GamesServiceTest, RefusesWhatTheRealServiceRefuses) {
  auto& gs = Services::gamesService();
  auto notSignedIn = gs.OpenSlot("game_save_slot_01");
  ASSERT_TRUE(RunUntilDone(world, notSignedIn));
  EXPECT_EQ(notSignedIn.Get().status.name, "AuthenticationError");
  EXPECT_FALSE(notSignedIn.Get().slot.isOpen());

  SignedIn();
  // Slots are stored as files under their own name, so an empty name, a path separator or a
  // leading dot is refused.
  for (std::string bad : {"", "../escape", "a/b", ".hidden"}) {
    auto f = gs.OpenSlot(bad);
    ASSERT_TRUE(RunUntilDone(world, f));
    EXPECT_EQ(f.Get().status.name, "BadInputError") << bad;
  }

  // A commit closes the slot: writing again needs a new open.
  SavedGameSlot slot = Open(gs, "s");
  auto first = gs.CommitSlot(slot, Bytes("one"), "d");
  ASSERT_TRUE(RunUntilDone(world, first));
  EXPECT_TRUE(first.Get().ok);
  auto stale = gs.CommitSlot(slot, Bytes("two"), "d");
  auto staleRead = gs.ReadSlot(slot);
  ASSERT_TRUE(RunUntilDone(world, staleRead));
  EXPECT_EQ(stale.Get().name, "BadInputError");
  EXPECT_EQ(staleRead.Get().status.name, "BadInputError");
  EXPECT_EQ(Read(gs, Open(gs, "s")), "one");
}

TEST_F(GamesServiceTest, ScriptedFailuresCarryTheirStatusNames) {
  struct Case {
    const char* call;
    Behaviour behaviour;
    const char* status;
  };
  const Case cases[] = {
      {"gamesService.signInSilently", Behaviour::Fail(), "InternalError"},
      {"gamesService.signInSilently", Behaviour::Fail("SignInRequired"), "SignInRequired"},
      {"gamesService.signInInteractively", Behaviour::Cancel(), "Canceled"},
  };
  for (const Case& c : cases) {
    // Rows must not inherit a script or a signed-in service from the row before.
    ServiceScript::Clear();
    Services::Reset();
    ServiceScript::Set(c.call, c.behaviour);
    auto& gs = Services::gamesService();
    bool silent = std::string(c.call).ends_with("Silently");
    auto f = silent ? gs.SignInSilently() : gs.SignInInteractively();
    ASSERT_TRUE(RunUntilDone(world, f));
    EXPECT_EQ(f.Get().name, c.status) << c.call;
    EXPECT_FALSE(gs.IsSignedIn());
  }

  ServiceScript::Clear();
  Services::Reset();
  auto& gs = SignedIn();
  Commit(gs, "s", "kept", "d");
  ServiceScript::Set("gamesService.commitSlot", Behaviour::Fail());
  // Fail() without a reason takes a default name that depends on the call: TimeoutError here,
  // InternalError for sign-in, NetworkError for incrementing an achievement.
  EXPECT_EQ(Commit(gs, "s", "lost", "d").name, "TimeoutError");
  ServiceScript::Set("gamesService.readSlot", Behaviour::Fail("NetworkError"));
  auto read = gs.ReadSlot(Open(gs, "s"));
  ASSERT_TRUE(RunUntilDone(world, read));
  EXPECT_EQ(read.Get().status.name, "NetworkError");
  ServiceScript::Set("gamesService.readSlot", Behaviour::Succeed());
  EXPECT_EQ(Read(gs, Open(gs, "s")), "kept");
}

TEST_F(GamesServiceTest, AFailedWriteReportsFailureAndKeepsTheOldSlot) {
  auto& gs = SignedIn();
  Commit(gs, "s", "old", "d");
  // Set after the first commit, so the old data is on disk before a rename fails.
  engine::platform::InjectFileFault(engine::platform::FileFault::FailRename);
  engine::testing::LogCapture log;
  EXPECT_EQ(Commit(gs, "s", "new", "d").name, "InternalError");
  EXPECT_TRUE(log.Contains("[GamesService]"));
  EXPECT_EQ(Read(gs, Open(gs, "s")), "old");
}

TEST_F(GamesServiceTest, NeverAnsweringAndDelayedCallsOnRealTime) {
  ServiceScript::Set("gamesService.openSlot", Behaviour::Never());
  auto& gs = SignedIn();
  auto never = gs.OpenSlot("s");
  world.RunFrames(900);
  EXPECT_FALSE(never.IsDone());

  // A delay counts real time, so it runs out while the game is paused.
  ServiceScript::Set("gamesService.openSlot", Behaviour::Succeed().After(2.0));
  world.time().timeScale = 0;
  auto late = gs.OpenSlot("s");
  // At 60 frames a second, 119 frames make about 1.98 seconds and the two further ones about 2.02,
  // which brackets the delay of 2.0.
  world.RunFrames(119);
  EXPECT_FALSE(late.IsDone());
  world.RunFrames(2);
  ASSERT_TRUE(late.IsDone());
  EXPECT_TRUE(late.Get().status.ok);
}

TEST_F(GamesServiceTest, ConflictingVersionsResolveToTheNewest) {
  auto& gs = SignedIn();
  ASSERT_TRUE(Commit(gs, "s", "here", "this device").ok);
  auto now = engine::Clock::UtcNow();

  // An hour older than the local commit, so opening must keep the local version.
  ASSERT_TRUE(LocalGamesService::WriteConflictingVersion("s", Bytes("older"), "other device", now - 1h));
  SavedGameSlot kept = Open(gs, "s");
  EXPECT_EQ(kept.description, "this device");
  EXPECT_EQ(Read(gs, kept), "here");

  // An hour ahead of the local commit, so opening must take over the bytes, description and time
  // of the other version.
  ASSERT_TRUE(LocalGamesService::WriteConflictingVersion("s", Bytes("newer"), "other device", now + 1h));
  SavedGameSlot newer = Open(gs, "s");
  EXPECT_EQ(newer.description, "other device");
  EXPECT_EQ(newer.lastModified, now + 1h);
  EXPECT_EQ(Read(gs, newer), "newer");
  // The loser is gone for good.
  EXPECT_EQ(Read(gs, Open(gs, "s")), "newer");
  EXPECT_FALSE(std::filesystem::exists(LocalGamesService::Folder() / "s.conflict.bin"));
}

TEST_F(GamesServiceTest, UnreadableMetadataCountsAsNeverWritten) {
  auto& gs = SignedIn();
  Commit(gs, "s", "data", "d");
  engine::platform::WriteFileAtomic(LocalGamesService::Folder() / "s.json", "{not json");
  engine::testing::LogCapture log;
  SavedGameSlot slot = Open(gs, "s");
  EXPECT_EQ(slot.lastModified, engine::Clock::TimePoint{});
  EXPECT_TRUE(log.Contains("s.json is corrupt"));
  // The unreadable file is kept under a new name stamped with the test clock's time, 2026-06-15
  // 12:00:00 UTC.
  EXPECT_TRUE(std::filesystem::exists(LocalGamesService::Folder() / "s.json.corrupt-20260615T120000Z"));
}

TEST_F(GamesServiceTest, AchievementsPersistAndOnlyGoUp) {
  auto& gs = SignedIn();
  auto run = [&](engine::Future<Status> f) {
    EXPECT_TRUE(RunUntilDone(world, f));
    return f.Get();
  };
  EXPECT_TRUE(run(gs.UnlockAchievement("first")).ok);
  EXPECT_TRUE(run(gs.IncrementAchievement("ads", 3)).ok);
  EXPECT_TRUE(run(gs.IncrementAchievement("ads", 2)).ok);
  EXPECT_TRUE(run(gs.SetAchievementStepsAtLeast("cars", 4)).ok);
  // Two is below the four already reached, so this succeeds and changes nothing.
  EXPECT_TRUE(run(gs.SetAchievementStepsAtLeast("cars", 2)).ok);
  EXPECT_EQ(run(gs.IncrementAchievement("ads", 0)).name, "BadInputError");
  ServiceScript::Set("gamesService.incrementAchievement", Behaviour::Fail());
  // The failed call must add nothing: the total stays at 3 + 2 = 5 instead of 12.
  EXPECT_EQ(run(gs.IncrementAchievement("ads", 7)).name, "NetworkError");

  Services::Reset();
  auto& local = static_cast<LocalGamesService&>(Services::gamesService());
  EXPECT_TRUE(local.achievement("first").unlocked);
  EXPECT_EQ(local.achievement("ads").steps, 5);
  EXPECT_EQ(local.achievement("cars").steps, 4);
  // Achievements come back from disk after the reset, but the signed-in state does not.
  EXPECT_EQ(run(local.UnlockAchievement("x")).name, "AuthenticationError");
}

}  // namespace
}  // namespace services
