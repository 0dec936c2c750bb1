#pragma once

#include "core/startup/scene_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

/// The splash: sets the language, the frame rate and the physics step, plays
/// the logo and then hands over to the tutorial or the menu through its loader,
/// which holds the hand-over until every start-up service has reported.
class SplashLoader : public engine::Component {
 public:
  engine::Ref<SceneLoader> sceneLoader;
  engine::Ref<engine::ui::Image> quorvelLogoImg;
  /// Plays the logo's sound (its clip is set by the scene).
  engine::Ref<engine::AudioSource> audioSource;
  /// The logo's rectangle, taken from the image at the first frame.
  engine::Ref<engine::ui::RectTransform> quorvelLogoRT;

  /// Seconds of the logo animation, from its start to the hand-over request.
  static constexpr float kLogoSeconds = 3.2f;

  /// The language and every text, then the screen kept awake.
  void Awake() override;
  void Start() override;

  void LoadMainMenu();
  void LoadTutorialScene();
  void StartQuorvelLogoAnimation();

  /// Frames per second for a device with this much memory.
  static int TargetFrameRateFor(int systemMemoryMB) { return systemMemoryMB >= 3500 ? 60 : 30; }

 private:
  engine::Routine StartUp();
};
