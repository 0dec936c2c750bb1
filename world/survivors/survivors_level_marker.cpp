/*
 * Keeps a HUD element on the screen point where this component's world position falls, and turns
 * its arrow toward a target. Start launches an endless scale pulse under an id made from the
 * object's handle slot; ShowRescued and OnDestroy end it by that same id. LateUpdate does the
 * placing, so it works from the position the frame's Update calls left behind.
 */
#include "world/survivors/survivors_level_marker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tw = engine::tween;

std::string SurvivorsLevelMarker::CountdownText(double seconds) {
  // The cast drops the fraction, so 59.99 s reads "00:59"; minutes are not carried into hours, so
  // 6000 s reads "100:00".
  const long whole = static_cast<long>(std::max(0.0, seconds));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

std::string SurvivorsLevelMarker::DistanceText(float metres) {
  // The clamp comes before the rounding, so -40 gives "1m" and the cast to long stays in range.
  return fmt::format("{}m", static_cast<long>(std::ceil(std::clamp(metres, 1.f, 9999999.f))));
}

std::string SurvivorsLevelMarker::PulseId() const { return "marker-pulse:" + std::to_string(handleSlot()); }

void SurvivorsLevelMarker::Start() {
  if (!markerRT) return;
  // A slow heartbeat, so the eye finds the marker at the edge.
  restScale_ = markerRT->transform().localScale();
  tw::Scale(markerRT->transform(), restScale_ * 1.1f, 0.5f)
      .SetEase(tw::Ease::InBack)
      .SetLoops(-1, tw::LoopType::Yoyo)
      .SetId(PulseId())
      .SetLink(*this);
}

void SurvivorsLevelMarker::OnEnable() {
  if (markerRT) markerRT->gameObject().SetActive(true);
}

void SurvivorsLevelMarker::OnDisable() {
  if (markerRT) markerRT->gameObject().SetActive(false);
}

void SurvivorsLevelMarker::OnDestroy() { tw::Kill(PulseId()); }

void SurvivorsLevelMarker::LateUpdate() {
  if (!markerRT || !worldCamera) return;
  const engine::Vec2 at = transform().position();
  const engine::Vec3 screen = worldCamera->WorldToScreenPoint({at.x, at.y, 0});
  markerRT->transform().position({screen.x, screen.y});
  if (!markerBG || !target) return;
  const engine::Vec2 to = target->position() - at;
  // With the marker on its target the direction has no meaning, so the arrow keeps its last angle.
  // A target straight below gives -90 + 90 = 0, the arrow as drawn.
  if (to.sqrMagnitude() < 1e-6f) return;
  // The arrow is drawn pointing down: its right-hand axis turned toward the tower, then a quarter turn on.
  markerBG->transform().rotation(std::atan2(to.y, to.x) * 57.29578f + 90);
}

void SurvivorsLevelMarker::ShowTexts(bool shown) {
  if (timeText) timeText->gameObject().SetActive(shown);
  if (distanceText) distanceText->gameObject().SetActive(shown);
}

void SurvivorsLevelMarker::Fade(int alphaTarget) {
  if (!cg) return;
  tw::Kill(*cg);
  tw::FadeAlpha(*cg, static_cast<float>(alphaTarget), 0.2f);
}

void SurvivorsLevelMarker::ShowRescued() {
  for (engine::ui::Text* t : {timeText.get(), distanceText.get()}) {
    if (!t) continue;
    tw::FadeAlpha(*t, 0, 0.5f);
    // The countdown's plate goes with it.
    if (engine::Transform* up = t->transform().parent()) {
      if (auto* plate = up->gameObject().GetComponent<engine::ui::Image>()) tw::FadeAlpha(*plate, 0, 0.5f);
    }
  }
  // The pulse must end before the scale is put back, or its next step would write over the rest
  // scale.
  tw::Kill(PulseId());
  if (markerRT) markerRT->transform().localScale(restScale_);
  if (!checkmark) return;
  checkmark->SetActive(true);
  if (auto* image = checkmark->GetComponent<engine::ui::Image>()) {
    // Cleared at once because the fade waits 0.4 s; until then the mark would show at its stored
    // alpha.
    image->color.a = 0;
    tw::FadeAlpha(*image, 1, 0.5f).SetDelay(0.4f);
  }
}
