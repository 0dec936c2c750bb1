#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/future.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "services/status.h"

/// Mirrors the save file to a saved-game slot of the games service. At start
/// (file mode) it signs in, reads the slot and lets a strictly newer cloud copy
/// replace the local record, then raises OnCloudLoadComplete. Afterwards every
/// save is followed by an upload of the same JSON text. Every wait for the
/// service, sign-in included, ends after `_timeoutSeconds` of real time.
class CloudSaveManager : public engine::Component {
 public:
  /// Right after the save manager, before anything else of the boot scene.
  static constexpr int kExecutionOrder = -999;

  static inline engine::Ref<CloudSaveManager> Instance;
  /// The start-up cloud load has ended; true when a newer cloud copy was applied.
  static inline engine::Event<bool> OnCloudLoadComplete;
  /// An upload has ended; true on success.
  engine::Event<bool> OnCloudSaveComplete;
  /// Raised with false by SignOut.
  engine::Event<bool> OnSignInChanged;

  std::string _saveSlotName = "game_save_slot_01";
  /// Limit of each wait for the service, in real seconds.
  float _timeoutSeconds = 10;

  bool IsSyncing() const { return isSyncing_; }
  bool IsCloudAvailable() const { return isCloudAvailable_; }
  /// The games service reports a signed-in player.
  bool IsSignedIn() const;

  void Awake() override;

  /// Activates the games-service client and starts the silent sign-in.
  void InitializeAndSignIn();
  void Init() { InitializeAndSignIn(); }
  /// The sign-in callback: a failed silent attempt tries the interactive one.
  void ProcessAuthentication(const services::Status& status);
  void LoadFromCloud();
  /// Starts an upload, or queues one while a load or upload runs; nothing offline.
  void SaveToCloud();
  void SignOut();

  /// Applies the cloud copy when it is strictly newer than the local save; true when applied.
  bool ResolveConflict(const std::vector<uint8_t>& cloudBytes, engine::Clock::TimePoint cloudTimestamp);
  /// False (logged) when the bytes hold no record or don't parse; the local record then stays.
  bool ApplyCloudData(const std::vector<uint8_t>& bytes);
  std::optional<std::vector<uint8_t>> SerializeLocalData();
  void FinishSaveToCloud(bool success);

 private:
  void SignIn(bool automatic);
  engine::Routine SignInRoutine(engine::Future<services::Status> answer);
  engine::Routine LoadRoutine();
  engine::Routine UploadRoutine();
  void EndLoad(bool result);
  /// Waits for the answer a frame at a time; `arrived` false once `_timeoutSeconds` of real time
  /// passed first. Takes references only: g++ 12 destroys temporaries of a co_await operand twice.
  template <class T>
  engine::Routine Await(const engine::Future<T>& answer, bool* arrived);

  bool _automaticLoginAttempt = false;
  bool _pendingSave = false;
  bool isSyncing_ = false;
  bool isCloudAvailable_ = false;
  bool duplicate_ = false;
};
