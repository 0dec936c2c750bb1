#pragma once

#include "core/startup/service_wait.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "services/remote_config.h"

/// Starts the online services and requests the remote values at the splash,
/// holding the splash's hand-over until the request is out (never until the
/// values arrive: every reader uses its default until then).
class FetchRemoteConfig : public engine::Component {
 public:
  static inline const services::ConfigAttributes userAttributes{};
  static inline const services::ConfigAttributes appAttributes{};

  /// Real seconds the online services' start-up may take before it counts as failed.
  float timeLimitSeconds = kServiceTimeLimit;

  void Start() override;

 private:
  engine::Routine FetchRoutine();
};
