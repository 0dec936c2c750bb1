#pragma once

/// The result of one run, made afresh by LevelController::GetResultData for the
/// result screen. Distances are world units, coins whole coins.
struct ResultScreenData {
  float sectionLength = 0;
  float distance = 0;
  /// The stage's best distance before this run, and this run's distance minus it.
  float bestDistance = 0;
  float distanceDiff = 0;
  int zombiesHit = 0;
  float zombiesHitDiff = 0;
  float chestsHit = 0;
  float chestsHitDiff = 0;
  int distanceCoins = 0;
  int zombieCoins = 0;
  int chestCoins = 0;
  int totalCoins = 0;
};
