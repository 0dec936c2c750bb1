#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class SurvivorsGroup;
class SurvivorsLevelMarker;
class SurvivorsLevelWindow;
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
  /// The frame ends between a video's close and the wait's resume.
  static constexpr int kResumeFramesAfterVideo = 5;

  SurvivorsGroup* currentSurvivorsGroup = nullptr;
  engine::Ref<SurvivorsLevelMarker> marker;
  /// The lowest and highest world y of the marker (none: unbounded).
  engine::Transform* markerMinPos = nullptr;
  engine::Transform* markerMaxPos = nullptr;
  MarkerPosition currentMarkerPosition = MarkerPosition::Screen;
  /// The distress window, shown with a group.
  engine::Ref<SurvivorsLevelWindow> levelWindow;
  engine::Ref<CameraFollow> cameraFollow;

  /// The rescue scene runs: the car ignores gas, turbo and tilt.
  bool isInCutscene = false;
  /// The stage has a group whose wait runs or can still start.
  bool isThereGroupInLevel = false;
  /// The stage being played: the progress record's when the manager wakes;
  /// a stage opened by name sets its own (SetStage) before the scene starts.
  int startingLevelID = -1;
  int startingSectionID = -1;

  void SetStage(int levelID, int sectionID);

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
  void ShowWindow(bool shown);
  void CopyTextsToWindow();
  /// The progress record's section when the stage started: finishing the stage moves it on.
  int recordSectionAtStart_ = -1;
  bool stageSet_ = false;
};

}  // namespace Survivors
