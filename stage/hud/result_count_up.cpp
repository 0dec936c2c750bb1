/*
 * Works out the count-up as plain numbers before anything moves: comparing the run with its best
 * decides how long the bar takes, and each row then starts when the one before has run for fill
 * seconds plus a gap.
 */
#include "stage/hud/result_count_up.h"

namespace {
constexpr float kBarSeconds = 0.8f;
constexpr float kCelebrationEnd = 3.7f;
constexpr float kRowGap = 0.5f;
}  // namespace

ResultCountUp ResultCountUp::Plan(const ResultScreenData& data, bool finishedSection) {
  ResultCountUp p;
  const float length = data.sectionLength;
  const auto share = [length](float metres) { return length > 0 ? metres / length : 0.f; };
  p.fill = share(data.distance);
  float d = 0;
  if (data.distance < data.bestDistance) {
    p.bar = Bar::Below;
    p.primaryTo = p.fill;
    p.secondaryTo = share(data.bestDistance) - p.fill;
    d = 2 * kBarSeconds;
  } else if (data.distance > data.bestDistance) {
    p.bar = Bar::Above;
    p.primaryTo = share(data.bestDistance);
    p.secondaryTo = share(data.distance - data.bestDistance);
    p.celebrate = finishedSection;
    d = finishedSection ? kCelebrationEnd : 2 * kBarSeconds;
  } else {
    p.primaryTo = share(data.bestDistance);
    d = kBarSeconds;
  }
  d += 0.2f;
  p.distanceAt = d;
  d += p.fill + kRowGap;
  p.zombiesAt = d;
  // With no chest hit the zombies' start is reused: at a fill of 0.4 the total starts at 3.6
  // instead of 4.5.
  p.chestsAt = data.chestsHit == 0 ? d : d + p.fill + kRowGap;
  p.chestCoinsCount = data.chestCoins != 0;
  p.totalAt = p.chestsAt + p.fill + kRowGap;
  p.totalSeconds = 1.5f * p.fill;
  return p;
}
