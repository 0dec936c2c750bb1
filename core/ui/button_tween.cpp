/*
 * Turns presses on a button into a scale animation. The pointer handlers record the wanted state
 * in two flags, and the frame update eases the scale towards it until it arrives, then idles.
 * Awake has to come first, because the goals are multiples of the scale it records.
 */
#include "core/ui/button_tween.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void ButtonTween::Awake() {
  ogSize = transform().localScale();
  if (!btn) btn = GetComponent<engine::ui::Button>();
  if (btn) {
    btn->colors.pressedColor = {0.537f, 0.537f, 0.537f, 1};
    btn->colors.fadeDuration = 0.2f;
  }
}

void ButtonTween::OnPointerDown(const engine::PointerEvent&) {
  if (!btn || !btn->IsInteractable()) return;
  clicked = true;
  needToScale = true;
}

void ButtonTween::OnPointerUp(const engine::PointerEvent&) {
  if (!btn || !btn->IsInteractable()) {
    transform().localScale(ogSize);
    return;
  }
  transform().localScale(ogSize * scaleTarget);
  clicked = false;
  needToScale = true;
}

void ButtonTween::Update() {
  if (!needToScale) return;
  // The clamp keeps a long frame from overshooting: at speed 20, a frame of 0.1 s gives 2, cut to
  // 1, which lands exactly on the target.
  float t = std::clamp(engine::time().unscaledDeltaTime * scaleSpeed, 0.f, 1.f);
  engine::Vec2 target = clicked ? ogSize * scaleTarget : ogSize;
  engine::Vec2 scale = transform().localScale();
  scale = scale + (target - scale) * t;
  transform().localScale(scale);
  engine::Vec2 d = target - scale;
  // Moving by fractions only approaches the target, so a gap under 0.00001 (1e-10 squared) counts
  // as arrival.
  if (d.x * d.x + d.y * d.y < 1e-10f) needToScale = false;
}

void ButtonTween::SetOGScale() { transform().localScale(ogSize); }

void ButtonTween::SpawnInputExtender() {
  auto* parent = GetComponent<engine::ui::RectTransform>();
  if (!parent) return;
  auto& rt = engine::ui::CreateUIObject("InputExtenderkkkkk", *parent);
  rt.anchorMin = {-0.11f, -0.11f};
  rt.anchorMax = {1.11f, 1.11f};
  rt.sizeDelta = {0, 0};
  rt.anchoredPosition({0, 0});
  rt.localScale({1, 1});
  rt.gameObject().AddComponent<engine::ui::Image>().color = engine::Color::white().WithAlpha(0);
}
