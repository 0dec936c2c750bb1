/*
 * Starts attribution once per object and logs the scripted outcome when it arrives.
 */
#include "services/local_attribution.h"

#include "engine/core/log.h"

namespace services {

void LocalAttribution::Start() {
  if (started_) {
    engine::LogWarning("[Attribution] Already started; ignored");
    return;
  }
  // Set before the answer and kept after a failure, so a failed start is not tried again.
  started_ = true;
  engine::LogInfo("[Attribution] Starting");
  Behaviour b = ServiceScript::Get("attribution.start");
  answers_.Send(b, [b] {
    Status s = detail::StatusOf(b, "NetworkError");
    if (s.ok) {
      engine::LogInfo("[Attribution] Started; install recorded");
    } else {
      engine::LogWarning("[Attribution] Start failed: " + s.name);
    }
  });
}

}  // namespace services
