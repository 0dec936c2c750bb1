#include "core/startup/long_task_manager.h"

#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(LongTaskManager::plugins, LongTaskManager::Loaded);

namespace {

// A task that throws from Init is logged and skipped, so one broken service
// does not keep every later one from starting.
bool StartTask(LongTask& task) {
  try {
    task.Init();
    return true;
  } catch (const std::exception& e) {
    engine::LogError("[LongTaskManager] " + task.gameObject().name() + " failed to start: " + e.what());
  } catch (...) {
    engine::LogError("[LongTaskManager] " + task.gameObject().name() + " failed to start");
  }
  return false;
}

}  // namespace

void LongTaskManager::Start() { StartRoutine(RunTasks()); }

engine::Routine LongTaskManager::RunTasks() {
  Loaded = false;
  co_await engine::Seconds{0.5f};
  for (size_t i = 0; i < plugins.size(); ++i) {
    engine::Ref<LongTask> task = plugins[i];
    if (!task) continue;  // its object is gone: nothing to wait for
    if (!StartTask(*task)) continue;
    engine::LogInfo("PluginInit:" + task->gameObject().name());
    co_await engine::Until{[task] { return !task || task->IsLoaded(); }};
    co_await engine::Seconds{0.08f};
  }
  Loaded = true;
}
