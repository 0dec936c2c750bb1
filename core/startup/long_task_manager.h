#pragma once

#include <vector>

#include "core/startup/long_task.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

/// The splash's start-up task queue: runs the subscribed tasks one after
/// another, in the order they subscribed, each once the previous one reports
/// loaded. Nothing waits for the queue as a whole.
class LongTaskManager : public engine::Component {
 public:
  /// Subscribed tasks, in order; a task subscribed twice stands twice.
  static inline std::vector<engine::Ref<LongTask>> plugins;
  /// True once the last task has loaded; nothing reads it.
  static inline bool Loaded = false;

  static void SubscribeTask(LongTask& longTask) { plugins.emplace_back(longTask); }

  void Start() override;
  engine::Routine RunTasks();
};
