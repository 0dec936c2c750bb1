#pragma once

#include <string>
#include <string_view>

/// How the game moves between the menu and a stage: always through one of the
/// two loading scenes, whose loader then opens the target.
class SceneController {
 public:
  SceneController() = delete;

  enum class LoadingScene : int { MenuToGame = 0, GameToMenu = 1 };
  /// How eagerly background loads run; our scenes build in a few frames either way.
  enum class LoadingPriority { Low, BelowNormal, Normal, High };

  /// The target the next loader opens; the last request is kept.
  static inline std::string sceneToLoad;
  static inline const std::string menuToGameLoadingScene = "menuToGameLoadingScene";
  static inline const std::string gameToMenuLoadingScene = "gameToMenuLoadingScene";
  static inline LoadingPriority backgroundLoadingPriority = LoadingPriority::Normal;

  /// Records the target and opens the loading scene of that direction; a
  /// direction that is neither records the target and opens nothing.
  static void LoadScene(std::string_view target, LoadingScene loadingScene);
};
