/*
 * Puts a rewarded ad over the whole screen and tells the caller once whether it was watched. Show
 * makes the canvas, stores the callback, builds the picture and starts the countdown routine,
 * while Update repaints the label and the progress from the end time. The countdown, the close
 * button and destruction can each finish the ad; over_ lets the first of them win and turns the
 * others into no-ops.
 */
#include "services/overlays/ad_overlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"
#include "services/overlays/overlay_kit.h"

namespace services::overlays {
namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;
namespace tw = engine::tween;

constexpr float kFadeIn = 0.25f, kFadeOut = 0.2f;
constexpr float kBarHeight = 150;

// Real time, not scaled game time, so the label and the progress keep pace with the RealSeconds
// wait in CountDown. Needs a current engine.
double Now() { return engine::Engine::Current().realTime(); }

}  // namespace

AdOverlay& AdOverlay::Show(float seconds, Done done) {
  RectTransform& root = MakeOverlayCanvas("AdOverlay", kAdSortingOrder, Color::black());
  AdOverlay& ad = root.gameObject().AddComponent<AdOverlay>();
  // Stored before anything can end the ad, so that End and OnDestroy find it.
  ad.done_ = std::move(done);
  ad.Build(seconds);
  ad.StartRoutine(ad.CountDown(seconds));
  return ad;
}

float AdOverlay::remaining() const {
  // Frozen at the end, so the progress stays where it stopped during the fade-out instead of
  // running on.
  if (over_) return leftAtEnd_;
  return static_cast<float>(std::max(0.0, endsAt_ - Now()));
}

void AdOverlay::Build(float seconds) {
  const Style::Colours& c = Colours();
  seconds_ = seconds;
  endsAt_ = Now() + seconds;
  RectTransform& root = *GetComponent<RectTransform>();
  group_ = gameObject().GetComponent<CanvasGroup>();
  RectTransform& video = Filling("Video", root);
  Flat(video, c.sky);
  BuildScene(video);
  BuildBar(root);
  Animate();
  // Paints the first countdown text now; the label is built empty and would stay so until the next
  // regular Update.
  Update();
}

// The "video": a car on a sunny hill under a shower of prizes, with the ad's headline.
void AdOverlay::BuildScene(RectTransform& video) {
  const Style::Colours& c = Colours();
  Picture(Element("Sun", video, {0.5f, 0}, {560, 700}, {300, 300}), "particle_dot", c.highlight);
  RectTransform& hill = Element("Hill", video, {0.5f, 0}, {0, 60}, {2600, 520});
  hill.localRotation(4);
  Flat(hill, c.grass);
  RectTransform& soil = Element("Soil", video, {0.5f, 0}, {0, -80}, {2600, 360});
  soil.localRotation(4);
  Flat(soil, c.soil);

  RectTransform& car = Element("Car", video, {0.5f, 0}, {-60, 455}, {640, 300});
  car.localRotation(4);
  Picture(car, "car_body");
  for (float x : {-160.f, 164.f}) {
    // The wheels are children of the car, so they tilt and bob with it. Their positions count from
    // its centre.
    RectTransform& wheel = Element("Wheel", car, {0.5f, 0.5f}, {x, -94}, {192, 192});
    Picture(wheel, "car_wheel");
    wheels_.emplace_back(wheel);
  }
  car_ = car;

  const struct {
    const char* icon;
    Vec2 at;
    float size;
  } prizes[] = {{"icon_coin", {-820, 420}, 150}, {"icon_gem", {-640, 560}, 130}, {"icon_coin", {-520, 380}, 120},
                {"icon_gem", {520, 600}, 120},   {"icon_coin", {780, 560}, 150}, {"icon_chest", {660, 440}, 200}};
  for (const auto& p : prizes) {
    RectTransform& rt = Element("Prize", video, {0.5f, 0}, p.at, {p.size, p.size});
    Picture(rt, p.icon);
    prizes_.emplace_back(rt);
  }

  // Made before the headline so that it lies beneath it, 6 units to the right and 6 down.
  RectTransform& shadow = Element("HeadlineShadow", video, {0.5f, 1}, {6, -226}, {1700, 150});
  Label(shadow, "REWARDED VIDEO AD", 124, c.shadow.WithAlpha(0.6f), TextAlignment::Center, true);
  RectTransform& headline = Element("Headline", video, {0.5f, 1}, {0, -220}, {1700, 150});
  Label(headline, "REWARDED VIDEO AD", 124, c.light, TextAlignment::Center, true);
  RectTransform& sub = Element("Subline", video, {0.5f, 1}, {0, -325}, {1700, 70});
  Label(sub, "A sample ad from the local stand-in", 50, c.shadow, TextAlignment::Center, true);
  RectTransform& caption = Element("Caption", video, {0.5f, 0}, {0, 18}, {0, 84});
  // Anchored to both sides with a width of 0, the strip is as wide as the screen. Its bottom is at
  // 18, right on top of the progress track, which is 18 high.
  caption.anchorMin = {0, 0};
  caption.anchorMax = {1, 0};
  caption.pivot = {0.5f, 0};
  Flat(caption, c.ink.WithAlpha(0.55f));
  Label(Filling("Label", caption), "Watch to the end for your reward, or close it early", 40, c.light,
        TextAlignment::Center, true);
}

// The player's controls over the video: what it is, the countdown, the close button, the progress.
void AdOverlay::BuildBar(RectTransform& root) {
  const Style::Colours& c = Colours();
  RectTransform& bar = Element("Bar", root, {0.5f, 1}, {0, 0}, {0, kBarHeight});
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  // With the pivot on the top edge the bar hangs down from it, so Animate can hide it by raising
  // it by its own height.
  bar.pivot = {0.5f, 1};
  Flat(bar, c.ink.WithAlpha(0.72f));
  bar_ = bar;

  RectTransform& badge = Element("Badge", bar, {0, 0.5f}, {110, 0}, {140, 80});
  Picture(badge, "button_orange", Color::white(), true);
  Label(Filling("Label", badge), "AD", 44, c.ink, TextAlignment::Center, true);
  RectTransform& what = Element("What", bar, {0, 0.5f}, {630, 0}, {860, 80});
  Label(what, "Advertisement \xc2\xb7 local stand-in", 42, c.light, TextAlignment::Left, true);

  RectTransform& pill = Element("Countdown", bar, {1, 0.5f}, {-390, 0}, {360, 90});
  Picture(pill, "progress_bg", Color::white(), true);
  countdown_ = Label(Filling("Label", pill), "", 40, c.light, TextAlignment::Center, true);

  RectTransform& close = Element("Close", bar, {1, 0.5f}, {-110, 0}, {120, 120});
  // Picture leaves its image out of raycasts, so the button would get no clicks without this.
  Picture(close, "icon_close").raycastTarget = true;
  Button& button = close.gameObject().AddComponent<Button>();
  button.onClick.AddListener(*this, [this] { End(false); });
  close_ = button;

  RectTransform& track = Element("Progress", root, {0.5f, 0}, {0, 0}, {0, 18});
  track.anchorMin = {0, 0};
  track.anchorMax = {1, 0};
  track.pivot = {0.5f, 0};
  Flat(track, c.ink.WithAlpha(0.6f));
  RectTransform& done = Filling("Done", track);
  Flat(done, c.highlight);
  progress_ = done;
}

void AdOverlay::Animate() {
  if (group_) {
    group_->alpha = 0;
    tw::FadeAlpha(*group_, 1, kFadeIn);
  }
  if (bar_) {
    // Starts just above the screen and drops in once the fade-in is under way.
    bar_->anchoredPosition({0, kBarHeight});
    tw::MoveAnchoredY(*bar_, 0, 0.35f).SetDelay(0.1f).SetEase(tw::Ease::OutBack);
  }
  if (car_) {
    // The bobbing is relative to where BuildScene put the car: from 455 up to 469 and back,
    // without end.
    Vec2 at = car_->anchoredPosition();
    tw::MoveAnchoredY(*car_, at.y + 14, 0.22f).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::InOutSine);
  }
  for (auto& wheel : wheels_) {
    if (!wheel) continue;
    // A turn of -360 degrees ends at the angle it started from, so each loop joins the next
    // without a jump.
    tw::LocalRotate(wheel->transform(), -360, 0.7f, tw::RotateMode::FastBeyond360)
        .SetEase(tw::Ease::Linear)
        .SetLoops(-1);
  }
  // Each prize starts 0.1 s after the one before, the sixth 0.5 s after the first, so they bob out
  // of step.
  for (size_t i = 0; i < prizes_.size(); ++i) {
    if (!prizes_[i]) continue;
    float y = prizes_[i]->anchoredPosition().y;
    tw::MoveAnchoredY(*prizes_[i], y + 26, 0.6f)
        .SetDelay(0.1f * static_cast<float>(i))
        .SetLoops(-1, tw::LoopType::Yoyo)
        .SetEase(tw::Ease::InOutSine);
  }
}

engine::Routine AdOverlay::CountDown(float seconds) {
  // Real seconds: the ad runs on while the game's time scale is 0.
  co_await engine::RealSeconds{seconds};
  // Does nothing when the close button came first, since End returns once over_ is set.
  End(true);
}

void AdOverlay::Update() {
  float left = remaining();
  if (countdown_) {
    if (!over_) {
      // Rounded up: 4.2 s left reads "Reward in 5", and 0 shows only when no time is left.
      countdown_->text(fmt::format("Reward in {}", static_cast<int>(std::ceil(left))));
    } else {
      countdown_->text(watched_ ? "Reward earned!" : "Closed");
    }
  }
  // The right anchor is the share already watched: 3.5 s left of 5 gives 0.3. The check keeps an
  // ad of zero length from dividing by zero.
  if (progress_ && seconds_ > 0) progress_->anchorMax = {1 - left / seconds_, 1};
}

// The order matters. remaining() must be read before over_ is set, because from then on it returns
// leftAtEnd_ itself. Update then paints the closing text at once.
void AdOverlay::End(bool watched) {
  if (over_) return;
  leftAtEnd_ = watched ? 0 : remaining();
  watched_ = watched;
  over_ = true;
  Update();
  FadeOutAndDestroy(gameObject(), group_.get(), kFadeOut);
  // The callback is moved out before the call, so it can't run twice even if it leads back here.
  // It comes last, as nothing after it depends on this object.
  if (Done done = std::exchange(done_, nullptr)) done(watched);
}

// Reports an ad destroyed from outside as not watched. After a normal End over_ is already set, so
// the destruction that follows the fade-out tells nobody again.
void AdOverlay::OnDestroy() {
  if (over_) return;
  over_ = true;
  if (Done done = std::exchange(done_, nullptr)) done(false);
}

}  // namespace services::overlays
