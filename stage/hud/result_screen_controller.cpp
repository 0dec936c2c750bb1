/*
 * Drives the result screen from the end of the run to the return to the menu scene.
 * ShowSectionFinishedRS or ShowGameLostRS stores the result; Show resets the texts and starts the
 * fade, the window slides in, and AnimateResultScreen sets off the count-up planned by
 * ResultCountUp. Its tweens just draw: the run's coins are credited as soon as they are set going.
 * A press can skip to the end, after which the garage button leaves the stage. Offers paid by
 * video, gems or money go through TakeOffer, which raises data.totalCoins.
 */
#include "stage/hud/result_screen_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/audio/level_music_controller.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/startup/delayed_call.h"
#include "core/startup/scene_controller.h"
#include "core/text/lstring.h"
#include "core/text/text_manager.h"
#include "core/ui/button_tween.h"
#include "core/ui/coin_animator.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "progression/quests/quest_manager.h"
#include "services/services.h"
#include "stage/car/car_controller.h"
#include "stage/hud/level_ad_controller.h"
#include "stage/hud/level_ui_controller.h"
#include "stage/hud/result_not_enough_gems_dialog.h"
#include "stage/hud/result_quest_controller.h"
#include "stage/run/level_controller.h"
#include "store/ads/ad_manager.h"
#include "store/shop/iap_manager.h"
#include "store/shop/product_grants.h"

namespace tw = engine::tween;
using engine::ui::CanvasGroup;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

constexpr engine::Vec2 kWindowIn{0, -30}, kWindowAside{229, -30};

void SetText(const engine::Ref<Text>& t, std::string s) {
  if (t) t->text(std::move(s));
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// A shown group starts out not interactable; the end of the total's count turns that on, so the
// offers stay closed while their amounts are still running.
void ShowGroup(const engine::Ref<CanvasGroup>& g, bool on) {
  if (!g) return;
  g->gameObject().SetActive(on);
  g->interactable = false;
}

void SetWidth(const engine::Ref<RectTransform>& rt, float w) {
  if (rt) rt->sizeDelta.x = std::max(0.f, w);
}

void Sound(void (LevelMusicController::*play)()) {
  if (LevelMusicController* m = LevelMusicController::I.get()) (m->*play)();
}

std::string Whole(float v) { return std::to_string(static_cast<int>(v)); }

// Switched on, though the window above may still be hidden.
bool Shown(const engine::Ref<CanvasGroup>& g) { return g && g->gameObject().activeSelf(); }

}  // namespace

std::string ResultScreenController::CoinRowText(int coins) {
  return "<alpha=#CC>" + engine::ui::FormatN0(coins) + TextManager::coinTMP;
}

void ResultScreenController::Awake() {
  if (!I) I = *this;
  IAPManager::OnProductGranted.Subscribe(*this, [this](const ProductGrant& g) { OnProductGranted(g); });
  HookIntoHud();
}

void ResultScreenController::OnDestroy() {
  if (I.get() == this) I = {};
}

// Hands the HUD callbacks through which it can ask and steer this screen. If there is no HUD
// instance at this moment, nothing is hooked. Each callback tests self, as the HUD may call after
// the screen is gone; a missing screen then counts as closed and as done counting.
void ResultScreenController::HookIntoHud() {
  LevelUIController* hud = LevelUIController::I.get();
  if (!hud) return;
  Ref<ResultScreenController> self = *this;
  hud->resultScreen.windowOpen = [self] { return self && self->WindowOpen(); };
  hud->resultScreen.garageButton = [self]() -> engine::ui::Button* {
    return self ? self->garageButton.get() : nullptr;
  };
  hud->resultScreen.countedAllMinorValues = [self] { return !self || self->countedAllMinorValues; };
  hud->resultScreen.SkipResultScreenAnimation = [self] {
    if (self) self->SkipResultScreenAnimation();
  };
  hud->resultScreen.EnableGarageButton = [self](bool enable, float after) {
    if (self) self->EnableGarageButton(enable, after);
  };
}

bool ResultScreenController::WindowOpen() const { return window && window->gameObject().activeInHierarchy(); }

void ResultScreenController::ShowSectionFinishedRS(const ResultScreenData& result) {
  data = result;
  // A finished section counts as fully driven: a reported 498 of 500 becomes 500, which makes the
  // fill 1. The caller's result is untouched, since data is a copy.
  data.distance = data.sectionLength;
  finishedSection = true;
  GameDataManager* record = GameDataManager::I.get();
  finishedStage = record && record->SectionID() == 3;
  if (finishedStage) {
    SetText(headerShinyText, TextManager::stageCompletedText);
    SetActive(headerShiny, true);
  }
  Show(data);
}

void ResultScreenController::ShowGameLostRS(const ResultScreenData& result) {
  data = result;
  finishedSection = finishedStage = false;
  Show(data);
}

void ResultScreenController::Show(const ResultScreenData&) {
  shown = true;
  if (GameDataManager* record = GameDataManager::I.get()) {
    shownLevel = record->LevelID();
    shownSection = record->SectionID();
  }
  SetText(headerText, fmt::format("{} {}-{}", TextManager::stageText, shownLevel, shownSection));
  SetResultScreen();
  Ref<ResultScreenController> self = *this;
  if (fader) {
    UIAnimation::FadeInImage(*fader, engine::Color::black(), delay, UIAnimation::kDimmerAlpha, [self] {
      if (self) self->ResultScreenIn();
    });
  } else {
    ResultScreenIn();
  }
}

// Puts the texts, bar and offers in their starting state before the window comes in. The order
// matters near the end: the offers are hidden, then chosen, and the padding and gem balance are
// worked out last because they read back which offers are switched on.
void ResultScreenController::SetResultScreen() {
  const bool tutorial = GameDataManager::ShowTutorial;
  SetText(txt_TenTimesForGems_CostLabel, TextManager::COST);
  SetText(txt_DoubleForGems_CostLabel, TextManager::COST);
  // Fixed now because TakeOffer later raises data.totalCoins. With 100 coins from the run,
  // doubling adds another 100 even after a larger offer has been taken.
  doubleReward = data.totalCoins;
  tenTimesReward = kSecondBtnMultiplier * data.totalCoins;
  SetText(garageButtonText, finishedSection && !tutorial ? TextManager::mapText : TextManager::garageText);
  // Places the best on the bar by proportion: a best of 300 in a section of 500, on a bar 400
  // wide, sits at 240. The length test keeps the division from using 0.
  if (bestDistanceMarker && barBackground && data.sectionLength > 0) {
    if (auto* marker = bestDistanceMarker->GetComponent<RectTransform>())
      marker->anchoredPosition({data.bestDistance * barBackground->sizeDelta.x / data.sectionLength, 0});
  }
  SetWidth(fillPrimary, 0);
  SetWidth(fillSecondary, 0);
  SetText(distanceText, "0 m");
  for (auto* t : {&distanceCoinsText, &zombiesHitCoinsText, &chestsCoinsText}) SetText(*t, CoinRowText(0));
  SetText(zombiesHitText, "0");
  SetText(chestsText, "0");
  SetText(totalCoinsText, "0" + TextManager::coinTMP);
  SetText(distanceDiffText, "");
  SetText(zombiesHitDiffText, "");
  LevelController* level = LevelController::I.get();
  const bool allChests = level && level->hasCollectedAllChestsLevel;
  SetText(chestsLabel,
          allChests ? TextManager::levelCompletedText : TextManager::GetTextUpperCase(LString::CHESTS_COLLECTED));
  if (allChests && chestsText) {
    chestsText->gameObject().SetActive(false);
    chestsHitPrefix.clear();
  }
  auto colour = [this](const Ref<Text>& t, float diff, std::string& prefix) {
    // Just a gain gets a plus. A loss prints its own minus, and a difference of 0 gets no sign and
    // the neutral colour.
    prefix.assign(diff > 0 ? 1 : 0, '+');
    if (t) t->color = diff < 0 ? negativeColor : diff > 0 ? positiveColor : neutralColor;
  };
  colour(distanceDiffText, data.distanceDiff, distDiffPrefix);
  colour(zombiesHitDiffText, data.zombiesHitDiff, zombiesHitPrefix);
  LevelAdController::SetAdUI();
  if (!tutorial) {
    for (auto* t : {&txt_DoubleForGems, &txt_DoubleForAd, &txt_TenTimesForIAPValue, &txt_TenTimesForGemsValue})
      SetText(*t, "+0" + TextManager::coinTMP);
    if (IAPManager::I)
      SetText(txt_TenTimesForIAPPrice, IAPManager::I->GetProductPriceString(IAPManager::RESULT_MULTIPLIER));
    SetText(txt_TenTimesForIAPIconText, "x10");
    SetText(txt_TenTimesForGemsIconText, "x10");
  }
  for (auto* g : {&cg_DoubleForAd, &cg_DoubleForGems, &cg_TenTimesForIAP, &cg_TenTimesForGems}) ShowGroup(*g, false);
  SetText(txt_DoubleForGems_Price, fmt::format("<sprite=1> {}", kFirstBtnCostInGems));
  SetText(txt_TenTimesForGems_Price, fmt::format("<sprite=1> {}", kSecondBtnCostInGems));
  // Ten times nothing is nothing, so a run without coins gets no offers; the tutorial hides them
  // too.
  if (data.totalCoins > 0 && !tutorial) {
    ShowGroup(cg_DoubleForAd, LevelAdController::AdReady());
    ShowGroup(cg_TenTimesForGems, true);
  }
  if (bottomLayoutGroup) {
    const bool tenfold = Shown(cg_TenTimesForGems) || Shown(cg_TenTimesForIAP);
    bottomLayoutGroup->padding = {tenfold ? kOffersPaddingLeft : 0, tenfold ? kOffersPaddingRight : 0, 0, 0};
  }
  UpdateGemsBalanceText();
  SetActive(obj_balance_gems, Shown(cg_DoubleForGems) || Shown(cg_TenTimesForGems));
}

void ResultScreenController::ResultScreenIn() {
  Sound(&LevelMusicController::PlayPopUpSound);
  WTween::KillAll();
  if (window) window->gameObject().SetActive(true);
  if (skipGO) skipGO->gameObject().SetActive(true);
  if (LevelUIController* hud = LevelUIController::I.get()) hud->FadeoutProgressbarAndPause(0);
  if (ResultQuestController* quests = ResultQuestController::I.get()) quests->PrepareForAnimation();
  // Without a window there is no move to wait for, but the count-up must still run, since it also
  // credits the coins.
  if (!window) return OnWindowCameDown();
  Ref<ResultScreenController> self = *this;
  UIAnimation::MoveInRectTransform(*window, kWindowIn, 0, [self] {
    if (self) self->OnWindowCameDown();
  });
}

void ResultScreenController::OnWindowCameDown() {
  ResultQuestController* quests = ResultQuestController::I.get();
  // Counting the quests also ties the rows to them. The window moves aside when there are rows to
  // show beside it, and the result's own count-up starts without waiting for them.
  if (quests && quests->ShowableQuestsCount() > 0 && !GameDataManager::ShowTutorial) {
    if (window) UIAnimation::MoveInRectTransform(*window, kWindowAside);
    quests->ShowQuestsAnimated();
  }
  AnimateResultScreen();
}

void ResultScreenController::AnimateResultScreen() {
  const ResultCountUp plan = CountUpPlan();
  distBarfillAmount = plan.fill;
  canSkip = true;
  Log::Message(fmt::format("[ResultScreen] distance {:.1f}, best {:.1f}, fill {:.3f}", data.distance, data.bestDistance,
                           plan.fill));
  AnimateBar(plan);
  const float f = plan.fill;
  // Runs one counter from 0 to its value after a delay and returns the tween, so that the chest
  // and total counters can hang callbacks on it. Counters with the same start time run side by
  // side.
  auto count = [this](float at, float seconds, float to, auto write) {
    Ref<ResultScreenController> self = *this;
    return &tw::Float(*this, 0, to, seconds, [self, write](float v) {
              if (self) write(*self, v);
            }).SetDelay(at);
  };
  // One writer serves the three coin rows, told apart by the member pointer. The sound follows
  // each update that shows a coin or more, so a row of 0 stays silent.
  auto coinRow = [](Ref<Text> ResultScreenController::*text) {
    return [text](ResultScreenController& s, float v) {
      SetText(s.*text, CoinRowText(static_cast<int>(v)));
      if (static_cast<int>(v) != 0) Sound(&LevelMusicController::PlayCoinSound);
    };
  };
  count(plan.distanceAt, f, data.distance,
        [](ResultScreenController& s, float v) { SetText(s.distanceText, Whole(v) + " m"); });
  count(plan.distanceAt, f, data.distanceDiff,
        [](ResultScreenController& s, float v) { SetText(s.distanceDiffText, s.distDiffPrefix + Whole(v) + " m"); });
  count(plan.distanceAt, f, static_cast<float>(data.distanceCoins),
        coinRow(&ResultScreenController::distanceCoinsText));
  count(plan.zombiesAt, f, static_cast<float>(data.zombiesHit),
        [](ResultScreenController& s, float v) { SetText(s.zombiesHitText, Whole(v)); });
  count(plan.zombiesAt, f, data.zombiesHitDiff,
        [](ResultScreenController& s, float v) { SetText(s.zombiesHitDiffText, s.zombiesHitPrefix + Whole(v)); });
  count(plan.zombiesAt, f, static_cast<float>(data.zombieCoins), coinRow(&ResultScreenController::zombiesHitCoinsText));
  Ref<ResultScreenController> self = *this;
  // No other small counter ends later than this one, so its completion marks them all as done: the
  // skip area goes and the garage button opens before the total has counted. For a run of 200
  // against a best of 300 in a section of 500, with chests, that is at 4.0, half a second before
  // the total starts.
  count(plan.chestsAt, f, data.chestsHit, [](ResultScreenController& s, float v) {
    SetText(s.chestsText, s.chestsHitPrefix + Whole(v));
  })->OnComplete([self] {
    if (!self) return;
    self->countedAllMinorValues = true;
    if (self->skipGO) self->skipGO->gameObject().SetActive(false);
    self->EnableGarageButton(true);
  });
  if (plan.chestCoinsCount) {
    count(plan.chestsAt, f, static_cast<float>(data.chestCoins), coinRow(&ResultScreenController::chestsCoinsText));
  } else {
    SetText(chestsCoinsText, CoinRowText(0));
  }
  // The video pays the run's coins once more; OnDoubleForAdWatched reads the amount back from
  // here.
  AdManager::adReward = data.totalCoins;
  LevelAdController::SetAdBtnInteractable(false);
  count(plan.totalAt, plan.totalSeconds, static_cast<float>(data.totalCoins),
        [](ResultScreenController& s, float v) {
          const int value = static_cast<int>(v);
          SetText(s.totalCoinsText, engine::ui::FormatN0(value) + TextManager::coinTMP);
          if (LevelAdController::IsAdActive())
            SetText(s.txt_DoubleForAd, fmt::format("+{}{}", engine::ui::FormatN0(value), TextManager::coinTMP));
          // The tenfold labels run in step with the total: at 250 they read 2500. Multiplying by
          // 10.0 works in floating point, where a large total cannot overflow an int.
          const std::string ten = fmt::format("+{}{}", engine::ui::FormatN0(10.0 * value), TextManager::coinTMP);
          SetText(s.txt_TenTimesForIAPValue, ten);
          SetText(s.txt_TenTimesForGemsValue, ten);
          if (value != 0) Sound(&LevelMusicController::PlayCoinSound);
        })
      ->OnStart([self] {
        if (self && BalanceManager::coinDoubler == 2) self->DoCoinDoublerAnimation();
      })
      .OnComplete([self] {
        if (!self) return;
        self->countUpDone = true;
        LevelAdController::SetAdBtnInteractable(true);
        for (auto* g :
             {&self->cg_DoubleForAd, &self->cg_DoubleForGems, &self->cg_TenTimesForIAP, &self->cg_TenTimesForGems})
          if (*g) (*g)->interactable = true;
      });
  // In the wallet before anything has counted: leaving now keeps the coins.
  BalanceManager::AddCoins(data.totalCoins);
  Log::Message(fmt::format("[COINS ADDED]:{}", data.totalCoins));
}

// Grows the bar in one or two parts of 0.8 s, the second starting as the first ends. With a best
// of 300, a run of 400 and a length of 500, on a bar 400 wide, the first part grows to 240 and the
// second adds 80 beyond it. A celebration starts at 1.6, when both parts are full.
void ResultScreenController::AnimateBar(const ResultCountUp& plan) {
  const float w = barBackground ? barBackground->sizeDelta.x : 0;
  // The default ease is shared, so it is set to linear for the bar and put back at the end. An
  // even speed lets the two parts read as one movement.
  const tw::Ease before = tw::DefaultEase();
  tw::SetDefaultEase(tw::Ease::Linear);
  Ref<RectTransform> primary = fillPrimary, secondary = fillSecondary;
  auto grow = [this, w](Ref<RectTransform> rt, float to, float at) {
    tw::Float(*this, 0, to * w, 0.8f, [rt](float v) { SetWidth(rt, v); }).SetDelay(at);
  };
  if (auto* img = fillSecondary ? fillSecondary->GetComponent<engine::ui::Image>() : nullptr)
    img->color = plan.bar == ResultCountUp::Bar::Below ? progressBar_negativeColor : progressBar_positiveColor;
  grow(primary, plan.primaryTo, 0);
  // The second part of the bar continues where the first ends.
  if (secondary) secondary->anchoredPosition({plan.primaryTo * w, secondary->anchoredPosition().y});
  if (plan.bar != ResultCountUp::Bar::Equal) grow(secondary, plan.secondaryTo, 0.8f);
  if (plan.celebrate) Celebrate(1.6f);
  tw::SetDefaultEase(before);
}

// Plays the new best on top of the full bar. With at = 1.6 the marker fades out, the glow comes up
// and the bar turns white by 2.3; the bar is back in its neutral colour by 3.0. The eyes have
// their own fixed start at 2.5 and are in by 3.1, before the counters start at 3.9.
void ResultScreenController::Celebrate(float at) {
  if (bestDistanceMarker) tw::FadeAlpha(*bestDistanceMarker, 0, 0.7f).SetDelay(at);
  Ref<CanvasGroup> g = glow;
  if (glow) {
    tw::FadeAlpha(*glow, 1, 0.7f)
        .SetDelay(at)
        .OnStart([] { Sound(&LevelMusicController::PlayStageCompleted); })
        .OnComplete([g] {
          if (g) tw::FadeAlpha(*g, 0.3f, 1).SetEase(tw::Ease::InCubic).SetLoops(-1, tw::LoopType::Yoyo);
        });
  }
  for (auto* rt : {&fillPrimary, &fillSecondary}) {
    auto* img = *rt ? (*rt)->GetComponent<engine::ui::Image>() : nullptr;
    if (!img) continue;
    const engine::Color neutral = progressBar_neutralColor;
    engine::Ref<engine::ui::Image> ref = *img;
    tw::Color(*img, engine::Color::white(), 0.7f).SetDelay(at).OnComplete([ref, neutral] {
      if (ref) tw::Color(*ref, neutral, 0.7f);
    });
  }
  Ref<engine::GameObject> ps1 = eyes1PS, ps2 = eyes2PS;
  if (eyes1) tw::FadeAlpha(*eyes1, 1, 0.6f).SetDelay(2.5f).SetEase(tw::Ease::InQuart);
  if (eyes2) {
    tw::FadeAlpha(*eyes2, 1, 0.6f).SetDelay(2.5f).SetEase(tw::Ease::InQuart).OnStart([ps1, ps2] {
      SetActive(ps1, true);
      SetActive(ps2, true);
      Sound(&LevelMusicController::PlayRedEyes);
    });
  }
}

void ResultScreenController::DoCoinDoublerAnimation() {
  // Both the start of the total and a skip can ask for this, and the flag lets it play once. A run
  // without coins has nothing to double.
  if (data.totalCoins <= 0 || coinDoublerAnimDone || !doublerCoin) return;
  coinDoublerAnimDone = true;
  engine::Transform& t = doublerCoin->transform();
  // The pose is set before the object is switched on, so the coin first appears large, turned and
  // transparent, then lands at normal size in half a second.
  t.localRotation(40);
  t.localScale({6, 6});
  doublerCoin->alpha = 0;
  doublerCoin->gameObject().SetActive(true);
  tw::LocalRotate(t, -10, 0.5f).SetEase(tw::Ease::InCubic);
  tw::Scale(t, 1, 0.5f).SetEase(tw::Ease::InCubic);
  tw::FadeAlpha(*doublerCoin, 1, 0.5f).SetEase(tw::Ease::InCubic);
  Sound(&LevelMusicController::PlayDoubleRewardSound);
}

void ResultScreenController::SkipResultScreenAnimation() {
  if (!canSkip) return;
  // Jumps the running tweens to their end. The eyes, bar colours, garage button and done flag are
  // then set directly, so the final picture does not hang on callbacks that had yet to run.
  tw::CompleteAll();
  if (finishedSection) {
    SetActive(eyes1PS, true);
    SetActive(eyes2PS, true);
    Sound(&LevelMusicController::PlayRedEyes);
    for (auto* rt : {&fillPrimary, &fillSecondary}) {
      if (auto* img = *rt ? (*rt)->GetComponent<engine::ui::Image>() : nullptr) img->color = progressBar_neutralColor;
    }
    if (glow) {
      for (auto* img : glow->gameObject().GetComponentsInChildren<engine::ui::Image>())
        img->color = progressBar_neutralColor;
    }
  }
  EnableGarageButton(true);
  WTween::KillAll();
  countUpDone = true;
  if (BalanceManager::coinDoubler == 2) DoCoinDoublerAnimation();
  if (skipGO) skipGO->gameObject().SetActive(false);
}

void ResultScreenController::EnableGarageButton(bool enable, float after) {
  Ref<engine::ui::Button> button = garageButton;
  Ref<Text> label = garageButtonText;
  // The delayed call holds the button and label, not the screen, and tests both, since either may
  // be gone when it runs. The half-transparent label shows that the button is closed.
  DelayedCall::Call(*this, after, [button, label, enable] {
    if (button) {
      button->interactable(enable);
      button->enabled(enable);
    }
    if (label) label->SetAlpha(enable ? 1.f : 0.5f);
  });
}

void ResultScreenController::BackToGarageFromResultScreen() {
  // While the small counters run, a press just jumps to the end. Once they are done a press
  // leaves, even if the total is still counting.
  if (!countedAllMinorValues && WindowOpen()) return SkipResultScreenAnimation();
  WTween::KillAll();
  Sound(&LevelMusicController::PlayClickSound);
  Sound(&LevelMusicController::FadeOutBackgroundMusic);
  LevelController::LeftLevel();
  LevelAdController::SetAdBtnInteractable(false);
  EnableGarageButton(false);
  LevelAdController::ResumeAudio();
  if (window) {
    Ref<RectTransform> w = window;
    // The window is out after 0.35 s, and time returns to normal speed then. The fader starts at
    // 0.25 s and is full at 0.45 s, so with a fader the menu loads behind a covered screen.
    tw::MoveAnchored(*window, {window->anchoredPosition().x, 1550}, 0.35f).OnComplete([w] {
      if (w) w->gameObject().SetActive(false);
      engine::time().timeScale = 1;
    });
  }
  if (CarController* car = CarController::I.get()) {
    car->StopEngineSound();
    car->StopTurboSound();
  }
  auto leave = [] {
    WTween::KillAll();
    SceneController::LoadScene("menu", SceneController::LoadingScene::GameToMenu);
  };
  if (!fader) return leave();
  tw::Kill(*fader);
  tw::FadeAlpha(*fader, 1, 0.2f).SetDelay(0.25f).OnComplete(leave);
}

// ---- offers ----

void ResultScreenController::TakeOffer(int reward, Text* from, CanvasGroup* group, bool credit) {
  // On disk before its coins fly: a game shut during the flight keeps what the video or the gems paid for.
  if (credit) {
    BalanceManager::AddCoins(reward);
    PlayerPrefsBridge::Save();
  }
  // A taken offer no longer answers a press, not even by shrinking.
  if (ButtonTween* press = group ? group->GetComponent<ButtonTween>() : nullptr) {
    press->enabled(false);
    press->SetOGScale();
  }
  // This is the total on show; the wallet was paid above or by the grant. A run of 100 coins shows
  // 200 after the double offer, and a further offer adds to that.
  data.totalCoins += reward;
  Ref<CanvasGroup> g = *group;
  auto fadeGroup = [g] {
    if (g) tw::FadeAlpha(*g, 0, 0.4f);
  };
  if (coinAnimator && from && totalCoinsText) {
    coinAnimator->AnimateCoinsFromTextToText(*from, *totalCoinsText, reward, data.totalCoins, true, fadeGroup, "+",
                                             " <sprite=0>", "", " <sprite=0>");
  } else {
    SetText(totalCoinsText, engine::ui::FormatN0(data.totalCoins) + TextManager::coinTMP);
    fadeGroup();
  }
  // The double and tenfold offers alike count one step towards a Doubler quest, however they are
  // paid.
  if (QuestManager::I) QuestManager::I->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Doubler});
}

void ResultScreenController::OnDoubleForAdWatched() {
  const int reward = AdManager::adReward;
  TakeOffer(reward, txt_DoubleForAd.get(), cg_DoubleForAd.get(), true);
  Log::Message(fmt::format("[COINS ADDED]:{}", reward));
  EnableGarageButton(true);
}

void ResultScreenController::OnTenTimesForGemsClicked() {
  // The balance is tested before the interactable flag, so a press with too few gems opens the
  // dialog even while the total is counting.
  if (BalanceManager::gems < kSecondBtnCostInGems) {
    if (ResultScreenNotEnoughGemsDialog* dialog = ResultScreenNotEnoughGemsDialog::I.get()) dialog->ToggleDialog(true);
    return;
  }
  // False while the total counts and again once the offer is taken, so a second press does not
  // spend the gems again.
  if (cg_TenTimesForGems && !cg_TenTimesForGems->interactable) return;
  services::Services::analytics().CustomEvent(
      "gems_result_purchase", {{"shop_event_levelNumber", shownLevel}, {"shop_event_sectionNumber", shownSection}});
  BalanceManager::SpendGems(kSecondBtnCostInGems);
  if (cg_TenTimesForGems) cg_TenTimesForGems->interactable = false;
  TakeOffer(tenTimesReward, txt_TenTimesForGemsValue.get(), cg_TenTimesForGems.get(), true);
  UpdateGemsBalanceText();
}

void ResultScreenController::OnDoubleForGemsClicked() {
  if (BalanceManager::gems < kFirstBtnCostInGems) {
    if (ResultScreenNotEnoughGemsDialog* dialog = ResultScreenNotEnoughGemsDialog::I.get()) dialog->ToggleDialog(true);
    return;
  }
  if (cg_DoubleForGems && !cg_DoubleForGems->interactable) return;
  // The gems go before TakeOffer, so the save in there comes after both sides of the exchange have
  // changed.
  BalanceManager::SpendGems(kFirstBtnCostInGems);
  if (cg_DoubleForGems) cg_DoubleForGems->interactable = false;
  TakeOffer(doubleReward, txt_DoubleForGems.get(), cg_DoubleForGems.get(), true);
  UpdateGemsBalanceText();
}

void ResultScreenController::OnTenTimesForIAPClicked() {
  // The grant pays from this key, with or without this screen.
  PlayerPrefsBridge::SetInt(ProductGrants::kResultMultiplierRewardKey, tenTimesReward);
  // Saved before the purchase starts, so the amount is still there if the game is closed while the
  // payment is open.
  PlayerPrefsBridge::Save();
  IAPManager::StartPurchase(IAPManager::RESULT_MULTIPLIER);
}

// The grant has already credited and saved the stored reward; the screen only shows it.
void ResultScreenController::TenTimesIAPBought(int coins) {
  if (cg_TenTimesForIAP) cg_TenTimesForIAP->interactable = false;
  // The amount comes from the grant, not from tenTimesReward, so the total rises by what the grant
  // paid.
  TakeOffer(coins, txt_TenTimesForIAPValue.get(), cg_TenTimesForIAP.get(), false);
  UpdateGemsBalanceText();
}

// Buying gems does not take the offer: the dialog is told to close, the new balance is shown, and
// the player has to press the offer again.
void ResultScreenController::OnGemsPackBought() {
  if (ResultScreenNotEnoughGemsDialog* dialog = ResultScreenNotEnoughGemsDialog::I.get()) dialog->ToggleDialog(false);
  UpdateGemsBalanceText();
}

void ResultScreenController::OnProductGranted(const ProductGrant& grant) {
  if (grant.productId == IAPManager::RESULT_MULTIPLIER) TenTimesIAPBought(grant.coins);
  if (grant.productId == IAPManager::NOT_ENOUGH_GEMS) OnGemsPackBought();
}

void ResultScreenController::UpdateGemsBalanceText() {
  SetText(balance_gems, engine::ui::FormatN0(BalanceManager::gems));
}
