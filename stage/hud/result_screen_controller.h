#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "stage/hud/result_count_up.h"
#include "stage/run/result_screen_data.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class CoinAnimator;
struct ProductGrant;

/// The window that ends every run: it dims the stage, slides in, fills the
/// distance bar against the best, counts distance, kills, chests and the total
/// up one after another, and offers the total again for a video or ten times it
/// for gems. The run's coins are in the wallet the moment counting starts, so
/// leaving early keeps them. Every tween runs on real time.
class ResultScreenController : public engine::Component {
 public:
  template <class T>
  using Ref = engine::Ref<T>;

  /// The screen of the loaded stage (the first live one keeps it).
  static inline Ref<ResultScreenController> I;
  /// Seconds the dimmer waits before fading in; the finish writes it (1 at the
  /// line, 0 when the roll-out starts) and it keeps its last value.
  static inline float delay = 0;

  static constexpr int kSecondBtnMultiplier = 10;
  static constexpr int kSecondBtnCostInGems = 45;
  static constexpr int kFirstBtnMultiplier = 1;
  static constexpr int kFirstBtnCostInGems = 5;
  /// The offer row's padding while a tenfold offer shows (none otherwise).
  static constexpr float kOffersPaddingLeft = 180, kOffersPaddingRight = 20;

  Ref<CoinAnimator> coinAnimator;
  Ref<engine::ui::RectTransform> window, skipGO;
  Ref<engine::ui::Image> fader;
  Ref<engine::ui::Button> garageButton;
  Ref<engine::ui::Text> garageButtonText, headerText, headerShinyText;
  Ref<engine::ui::CanvasGroup> eyes1, eyes2, glow, bestDistanceMarker, doublerCoin;
  Ref<engine::GameObject> eyes1PS, eyes2PS, headerShiny;
  Ref<engine::ui::RectTransform> barBackground, fillPrimary, fillSecondary;
  Ref<engine::ui::Text> distanceText, distanceDiffText, distanceCoinsText, zombiesHitText, zombiesHitDiffText,
      zombiesHitCoinsText, chestsLabel, chestsText, chestsCoinsText, totalCoinsText;
  Ref<engine::ui::CanvasGroup> cg_DoubleForAd, cg_DoubleForGems, cg_TenTimesForIAP, cg_TenTimesForGems;
  Ref<engine::ui::Text> txt_DoubleForAd, txt_DoubleForGems, txt_TenTimesForIAPValue, txt_TenTimesForIAPPrice,
      txt_TenTimesForGemsValue, txt_TenTimesForIAPIconText, txt_TenTimesForGemsIconText;
  Ref<engine::ui::Text> balance_gems, txt_TenTimesForGems_Price, txt_DoubleForGems_Price, txt_TenTimesForGems_CostLabel,
      txt_DoubleForGems_CostLabel;
  Ref<engine::GameObject> obj_balance_gems;
  Ref<engine::ui::HorizontalLayoutGroup> bottomLayoutGroup;
  engine::Color neutralColor, negativeColor, positiveColor;
  engine::Color progressBar_neutralColor, progressBar_negativeColor, progressBar_positiveColor;

  bool countedAllMinorValues = false;
  bool canSkip = false;
  /// A result has been handed to the screen.
  bool shown = false;
  /// Every counter, the total included, has reached its value (offers live).
  bool countUpDone = false;
  bool coinDoublerAnimDone = false;
  bool finishedSection = false, finishedStage = false;
  ResultScreenData data;
  float distBarfillAmount = 0;
  std::string distDiffPrefix, zombiesHitPrefix, chestsHitPrefix;
  int doubleReward = 0, tenTimesReward = 0;
  /// The stage the header names, captured when the screen is shown.
  int shownLevel = 1, shownSection = 1;

  void Awake() override;
  void OnDestroy() override;

  void ShowSectionFinishedRS(const ResultScreenData& result);
  void ShowGameLostRS(const ResultScreenData& result);
  void SkipResultScreenAnimation();
  void BackToGarageFromResultScreen();
  void EnableGarageButton(bool enable, float after = 0.5f);

  void OnDoubleForAdWatched();
  void OnTenTimesForGemsClicked();
  void OnDoubleForGemsClicked();
  void OnTenTimesForIAPClicked();
  /// The purchase's grant (already credited and saved) shown on the screen.
  void TenTimesIAPBought(int coins);
  void OnGemsPackBought();
  void UpdateGemsBalanceText();
  int GetTotalCoins() const { return data.totalCoins; }
  bool WindowOpen() const;

  /// What the count-up does for the current result.
  ResultCountUp CountUpPlan() const { return ResultCountUp::Plan(data, finishedSection); }
  /// "<alpha=#CC>1 234 <sprite=0>", the rows' coin text.
  static std::string CoinRowText(int coins);

 private:
  void Show(const ResultScreenData& result);
  void SetResultScreen();
  void ResultScreenIn();
  void OnWindowCameDown();
  void AnimateResultScreen();
  void AnimateBar(const ResultCountUp& plan);
  void Celebrate(float at);
  void DoCoinDoublerAnimation();
  /// Credits an accepted offer and flies its coins to the total.
  void TakeOffer(int reward, engine::ui::Text* from, engine::ui::CanvasGroup* group, bool credit);
  void OnProductGranted(const ProductGrant& grant);
  void HookIntoHud();
};
