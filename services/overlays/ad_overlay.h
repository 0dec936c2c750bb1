#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui.h"

namespace services::overlays {

/// The local rewarded "video": covers the whole screen, counts down in real
/// seconds (so it runs on while the game is paused) and has a close button.
/// Lives on the root of its own canvas, which survives scene loads and goes
/// once the ad is over.
class AdOverlay : public engine::Component {
 public:
  /// Told once: true when the countdown ran out, false when closed early (or
  /// when the overlay was destroyed before either).
  using Done = std::function<void(bool watched)>;

  /// Puts an ad of `seconds` on the screen.
  static AdOverlay& Show(float seconds, Done done);

  /// Real seconds left, 0 once over.
  float remaining() const;
  /// Watched to the end or closed: the overlay is on its way out.
  bool over() const { return over_; }
  engine::ui::Button& closeButton() const { return *close_; }
  const engine::ui::Text& countdownText() const { return *countdown_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void Build(float seconds);
  void BuildScene(engine::ui::RectTransform& video);
  void BuildBar(engine::ui::RectTransform& root);
  void Animate();
  engine::Routine CountDown(float seconds);
  void End(bool watched);

  Done done_;
  double endsAt_ = 0;
  float seconds_ = 0;
  float leftAtEnd_ = 0;
  bool over_ = false;
  bool watched_ = false;
  engine::Ref<engine::ui::CanvasGroup> group_;
  engine::Ref<engine::ui::Button> close_;
  engine::Ref<engine::ui::Text> countdown_;
  engine::Ref<engine::ui::RectTransform> progress_;
  engine::Ref<engine::ui::RectTransform> bar_;
  engine::Ref<engine::ui::RectTransform> car_;
  std::vector<engine::Ref<engine::ui::RectTransform>> wheels_, prizes_;
};

}  // namespace services::overlays
