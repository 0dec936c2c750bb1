#pragma once

#include "core/startup/long_task.h"

/// The start-up task that starts the install-attribution SDK. It is done as
/// soon as the SDK is started, which reports nothing back.
class AttributionInit : public LongTask {
 public:
  static inline engine::Ref<AttributionInit> I;

  void Awake() override;
  void Init() override;
  void SetLoaded() { loaded = true; }
};
