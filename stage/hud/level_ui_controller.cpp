// The HUD's display: set-up, the progress bar, lights, the warning banner, the
// chest counter, the faders and the cursor.
#include "stage/hud/level_ui_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_x.h"
#include "core/startup/delayed_call.h"
#include "core/text/text_manager.h"
#include "core/ui/hardware_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "progression/chests/chests_manager.h"
#include "stage/car/car_controller.h"
#include "stage/car/gun.h"
#include "stage/hud/dashboard_controller.h"
#include "stage/hud/result_screen_controller.h"
#include "stage/run/level_controller.h"
#include "stage/run/stage_triggers.h"

namespace tw = engine::tween;
using engine::Color;
using engine::Vec2;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

// Initialising this constant is what makes the Keep call run during static initialisation; its
// value is not read.
[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(LevelUIController::I, LevelUIController::PauseMenuOpened,
                               LevelUIController::PauseMenuClosed, LevelUIController::survivorsWindowOpen);

namespace {

// The chest animation has three parts with an id each, so one part can be killed and restarted
// while the others run on.
constexpr const char* kChestIconId = "CHESTICON";
constexpr const char* kChestGlowId = "CHESTGLOW";
constexpr const char* kChestGhostId = "CHESTGHOST";

// Builds the id shared by the code that starts a banner and the code that looks for a running one:
// 2 gives "WARNING2".
std::string WarningId(int warningId) { return "WARNING" + std::to_string(warningId); }

// Lower-cases the model because the text searched for is in lower case. A handheld whose model
// contains that text is not treated as mobile, so it gets the cursor handling.
bool IsMobileDevice() {
  std::string model = engine::platform::DeviceModel();
  std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return std::tolower(c); });
  return engine::platform::DeviceType() == "handheld" && model.find("google hpe device") == std::string::npos;
}

}  // namespace

bool LevelUIController::MatchesWidth(float width, float height) {
  if (!(height > 0)) return false;
  float aspect = width / height;
  // Accepts screens near 4:3. 1024 by 768 gives 1.333 and matches; 1280 by 1024 gives 1.25 and
  // does not.
  return aspect > 1.3f && aspect < 1.4f;
}

// The share of the section driven, from 0 to 1. With the start at 10 and a length of 80, a car at
// 30 gives 20 / 80 = 0.25. A car behind the start gives 0, one past the finish 1.
float LevelUIController::ProgressFor(float carX, float startX, float length) {
  if (!(length > 0)) return 0;
  float f = std::clamp(carX - startX, 0.f, length) / length;
  // std::clamp lets NaN through, so a car position that is no number has to be caught here.
  return std::isfinite(f) ? std::clamp(f, 0.f, 1.f) : 0.f;
}

void LevelUIController::Awake() {
  I = this;
  _isMobileDevice = IsMobileDevice();
  TurboTutorialTrigger::Triggered.Subscribe(*this, [this] { StartTurboTutorial(); });
}

void LevelUIController::OnDestroy() {
  // A newer HUD may have taken the slot in its own Awake, and the old one must not clear it on the
  // way out.
  if (I.get() == this) I = nullptr;
}

CarController* LevelUIController::Car() const {
  if (LevelController* level = LevelController::I.get(); level && level->carController) {
    return level->carController.get();
  }
  return CarController::I.get();
}

void LevelUIController::HearCar(CarController& car) {
  // Init can run again with the same car; a second round of subscriptions would handle each event
  // twice.
  if (heardCar_.get() == &car) return;
  heardCar_ = &car;
  car.onLowTurbo.Subscribe(*this, [this] { ShowLowTurboLight(); });
  car.onNoFuel.Subscribe(*this, [this] { ShowNoFuelText(); });
  car.onNoTurbo.Subscribe(*this, [this] { ShowNoTurboText(); });
  car.onTooSlow.Subscribe(*this, [this] { ShowTooSlowText(); });
  car.onFastAgain.Subscribe(*this, [this] { HideTooSlowTexT(); });
  car.onShot.Subscribe(*this, [this](int bullets) { UpdateBulletCounterText(bullets); });
  car.onBrokeDown.Subscribe(*this, [this] { StopAllHints(); });
}

void LevelUIController::HearLevel(LevelController& level) {
  if (heardLevel_.get() == &level) return;
  heardLevel_ = &level;
  level.sectionFinishedResult.Subscribe(*this, [this](const ResultScreenData& d) { ShowSectionFinishedRS(d); });
  level.gameLostResult.Subscribe(*this, [this](const ResultScreenData& d) { ShowGameLostRS(d); });
}

// Prepares the HUD for a run. The car and the level are subscribed to before their state is shown,
// and the bar, gauges and counters are filled before the object is switched on. Nearly every
// reference is optional, so a scene may lack single widgets.
void LevelUIController::Init() {
  engine::time().timeScale = 1;
  if (LevelController::I) HearLevel(*LevelController::I);
  if (uiCanvasScaler && MatchesWidth(static_cast<float>(engine::render::Screen::width()),
                                     static_cast<float>(engine::render::Screen::height()))) {
    uiCanvasScaler->matchWidthOrHeight = 0;
  }
  CarController* car = Car();
  if (car) HearCar(*car);
  if (GameDataManager::ShowTutorial && gasButton && gasHoldText) AnimateTextWithFade(0, *gasButton, *gasHoldText);
  SetUpProgressBar();
  if (dashboardController) dashboardController->SetDashboard();
  SetPauseWindow();
  // Zeroed first, so the tutorial, or a scene without a chest manager or record, ends with a goal
  // of 0 and a hidden counter.
  chestsOnStart = chestsGoal = 0;
  if (!GameDataManager::ShowTutorial && ChestsManager::I && GameDataManager::I) {
    int level = GameDataManager::I->LevelID(), section = GameDataManager::I->SectionID();
    chestsOnStart = ChestsManager::I->GetSectionCollectedChests(level, section);
    chestsGoal = ChestsManager::I->GetSectionTotalChests(level, section);
  }
  UpdateChestsCollectedText();
  if (chestCounter) chestCounter->SetActive(chestsGoal > 0);
  SetUpKeyHints();
  // A turbo object that is present but inactive counts as no turbo, which hides both the button
  // and its key hint.
  bool hasTurbo = car && car->turbo && car->turbo->activeInHierarchy();
  if (turboButton) turboButton->gameObject().SetActive(hasTurbo);
  if (cgTurboKey) cgTurboKey->gameObject().SetActive(hasTurbo);
  UpdateBulletCounterText(car ? car->bullets : 0);
  if (bulletCounter) bulletCounter->SetActive(car && car->gun && car->gun->gameObject().activeInHierarchy());
  gameObject().SetActive(true);
  // When the turbo window is due it opens at once, and the opening fade and the hiding of the
  // cursor are skipped here.
  if (PlayerPrefsX::GetBool("showTurboTutorial", false)) {
    OpenTurboTutorialWindow();
  } else {
    if (fader) FadeOutImage(*fader, Color::black().WithAlpha(0), 1.5f);
    CheckAndDisableCursor();
  }
  enabled(true);
}

// ---- progress bar ----

void LevelUIController::SetUpProgressBar() {
  const bool tutorial = GameDataManager::ShowTutorial;
  GameDataManager* record = GameDataManager::I.get();
  // The section picks an entry in arrays of three, so a missing record counts as section 1 and an
  // odd value is forced into 1 to 3.
  const int section = std::clamp(record ? record->SectionID() : 1, 1, 3);
  const int s = section - 1;
  currentDistanceBar = distanceBars[s];
  currentDistanceBarFill = distanceBarFills[s];
  // In section 2 the first bar is small and full with a green skull, the second is large at half
  // opacity, and the third is small and faint. Both unfinished sections keep white skulls.
  for (int i = 0; i < 3; ++i) {
    if (i < s && distanceBarFills[i]) {
      distanceBarFills[i]->fillAmount = 1;
      if (auto* group = distanceBarFills[i]->GetComponent<CanvasGroup>()) group->enabled(false);
    }
    if (distanceBarCGs[i]) distanceBarCGs[i]->alpha = i == s ? 0.5f : 0.15f;
    if (Image* bar = distanceBars[i].get()) {
      bar->sprite = i == s ? largeBarSprite : smallBarSprite;
      RectTransform& rt = *bar->GetComponent<RectTransform>();
      rt.sizeDelta = {rt.sizeDelta.x, i == s ? LARGE_BAR_HEIGHT : SMALL_BAR_HEIGHT};
    }
    if (distanceBarSkulls[i]) distanceBarSkulls[i]->color = i >= s ? Color::white() : COLOR_GREEN;
  }
  if (currentDistanceBarFill) currentDistanceBarFill->fillAmount = 0;
  LevelController* level = LevelController::I.get();
  float startX = level && level->startPosition ? level->startPosition->transform().position().x : 0.f;
  // A missing finish falls back to the start, which makes the measured length 0 rather than some
  // arbitrary distance.
  float finishX = level && level->finishPosition ? level->finishPosition->transform().position().x : startX;
  // The tutorial is measured between its scene markers; other stages take their length from the
  // balance data.
  if (tutorial) {
    sectionLength = finishX - startX;
  } else {
    sectionLength = record ? record->gameData.GetSectionDistance(record->LevelID(), section) : 0.f;
  }
  // The bar heights have just changed, so the layout is rebuilt before the code below reads
  // positions and moves things from them.
  if (canvas) engine::ui::ForceRebuildLayout(*canvas->GetComponent<RectTransform>());
  for (int i = 0; i < 3; ++i) {
    if (!distanceBarSkulls[i]) continue;
    float scale = i == s ? SKULL_SCALE_LARGE : SKULL_SCALE_SMALL;
    distanceBarSkulls[i]->transform().localScale({scale, scale});
  }
  // Moves a bar relative to where it stands now, whereas skullAt sets a fixed x and keeps the
  // skull's height.
  auto shift = [this](int i, float dx) {
    if (!distanceBars[i]) return;
    auto* rt = distanceBars[i]->GetComponent<RectTransform>();
    rt->anchoredPosition(rt->anchoredPosition() + Vec2{dx, 0});
  };
  auto skullAt = [this](int i, float x) {
    if (!distanceBarSkulls[i]) return;
    auto* rt = distanceBarSkulls[i]->GetComponent<RectTransform>();
    rt->anchoredPosition({x, rt->anchoredPosition().y});
  };
  if (section == 3) {
    skullAt(2, SKULL_LARGE_OFFSET_X);
  } else if (section == 2) {
    shift(0, -20);
    shift(1, -20);
    skullAt(0, SKULL_SMALL_OFFSET_X);
    skullAt(1, SKULL_LARGE_OFFSET_X);
  } else {
    shift(0, -20);
    skullAt(0, SKULL_LARGE_OFFSET_X);
  }
  // The tutorial has a single section: the other bars are hidden and the current one is centred
  // and widened to 900.
  if (tutorial && currentDistanceBar) {
    for (int i = 0; i < 3; ++i) {
      if (distanceBarCGs[i] && i != s) distanceBarCGs[i]->gameObject().SetActive(false);
    }
    auto* rt = currentDistanceBar->GetComponent<RectTransform>();
    rt->anchoredPosition({0, rt->anchoredPosition().y});
    rt->sizeDelta = {900, rt->sizeDelta.y};
  }
  // A section of no length shows an empty bar with neither mark.
  if (currentDistanceMarker) currentDistanceMarker->gameObject().SetActive(sectionLength > 0);
  PlaceBestMarker();
  // Once more after the layout has settled.
  engine::Ref<LevelUIController> self = this;
  // The HUD may be gone when the delay ends, so the callback goes through a reference and checks
  // it.
  DelayedCall::Call(*this, 0.1f, [self] {
    if (self) self->PlaceBestMarker();
  });
  engine::LogInfo(fmt::format("section length: {}", finishX - startX));
}

// Puts a marker at a fraction of the current bar, counted from its left edge. rect().x is that
// edge relative to the pivot: a bar at 100 that is 400 wide with a centred pivot has -200 there,
// so a fraction of 0.25 lands at 100 - 200 + 100 = 0.
void LevelUIController::PlaceMarker(RectTransform& marker, float fraction) {
  if (!currentDistanceBar) return;
  auto* bar = currentDistanceBar->GetComponent<RectTransform>();
  // The bar may sit under a bar group of its own; place the marker in the group's frame.
  Vec2 barPos = bar->anchoredPosition();
  // If the marker shares the bar's parent, both positions are in the same frame already and adding
  // the group's offset would count it twice.
  if (auto* group = bar->parentRect(); group && group != marker.parentRect()) barPos += group->anchoredPosition();
  // Both markers take the height of the current-distance marker, so they stay on one line.
  float y = currentDistanceMarker ? currentDistanceMarker->anchoredPosition().y : marker.anchoredPosition().y;
  marker.anchoredPosition({barPos.x + bar->rect().x + bar->rect().width * fraction, y});
}

void LevelUIController::PlaceBestMarker() {
  if (!bestDistanceMarker) return;
  // 0 stands for nothing to show, and it remains so in the tutorial, without a record and in a
  // section of no length.
  float best = 0;
  GameDataManager* record = GameDataManager::I.get();
  if (record && !GameDataManager::ShowTutorial && sectionLength > 0) {
    best = record->GetBestDistance(record->LevelID(), std::clamp(record->SectionID(), 1, 3));
    // A best beyond the section, say 120 in a length of 100, is drawn at the end of the bar. A
    // value that is no number hides the marker.
    best = std::isfinite(best) ? std::clamp(best, 0.f, sectionLength) : 0.f;
  }
  bestDistanceMarker->gameObject().SetActive(best > 0);
  if (best > 0) PlaceMarker(*bestDistanceMarker, best / sectionLength);
}

void LevelUIController::UpdateProgress() {
  if (!currentDistanceBarFill) return;
  LevelController* level = LevelController::I.get();
  CarController* car = Car();
  if (!level || !car) return;
  float startX = level->startPosition ? level->startPosition->transform().position().x : 0.f;
  float f = ProgressFor(car->transform().position().x, startX, sectionLength);
  currentDistanceBarFill->fillAmount = f;
  // With no length the marker was hidden during set-up, so there is nothing to place.
  if (currentDistanceMarker && sectionLength > 0) PlaceMarker(*currentDistanceMarker, f);
  const int s = std::clamp(GameDataManager::I ? GameDataManager::I->SectionID() : 1, 1, 3) - 1;
  Image* skull = distanceBarSkulls[s].get();
  // The colour doubles as the "already done" flag, so the skull changes on the first frame at the
  // finish and not on each one after it.
  if (f >= 1 && skull && skull->color != COLOR_GREEN) {
    skull->color = COLOR_GREEN;
    if (auto* group = skull->GetComponent<CanvasGroup>()) group->enabled(true);
  }
}

// Runs after the frame's updates, so the bar shows where the car ended up in this frame.
void LevelUIController::LateUpdate() { UpdateProgress(); }

// ---- key hints, counters and lights ----

void LevelUIController::SetUpKeyHints() {
  // The key hints take the turbo button's colour so that they match; without a button image they
  // become white.
  Image* turbo = ImageOf(turboButton);
  Color c = turbo ? turbo->color : Color::white();
  // A fully transparent button would make the hints invisible, so its alpha is replaced by 1.
  if (c.a == 0) c.a = 1;
  for (auto* group : {cgTurboKey.get(), cgGasKey.get(), cgTurnLeftKey.get(), cgTurnRightKey.get()}) {
    if (!group) continue;
    if (Text* text = group->gameObject().GetComponentInChildren<Text>(true)) text->color = c;
    for (Image* img : group->gameObject().GetComponentsInChildren<Image>(true)) img->color = c;
  }
}

void LevelUIController::UpdateBulletCounterText(int bullets) {
  if (bulletCounterText) bulletCounterText->text(std::to_string(bullets));
}

// The left number adds this run's chests to those collected before it: 2 from earlier and 1 now,
// with a goal of 5, reads "3" and "/5".
void LevelUIController::UpdateChestsCollectedText() {
  if (chestsCollectedTextLeft)
    chestsCollectedTextLeft->text(std::to_string(chestsOnStart + LevelController::chestsHit));
  if (chestsCollectedTextRight) chestsCollectedTextRight->text(fmt::format("/{}", chestsGoal));
}

namespace {

void LightUp(const engine::Ref<CanvasGroup>& light) {
  // The alpha test ignores a light that is already on. The tween test covers one that has just
  // begun to fade in and may still stand at 0, so repeated events do not stack fades.
  if (!light || light->alpha != 0 || tw::IsTweening(*light)) return;
  tw::FadeAlpha(*light, 1.f, 0.5f);
}

}  // namespace

void LevelUIController::ShowLowFuelLight() { LightUp(warningLightFuel); }
void LevelUIController::ShowLowTurboLight() { LightUp(warningLightTurbo); }

void LevelUIController::ShowNoFuelText() {
  // The event may arrive again while its banner is still animating, and the id shows that.
  if (!tw::IsTweening(WarningId(1))) ShowWarningText(1);
}

void LevelUIController::ShowNoTurboText() {
  if (!tw::IsTweening(WarningId(2))) ShowWarningText(2);
}

void LevelUIController::ShowTooSlowText() {
  if (!tw::IsTweening(WarningId(3))) ShowWarningText(3);
}

void LevelUIController::HideTooSlowTexT() {
  // Jumps to the end of the sequence, where the text has faded out, so the banner goes as soon as
  // the car is fast again.
  if (tw::IsTweening(WarningId(3))) tw::Complete(WarningId(3));
}

void LevelUIController::ShowWarningText(int warningId) {
  if (LevelController::gameLost || !warningText || !warningMask) return;
  // One banner at a time: a warning raised while another is showing is dropped, not queued. The
  // test relies on the text sitting under the mask, because the mask is what gets switched on and
  // off here.
  if (warningText->gameObject().activeInHierarchy()) return;
  warningMask->gameObject().SetActive(true);
  auto* maskGroup = warningMask->GetComponent<CanvasGroup>();
  // The previous banner's fade may have left the group at 0, which would make this one invisible.
  if (maskGroup) maskGroup->alpha = 1;
  warningMask->fillAmount = 0;
  for (auto* icon : {warningIconFuel.get(), warningIconTurbo.get(), warningIconSpeed.get()}) {
    if (icon) icon->SetActive(false);
  }
  // Both tables are in id order, 1 fuel, 2 turbo, 3 speed, and have to stay in step with each
  // other and with the callers.
  const std::string* texts[] = {&TextManager::outOfFuelText, &TextManager::outOfTurboText, &TextManager::tooSlowText};
  engine::GameObject* icons[] = {warningIconFuel.get(), warningIconTurbo.get(), warningIconSpeed.get()};
  int i = std::clamp(warningId, 1, 3) - 1;
  warningText->text(*texts[i]);
  if (icons[i]) icons[i]->SetActive(true);
  warningText->color.a = 0;
  tw::Sequence& seq = tw::NewSequence();
  seq.Append(tw::FadeAlpha(*warningText, 1.f, 0.3f));
  seq.Join(tw::Fill(*warningMask, 1.f, 0.3f));
  // Turbo and speed banners leave by themselves: 0.3 s in, 1.5 s on show, 0.3 s for the text and
  // 0.4 s for the mask, 2.5 s in all. The fuel banner has no closing part and stays up.
  if (warningId != 1) {
    engine::Ref<Image> mask = warningMask;
    seq.AppendInterval(1.5f).Append(tw::FadeAlpha(*warningText, 0.f, 0.3f));
    if (maskGroup) seq.Append(tw::FadeAlpha(*maskGroup, 0.f, 0.4f));
    seq.AppendCallback([mask] {
      // With the mask off the text is no longer active, and the next warning can get past the
      // check at the top.
      if (mask) mask->gameObject().SetActive(false);
    });
  }
  seq.SetId(WarningId(warningId)).SetTarget(*this);
}

// ---- chest counter ----

void LevelUIController::DoChestsCollectedTextAnimations() {
  if (chestsCollectedTextLeft) {
    // chestsHit already includes the new chest, so the counter is held one lower until the flying
    // icon reaches it: with 2 from before and 1 hit it shows 2 now and 3 on arrival.
    chestsCollectedTextLeft->text(std::to_string(chestsOnStart + LevelController::chestsHit - 1));
  }
  if (!chestForAnimation || !chestAfterText) return;
  engine::Ref<LevelUIController> self = this;
  tw::DelayedCall(0.8f, [self] {
    if (!self || !self->chestForAnimation) return;
    LevelUIController& hud = *self;
    RectTransform& chest = *hud.chestForAnimation;
    // A second chest picked up during the flight restarts the icon; otherwise two sets of tweens
    // would pull at the same transform.
    tw::Kill(kChestIconId);
    chest.gameObject().SetActive(true);
    chest.localScale({2, 2});
    chest.anchoredPosition({0, 220});
    chest.localRotation(-3);
    // The wobble between -3 and 3 degrees loops without end, so it has to be killed by its id in
    // ChestArrived.
    tw::LocalRotate(chest.transform(), 3, 0.4f).SetLoops(-1, tw::LoopType::Yoyo).SetId(kChestIconId);
    Image* image = chest.GetComponent<Image>();
    if (image) {
      image->color.a = 0;
      tw::FadeAlpha(*image, 1.f, 0.5f).SetId(kChestIconId);
    }
    // For half a second the icon fades in at double size. Then, over 0.25 s, it shrinks, fades out
    // and flies to the counter, so the three tweens that follow share one delay.
    tw::Scale(chest.transform(), 1.f, 0.25f).SetDelay(0.5f).SetId(kChestIconId);
    if (image) tw::FadeAlpha(*image, 0.f, 0.25f).SetDelay(0.5f).SetEase(tw::Ease::InCirc).SetId(kChestIconId);
    // The flight carries the completion callback because the counter must not change before the
    // icon gets there.
    tw::MoveAnchored(chest, hud.chestAfterText->anchoredPosition(), 0.25f)
        .SetDelay(0.5f)
        .SetEase(tw::Ease::InQuad)
        .SetId(kChestIconId)
        .OnComplete([self] {
          if (self) self->ChestArrived();
        });
  }).SetTarget(*this);
}

void LevelUIController::ChestArrived() {
  if (chestForAnimation) {
    tw::Kill(kChestIconId);
    chestForAnimation->gameObject().SetActive(false);
  }
  if (chestsCollectedGlow) {
    tw::Kill(kChestGlowId);
    Image& glow = *chestsCollectedGlow;
    glow.gameObject().SetActive(true);
    tw::Sequence& seq = tw::NewSequence();
    // The glow rises, pulses four times and dies away: 0.6 + 4 x 0.4 + 0.6 = 2.8 s.
    seq.Append(tw::FadeAlpha(glow, 0.83f, 0.6f).SetEase(tw::Ease::InOutCubic));
    for (float to : {0.6f, 0.83f, 0.6f, 0.83f}) seq.Append(tw::FadeAlpha(glow, to, 0.4f));
    seq.Append(tw::FadeAlpha(glow, 0.f, 0.6f));
    seq.SetId(kChestGlowId).SetTarget(*this);
  }
  // Without the ghost text there is no animation to wait for, so the true count is written at
  // once.
  if (!chestsCollectedGhostText || !chestsCollectedTextLeft) {
    UpdateChestsCollectedText();
    return;
  }
  tw::Kill(kChestGhostId);
  Text& ghost = *chestsCollectedGhostText;
  ghost.color.a = 0;
  ghost.transform().localScale({1, 1});
  ghost.gameObject().SetActive(true);
  // The ghost begins as a copy of the old number. When its fade-in starts, the counter moves to
  // the real count and the ghost copies that.
  ghost.text(chestsCollectedTextLeft->text());
  engine::Ref<LevelUIController> self = this;
  engine::Ref<Text> ghostRef = ghost;
  tw::Sequence& seq = tw::NewSequence();
  seq.Append(tw::FadeAlpha(ghost, 1.f, 0.4f).OnStart([self, ghostRef] {
    if (!self || !ghostRef) return;
    self->UpdateChestsCollectedText();
    ghostRef->text(self->chestsCollectedTextLeft ? self->chestsCollectedTextLeft->text() : "");
  }));
  seq.Append(tw::Scale(ghost.transform(), 2.f, 1.5f));
  // Joined to the scaling, so the ghost grows to double size and vanishes over the same 1.5 s.
  seq.Join(tw::FadeAlpha(ghost, 0.f, 1.5f));
  seq.AppendCallback([ghostRef] {
    if (ghostRef) ghostRef->gameObject().SetActive(false);
  });
  seq.SetId(kChestGhostId).SetTarget(*this);
}

// ---- the driving HUD, result screens, fades ----

void LevelUIController::FadeoutProgressbarAndPause(int targetAlpha) {
  // Works both ways despite the name: 0 hides the driving HUD and 1 brings it back. Values outside
  // that range are clamped.
  float alpha = std::clamp(static_cast<float>(targetAlpha), 0.f, 1.f);
  std::vector<CanvasGroup*> groups = {distanceProgressBarCG.get(), cgTurboKey.get(), cgGasKey.get(),
                                      cgTurnLeftKey.get(), cgTurnRightKey.get()};
  for (const auto& rt : {pauseBtn, turboButton, gasButton, turnLeftButton, turnRightButton}) {
    // A button without a CanvasGroup adds a null entry, which the loop below skips.
    if (rt) groups.push_back(rt->GetComponent<CanvasGroup>());
  }
  // The chest counter belongs to the driving HUD too: it must not show over a result.
  if (chestCounter) groups.push_back(chestCounter->GetComponent<CanvasGroup>());
  for (CanvasGroup* group : groups) {
    if (!group) continue;
    // A hidden driving HUD takes no presses.
    group->blocksRaycasts = alpha > 0;
    tw::FadeAlpha(*group, alpha, 0.7f);
  }
}

// The driving HUD goes and the cursor comes back before the result appears. The cursor is restored
// even when the scene has no result screen.
void LevelUIController::ShowSectionFinishedRS(const ResultScreenData& data) {
  FadeoutProgressbarAndPause(0);
  CheckAndEnableCursor();
  if (ResultScreenController* screen = ResultScreenController::I.get()) screen->ShowSectionFinishedRS(data);
}

void LevelUIController::ShowGameLostRS(const ResultScreenData& data) {
  FadeoutProgressbarAndPause(0);
  CheckAndEnableCursor();
  if (ResultScreenController* screen = ResultScreenController::I.get()) screen->ShowGameLostRS(data);
}

// A new fade of an image takes over from the last one: the stage's opening fade
// must not clear the dimmer of a pause menu opened before it ended.
void LevelUIController::FadeInImage(Image& image, Color color, float delay, Callback callback) {
  tw::Kill(image);
  engine::Ref<Image> img = image;
  auto& t = tw::Color(image, color, kHudFadeSeconds).SetDelay(delay).OnStart([img] {
    // An earlier FadeOutImage may have switched the object off, so it is switched on again as this
    // fade starts.
    if (img) img->gameObject().SetActive(true);
  });
  if (callback) t.OnComplete(std::move(callback));
}

void LevelUIController::FadeOutImage(Image& image, Color color, float delay, Callback callback) {
  tw::Kill(image);
  engine::Ref<Image> img = image;
  tw::Color(image, color, kHudFadeSeconds).SetDelay(delay).OnComplete([img, callback] {
    // The callback runs while the image is still active. The image is checked afterwards because
    // the callback may have removed it.
    if (callback) callback();
    if (img) img->gameObject().SetActive(false);
  });
}

// ---- cursor ----

void LevelUIController::ShowCursors() {
  // One pointer at a time: the virtual cursor for a gamepad, the system cursor for other devices.
  if (objVirtualCursor) objVirtualCursor->SetActive(_lastDeviceWasGamepad);
  engine::platform::ShowSystemCursor(!_lastDeviceWasGamepad);
}

// Shows the pointer for menus and results and turns off HardwareController input meanwhile. A
// mobile device has no pointer, so it leaves early with that input setting unchanged.
void LevelUIController::CheckAndEnableCursor() {
  if (_isMobileDevice) {
    if (objVirtualCursor) objVirtualCursor->SetActive(false);
    return;
  }
  _cursorIsVisible = true;
  ShowCursors();
  HardwareController::InputEnabled = false;
}

// The reverse, for driving: both cursors off and HardwareController input on, again without
// touching that setting on mobile.
void LevelUIController::CheckAndDisableCursor() {
  if (_isMobileDevice) {
    if (objVirtualCursor) objVirtualCursor->SetActive(false);
    return;
  }
  _cursorIsVisible = false;
  if (objVirtualCursor) objVirtualCursor->SetActive(false);
  engine::platform::ShowSystemCursor(false);
  HardwareController::InputEnabled = true;
}

void LevelUIController::FollowInputDevice() {
  if (_isMobileDevice) return;
  engine::InputSystem* input = engine::InputSystem::Find();
  if (!input) return;
  engine::DeviceKind kind = input->lastDeviceKind();
  // Before any input the kind is None, and the earlier choice stands. An unchanged device returns
  // here too, so the cursors are not set again every frame.
  if (kind == engine::DeviceKind::None || static_cast<int>(kind) == lastDevice_) return;
  lastDevice_ = static_cast<int>(kind);
  _lastDeviceWasGamepad = kind == engine::DeviceKind::Gamepad;
  // While the cursor is hidden the device is just remembered; the next CheckAndEnableCursor then
  // picks the matching pointer.
  if (_cursorIsVisible) ShowCursors();
}

void LevelUIController::Update() { FollowInputDevice(); }

// ---- helpers ----

Image* LevelUIController::ImageOf(const Ref<RectTransform>& rt) const {
  // Null both for an unset reference and for an object without an Image, so callers test the
  // result once.
  return rt ? rt->GetComponent<Image>() : nullptr;
}

bool LevelUIController::Active(const Ref<RectTransform>& rt) const {
  return rt && rt->gameObject().activeInHierarchy();
}
