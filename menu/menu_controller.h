#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ui/menu_shell.h"
#include "core/ui/scene_helpers.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/input/input_block.h"
#include "engine/input/input_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "menu/menu_hooks.h"

namespace engine {
class InputAction;
}

/// The controller of the "menu" scene: the garage with the selected car, the
/// hanging Play panel with the stage text and bar, the map button, the shared
/// faders, the top bar's home, the settings, quit and reset windows and the back
/// key. At start it sets the menu's parts up in a fixed order with short
/// real-time pauses, waits until the upgrade panel, the map and its own start-up
/// have reported ready, then opens on the map's level-up, on the map, or in the
/// garage. Other windows reach it through MenuShell.
class MenuController : public MenuShell {
 public:
  /// The menu's controller; the first one stays, empty outside the menu.
  static inline engine::Ref<MenuController> I;
  /// The car that drops into the garage at the next map-to-garage swap; −1 for none.
  static inline int dropCar = -1;
  /// Real seconds the opening waits for the parts to report ready before it opens the garage anyway.
  static constexpr double kReadyTimeout = 5;
  /// The tail of the version text.
  static inline const std::string kBuildNumber = " (26072201)";

  // ---- scene references ----
  // Garage.
  /// The garage pictures of the cars, by car id.
  std::vector<engine::Ref<engine::ui::RectTransform>> carUIObjects;
  engine::Ref<engine::ui::RectTransform> carGround, garageBG, carCanvasRT;
  engine::Ref<engine::GameObject> carDropSmoke;
  // Buttons and hanging panels.
  engine::Ref<engine::ui::Button> playBtn;
  engine::Ref<engine::GameObject> playBtnInverseMask;
  engine::Ref<engine::ui::RectTransform> playBtnBg;
  engine::Ref<engine::ui::Button> mapBtn;
  engine::render::SpritePtr mapBtnSprite_Regular, mapBtnSprite_Yellow;
  engine::Ref<NotifIcon> mapBtnNotifIcon;
  engine::Ref<engine::ui::Button> storeBtn, questsBtn;
  engine::Ref<engine::GameObject> questBtnOnboardingImpostor, questOnboardingCollectFader, questOnboardingHand;
  // Windows.
  engine::Ref<engine::ui::RectTransform> settingsWindow, quitWindow, noInternetWindow;
  /// Asks yes or no before the progress is reset.
  engine::Ref<engine::ui::RectTransform> resetWindow;
  // Stage information.
  engine::Ref<engine::ui::Text> stageText;
  engine::Ref<engine::ui::Image> stageProgressProgressBar;
  engine::render::SpritePtr stageProgressProgressBarSprite_Green, stageProgressProgressBarSprite_Yellow;
  // The survivors badge of the Play button.
  engine::Ref<engine::GameObject> playBtnSurvivorsSection, playBtnSurvivors_Checkmark;
  engine::Ref<engine::ui::Text> playBtnSurvivors_Text;
  // Settings window.
  engine::Ref<engine::GameObject> musicBtnOff, soundBtnOff;
  engine::Ref<engine::ui::Slider> musicSlider, soundSlider;
  engine::Ref<engine::ui::Text> gameNameText, versionText;
  engine::Ref<engine::ui::Image> languageImg;
  std::vector<engine::render::SpritePtr> languageSprites;
  engine::Ref<engine::ui::Button> resetProgressBtn;
  // Garage tutorial.
  engine::Ref<engine::GameObject> tutorialLevelFinishedImg;
  engine::Ref<engine::ui::Button> tutorialGarageBtn;
  // UI scalers, each between matching the screen's width (0) and its height (1).
  engine::Ref<engine::ui::Canvas> carCanvas, topBottomAndBottomBarCanvas, windowCanvasScaler, mapCanvasScaler,
      questPassCanvasScaler;
  // Input.
  engine::Ref<engine::GameObject> objVirtualCursor;
  /// The name of the back key's input action.
  std::string iarBackButton;

  // ---- the parts other areas build ----
  GarageHooks garage;
  MapHooks map;
  ProgressionHooks progression;
  ShopHooks shop;
  SurvivorsHooks survivors;
  BackKeyWindows windows;

  // ---- state ----
  int elementsToInit = 3;
  int elementsInited = 0;
  float aspectRatio = 16.f / 9.f;
  bool canShakeCamOnFall = false;
  bool hasFallenAlready = false;
  bool updatePlayBtnSurvivorsTimerText = false;
  bool _isMobileDevice = false;

  // ---- entry points ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The scene references this controller needs that the scene left unset, by name.
  std::vector<std::string> MissingReferences() const;
  /// Once per program: core's start-up load reaches the menu's static state.
  static void ListenToStartUp();

  // ---- start-up and opening ----
  engine::Routine InitMenu();
  /// One part is ready (each part reports once).
  void OnElementInited();
  /// How the menu opened, once it has: "level-up", "map" or "garage".
  const std::string& opening() const { return opening_; }

  // ---- Play button, stage texts, map button, cars ----
  void UpdatePlayBtn();
  void SetStageName();
  void UpdateStageProgressBar();
  void UpdateMapBtn() override;
  void SetActualCar();
  void SetActualCar(int carID);
  void SetCar();
  /// Everything the garage shows of the selected stage and car: the car, the
  /// stage text and bar, the Play badge, the fuel cost, the chest label, the map
  /// button. After a reset, the cheat and the map's stage choice.
  void RefreshCurrentStage();
  /// The device of the last input decides between the gamepad's cursor and the system's.
  void OnInputSystemEvent(engine::DeviceKind device);

  // ---- Play ----
  void PlayButtonPressed();
  void GoToLevel();

  // ---- top bar ----
  void UpdateTopBarValues() override;
  void ForceSetTopBarValues(int coins = 0, int gems = 0, int fuel = 0) override;
  void UpdateTopBarFuelValue() override;
  void UpdatePriceTextColors() override;
  /// The top bar back under its home, in place, without its background.
  void TopBarHome();

  // ---- windows and back key ----
  void BackButtonClicked();
  void CloseActualWindow();
  void InitSettingsWindow();
  void SettingsWindowIn();
  void SettingsWindowOut();
  void MusicButtonPressed(bool silent = false);
  void SoundButtonPressed(bool silent = false);
  void SettingsSliderChangedMusic(float s);
  void SettingsSliderChangedSound(float s);
  void RollLanguageLeft();
  void RollLanguageRight();
  void LanguageChanged();
  void ShowQuitWindow();
  void HideQuitWindow();
  void QuitGame();
  void CloseRateUs();
  void HideUpgradeWindow();
  void WindowFader2In() override;
  void WindowFader2Out() override;
  void HangingPanelsIn(float delay) override;
  void HangingPanelsOut(float delay) override;
  void ToggleNoInternetWindows(bool tgl, bool onlyInShop = false) override;
  void ToggleUpgradesInverseMasks(bool tgl) override;
  bool UpgradesInverseMasksShown() override;
  // What the shop asks of the menu.
  bool ShopMayOpen() override;
  void CloseWindowsUnderShop() override;
  void RefreshAfterCoinsAdded() override { UpdatePriceTextColors(); }
  void RefreshFuelDisplays() override;
  /// The reset button: asks first.
  void ResetProgressPressed();
  void HideResetWindow();
  void ResetProgress();
#ifdef HH_DEV_TOOLS
  /// The developer's cheat: coins and every stage. Development builds only.
  void HAX();
#endif

 private:
  enum Part { kUpgradePanel, kMap, kStartUp, kPartCount };
  void PartReady(Part part);
  void Open();
  void OpenOnLevelUp();
  void OpenOnMap();
  void OpenInGarage();
  engine::Routine ReadyWatchdog();
  bool ShowsTutorial() const;
  void ApplyAspectRules();
  void RollLanguage(int step);
  void SwitchPressed(bool music, bool silent);
  bool BackKeyHeld() const;
  void WindowIn(engine::ui::RectTransform& window);
  void WindowOut(engine::ui::RectTransform& window);

  std::array<bool, kPartCount> partReady_{};
  std::string opening_;
  /// Keeps the player's pointer and back key off the menu until it opens, and off it after Play.
  engine::InputBlock inputBlock_;
  engine::InputAction* backAction_ = nullptr;
  bool playStarted_ = false;
};
