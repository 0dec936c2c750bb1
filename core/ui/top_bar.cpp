/*
 * Slides the bar by tweening its anchored y between 0, its place, and kHiddenY, and switches its
 * parts on and off. Each slide or placement first kills the tweens on the rect, so the latest call
 * wins and an unfinished slide does not report its arrival. ToggleContents and ToggleBackground
 * choose what shows, and SlideUp undoes that choice once the bar is out of view. Rect()
 * dereferences its lookup, so the object must carry a RectTransform.
 */
#include "core/ui/top_bar.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/number_format.h"
#include "engine/ui/ui_tweens.h"

namespace tw = engine::tween;

void TopBar::Awake() {
  // The first values lay out against a parent that has its final size.
  if (auto* parent = transform().parent()) {
    if (auto* rt = parent->gameObject().GetComponent<engine::ui::RectTransform>()) engine::ui::ForceRebuildLayout(*rt);
  }
  if (coinsText) coinsText->ForceMeshUpdate();
}

engine::ui::RectTransform& TopBar::Rect() { return *gameObject().GetComponent<engine::ui::RectTransform>(); }

void TopBar::SlideDown(float duration, std::function<void()> onCompleted) {
  auto& rt = Rect();
  tw::Kill(rt);
  rt.anchoredPosition({rt.anchoredPosition().x, kHiddenY});
  auto& move = tw::MoveAnchoredY(rt, 0, duration).SetEase(tw::Ease::OutQuint);
  if (onCompleted) move.OnComplete(std::move(onCompleted));
}

void TopBar::SlideUp(std::function<void()> onCompleted) {
  auto& rt = Rect();
  tw::Kill(rt);
  rt.anchoredPosition({rt.anchoredPosition().x, 0});
  // The slide ends 0.7 s later, so the callback holds a Ref it can test, not a bare `this`.
  engine::Ref<TopBar> self = this;
  tw::MoveAnchoredY(rt, kHiddenY, 0.4f)
      .SetDelay(0.3f)
      .SetEase(tw::Ease::OutQuint)
      .OnComplete([self, onCompleted = std::move(onCompleted)] {
        // The caller's action runs first and may destroy the bar, hence the test of `self` after
        // it and not before.
        if (onCompleted) onCompleted();
        if (!self) return;
        self->ToggleContents();
        self->ToggleBackground(true);
      });
}

void TopBar::SetDefaultPosition() {
  auto& rt = Rect();
  tw::Kill(rt);
  rt.anchoredPosition({rt.anchoredPosition().x, 0});
}

void TopBar::MoveUnder(engine::ui::RectTransform& container) {
  auto& rt = Rect();
  tw::Kill(rt);
  transform().SetParent(&container.transform(), false);
  // Set after the reparenting, because an anchored position is measured against the current
  // parent.
  rt.anchoredPosition({0, 0});
}

void TopBar::ToggleBackground(bool tgl) {
  if (bg) bg->SetActive(tgl);
}

void TopBar::ToggleContents(bool showCoins, bool showGems, bool showFuel, bool showShopBtn) {
  if (coinsGO) coinsGO->SetActive(showCoins);
  if (gemsGO) gemsGO->SetActive(showGems);
  if (fuelGO) fuelGO->SetActive(showFuel);
  if (shopBtnGO) shopBtnGO->SetActive(showShopBtn);
}

std::string TopBar::FormatAmount(int value) { return engine::ui::FormatN0(value); }

std::string TopBar::FormatFuel(int current, int capacity) { return fmt::format("{}/{}", current, capacity); }
