/*
 * Awake puts the task in the start-up queue, and Init later starts the attribution SDK unless it
 * already runs; either way the task then counts as loaded.
 */
#include "store/ads/attribution_init.h"

#include "core/startup/long_task_manager.h"
#include "core/util/log.h"
#include "engine/core/static_resets.h"
#include "services/services.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(AttributionInit::I);

void AttributionInit::Awake() {
  I = this;
  LongTaskManager::SubscribeTask(*this);
}

void AttributionInit::Init() {
  auto& sdk = services::Services::attribution();
  if (!sdk.started()) {
    sdk.Start();
  } else {
    Log::State("AttributionInit: the attribution SDK runs already");
  }
  loaded = true;
}
