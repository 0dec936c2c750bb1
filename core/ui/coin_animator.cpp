/*
 * Plays rewards as two tweens that run side by side: a flight of icons and a count in the
 * receiving text. They meet only through timing: the count waits coinSpeed, the flight time of one
 * icon, and then lasts CountSpan, the time between the first and last landing. Changing one delay
 * or duration without the other breaks that match. Flights carry the animator as their id and
 * counts carry their text as target, so flights can be completed or queried on their own. The
 * imposter at the end copies a text each frame and takes no part in this.
 */
#include "core/ui/coin_animator.h"

#include <algorithm>

#include "core/audio/level_music_controller.h"
#include "core/audio/menu_music_controller.h"
#include "core/data/game_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"
#include "engine/ui/number_format.h"
#include "engine/ui/ui_tweens.h"

// Runs during static initialisation for the sake of the call; nothing reads the constant, hence
// maybe_unused.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(CoinAnimator::notEnoughDialogOpen);

namespace tw = engine::tween;
using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

// The menu controller wins when both exist; with neither, the landing is silent.
void PlayCoinSound() {
  if (MenuMusicController::I) {
    MenuMusicController::I->PlayCoinSound();
  } else if (LevelMusicController::I) {
    LevelMusicController::I->PlayCoinSound();
  }
}

std::string FuelText(int value) {
  // Read anew for each text, so a capacity that changes during a count shows at once. Without a
  // manager, 50 reads "50/0".
  int capacity = GameDataManager::I ? GameDataManager::I->GetTankCapacity() : 0;
  return std::to_string(value) + "/" + std::to_string(capacity);
}

// A set ease wins over the curve. With the ease unset and a curve without keys, the tween keeps
// the ease it was created with.
void ApplyEase(tw::Tween& t, tw::Ease ease, const engine::AnimationCurve& curve) {
  if (ease != tw::Ease::Unset) {
    t.SetEase(ease);
  } else if (curve.length() > 0) {
    t.SetEase(curve);
  }
}

// A visible character of the text's current layout: the last one or the first.
bool FindChar(Text& text, bool last, Text::CharacterInfo& out) {
  int n = text.characterCount();
  for (int k = 0; k < n; ++k) {
    // For five characters, `last` visits 4, 3, 2 and so on, passing over invisible ones such as
    // trailing blanks.
    int i = last ? n - 1 - k : k;
    Text::CharacterInfo c = text.characterInfo(i);
    if (c.isVisible) {
      out = c;
      return true;
    }
  }
  return false;
}

Vec2 CharPosition(Text& text, bool last) {
  Text::CharacterInfo c;
  // An empty or blank text has no character to aim at, so its own position stands in.
  if (!FindChar(text, last, c)) return text.transform().position();
  // Half the point size right and up approximates the middle without the glyph's real width: at
  // size 50 the offset is (25, 25).
  Vec2 local = c.bottomLeft + Vec2{c.pointSize / 2, c.pointSize / 2};
  return text.rectTransform().localToScreen().Point(local);
}

}  // namespace

std::string CoinAnimator::FormatN0(int value) { return engine::ui::FormatN0(value, " "); }

int CoinAnimator::IconCount(int added) const {
  if (added <= 5) return std::max(0, added);
  // Integer division drops the rest: 50000 / 4200 gives 11, while 200000 gives 47, cut to 30
  // below. A coinsPerIcon of zero must not divide; it yields 0 and so the minimum.
  int n = coinsPerIcon != 0 ? added / coinsPerIcon : 0;
  n = std::max(n, minCoinIcons);
  return std::min(n, maxCoinIcons);
}

void CoinAnimator::CountText(Text& text, int from, int to, float delay, float duration,
                             std::function<std::string(int)> format, Callback callback) {
  // The tween can outlive the text, so the lambdas hold a Ref and test it before each write.
  engine::Ref<Text> label = text;
  auto write = [label, format](int v) {
    if (label) label->text(format(v));
  };
  // The count runs in float, which cannot hold every integer above 16,777,216, and the cast cuts
  // fractions, so 9.9 shows as 9.
  tw::Float(static_cast<float>(from), static_cast<float>(to), duration,
            [write](float v) { write(static_cast<int>(v)); })
      .SetDelay(delay)
      .SetTarget(text)
      .SetLink(*this)
      .OnComplete([write, to, callback] {
        write(to);  // the last step writes the exact end value
        if (callback) callback();
      });
}

void CoinAnimator::AnimateCoinsTextNoDelay(Text& text, int from, int to, float delay, float duration,
                                           Callback callback) {
  CountText(text, from, to, delay, duration, FormatN0, std::move(callback));
}

void CoinAnimator::AnimateCoinsText(int from, int to, Text& text, float duration, const std::string& prefix,
                                    const std::string& suffix) {
  auto format = [prefix, suffix](int v) { return prefix + FormatN0(v) + suffix; };
  // The count starts only after coinSpeed; without this write the text would show its old content
  // while the first icon flies.
  text.text(format(from));
  CountText(text, from, to, coinSpeed, duration, format, nullptr);
}

void CoinAnimator::AnimateFuelText(int from, int to, Text& text, float duration) {
  text.text(FuelText(from));
  CountText(text, from, to, coinSpeed, duration, FuelText, nullptr);
}

void CoinAnimator::AnimateCoinsText(Text& text, int from, int to, float /*delay*/, Callback callback) {
  int added = to - from;
  int icons = coinsPerIcon != 0 ? added / coinsPerIcon : 0;
  // The minimum applies to every change here, falls included: -3 gives 0, raised to 6 icons, so
  // the count lasts 0.5 s.
  icons = std::min(std::max(icons, minCoinIcons), maxCoinIcons);
  CountText(text, from, to, coinSpeed, CountSpan(icons), FormatN0, std::move(callback));
}

void CoinAnimator::Fly(Vec2 start, Vec2 end, float startSize, float endSize, int added, Callback callback) {
  const int icons = IconCount(added);
  const float span = CountSpan(icons);
  tw::Sequence& seq = tw::NewSequence();
  seq.SetId(*this).SetLink(*this);
  // The callback belongs to the whole sequence, not to an icon, and is attached before the check
  // for a template and holder.
  if (callback) seq.OnComplete(std::move(callback));
  if (!coinTemplate || !coinsHolder) return;
  for (int i = 0; i < icons; ++i) {
    RectTransform& icon = coinTemplate(*coinsHolder);
    icon.transform().position(start);
    icon.sizeDelta = {startSize, startSize};
    // All icons are made now but leave one after another; hidden, they don't pile up at the start.
    icon.gameObject().SetActive(false);
    engine::Ref<RectTransform> ref = icon;
    // With the default timing, icon 3 leaves at 0.3 s and lands at 0.95 s.
    const float at = coinAnimationDelay * static_cast<float>(i);
    // A blendable move adds to the position, so the arc below can act on the same icon at the same
    // time.
    auto& move = tw::BlendableMoveBy(icon.transform(), end - start, coinSpeed);
    ApplyEase(move, ease, animationCurve);
    move.OnStart([ref, endSize, span] {
      if (!ref) return;
      tw::SizeDelta(*ref, {endSize, endSize}, span);
      ref->gameObject().SetActive(true);
    });
    move.OnComplete([ref] {
      // Comes before the check, so a landing is heard even if its icon is already gone.
      PlayCoinSound();
      if (!ref) return;
      // Hides the icon at once, whenever the destruction takes effect.
      ref->gameObject().SetActive(false);
      engine::Destroy(ref->gameObject());
    });
    seq.Insert(at, move);
    if (doArc) {
      auto& arc = tw::BlendableMoveBy(icon.transform(), arcValue, coinSpeed * 0.5f);
      // Out and back in two halves of the flight time: the arc adds nothing to the final position
      // and ends as the icon lands.
      arc.SetLoops(2, tw::LoopType::Yoyo);
      ApplyEase(arc, arcEase, arcAnimationCurve);
      seq.Insert(at, arc);
    }
  }
}

void CoinAnimator::AnimateCoinsFromTextToText(Text& fromText, Text& toText, int added, int finalValue,
                                              bool countSourceDown, Callback callback, const std::string& sourcePrefix,
                                              const std::string& sourceSuffix, const std::string& targetPrefix,
                                              const std::string& targetSuffix) {
  const float span = CountSpan(IconCount(added));
  AnimateCoinsText(finalValue - added, finalValue, toText, span, targetPrefix, targetSuffix);
  if (countSourceDown) AnimateCoinsText(added, 0, fromText, span, sourcePrefix, sourceSuffix);
  // Measured after the texts are written, since their start values may be wider or narrower than
  // what stood there before.
  Vec2 start = GetLastCharPosition(fromText), end = GetLastCharPosition(toText);
  Fly(start, end, CharSize(fromText, true), CharSize(toText, true), added, std::move(callback));
}

void CoinAnimator::AnimateFromPositionToPosition(Vec2 startPosition, Vec2 endPosition, Text& endText, float startSize,
                                                 float endSize, int added, int finalValue, Callback callback, bool fuel,
                                                 bool endAtFirstChar) {
  const float span = CountSpan(IconCount(added));
  if (fuel) {
    AnimateFuelText(finalValue - added, finalValue, endText, span);
  } else {
    AnimateCoinsText(finalValue - added, finalValue, endText, span);
  }
  // The count has already started and goes on, but the callback is dropped without being called.
  // An unset hook means no dialog.
  if (notEnoughDialogOpen && notEnoughDialogOpen()) return;
  Vec2 end = endAtFirstChar ? GetFirstCharPosition(endText) : endPosition;
  Fly(startPosition, end, startSize, endSize, added, std::move(callback));
}

// Flies icons only: neither text is written, and the icons head for the target text's own
// position, not for a character.
void CoinAnimator::AnimateFuelFromTextToText(Text& fromText, Text& toText, int added, int /*finalValue*/, bool /*flag*/,
                                             Callback callback) {
  Fly(GetLastCharPosition(fromText), toText.transform().position(), CharSize(fromText, true), CharSize(toText, true),
      added, std::move(callback));
}

// Finds the sequence by the id set in Fly. Completing it also runs the landing handlers, so the
// icons still sound and are removed.
void CoinAnimator::StopCoinAnimation() { tw::Complete(*this); }

bool CoinAnimator::IsAnyFlying() {
  for (CoinAnimator* a : engine::FindObjectsOfType<CoinAnimator>()) {
    if (tw::IsTweening(*a)) return true;
  }
  return false;
}

Vec2 CoinAnimator::GetLastCharPosition(Text& text) {
  text.ForceMeshUpdate();  // a text written this frame counts
  return CharPosition(text, true);
}

Vec2 CoinAnimator::GetFirstCharPosition(Text& text) { return CharPosition(text, false); }

float CoinAnimator::CharSize(Text& text, bool last) {
  Text::CharacterInfo c;
  return FindChar(text, last, c) ? c.pointSize : text.fontSize;
}

// ---- imposter ----

void CoinTextImposter::Awake() {
  if (!text) text = GetComponent<Text>();
}

// Copies at once, so the mirror doesn't show stale content until its next update.
void CoinTextImposter::OnEnable() { Update(); }

void CoinTextImposter::Update() {
  if (target) {
    transform().position(target->transform().position());
    transform().localScale(target->transform().localScale());
  }
  if (text && targetText) text->text(targetText->text());
}
