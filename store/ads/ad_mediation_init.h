#pragma once

#include <string>

#include "core/startup/service_wait.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

/// Starts the advertising SDK once, at the splash, and holds the splash's
/// hand-over until the SDK has answered (or stayed silent past the time limit).
/// The first instance lives for the whole run; later copies remove themselves.
class AdMediationInit : public engine::Component {
 public:
  static inline engine::Ref<AdMediationInit> Instance;
  /// The SDK's app key, from the build's advertising settings.
  std::string APP_KEY;
  float timeLimitSeconds = kServiceTimeLimit;

  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartSdk();
  void OnInitialized();
  bool duplicate_ = false;
};
