#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Survivors {

/// The rescue manager every stage scene holds, with or without a group: the
/// car's input handlers read isInCutscene in every stage.
class SurvivorsLevelManager : public engine::Component {
 public:
  static inline engine::Ref<SurvivorsLevelManager> I;

  /// The rescue scene runs: the car ignores gas, turbo and tilt.
  bool isInCutscene = false;
  /// The stage has a group whose wait runs or can still start.
  bool isThereGroupInLevel = false;
  int startingLevelID = -1;
  int startingSectionID = -1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Survivors
