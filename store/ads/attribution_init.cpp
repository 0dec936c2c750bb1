#include "store/ads/attribution_init.h"

#include "core/startup/long_task_manager.h"
#include "services/services.h"

void AttributionInit::Awake() {
  I = this;
  LongTaskManager::SubscribeTask(*this);
}

void AttributionInit::Init() {
  services::Services::attribution().Start();
  loaded = true;
}
