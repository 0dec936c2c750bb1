#pragma once

#include "engine/core/component.h"

/// The boot step: opens the splash once the save manager has loaded the saved
/// state, preparing the splash's pictures meanwhile. It must wake after the
/// save manager, which clears the event it subscribes to (the save manager's
/// execution order sees to that).
class InitLoadSplash : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void LoadSplashScene();
};
