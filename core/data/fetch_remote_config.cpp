/*
 * Registers a waiting task with SceneLoader, starts the online services under a time limit,
 * requests the remote values and completes the task on each path, without waiting for the values.
 */
#include "core/data/fetch_remote_config.h"

#include "core/util/log.h"
#include "core/startup/scene_loader.h"
#include "services/services.h"

void FetchRemoteConfig::Start() {
  // Comes before the routine starts, so the task is registered before it can complete.
  SceneLoader::RegisterWaitingTask();
  StartRoutine(FetchRoutine());
}

engine::Routine FetchRemoteConfig::FetchRoutine() {
  auto& config = services::Services::remoteConfig();
  auto init = config.InitializeOnlineServices();
  co_await AwaitServiceAnswer(init, timeLimitSeconds);
  // After a timeout there is no answer to read, so this test must precede Get.
  if (!init.IsDone()) {
    Log::Error("Remote config: the online services did not start in time");
  } else if (!init.Get().ok) {
    Log::Error("Remote config: the online services failed to start: " + init.Get().name);
  } else {
    auto fetched = config.FetchConfigs(userAttributes, appAttributes);
    Log::Config("Remote config fetch requested");
    fetched.Then([](const services::Status& s) {
      if (s.ok) {
        Log::Config("Remote config fetched");
      } else {
        Log::Warning("Remote config fetch failed: " + s.name);
      }
    });
  }
  SceneLoader::CompleteWaitingTask();
}
