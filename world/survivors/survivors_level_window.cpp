/*
 * Slides a panel in from its resting place over a dimmer, fills in its texts and loops a distress
 * sound, then undoes this on closing. Showing and hiding both do nothing while UIAnimation reports
 * the panel as moving, and both slides carry the id UIAnimation gives that panel. The sound's
 * volume tweens run under an id of their own, so they can be replaced without touching the slide.
 */
#include "world/survivors/survivors_level_window.h"

#include "core/audio/level_music_controller.h"
#include "core/audio/sound_manager.h"
#include "core/text/lstring.h"
#include "core/text/text_manager.h"
#include "core/ui/ui_animation.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "stage/hud/level_ui_controller.h"

namespace tw = engine::tween;

namespace {

// Used for the dimmer's fade and as the slide's delay, so the two stay in step.
constexpr float kDelay = 1.5f;
constexpr float kMoveSeconds = 0.35f;

// The volume tweens of the distress sound carry this id, so a close stops them alone.
std::string SoundTweenId(const engine::Object& o) { return "distress:" + std::to_string(o.handleSlot()); }

}  // namespace

void SurvivorsLevelWindow::Start() {
  if (audioSource) SoundManager::soundSources.push_back(audioSource);
}

void SurvivorsLevelWindow::OnDestroy() {
  if (windowRT) tw::Kill(*windowRT);
  if (audioSource) tw::Kill(SoundTweenId(*this));
}

bool SurvivorsLevelWindow::Moving() const { return windowRT && UIAnimation::IsMoving(*windowRT); }

bool SurvivorsLevelWindow::IsOpen() const { return windowRT && windowRT->gameObject().activeInHierarchy(); }

void SurvivorsLevelWindow::FadeSound(float to, float seconds) {
  if (!audioSource) return;
  // A rise still running would pull the volume against a new fade; the latest call wins.
  tw::Kill(SoundTweenId(*this));
  tw::Volume(*audioSource, to, seconds).SetId(SoundTweenId(*this)).SetLink(*this);
}

void SurvivorsLevelWindow::ShowWindow() {
  if (!windowRT || Moving()) return;
  gameObject().SetActive(true);
  if (txtDistressText) txtDistressText->text(TextManager::DISTRESS_SIGNAL);
  if (txtTitle) txtTitle->text(TextManager::GetTextUpperCase(LString::SURVIVORS_IN_DANGER));
  if (txtButton) txtButton->text(TextManager::GetTextUpperCase(LString::ON_MY_WAY));
  if (LevelUIController::I) LevelUIController::I->CheckAndEnableCursor();
  if (fader) UIAnimation::FadeInImage(*fader, engine::Color::black(), kDelay);
  windowRT->gameObject().SetActive(true);
  // The panel is active from here on but waits off the screen until the delay has passed, so
  // IsOpen is already true in that time.
  windowRT->anchoredPosition(kAway);
  tw::MoveAnchored(*windowRT, {0, 0}, kMoveSeconds)
      .SetDelay(kDelay)
      .SetEase(tw::Ease::OutBack)
      .SetTarget(*windowRT)
      .SetId(UIAnimation::InstanceId(*windowRT))
      .OnStart([] {
        if (LevelMusicController::I) LevelMusicController::I->PlayPopUpSound();
      });
  if (audioSource) {
    audioSource->loop(true);
    audioSource->Play();
    FadeSound(SoundManager::soundVolume, 0.3f);
  }
}

void SurvivorsLevelWindow::HideWindow() {
  if (!IsOpen() || Moving()) return;
  if (LevelMusicController::I) {
    LevelMusicController::I->PlayClickSound();
    LevelMusicController::I->PlayPopUpSound();
  }
  if (LevelUIController::I) LevelUIController::I->CheckAndDisableCursor();
  if (fader) UIAnimation::FadeOutImage(*fader, engine::Color::black(), 0.1f);
  // The callback holds its own Ref and tests it, so the end of the slide does not lean on the
  // window component.
  engine::Ref<engine::ui::RectTransform> panel = windowRT;
  tw::MoveAnchored(*windowRT, kAway, kMoveSeconds)
      .SetEase(tw::Ease::InBack)
      .SetTarget(*windowRT)
      .SetId(UIAnimation::InstanceId(*windowRT))
      .OnComplete([panel] {
        if (panel) panel->gameObject().SetActive(false);
      });
  // The call for help dies away rather than cutting off; the source stops once it is silent.
  if (audioSource) {
    engine::Ref<engine::AudioSource> source = audioSource;
    FadeSound(0, 0.3f);
    // Must not be shorter than the fade. It also ends before the 0.35 s slide does, and ShowWindow
    // refuses to run during the slide, so this Stop cannot silence a reopened window.
    tw::DelayedCall(*this, 0.3f, [source] {
      if (source) source->Stop();
    });
  }
}
