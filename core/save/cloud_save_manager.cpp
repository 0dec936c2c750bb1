/*
 * Runs the cloud copy of the save as coroutines that open the slot and then read or commit it.
 * Sign-in leads through ProcessAuthentication to LoadRoutine, which hands the slot's bytes to
 * ResolveConflict; SaveToCloud leads to UploadRoutine. The two share isSyncing_, so one runs at a
 * time, and an upload asked for meanwhile is remembered in _pendingSave. Every way out of a
 * routine passes through EndLoad or FinishSaveToCloud, which release isSyncing_, raise the event
 * and start the queued upload.
 */
#include "core/save/cloud_save_manager.h"

#include <fmt/format.h>

#include "core/save/round_trip_time.h"
#include "core/save/save_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "services/services.h"

using engine::Future;
using services::GamesService;
using services::SlotOpenResult;
using services::SlotReadResult;
using services::Status;

// The int exists only so that the call runs during static initialisation.
[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(CloudSaveManager::Instance, CloudSaveManager::OnCloudLoadComplete);

namespace {

GamesService& Games() { return services::Services::gamesService(); }

void Info(const std::string& s) { engine::LogInfo("[CloudSaveManager] " + s); }
void Warning(const std::string& s) { engine::LogWarning("[CloudSaveManager] " + s); }
void Error(const std::string& s) { engine::LogError("[CloudSaveManager] " + s); }

}  // namespace

// Adds up unscaled frame times, so a paused game still reaches the limit; at 60 frames a second,
// 10 seconds are about 600 frames. The answer is checked before the limit, so one that arrives in
// the last frame still counts. Giving up ends the wait but doesn't cancel the request. The caller
// has to keep the future and the flag alive until this returns, as both are held by reference.
template <class T>
engine::Routine CloudSaveManager::Await(const Future<T>& answer, bool* arrived) {
  float waited = 0;
  while (!answer.IsDone()) {
    if (waited >= _timeoutSeconds) {
      *arrived = false;
      co_return;
    }
    co_await engine::NextFrame{};
    waited += engine::time().unscaledDeltaTime;
  }
  *arrived = true;
}

void CloudSaveManager::Awake() {
  if (Instance && Instance.get() != this) {
    // Makes SaveToCloud do nothing should it still be called on this component; the first instance
    // stays in charge.
    duplicate_ = true;
    engine::Destroy(*this);
    return;
  }
  Instance = this;
}

bool CloudSaveManager::IsSignedIn() const { return Games().IsSignedIn(); }

void CloudSaveManager::InitializeAndSignIn() {
  Games().Activate();
  SignIn(true);
}

void CloudSaveManager::SignIn(bool automatic) {
  // Set before the routine starts, because ProcessAuthentication reads it to decide whether a
  // second attempt follows.
  _automaticLoginAttempt = automatic;
  StartRoutine(SignInRoutine(automatic ? Games().SignInSilently() : Games().SignInInteractively()));
}

// A sign-in that never answers would hold the boot scene for good: it gets the
// same time limit as every other wait for the service.
engine::Routine CloudSaveManager::SignInRoutine(Future<Status> answer) {
  bool arrived = false;
  co_await Await(answer, &arrived);
  // A timeout counts as a failed attempt, so a silent sign-in without an answer goes on to the
  // interactive one; both together can take twice the limit.
  ProcessAuthentication(arrived ? answer.Get() : Status::Failure("Timeout"));
}

void CloudSaveManager::ProcessAuthentication(const Status& status) {
  if (status.ok) {
    // Has to come before the load, which refuses to run without it.
    isCloudAvailable_ = true;
    LoadFromCloud();
    return;
  }
  if (_automaticLoginAttempt) {
    Warning(fmt::format("Automatic sign-in failed: {}. Attempting manual authentication.", status.name));
    // This clears the automatic flag, so a second failure falls through to offline mode instead of
    // trying again.
    SignIn(false);
    return;
  }
  isCloudAvailable_ = false;
  Warning(fmt::format("Sign-in failed: {}. Running offline.", status.name));
  OnCloudLoadComplete.Invoke(false);
}

// A refused call just logs: it raises no OnCloudLoadComplete, so nothing should wait for the event
// after it.
void CloudSaveManager::LoadFromCloud() {
  if (!isCloudAvailable_) return Warning("Not signed in.");
  if (isSyncing_) return Warning("Sync already in progress.");
  StartRoutine(LoadRoutine());
}

void CloudSaveManager::SaveToCloud() {
  if (!isCloudAvailable_ || duplicate_) return;
  if (isSyncing_) {
    Info("Sync already in progress - queuing another save for when it finishes.");
    // A flag and not a counter: however many requests come in during a sync, one upload follows,
    // and it sends the record as it is by then.
    _pendingSave = true;
    return;
  }
  StartRoutine(UploadRoutine());
}

void CloudSaveManager::SignOut() {
  isCloudAvailable_ = false;
  OnSignInChanged.Invoke(false);
}

engine::Routine CloudSaveManager::LoadRoutine() {
  isSyncing_ = true;
  Info("Opening cloud save for read...");
  Future<SlotOpenResult> open = Games().OpenSlot(_saveSlotName);
  bool arrived = false;
  co_await Await(open, &arrived);
  if (!arrived) {
    Error("Load timed out.");
    co_return EndLoad(false);
  }
  if (!open.Get().status.ok) {
    Warning("Open failed: " + open.Get().status.name);
    co_return EndLoad(false);
  }
  Future<SlotReadResult> read = Games().ReadSlot(open.Get().slot);
  co_await Await(read, &arrived);
  if (!arrived) {
    Error("Read timed out.");
    co_return EndLoad(false);
  }
  // A slot that holds no bytes has nothing to compare, so it takes the same way out as a failed
  // read.
  if (read.Get().status.ok && !read.Get().bytes.empty()) {
    co_return EndLoad(ResolveConflict(read.Get().bytes, open.Get().slot.lastModified));
  }
  Info("No cloud data found or read failed. Using local save.");
  EndLoad(false);
}

void CloudSaveManager::EndLoad(bool result) {
  // Cleared before the event, so a handler that looks at IsSyncing sees the load as over.
  isSyncing_ = false;
  OnCloudLoadComplete.Invoke(result);
  if (_pendingSave) {
    // Cleared before the upload starts, so a request made during that upload can queue another.
    _pendingSave = false;
    StartRoutine(UploadRoutine());
  }
}

bool CloudSaveManager::ResolveConflict(const std::vector<uint8_t>& cloudBytes,
                                       engine::Clock::TimePoint cloudTimestamp) {
  // Without a save manager the minimum time stands in, so any later cloud time wins;
  // ApplyCloudData then refuses for lack of a manager.
  RoundTripTime local = SaveManager::Instance ? SaveManager::Instance->LastSaveTimestamp() : RoundTripTime::MinValue();
  RoundTripTime cloud = RoundTripTime::FromUtc(cloudTimestamp);
  Info(
      fmt::format("Local timestamp: {}  |  Cloud timestamp: {}", local.UniversalSortable(), cloud.UniversalSortable()));
  // Compared in UTC ticks, and strictly: equal times keep the local save.
  if (cloud.UtcTicks() > local.UtcTicks()) {
    Info("Cloud save is newer - applying cloud data.");
    return ApplyCloudData(cloudBytes);
  }
  Info("Local save is newer - keeping local data.");
  return false;
}

bool CloudSaveManager::ApplyCloudData(const std::vector<uint8_t>& bytes) {
  // The preset text is what gets logged when there is no manager, since ApplyCloudJson isn't
  // reached then.
  std::string error = "there is no save manager";
  std::string text(bytes.begin(), bytes.end());
  // Only a whole record replaces the player's; the next upload mends the slot.
  if (!SaveManager::Instance || !SaveManager::Instance->ApplyCloudJson(text, &error)) {
    Error(fmt::format("Failed to apply cloud data: the slot {}: {}", _saveSlotName, error));
    return false;
  }
  Info("Cloud data applied successfully.");
  return true;
}

std::optional<std::vector<uint8_t>> CloudSaveManager::SerializeLocalData() {
  if (!SaveManager::Instance) {
    Error("Serialization error: there is no save manager");
    return std::nullopt;
  }
  std::string text = SaveManager::Instance->ToJson();
  return std::vector<uint8_t>(text.begin(), text.end());
}

engine::Routine CloudSaveManager::UploadRoutine() {
  isSyncing_ = true;
  Info("Opening cloud save for write...");
  Future<SlotOpenResult> open = Games().OpenSlot(_saveSlotName);
  bool arrived = false;
  co_await Await(open, &arrived);
  if (!arrived) {
    Error("Save open timed out.");
    co_return FinishSaveToCloud(false);
  }
  if (!open.Get().status.ok) {
    Warning("Open for write failed: " + open.Get().status.name);
    co_return FinishSaveToCloud(false);
  }
  // Serialized only once the slot is open, so changes made during that wait are part of the
  // upload.
  auto bytes = SerializeLocalData();
  if (!bytes) {
    Error("Failed to serialize local data.");
    co_return FinishSaveToCloud(false);
  }
  std::string description = "Saved " + RoundTripTime::FromUtc(engine::Clock::UtcNow()).UtcDateTime() + " UTC";
  Future<Status> commit = Games().CommitSlot(open.Get().slot, std::move(*bytes), description);
  co_await Await(commit, &arrived);
  if (!arrived) {
    Error("Commit timed out.");
    co_return FinishSaveToCloud(false);
  }
  if (commit.Get().ok) {
    Info("Cloud save successful.");
  } else {
    Info("Cloud save failed: " + commit.Get().name);
  }
  FinishSaveToCloud(commit.Get().ok);
}

// Without this call at every end of an upload isSyncing_ would stay set, and later saves would
// only be queued.
void CloudSaveManager::FinishSaveToCloud(bool success) {
  isSyncing_ = false;
  OnCloudSaveComplete.Invoke(success);
  if (_pendingSave) {
    _pendingSave = false;
    StartRoutine(UploadRoutine());
  }
}
