#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "stage/run/result_screen_data.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
class CarController;
class DashboardController;
class LevelController;

/// The HUD of a stage: the driving buttons and their tutorial hints, the
/// section progress bar, the gauges, the bullet and chest counters, the low
/// fuel and turbo lights, the warning banner, the faders and the cursor; and
/// the stage's windows: the pause menu with its music and sound settings, the
/// one-time turbo window and the first-chest window. It decides which window is
/// open and what the game's time scale is. Every HUD tween runs on real time,
/// so windows move while the game is paused.
class LevelUIController : public engine::Component {
 public:
  template <class T>
  using Ref = engine::Ref<T>;
  using Callback = std::function<void()>;

  /// The newest HUD.
  static inline Ref<LevelUIController> I;

  /// The pause menu opened, and it closed (also when the stage is left through
  /// it): the survivors' wait timer pauses and resumes on these.
  static inline engine::Event<> PauseMenuOpened;
  static inline engine::Event<> PauseMenuClosed;
  /// Whether the survivors' distress window is open now (set by the stage's
  /// rescue manager; unset: never). The stage doesn't pause on focus loss over it.
  static inline std::function<bool()> survivorsWindowOpen;

  /// What the HUD needs of the stage's result screen, set by its controller.
  /// Unset parts mean the stage has none: no window is open and nothing counts.
  struct ResultScreenHooks {
    /// Its window is active in the hierarchy.
    std::function<bool()> windowOpen;
    std::function<engine::ui::Button*()> garageButton;
    /// Its count-up has shown every value.
    std::function<bool()> countedAllMinorValues;
    std::function<void()> SkipResultScreenAnimation;
    std::function<void(bool enable, float delay)> EnableGarageButton;
  };
  ResultScreenHooks resultScreen;

  // ---- progress bar ----
  Ref<engine::ui::CanvasGroup> distanceProgressBarCG;
  /// Per section, index section − 1.
  std::array<Ref<engine::ui::CanvasGroup>, 3> distanceBarCGs;
  std::array<Ref<engine::ui::Image>, 3> distanceBars, distanceBarFills, distanceBarSkulls;
  Ref<engine::ui::RectTransform> bestDistanceMarker, currentDistanceMarker;
  engine::render::SpritePtr largeBarSprite, smallBarSprite;

  Ref<DashboardController> dashboardController;

  // ---- controls ----
  Ref<engine::ui::RectTransform> turboButton, gasButton, turnLeftButton, turnRightButton;
  Ref<engine::ui::Text> bulletCounterText;
  /// The whole bullet counter, shown on armed cars only.
  Ref<engine::GameObject> bulletCounter;

  // ---- faders and hints ----
  /// Covers the screen when the stage starts, and dims it under the windows.
  Ref<engine::ui::Image> fader;
  /// The dimmer behind a tutorial hint.
  Ref<engine::ui::Image> tutorialFader;
  Ref<engine::ui::Text> gasHoldText, turboHoldText, leftTurnHoldText, rightTurnHoldText;
  /// The keyboard and gamepad pictures beside the buttons.
  Ref<engine::ui::CanvasGroup> cgTurboKey, cgGasKey, cgTurnLeftKey, cgTurnRightKey;
  Ref<engine::GameObject> objVirtualCursor;

  // ---- windows ----
  Ref<engine::ui::RectTransform> pauseWindow, pauseBtn, turboTutorialWindow, chestOnboardingWindow;

  // ---- warnings ----
  Ref<engine::ui::Text> warningText;
  /// Its fill reveals the banner; the text sits inside it.
  Ref<engine::ui::Image> warningMask;
  Ref<engine::GameObject> warningIconFuel, warningIconSpeed, warningIconTurbo;
  Ref<engine::ui::CanvasGroup> warningLightFuel, warningLightTurbo;

  // ---- chest counter ----
  /// The whole counter, shown in stages that hold chests.
  Ref<engine::GameObject> chestCounter;
  Ref<engine::ui::Text> chestsCollectedTextLeft, chestsCollectedTextRight;
  Ref<engine::GameObject> chestsCollectedShine;
  Ref<engine::ui::Image> chestsCollectedGlow;
  /// The flying chest and its landing spot.
  Ref<engine::ui::RectTransform> chestForAnimation, chestAfterText;
  Ref<engine::ui::Text> chestsCollectedGhostText;

  Ref<engine::ui::Canvas> uiCanvasScaler, canvas;

  // ---- settings ----
  Ref<engine::GameObject> musicBtnOff, soundBtnOff;
  Ref<engine::ui::Slider> musicSlider, soundSlider;

  // ---- layout ----
  float LARGE_BAR_HEIGHT = 28;
  float SKULL_LARGE_OFFSET_X = 26;
  float SKULL_SCALE_LARGE = 0.219106f;
  float SKULL_SCALE_SMALL = 0.1314204f;
  float SKULL_SMALL_OFFSET_X = 16;
  float SMALL_BAR_HEIGHT = 7;
  engine::Color COLOR_GREEN{0.62f, 0.64f, 0.23f, 1};

  // ---- run values ----
  int chestsGoal = 0;
  int chestsOnStart = 0;
  Ref<engine::ui::Image> currentDistanceBar, currentDistanceBarFill;
  float sectionLength = 0;
  bool _isMobileDevice = false;
  bool _lastDeviceWasGamepad = false;
  bool _cursorIsVisible = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationFocus(bool focused) override;

  // ---- the display (level_ui_controller.cpp) ----
  void Init();
  void UpdateBulletCounterText(int bullets);
  void UpdateChestsCollectedText();
  void DoChestsCollectedTextAnimations();
  void ShowLowFuelLight();
  void ShowLowTurboLight();
  void ShowNoFuelText();
  void ShowNoTurboText();
  void ShowTooSlowText();
  void HideTooSlowTexT();
  /// 1 out of fuel, 2 out of turbo, 3 too slow.
  void ShowWarningText(int warningId);
  /// 0 hides the driving HUD (bar, pause button, buttons, key hints), 1 shows it again.
  void FadeoutProgressbarAndPause(int targetAlpha);
  /// The HUD's side of a result: the driving HUD fades out and the cursor comes
  /// on. The stage controller raises the result for the result screen itself
  /// (LevelController::sectionFinishedResult and gameLostResult); the HUD hears those.
  void ShowSectionFinishedRS(const ResultScreenData& data);
  void ShowGameLostRS(const ResultScreenData& data);
  void CheckAndEnableCursor();
  void CheckAndDisableCursor();
  /// The HUD's own 0.4 s fades of an image to a colour after a delay.
  void FadeInImage(engine::ui::Image& image, engine::Color color, float delay = 0, Callback callback = nullptr);
  void FadeOutImage(engine::ui::Image& image, engine::Color color, float delay = 0, Callback callback = nullptr);
  /// The bar's fill for a car at x: 0 behind the start, 1 past the finish, 0 for a section of no length.
  static float ProgressFor(float carX, float startX, float sectionLength);
  /// Whether a screen of this aspect lays the canvas out by its width (4:3-like screens).
  static bool MatchesWidth(float width, float height);

  // ---- controls, windows and tutorials (level_ui_windows.cpp) ----
  void GasDown();
  void GasUp();
  void TurboDown();
  void TurboUp();
  void TurnLeft();
  void TurnRight();
  void TurnUp();

  void CallPauseMenu();
  void PauseMenuIn();
  void ContinuePlay();
  void PauseMenuOut();
  void OnPauseMenuOpened();
  void OnPauseMenuClosed();
  void BackToGarage();
  void RestartGame();

  void OpenTurboTutorialWindow();
  void CloseTutorialWindow();
  void OpenChestWindow();
  void CloseChestWindow();
  void LerpTimeScale(float target);

  void AnimateTextWithFade(float delay, engine::ui::RectTransform& button, engine::ui::Text& text);
  void StopTextAnimationWithFade(engine::ui::RectTransform& button, engine::ui::Text& text);
  void AnimateText(engine::ui::Text& text);
  void StopTextAnimation(engine::ui::Text& text);
  void SlowMotionEffect();
  void StopSlowMotionEffect();
  /// The tutorial's turbo trigger: slow motion, the turbo hint and the turbo button revealed.
  void StartTurboTutorial();
  /// The tutorial car broke down at the finish: every hold hint stops.
  void StopAllHints();

  bool PauseWindowOpen() const;
  bool TurboWindowOpen() const;
  bool ChestWindowOpen() const;
  bool ResultWindowOpen() const;
  bool SurvivorsWindowOpen() const;

  // ---- music and sound (level_ui_settings.cpp) ----
  void SetPauseWindow();
  void MusicButtonPressed(bool silent = false);
  void SoundButtonPressed(bool silent = false);
  void SettingsSliderChangedMusic(float s);
  void SettingsSliderChangedSound(float s);
  /// A stored volume to bring back on unmuting: 1 unless it is a number above 0 and at most 1.
  static float RestoredVolume(const std::string& key);

  /// Where the windows rest off the screen, and the dimmers' alphas.
  static constexpr engine::Vec2 kWindowAway{0, 1550};
  static constexpr engine::Vec2 kChestWindowAway{0, 1500};
  static constexpr float kHudDimmerAlpha = 0.75f;
  static constexpr float kHudFadeSeconds = 0.4f;
  static constexpr float kSlowMotionScale = 0.15f;

 private:
  CarController* Car() const;
  /// Hears what the run's car and the stage controller report, once each.
  void HearCar(CarController& car);
  void HearLevel(LevelController& level);
  void SetUpProgressBar();
  void PlaceBestMarker();
  void PlaceMarker(engine::ui::RectTransform& marker, float fraction);
  void UpdateProgress();
  /// The flying chest has landed on the counter: glow, ghost number, the new count.
  void ChestArrived();
  void SetUpKeyHints();
  void FollowInputDevice();
  void ShowCursors();
  void HideTutorialHints();
  void StopCarSounds();
  void StartCarSounds();
  /// Slides the pause window off and, once it has left, lets the game run again.
  void SlidePauseWindowAway(float seconds, Callback afterwards);
  /// The fader goes opaque after a delay, then `afterwards` runs.
  void FadeToBlack(Callback afterwards);
  void LeaveStage();
  engine::ui::Image* ImageOf(const Ref<engine::ui::RectTransform>& rt) const;
  bool Active(const Ref<engine::ui::RectTransform>& rt) const;

  Ref<CarController> heardCar_;
  Ref<LevelController> heardLevel_;
  bool slowMotionOn_ = false;
  bool pauseClosing_ = false;
  bool turboClosing_ = false;
  bool leaving_ = false;
  int lastDevice_ = -1;
  int timeScaleTween_ = 0;
};
