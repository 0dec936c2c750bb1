#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui
namespace engine::render {
class Camera;
}

/// The marker pointing at the tower: the countdown, the distance and, after
/// the rescue, a check mark. Its own object moves in the world (at the view's
/// edge, then over the tower); the HUD element `markerRT` is drawn where that
/// point is on the screen, its arrow turned toward the tower.
class SurvivorsLevelMarker : public engine::Component {
 public:
  engine::Ref<engine::ui::CanvasGroup> cg;
  engine::Ref<engine::ui::RectTransform> markerRT;
  /// The arrow, turned so that its tip (drawn pointing down) points at the tower.
  engine::Ref<engine::ui::RectTransform> markerBG;
  engine::Ref<engine::ui::Text> timeText;
  engine::Ref<engine::ui::Text> distanceText;
  engine::GameObject* checkmark = nullptr;
  /// The camera whose picture the HUD element sits on; none: the element stays where it is.
  engine::Ref<engine::render::Camera> worldCamera;
  /// The world point the arrow points at; none: it stays as it is.
  engine::Transform* target = nullptr;

  /// Whole minutes in at least two digits and the seconds part: 75.4 s is "01:15".
  static std::string CountdownText(double seconds);
  /// Whole metres rounded up, never below 1: 10.2 is "11m".
  static std::string DistanceText(float metres);

  void Start() override;
  /// The HUD element shows and hides with the marker.
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void ShowTexts(bool shown);
  /// Fades the canvas group to the alpha in 0.2 s.
  void Fade(int alphaTarget);
  /// The texts fade out, the pulse ends and the check mark fades in.
  void ShowRescued();

 private:
  std::string PulseId() const;
  engine::Vec2 restScale_{1, 1};
};
