#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

/// Flies coin, gem or fuel icons from where a reward shows to the counter that
/// receives it, ringing the coin sound as each lands, while the counter counts
/// up from the first landing to the last.
class CoinAnimator : public engine::Component {
 public:
  using Callback = std::function<void()>;
  /// Makes one icon under the holder (a prefab function).
  using IconTemplate = std::function<engine::ui::RectTransform&(engine::ui::RectTransform& holder)>;

  /// Flight time of one icon; also the wait before a count-up starts.
  float coinSpeed = 0.65f;
  /// Between the departures of two icons.
  float coinAnimationDelay = 0.1f;
  /// The amount one icon stands for.
  int coinsPerIcon = 4200;
  int minCoinIcons = 6;
  int maxCoinIcons = 30;
  engine::tween::Ease ease = engine::tween::Ease::Linear;
  /// Used when `ease` is unset and it has a key.
  engine::AnimationCurve animationCurve;
  bool doArc = false;
  /// Where the arc's top lies off the straight line.
  engine::Vec2 arcValue{};
  engine::tween::Ease arcEase = engine::tween::Ease::Unset;
  engine::AnimationCurve arcAnimationCurve;
  IconTemplate coinTemplate;
  engine::Ref<engine::ui::RectTransform> coinsHolder;

  /// Whether the shop's not-enough dialog is open; the shop sets it. Nothing flies while it is.
  static inline std::function<bool()> notEnoughDialogOpen;

  /// Icons for an added amount: the amount itself up to 5, else one per
  /// coinsPerIcon within the minimum and maximum.
  int IconCount(int added) const;
  /// Seconds from the first icon's landing to the last's.
  float CountSpan(int icons) const { return icons > 1 ? coinAnimationDelay * static_cast<float>(icons - 1) : 0; }

  void AnimateCoinsTextNoDelay(engine::ui::Text& text, int from, int to, float delay = 0, float duration = 0.4f,
                               Callback callback = nullptr);
  void AnimateCoinsText(int from, int to, engine::ui::Text& text, float duration, const std::string& prefix = "",
                        const std::string& suffix = "");
  void AnimateFuelText(int from, int to, engine::ui::Text& text, float duration);
  /// Counts for the span of the icons the change would fly (the delay has no effect).
  void AnimateCoinsText(engine::ui::Text& text, int from, int to, float delay, Callback callback);

  void AnimateCoinsFromTextToText(engine::ui::Text& fromText, engine::ui::Text& toText, int added, int finalValue,
                                  bool countSourceDown = false, Callback callback = nullptr,
                                  const std::string& sourcePrefix = "", const std::string& sourceSuffix = "",
                                  const std::string& targetPrefix = "", const std::string& targetSuffix = "");
  void AnimateFromPositionToPosition(engine::Vec2 startPosition, engine::Vec2 endPosition, engine::ui::Text& endText,
                                     float startSize, float endSize, int added, int finalValue,
                                     Callback callback = nullptr, bool fuel = false, bool endAtFirstChar = false);
  void AnimateFuelFromTextToText(engine::ui::Text& fromText, engine::ui::Text& toText, int added, int finalValue,
                                 bool flag, Callback callback = nullptr);
  /// Every running flight of this animator jumps to its end; count-ups go on.
  void StopCoinAnimation();
  /// Some animator of the loaded scenes has icons in the air.
  static bool IsAnyFlying();

  /// Screen position of the text's last (first) visible character's middle.
  static engine::Vec2 GetLastCharPosition(engine::ui::Text& text);
  static engine::Vec2 GetFirstCharPosition(engine::ui::Text& text);
  /// "N0" with a blank between groups of three digits.
  static std::string FormatN0(int value);

 private:
  void Fly(engine::Vec2 start, engine::Vec2 end, float startSize, float endSize, int added, Callback callback);
  void CountText(engine::ui::Text& text, int from, int to, float delay, float duration,
                 std::function<std::string(int)> format, Callback callback);
  static float CharSize(engine::ui::Text& text, bool last);
};

/// Mirrors a counter text elsewhere on screen, with its place and scale.
class CoinTextImposter : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::ui::Text> targetText;
  engine::Ref<engine::ui::Text> text;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
