#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class SurvivorsGroup;
class SurvivorsLevelMarker;
class CameraFollow;

namespace Survivors {

/// The rescue manager every stage scene holds, with or without a group: the
/// car's input handlers read isInCutscene in every stage.
class SurvivorsLevelManager : public engine::Component {
 public:
  enum class MarkerPosition : int { Screen = 0, Tower = 1 };

  static inline engine::Ref<SurvivorsLevelManager> I;
  /// The longest the scripted roll to the stop mark may take before the scene gives up on it.
  static constexpr float kPushTimeout = 8;

  SurvivorsGroup* currentSurvivorsGroup = nullptr;
  engine::Ref<SurvivorsLevelMarker> marker;
  /// The lowest and highest world y of the marker.
  float markerMinY = -1e9f, markerMaxY = 1e9f;
  MarkerPosition currentMarkerPosition = MarkerPosition::Screen;
  /// The distress window's object, shown with a group.
  engine::GameObject* levelWindow = nullptr;
  engine::Ref<CameraFollow> cameraFollow;

  /// The rescue scene runs: the car ignores gas, turbo and tilt.
  bool isInCutscene = false;
  /// The stage has a group whose wait runs or can still start.
  bool isThereGroupInLevel = false;
  int startingLevelID = -1;
  int startingSectionID = -1;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CarReachedSurvivorsGroup(SurvivorsGroup* group);
  void TimeRanOut();
  void DisableTurbo();

 private:
  void UpdateMarker();
  engine::Routine Cutscene();
  engine::Routine PushCar();
  void TweenCamHeightForSurvivors(float height);
};

}  // namespace Survivors
