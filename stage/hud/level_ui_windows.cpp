// The HUD's interactive side: the driving controls and their tutorial hooks,
// the tutorial hints and slow motion, the pause menu and its ways out, the
// one-time turbo window, the first-chest window and the pause on focus loss.
#include <algorithm>

#include "core/audio/level_music_controller.h"
#include "core/audio/sound_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_x.h"
#include "core/startup/scene_controller.h"
#include "core/ui/ui_animation.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "stage/car/car_controller.h"
#include "stage/hud/drive_button.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/run/level_controller.h"

namespace tw = engine::tween;
using engine::Color;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

// Two separate ids, so that ending the tutorial's slow motion and replacing the chest window's
// time blend each kill their own tweens only.
constexpr const char* kSlowMotionId = "TUTSLOW";
constexpr const char* kTimeScaleId = "HUDTIMESCALE";

void PlayClick() {
  if (LevelMusicController::I) LevelMusicController::I->PlayClickSound();
}

void PlayPopUp() {
  if (LevelMusicController::I) LevelMusicController::I->PlayPopUpSound();
}

void SetPitch(float pitch) {
  if (LevelMusicController::I) LevelMusicController::I->SetPitch(pitch);
}

Color Black(float alpha) { return Color::black().WithAlpha(alpha); }

void SetInteractable(const engine::Ref<RectTransform>& rt, bool on) {
  if (!rt) return;
  if (auto* button = rt->GetComponent<engine::ui::Button>()) button->interactable(on);
}

}  // namespace

// ---- driving controls ----

void LevelUIController::GasDown() {
  if (GameDataManager::ShowTutorial && gasHoldText) {
    // An active dimmer means the hint was shown with it, so both have to go together. Otherwise
    // only the text fades. The press reaches the car either way.
    if (tutorialFader && tutorialFader->gameObject().activeSelf() && gasButton) {
      StopTextAnimationWithFade(*gasButton, *gasHoldText);
    } else {
      StopTextAnimation(*gasHoldText);
    }
  }
  if (CarController* car = Car()) car->GasDown();
}

void LevelUIController::GasUp() {
  if (CarController* car = Car()) car->GasUp();
}

void LevelUIController::TurboDown() {
  if (GameDataManager::ShowTutorial && turboHoldText) {
    if (tutorialFader && tutorialFader->gameObject().activeSelf() && turboButton) {
      StopTextAnimationWithFade(*turboButton, *turboHoldText);
      // Undoes the lock that StartTurboTutorial puts on the gas button while it waits for the
      // turbo press.
      SetInteractable(gasButton, true);
    } else {
      StopTextAnimation(*turboHoldText);
    }
    StopSlowMotionEffect();
  }
  if (CarController* car = Car()) car->TurboDown();
}

void LevelUIController::TurboUp() {
  if (CarController* car = Car()) car->TurboUp();
}

void LevelUIController::TurnLeft() {
  if (CarController* car = Car()) car->RotateLeftDown();
}

void LevelUIController::TurnRight() {
  if (CarController* car = Car()) car->RotateRightDown();
}

void LevelUIController::TurnUp() {
  CarController* car = Car();
  if (!car) return;
  // The car's lean is cleared first and then set again from the buttons still held. Left is asked
  // first, so it wins if both are held.
  car->RotateUp();
  // Letting go of one lean button while the other is held leans that way.
  auto held = [](const Ref<RectTransform>& rt) {
    auto* button = rt ? rt->GetComponent<DriveButton>() : nullptr;
    return button && button->isHeld();
  };
  if (held(turnLeftButton)) {
    car->RotateLeftDown();
  } else if (held(turnRightButton)) {
    car->RotateRightDown();
  }
}

// ---- which window is open ----

bool LevelUIController::PauseWindowOpen() const { return Active(pauseWindow); }
bool LevelUIController::TurboWindowOpen() const { return Active(turboTutorialWindow); }
bool LevelUIController::ChestWindowOpen() const { return Active(chestOnboardingWindow); }
bool LevelUIController::ResultWindowOpen() const { return resultScreen.windowOpen && resultScreen.windowOpen(); }
bool LevelUIController::SurvivorsWindowOpen() const { return survivorsWindowOpen && survivorsWindowOpen(); }

// ---- car sounds ----

void LevelUIController::StopCarSounds() {
  CarController* car = Car();
  if (!car || !SoundManager::IsSoundEnabled()) return;
  car->StopEngineSound();
  car->StopTurboSound();
}

// A run that is over keeps its engine quiet.
void LevelUIController::StartCarSounds() {
  CarController* car = Car();
  // The turbo sound comes back only if the turbo is still on, since StopCarSounds silenced both
  // sounds without keeping their state.
  if (!car || !SoundManager::IsSoundEnabled() || LevelController::gameLost) return;
  car->PlayEngineSound();
  if (car->isTurboEnabled) car->PlayTurboSound();
}

// ---- pause menu ----

void LevelUIController::CallPauseMenu() {
  // A repeated request would stop the sounds again and raise PauseMenuOpened twice. Once the stage
  // is being left, no menu may freeze the time again.
  if (PauseWindowOpen() || leaving_) return;
  engine::time().timeScale = 0;
  StopCarSounds();
  PauseMenuIn();
  OnPauseMenuOpened();
}

void LevelUIController::PauseMenuIn() {
  PlayClick();
  PlayPopUp();
  if (fader) FadeInImage(*fader, Black(kHudDimmerAlpha));
  if (pauseWindow) {
    // A slide-out still running would pull against the slide-in, and its end would let the game
    // run under the open menu. The closing flag is cleared by hand here, not left to that slide's
    // end.
    tw::Kill(UIAnimation::InstanceId(*pauseWindow));
    pauseClosing_ = false;
    // Open from the request on, so a second request during the slide's delay finds it open.
    pauseWindow->gameObject().SetActive(true);
    UIAnimation::MoveInRectTransform(*pauseWindow, {0, 0}, 0.1f);
  }
  CheckAndEnableCursor();
}

void LevelUIController::ContinuePlay() {
  // The window stays up while it slides off, so its button can be pressed again. The flag keeps a
  // second press from repeating the sounds and the closed event.
  if (pauseClosing_ || leaving_) return;
  PlayClick();
  StartCarSounds();
  PauseMenuOut();
  OnPauseMenuClosed();
}

void LevelUIController::PauseMenuOut() {
  CheckAndDisableCursor();
  PlayClick();
  PlayPopUp();
  if (fader) FadeOutImage(*fader, Black(0), 0.1f);
  SlidePauseWindowAway(UIAnimation::kMoveSeconds, nullptr);
}

void LevelUIController::SlidePauseWindowAway(float seconds, Callback afterwards) {
  // The game stays frozen until the window has left.
  auto resume = [self = Ref<LevelUIController>(this), afterwards] {
    if (self) {
      self->pauseClosing_ = false;
      engine::time().timeScale = self->slowMotionOn_ ? kSlowMotionScale : 1.f;
    }
    if (afterwards) afterwards();
  };
  // With no window to wait for, the time scale is restored at once.
  if (!pauseWindow) return resume();
  pauseClosing_ = true;
  tw::Kill(UIAnimation::InstanceId(*pauseWindow));
  // The standard duration goes through the shared UIAnimation slide. Other durations, such as the
  // 0.35 s used when leaving, need a tween of their own, which also has to switch the window off
  // before resuming.
  if (seconds == UIAnimation::kMoveSeconds) {
    UIAnimation::MoveOutRectTransform(kWindowAway, *pauseWindow, 0, resume);
    return;
  }
  engine::Ref<RectTransform> window = pauseWindow;
  tw::MoveAnchored(*pauseWindow, kWindowAway, seconds).SetEase(tw::Ease::InBack).OnComplete([window, resume] {
    if (window) window->gameObject().SetActive(false);
    resume();
  });
}

void LevelUIController::OnPauseMenuOpened() { PauseMenuOpened.Invoke(); }
void LevelUIController::OnPauseMenuClosed() { PauseMenuClosed.Invoke(); }

// ---- ways out ----

void LevelUIController::FadeToBlack(Callback afterwards) {
  if (!fader) {
    if (afterwards) afterwards();
    return;
  }
  // The delay leaves room for the pause window to go first: its 0.35 s slide ends, and restores
  // the time scale, before this fade finishes at 0.25 + 0.4 = 0.65 s. Only then are all tweens
  // killed, so none runs on into the scene change.
  FadeInImage(*fader, Black(1), 0.25f, [afterwards] {
    WTween::KillAll();
    if (afterwards) afterwards();
  });
}

void LevelUIController::LeaveStage() {
  if (LevelMusicController::I) LevelMusicController::I->FadeOutBackgroundMusic();
  LevelController::LeftLevel();
  StopCarSounds();
}

void LevelUIController::BackToGarage() {
  if (leaving_) return;
  OnPauseMenuClosed();
  if (LevelController::I) LevelController::I->GameEnded(false);
  // While the result values are still counting up, the first press only completes the count.
  // leaving_ is not yet set, so the next press gets past this point and leaves.
  if (ResultWindowOpen() && resultScreen.countedAllMinorValues && !resultScreen.countedAllMinorValues()) {
    if (resultScreen.SkipResultScreenAnimation) resultScreen.SkipResultScreenAnimation();
    return;
  }
  leaving_ = true;
  // Must come before the slide and the fade below, which it would otherwise kill along with the
  // rest; the scene loads from that fade's callback.
  WTween::KillAll();
  PlayClick();
  LeaveStage();
  if (resultScreen.EnableGarageButton) resultScreen.EnableGarageButton(false, 0.5f);
  SlidePauseWindowAway(0.35f, nullptr);
  FadeToBlack([] { SceneController::LoadScene("menu", SceneController::LoadingScene::GameToMenu); });
}

void LevelUIController::RestartGame() {
  if (leaving_) return;
  leaving_ = true;
  WTween::KillAll();
  PlayClick();
  PlayPopUp();
  OnPauseMenuClosed();
  LeaveStage();
  SlidePauseWindowAway(0.35f, nullptr);
  // Read now and captured by value, so the callback needs nothing from this HUD when the fade
  // ends.
  int stage = gameObject().scene().buildIndex();
  FadeToBlack([stage] { engine::Engine::Current().scenes().LoadScene(stage); });
}

// ---- the one-time turbo window ----

void LevelUIController::OpenTurboTutorialWindow() {
  // The dimmer waits the same 1.5 s as the window's slide, so the two appear together.
  if (fader) FadeInImage(*fader, Black(kHudDimmerAlpha), 1.5f);
  if (turboTutorialWindow) {
    RectTransform& window = *turboTutorialWindow;
    // Active from the start, although it rests off the screen until the delay is over.
    window.gameObject().SetActive(true);
    tw::MoveAnchored(window, {0, 0}, 0.3f).SetDelay(1.5f).SetEase(tw::Ease::OutBack).OnStart(PlayPopUp);
  }
  // Stored on opening, so the window counts as seen even if the stage is left before it is closed.
  PlayerPrefsX::SetBool("showTurboTutorial", false);
  CheckAndEnableCursor();
}

void LevelUIController::CloseTutorialWindow() {
  if (!TurboWindowOpen() || turboClosing_) return;
  turboClosing_ = true;
  PlayClick();
  PlayPopUp();
  if (fader) FadeOutImage(*fader, Black(0), 0.1f);
  engine::Ref<RectTransform> window = turboTutorialWindow;
  engine::Ref<LevelUIController> self = this;
  // The opening slide takes 1.5 + 0.3 = 1.8 s with its delay. If the window is closed within that
  // time, the slide would bring it back in.
  tw::Kill(*turboTutorialWindow);
  tw::MoveAnchored(*turboTutorialWindow, kWindowAway, 0.35f).SetEase(tw::Ease::InBack).OnComplete([window, self] {
    if (window) window->gameObject().SetActive(false);
    if (self) self->turboClosing_ = false;
  });
  CheckAndDisableCursor();
}

// ---- the first-chest window ----

void LevelUIController::OpenChestWindow() {
  if (!chestOnboardingWindow || ChestWindowOpen()) return;
  PlayPopUp();
  // Time runs down over half a second instead of stopping at once as in the pause menu, while the
  // car's sounds stop right away.
  LerpTimeScale(0);
  StopCarSounds();
  UIAnimation::MoveInRectTransform(*chestOnboardingWindow, {0, 0});
  if (fader) {
    // Ends a HUD fade still running on the same image, which would otherwise fight over its colour
    // with the one started here.
    tw::Kill(*fader);
    UIAnimation::FadeInImage(*fader, Color::black());
  }
  CheckAndEnableCursor();
}

void LevelUIController::CloseChestWindow() {
  // A press during either slide is ignored. This keeps the window from turning back halfway and
  // from being closed twice, so no closing flag is needed.
  if (!ChestWindowOpen() || UIAnimation::IsMoving(*chestOnboardingWindow)) return;
  CheckAndDisableCursor();
  PlayPopUp();
  PlayClick();
  LerpTimeScale(1);
  StartCarSounds();
  UIAnimation::MoveOutRectTransform(kChestWindowAway, *chestOnboardingWindow);
  if (fader) {
    tw::Kill(*fader);
    UIAnimation::FadeOutImage(*fader, Color::black());
  }
}

void LevelUIController::LerpTimeScale(float target) {
  // A new blend takes over from one still running.
  tw::Kill(kTimeScaleId);
  // Starts from the current scale, so a reversal doesn't jump: a blend to 0 interrupted at 0.4
  // goes from 0.4 back up to 1.
  tw::Float(engine::time().timeScale, target, 0.5f, [](float v) { engine::time().timeScale = v; })
      .SetId(kTimeScaleId)
      .SetTarget(*this);
}

// ---- tutorial hints and slow motion ----

namespace {

// The hint's tweens all carry its object, so "is it animating" asks for any of them.
bool Animating(const Text& text) { return tw::IsTweening(text.transform()); }

void Pulse(Text& text) {
  text.gameObject().SetActive(true);
  // Swings between the current scale and 1.2 without end, 0.25 s each way. As it never finishes by
  // itself, the hint still counts as animating long after its fade-in, and the stop methods can
  // find it.
  tw::Scale(text.transform(), 1.2f, 0.25f).SetLoops(-1, tw::LoopType::Yoyo).SetTarget(text.transform());
}

void FadeTextIn(Text& text) {
  engine::Ref<Text> ref = text;
  text.color.a = 0;
  // The fade's start sets off the pulse, which also switches the text on. Alpha is already 0 by
  // then, so the text doesn't flash at full strength.
  tw::FadeAlpha(text, 1.f, 0.3f).SetTarget(text.transform()).OnStart([ref] {
    if (ref) Pulse(*ref);
  });
}

void FadeTextOut(Text& text, float seconds) {
  // Ends the fade-in and the endless pulse together. The pulse can stop at any size up to 1.2, so
  // the scale is put back to 1 for the next showing.
  tw::Kill(text.transform());
  text.transform().localScale({1, 1});
  text.color.a = 1;
  engine::Ref<Text> ref = text;
  tw::FadeAlpha(text, 0.f, seconds).SetTarget(text.transform()).OnComplete([ref] {
    if (ref) ref->gameObject().SetActive(false);
  });
}

// Where a button goes in its parent's drawing order to sit just above (or below) the dimmer.
int SiblingIndexBeside(const engine::Transform& button, const engine::Transform& dimmer, bool above) {
  // Moving a button from before the dimmer shifts the dimmer down by one. With the button at 2 and
  // the dimmer at 5, index 5 puts the button just above the dimmer, now at 4, and index 4 puts it
  // just below. From behind, with the button at 7, nothing shifts until it is inserted: 6 is
  // above, and 5 pushes the dimmer up to 6.
  int b = button.GetSiblingIndex(), d = dimmer.GetSiblingIndex();
  if (b < d) return above ? d : d - 1;
  return above ? d + 1 : d;
}

}  // namespace

void LevelUIController::AnimateTextWithFade(float delay, RectTransform& button, Text& text) {
  if (Animating(text)) return;
  // Sibling indices can be compared only under one parent. A button elsewhere keeps its place.
  if (tutorialFader && button.transform().parent() == tutorialFader->transform().parent()) {
    button.transform().SetSiblingIndex(SiblingIndexBeside(button.transform(), tutorialFader->transform(), true));
  }
  FadeTextIn(text);
  if (tutorialFader) {
    engine::Ref<Image> dimmer = tutorialFader;
    tw::Kill(*tutorialFader);
    // The dimmer is switched on only when the delay has passed. The button handlers read that
    // active state to choose how to end the hint.
    tw::FadeAlpha(*tutorialFader, UIAnimation::kDimmerAlpha, 0.4f).SetDelay(delay).OnStart([dimmer] {
      if (dimmer) dimmer->gameObject().SetActive(true);
    });
  }
}

void LevelUIController::StopTextAnimationWithFade(RectTransform& button, Text& text) {
  // Ordinary presses come through here too. With no hint running, the dimmer and the button's
  // drawing order must stay as they are.
  if (!Animating(text)) return;
  FadeTextOut(text, 0.2f);
  if (!tutorialFader) return;
  if (button.transform().parent() == tutorialFader->transform().parent()) {
    button.transform().SetSiblingIndex(SiblingIndexBeside(button.transform(), tutorialFader->transform(), false));
  }
  engine::Ref<Image> dimmer = tutorialFader;
  tw::Kill(*tutorialFader);
  // Switched off only after it has faded, and from then on the button handlers take the plain way
  // of ending a hint.
  tw::FadeAlpha(*tutorialFader, 0.f, 0.4f).OnComplete([dimmer] {
    if (dimmer) dimmer->gameObject().SetActive(false);
  });
}

void LevelUIController::AnimateText(Text& text) {
  if (!Animating(text)) FadeTextIn(text);
}

void LevelUIController::StopTextAnimation(Text& text) {
  if (Animating(text)) FadeTextOut(text, 0.3f);
}

void LevelUIController::StopAllHints() {
  for (const auto& hint : {rightTurnHoldText, leftTurnHoldText, gasHoldText, turboHoldText}) {
    if (hint) StopTextAnimation(*hint);
  }
}

void LevelUIController::SlowMotionEffect() {
  // Set before the blend begins, so a pause menu closed at any point from here on resumes at the
  // slow scale.
  slowMotionOn_ = true;
  tw::Kill(kSlowMotionId);
  tw::Sequence& seq = tw::NewSequence();
  seq.Append(tw::Float(1.f, kSlowMotionScale, 0.4f, SetPitch));
  // Joined to the pitch tween, so sound and time slow down together over the same 0.4 s.
  seq.Join(tw::Float(engine::time().timeScale, kSlowMotionScale, 0.4f, [](float v) { engine::time().timeScale = v; }));
  seq.SetId(kSlowMotionId).SetTarget(*this);
}

void LevelUIController::StopSlowMotionEffect() {
  // Only a slow motion that is on ends: a turbo press before the trigger leaves pitch and time alone.
  if (!slowMotionOn_) return;
  slowMotionOn_ = false;
  // A press within the first 0.4 s finds the slowing blend still running. Both would write the
  // time scale, so the old one has to go first.
  tw::Kill(kSlowMotionId);
  tw::Sequence& seq = tw::NewSequence();
  seq.Append(tw::Float(kSlowMotionScale, 1.f, 0.4f, SetPitch));
  seq.Join(tw::Float(engine::time().timeScale, 1.f, 0.4f, [](float v) { engine::time().timeScale = v; }));
  seq.SetTarget(*this);
}

void LevelUIController::StartTurboTutorial() {
  SlowMotionEffect();
  // The hint is called with no delay, and the gas button is locked below, leaving turbo as the way
  // on. TurboDown undoes all of this.
  if (turboButton && turboHoldText) AnimateTextWithFade(0, *turboButton, *turboHoldText);
  if (turboButton) {
    SetInteractable(turboButton, true);
    if (Image* image = turboButton->gameObject().GetComponentInChildren<Image>(true)) {
      tw::FadeAlpha(*image, 1.f, 0.4f);
      // Lets the picture take presses again, now that it is being faded in.
      image->raycastTarget = true;
    }
  }
  if (cgTurboKey) tw::FadeAlpha(*cgTurboKey, 1.f, 0.4f);
  SetInteractable(gasButton, false);
}

// ---- focus ----

void LevelUIController::OnApplicationFocus(bool focused) {
  if (focused || leaving_) return;
  // An open window already has the player's attention, and a pause menu would open on top of it.
  if (TurboWindowOpen() || PauseWindowOpen() || ChestWindowOpen() || SurvivorsWindowOpen() || ResultWindowOpen()) {
    return;
  }
  CallPauseMenu();
}
