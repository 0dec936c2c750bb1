// The menu controller's creation, start-up, opening, Play badge, stage texts,
// map button and garage cars.
#include "menu/menu_controller.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/audio/menu_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/startup/benchmarker.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/game_input.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/input/input_action.h"
#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "menu/fuel/fuel_controller.h"
#include "services/services.h"
#include "stage/run/game_controller.h"

// The constant exists for its initializer, which makes the Keep call during static initialization;
// its value is not read, hence the attribute.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(MenuController::I, MenuController::dropCar);

namespace {

// The survivors hooks exchange states as plain integers, so these numbers must match the ones that
// getState returns and setState receives.
enum SurvivorsState { NotLocatedYet = 0, Waiting = 1, Rescued = 2, EatenAlive = 3 };

// Indexed by Part in ReadyWatchdog, so the order must follow that enum.
const char* const kPartNames[] = {"the upgrade panel", "the map", "the menu's start-up"};

}  // namespace

// ---- creation and start ----

void MenuController::Awake() {
  // The time scale is shared by the whole engine, so a value set elsewhere would otherwise carry
  // over into the menu.
  engine::time().timeScale = 1;
  // The first live controller keeps both pointers; a second one does not replace it.
  if (!I) {
    I = this;
    MenuShell::I = this;
  }
  // The casts matter: integer division would turn 1920 / 1080 into 1 instead of about 1.78. The
  // ratio must be set before ApplyAspectRules reads it.
  aspectRatio =
      static_cast<float>(engine::render::Screen::width()) / static_cast<float>(engine::render::Screen::height());
  ApplyAspectRules();
  if (engine::platform::DeviceType() == "handheld") {
    std::string model = engine::platform::DeviceModel();
    // The cast to unsigned char is needed because tolower has undefined behaviour for negative
    // values.
    std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return std::tolower(c); });
    // A handheld whose lowercased model name contains this text does not count as mobile, so it
    // keeps the virtual cursor and still reacts to device changes in OnInputSystemEvent.
    _isMobileDevice = model.find("google hpe device") == std::string::npos;
    if (_isMobileDevice && objVirtualCursor) objVirtualCursor->SetActive(false);
  }
  // Missing references are only logged. The start-up goes on, which is why the methods below test
  // the references before they use them.
  if (auto missing = MissingReferences(); !missing.empty()) {
    Log::Error(fmt::format("[MenuController] The scene did not set {}", fmt::join(missing, ", ")));
  }
  // Nothing on the menu takes a press before it has opened.
  inputBlock_ = engine::InputSystem::Get().Block();
}

void MenuController::ApplyAspectRules() {
  // Applies to squarish screens only: 1024 x 768 (1.33) and 1920 x 1200 (1.6) pass, 1920 x 1080
  // (1.78) leaves everything as the scene set it.
  if (!(aspectRatio > 1.3f && aspectRatio <= 1.6f)) return;
  for (auto* scaler : {&carCanvas, &windowCanvasScaler, &mapCanvasScaler, &questPassCanvasScaler}) {
    if (*scaler) (*scaler)->matchWidthOrHeight = 0;
  }
  if (topBottomAndBottomBarCanvas) topBottomAndBottomBarCanvas->matchWidthOrHeight = 0.1f;
  auto lower = [](engine::ui::RectTransform& rt) {
    // The shift is relative to the present position, so applying these rules twice would lower the
    // cars and the ground by 200.
    rt.anchoredPosition(rt.anchoredPosition() + engine::Vec2{0, -100});
  };
  for (auto& car : carUIObjects) {
    if (car) lower(*car);
  }
  if (carGround) lower(*carGround);
}

void MenuController::Start() {
  UpdatePlayBtn();
  // The two routines run side by side: InitMenu collects the parts' reports, and the watchdog
  // opens the menu if one of them never arrives.
  StartRoutine(InitMenu());
  StartRoutine(ReadyWatchdog());
  backAction_ = &GameInput::Get(iarBackButton.empty() ? GameInput::kBack : iarBackButton);
  // Makes the back action respect the block taken in Awake, so it cannot act before the menu has
  // opened.
  backAction_->obeysInputBlock = true;
  backAction_->performed.Subscribe(*this, [this](engine::InputAction&) { BackButtonClicked(); });
  engine::InputSystem& input = engine::InputSystem::Get();
  input.deviceKindChanged.Subscribe(*this, [this](engine::DeviceKind k) { OnInputSystemEvent(k); });
  // The input outlives scenes: a pad held since the stage raises no change here, yet needs its cursor.
  if (input.lastDeviceKind() != engine::DeviceKind::None) OnInputSystemEvent(input.lastDeviceKind());
  BalanceManager::OnBalanceChanged.Subscribe(*this, [this] { UpdatePriceTextColors(); });
}

// The pointers are cleared only by the controller that holds them, so destroying a second one
// leaves the first in place.
void MenuController::OnDestroy() {
  // Subscriptions end with this object.
  if (I == this) I = nullptr;
  if (MenuShell::I == this) MenuShell::I = nullptr;
}

void MenuController::ListenToStartUp() {
  // Being static, the connection survives between calls. Each call drops the previous subscription
  // before adding a new one, so repeated calls leave a single listener.
  static engine::Connection connection;
  GameDataManager::OnCarAlreadyDropped.Unsubscribe(connection);
  connection = GameDataManager::OnCarAlreadyDropped.Subscribe([](int) { dropCar = -1; });
}

std::vector<std::string> MenuController::MissingReferences() const {
  std::vector<std::string> missing;
  // References that are used together are tested together and reported as one entry, so an entry
  // can mean that just one of them is unset.
  auto need = [&](bool set, const char* name) {
    if (!set) missing.emplace_back(name);
  };
  need(static_cast<bool>(topbar), "topbar");
  need(static_cast<bool>(topbarContainer), "topbarContainer");
  need(static_cast<bool>(topFader), "topFader");
  need(static_cast<bool>(menuFader), "menuFader");
  need(static_cast<bool>(windowFader), "windowFader");
  need(static_cast<bool>(windowFader2), "windowFader2");
  need(static_cast<bool>(playBtn), "playBtn");
  need(static_cast<bool>(playBtnBg), "playBtnBg");
  need(static_cast<bool>(mapBtn), "mapBtn");
  need(mapBtnSprite_Regular && mapBtnSprite_Yellow, "mapBtnSprite_Regular/Yellow");
  need(static_cast<bool>(mapBtnNotifIcon), "mapBtnNotifIcon");
  need(static_cast<bool>(settingsWindow), "settingsWindow");
  need(static_cast<bool>(quitWindow), "quitWindow");
  need(static_cast<bool>(resetWindow), "resetWindow");
  need(static_cast<bool>(noInternetWindow), "noInternetWindow");
  need(static_cast<bool>(stageText), "stageText");
  need(static_cast<bool>(stageProgressProgressBar), "stageProgressProgressBar");
  need(stageProgressProgressBarSprite_Green && stageProgressProgressBarSprite_Yellow,
       "stageProgressProgressBarSprite_Green/Yellow");
  need(playBtnSurvivorsSection && playBtnSurvivors_Checkmark && playBtnSurvivors_Text, "playBtnSurvivors parts");
  need(musicBtnOff && soundBtnOff, "musicBtnOff/soundBtnOff");
  need(musicSlider && soundSlider, "musicSlider/soundSlider");
  need(gameNameText && versionText, "gameNameText/versionText");
  need(static_cast<bool>(languageImg), "languageImg");
  need(languageSprites.size() == TextManager::languages.size(), "languageSprites (one per language)");
  need(static_cast<bool>(resetProgressBtn), "resetProgressBtn");
  need(static_cast<bool>(objVirtualCursor), "objVirtualCursor");
  return missing;
}

// ---- start-up ----

engine::Routine MenuController::InitMenu() {
  // Step 1: top bar, stage, car, settings, music.
  if (topbar) {
    if (topbar->coinsText) topbar->coinsText->text(TopBar::FormatAmount(BalanceManager::coins));
    if (topbar->gemsText) topbar->gemsText->text(TopBar::FormatAmount(BalanceManager::gems));
  }
  if (shop.topbarAdSetUI) shop.topbarAdSetUI();
  SetStageName();
  UpdateStageProgressBar();
  UpdateMapBtn();
  SetActualCar();
  InitSettingsWindow();
  if (MenuMusicController::I) MenuMusicController::I->InitMusic();
  co_await engine::RealSeconds{0.1f};

  // Step 2: the upgrade panel and the map; each reports when it stands.
  engine::Ref<MenuController> self = this;
  // The panel may report at once or much later. A hook that is not set counts as ready, otherwise
  // the count of finished parts would never be reached and only the watchdog would open the menu.
  if (garage.initUpgradePanel) {
    garage.initUpgradePanel([self] {
      if (self) self->PartReady(kUpgradePanel);
    });
  } else {
    PartReady(kUpgradePanel);
  }
  if (map.init) {
    map.init([self] {
      if (self) self->PartReady(kMap);
    });
  } else {
    PartReady(kMap);
  }
  co_await engine::RealSeconds{0.02f};

  // Step 3: the fuel displays (they start the refill timer).
  if (FuelController::I) FuelController::I->UpdateUI();
  co_await engine::RealSeconds{0.05f};

  // Step 4: the purchase service's menu start-up, then every label.
  if (shop.iapInit) shop.iapInit();
  if (MenuTextController::I) MenuTextController::I->SetTexts();
  co_await engine::RealSeconds{0.1f};

  // Step 5: the quest window, to its end.
  if (progression.initQuestWindow) co_await progression.initQuestWindow();
  co_await engine::NextFrame{};

  // Step 6.
  if (GameDataManager::I) {
    auto& gdm = *GameDataManager::I;
    // The stage is reported as one number, ten times the level plus the section: level 3, section
    // 2 is sent as "32".
    if (gdm.CurrentFuel() < gdm.GetCurrentLevelFuelCost()) {
      std::string level = std::to_string(10 * gdm.LevelID() + gdm.SectionID());
      services::Services::secondAnalytics().LogEvent("fuel_empty", {{"levelID", level}});
      Log::State("Sent fuel_empty with levelID " + level);
    }
  }
  PartReady(kStartUp);
  Benchmarker::MenuLoading = false;
}

void MenuController::OnElementInited() {
  elementsInited += 1;
  // Opens on exactly the last report. The test of opening_ covers parts that report after the
  // watchdog has already opened the menu.
  if (elementsInited != elementsToInit || !opening_.empty()) return;
  Open();
}

void MenuController::PartReady(Part part) {
  // A part that reports twice counts once, so the opening runs once.
  if (partReady_[part]) return;
  partReady_[part] = true;
  OnElementInited();
}

engine::Routine MenuController::ReadyWatchdog() {
  co_await engine::RealSeconds{static_cast<float>(kReadyTimeout)};
  // A non-empty opening_ means that the menu has opened, so there is nothing left to do.
  if (!opening_.empty()) co_return;
  std::string missing;
  for (int p = 0; p < kPartCount; ++p) {
    if (!partReady_[p]) missing += std::string(missing.empty() ? "" : ", ") + kPartNames[p];
  }
  Log::Error(
      fmt::format("[MenuController] Not ready after {} s: {}; the garage opens without them", kReadyTimeout, missing));
  // The garage is used even after a level-up, since the map may be the very part that did not
  // report.
  OpenInGarage();
  if (ShowsTutorial() && garage.startTutorial) garage.startTutorial();
}

bool MenuController::ShowsTutorial() const { return GameDataManager::ShowTutorial; }

// A level-up comes first, then a request for the map, which a due tutorial overrules, and the
// garage is the default. isLevelUp is left set here because AnimateMap still has to read it;
// justShowMap is cleared by OpenOnMap.
void MenuController::Open() {
  if (GameController::isLevelUp) {
    OpenOnLevelUp();
  } else if (GameController::justShowMap && !ShowsTutorial()) {
    OpenOnMap();
  } else {
    OpenInGarage();
  }
  if (ShowsTutorial() && garage.startTutorial) garage.startTutorial();
}

void MenuController::OpenOnLevelUp() {
  // Naming the opening marks the menu as opened for OnElementInited and ReadyWatchdog. The input
  // block is released before the fader is tested, so a missing fader cannot leave the menu deaf to
  // input.
  opening_ = "level-up";
  inputBlock_.Release();
  if (!topFader) return;
  // The fader is made opaque first, so the map can be shown and set back to its state before the
  // level-up unseen.
  topFader->color = topFader->color.WithAlpha(1);
  topFader->gameObject().SetActive(true);
  if (map.showMap) map.showMap(true);
  if (map.setMapBeforeAnimation) map.setMapBeforeAnimation();
  engine::Ref<MenuController> self = this;
  UIAnimation::FadeOutImage(*topFader, topFader->color, 0, [self] {
    if (!self) return;
    if (self->map.startChestOnboardingOrInvokeAction) {
      // A waiting chest reward goes first, and the unlock animation is the action that follows it.
      // With no reward waiting the map runs this action at once.
      self->map.startChestOnboardingOrInvokeAction([self] {
        if (self && self->map.animateMap) self->map.animateMap();
      });
    } else if (self->map.animateMap) {
      self->map.animateMap();
    }
  });
}

void MenuController::OpenOnMap() {
  opening_ = "map";
  inputBlock_.Release();
  // Cleared so that the next opening does not land on the map again.
  GameController::justShowMap = false;
  if (!topFader) return;
  topFader->color = topFader->color.WithAlpha(1);
  topFader->gameObject().SetActive(true);
  if (map.showMap) map.showMap(true);
  engine::Ref<MenuController> self = this;
  UIAnimation::FadeOutImage(*topFader, topFader->color, 0, [self] {
    // Nothing has to follow the chest onboarding here, hence the empty action.
    if (self && self->map.startChestOnboardingOrInvokeAction) self->map.startChestOnboardingOrInvokeAction([] {});
  });
}

void MenuController::OpenInGarage() {
  opening_ = "garage";
  inputBlock_.Release();
  if (topFader) {
    topFader->color = topFader->color.WithAlpha(1);
    topFader->gameObject().SetActive(true);
    engine::Ref<MenuController> self = this;
    UIAnimation::FadeOutImage(*topFader, topFader->color, 0, [self] {
      if (self && self->map.startChestOnboardingOrInvokeAction) self->map.startChestOnboardingOrInvokeAction([] {});
    });
  }
  auto* gdm = GameDataManager::I.get();
  if (gdm && gdm->hasNewCarFromUpdate) {
    // The preparation has to come before the drop itself.
    if (map.prepareForCarDrop) map.prepareForCarDrop();
    if (map.dropCar) map.dropCar();
    // Dropped once: the next start must not drop it again.
    gdm->hasNewCarFromUpdate = false;
    // This is the key name that the map's UnlockCar checks before it marks a car for a drop.
    PlayerPrefsBridge::SetInt(fmt::format("DroppedCar{}", gdm->CarID()), 1);
  }
}

// ---- the Play button's survivors badge ----

void MenuController::UpdatePlayBtn() {
  if (!GameDataManager::I) return;
  const int level = GameDataManager::I->LevelID(), section = GameDataManager::I->SectionID();
  const bool seen = survivors.hasSeenPopup && survivors.hasSeenPopup();
  if (playBtnSurvivorsSection) playBtnSurvivorsSection->SetActive(seen);
  // Off unless the Waiting case below turns it on, so every early return also stops the countdown
  // in Update.
  updatePlayBtnSurvivorsTimerText = false;
  if (!seen || !survivors.getState) return;
  int state = survivors.getState(level, section);
  // The expiry is found when the badge is refreshed, and the new state is written back through the
  // hook. Exactly 0 seconds left still counts as waiting.
  if (state == Waiting && survivors.remainingSeconds && survivors.remainingSeconds(level, section) < 0) {
    if (survivors.setState) survivors.setState(level, section, EatenAlive);
    state = EatenAlive;
  }
  // Both are hidden first, so a change of state leaves nothing of the old one visible and an
  // unknown state shows neither.
  if (playBtnSurvivors_Checkmark) playBtnSurvivors_Checkmark->SetActive(false);
  if (playBtnSurvivors_Text) playBtnSurvivors_Text->gameObject().SetActive(false);
  auto showText = [this](const std::string& text) {
    if (!playBtnSurvivors_Text) return;
    // An empty string shows the label but keeps its text; the waiting state uses this because
    // Update writes the time.
    if (!text.empty()) playBtnSurvivors_Text->text(text);
    playBtnSurvivors_Text->gameObject().SetActive(true);
  };
  switch (state) {
    case NotLocatedYet:
      showText("-- : --");
      break;
    case Waiting:
      showText("");
      updatePlayBtnSurvivorsTimerText = true;
      break;
    case Rescued:
      if (playBtnSurvivors_Checkmark) playBtnSurvivors_Checkmark->SetActive(true);
      break;
    case EatenAlive:
      showText("<color=red>00:00");
      break;
    default:
      break;
  }
}

void MenuController::Update() {
  // The countdown is rewritten in every tenth frame only, and only while the badge is in its
  // waiting state.
  if (!updatePlayBtnSurvivorsTimerText || engine::time().frameCount % 10 != 0) return;
  if (!GameDataManager::I || !survivors.remainingSeconds) return;
  double left = survivors.remainingSeconds(GameDataManager::I->LevelID(), GameDataManager::I->SectionID());
  // Whole minutes and the seconds part, each truncated toward zero as a time span's are.
  long total = static_cast<long>(std::trunc(left));
  // 125.9 seconds become 125 and show as 02:05. Minutes are not turned into hours, so 3725 seconds
  // show as 62:05.
  if (playBtnSurvivors_Text) playBtnSurvivors_Text->text(fmt::format("{:02}:{:02}", total / 60, std::abs(total % 60)));
  // Evaluates the state again, so a countdown that has run out changes the badge without any other
  // event.
  UpdatePlayBtn();
}

// ---- stage texts, map button, cars ----

void MenuController::SetStageName() {
  if (!stageText || !GameDataManager::I) return;
  stageText->text(
      fmt::format("{} {}-{}", TextManager::stageText, GameDataManager::I->LevelID(), GameDataManager::I->SectionID()));
}

void MenuController::UpdateStageProgressBar() {
  if (!stageProgressProgressBar || !GameDataManager::I) return;
  auto& gdm = *GameDataManager::I;
  float length = gdm.gameData.GetSectionDistance(gdm.LevelID(), gdm.SectionID());
  // The best distance as a share of the section's length: 750 of 1000 gives 0.75 and the yellow
  // bar, 1 or more gives the green one. A length of 0 gives an empty bar instead of a division by
  // zero.
  float fill = length > 0 ? gdm.GetBestDistance(gdm.LevelID(), gdm.SectionID()) / length : 0;
  stageProgressProgressBar->fillAmount = fill;
  stageProgressProgressBar->sprite =
      fill >= 1 ? stageProgressProgressBarSprite_Green : stageProgressProgressBarSprite_Yellow;
}

void MenuController::UpdateMapBtn() {
  const bool claimable = map.isAnyChestPanelClaimable && map.isAnyChestPanelClaimable();
  if (mapBtn) {
    if (auto* image = mapBtn->gameObject().GetComponent<engine::ui::Image>()) {
      image->sprite = claimable ? mapBtnSprite_Yellow : mapBtnSprite_Regular;
    }
  }
  if (mapBtnNotifIcon) {
    // The panels are counted only when one is claimable; otherwise the icon is switched off with a
    // count of 0.
    int count = claimable && map.claimableChestCount ? map.claimableChestCount() : 0;
    mapBtnNotifIcon->Toggle(claimable, std::to_string(count));
  }
}

void MenuController::SetActualCar() {
  if (GameDataManager::I) SetActualCar(GameDataManager::I->CarID());
}

void MenuController::SetActualCar(int carID) {
  for (int i = 0; i < static_cast<int>(carUIObjects.size()); ++i) {
    // A car's place in the list is its id. An id outside the list hides every car, and the garage
    // hook is still called with it.
    if (carUIObjects[i]) carUIObjects[i]->gameObject().SetActive(i == carID);
  }
  if (garage.setCar) garage.setCar(carID);
}

// Passes the car to the garage only and leaves the choice of the visible car object alone.
void MenuController::SetCar() {
  if (GameDataManager::I && garage.setCar) garage.setCar(GameDataManager::I->CarID());
}

void MenuController::RefreshCurrentStage() {
  SetActualCar();
  SetStageName();
  UpdateStageProgressBar();
  UpdatePlayBtn();
  if (FuelController::I) FuelController::I->UpdateUI();
  // Runs before UpdateMapBtn, because the chest panels report their claimable state during this
  // call and the map button reads it.
  if (progression.updateChestsUI) progression.updateChestsUI();
  UpdateMapBtn();
}

// ---- input devices ----

void MenuController::OnInputSystemEvent(engine::DeviceKind device) {
  // On mobile devices the virtual cursor stays off as Awake left it, whatever device is reported.
  if (_isMobileDevice) return;
  using engine::DeviceKind;
  // The keyboard counts as a pointer device here, so typing does not bring up the virtual cursor.
  // A gamepad shows the virtual cursor and hides the system one.
  const bool pointerDevice =
      device == DeviceKind::Mouse || device == DeviceKind::Keyboard || device == DeviceKind::Touch;
  if (objVirtualCursor) objVirtualCursor->SetActive(!pointerDevice);
  engine::platform::ShowSystemCursor(device != DeviceKind::Gamepad);
}
