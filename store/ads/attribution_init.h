#pragma once

#include "core/startup/long_task.h"

/// The start-up task that starts the install-attribution SDK, once per process:
/// a second splash (or a second task) finds it started and only reports done.
/// The SDK reports nothing back, so the task is done as soon as its Init has
/// returned and the start-up never waits on it.
class AttributionInit : public LongTask {
 public:
  static inline engine::Ref<AttributionInit> I;

  void Awake() override;
  void Init() override;
  void SetLoaded() { loaded = true; }
};
