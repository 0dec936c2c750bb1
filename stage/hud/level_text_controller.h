#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}
class GameData;

/// Writes the current language's texts into the stage scene's fixed labels
/// once, when the stage starts. A label the scene doesn't have is skipped.
class LevelTextController : public engine::Component {
 public:
  using Label = engine::Ref<engine::ui::Text>;

  Label turboWindow1Text, turboWindow2Text, turboWindow3Text;
  Label distanceText, zombieHitsText, chestsHitText, totalCoinsText, adText;
  Label resultTenTimesCostText1, resultTenTimesCostText2;
  Label pauseText, resumeText, restartText, garageText;
  Label introText, nextButtonText;
  Label gasHoldText, turboHoldText, rightTurnText, leftTurnText;
  Label chestWindowTitle, chestWindowCollect;
  /// The pause menu's switch labels and the windows' close buttons.
  Label musicText, soundText, turboWindowButtonText, chestWindowButtonText;

  void Init();

  /// "Chests found   1/N" with N every chest of the game.
  static std::string ChestWindowTitle(const GameData& gameData);
  /// How many chests the whole game holds, by the balance asset.
  static int TotalChests(const GameData& gameData);
};
