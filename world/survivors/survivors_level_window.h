#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class SurvivorsLevelMarker;

/// The distress window a stage opens the first time its group is met: a panel
/// sliding in over a dimmer with a looping call for help.
class SurvivorsLevelWindow : public engine::Component {
 public:
  /// Where the panel rests, off the top of the screen, while closed.
  static constexpr engine::Vec2 kAway{0, 1550};

  /// The window's own copy of the HUD marker: the stage copies the texts into it.
  engine::Ref<SurvivorsLevelMarker> marker;
  engine::Ref<engine::ui::RectTransform> windowRT;
  engine::Ref<engine::ui::Text> txtDistressText;
  engine::Ref<engine::ui::Text> txtTitle;
  engine::Ref<engine::ui::Text> txtButton;
  engine::Ref<engine::ui::Image> fader;
  bool canUpdateMarker = false;
  engine::Ref<engine::AudioSource> audioSource;

  void Start() override;
  void OnDestroy() override;

  void ShowWindow();
  void HideWindow();
  /// The panel is on the screen or on its way (false once it has left).
  bool IsOpen() const;

 private:
  bool Moving() const;
  void FadeSound(float to, float seconds);
};
