/*
 * Copies the current language's strings from TextManager into the labels that are bound. Init does
 * this in one pass, so a later change of language shows after Init runs again. The tutorial labels
 * depend on ShowTutorial and the chest title on the record; where the condition fails, a label
 * keeps the text it had.
 */
#include "stage/hud/level_text_controller.h"

#include <cmath>

#include "core/data/game_data_manager.h"
#include "core/text/lstring.h"
#include "core/text/text_manager.h"
#include "engine/ui/text.h"

namespace {

void Set(const LevelTextController::Label& label, const std::string& text) {
  if (label) label->text(text);
}

// Counts are stored as floats. Negative, NaN and infinite values become 0, the last two because
// converting them to int is undefined, and a fraction is cut off: 2.9 counts as 2.
int Count(float chests) { return std::isfinite(chests) && chests > 0 ? static_cast<int>(chests) : 0; }

}  // namespace

int LevelTextController::TotalChests(const GameData& gameData) {
  int total = 0;
  for (const engine::Vec3& level : gameData.chestsCounts) total += Count(level.x) + Count(level.y) + Count(level.z);
  return total;
}

std::string LevelTextController::ChestWindowTitle(const GameData& gameData) {
  // The "1/" is fixed text; only the total is computed.
  return TextManager::CHESTS_FOUND + "   <size=130%>1/" + std::to_string(TotalChests(gameData));
}

void LevelTextController::Init() {
  using T = TextManager;
  Set(turboWindow1Text, T::turboWindow1Text);
  Set(turboWindow2Text, T::turboWindow2Text);
  Set(turboWindow3Text, T::turboWindow3Text);
  Set(distanceText, T::distanceText);
  Set(zombieHitsText, T::zombiesHitsText);
  Set(chestsHitText, T::CHESTS_COLLECTED);
  Set(totalCoinsText, T::totalCoinsText);
  Set(adText, T::viewAdToDoubleReward);
  Set(pauseText, T::pauseText);
  Set(resumeText, T::resumeText);
  Set(restartText, T::restartText);
  Set(garageText, T::garageText);
  if (GameDataManager::ShowTutorial) {
    Set(introText, T::introText);
    Set(nextButtonText, T::nextText);
    for (const Label* hold : {&gasHoldText, &turboHoldText, &rightTurnText, &leftTurnText}) Set(*hold, T::holdText);
  }
  // Without a record there is no balance data to count, so the title is left as it is.
  if (GameDataManager::I) Set(chestWindowTitle, ChestWindowTitle(GameDataManager::I->gameData));
  Set(chestWindowCollect, T::CHEST_WINDOW_COLLECT);
  // A price label, not a word to translate.
  Set(resultTenTimesCostText1, "COST");
  Set(resultTenTimesCostText2, "COST");
  Set(musicText, T::GetTextUpperCase(LString::MUSIC));
  Set(soundText, T::GetTextUpperCase(LString::SOUND));
  Set(turboWindowButtonText, T::GetTextUpperCase(LString::GOT_IT));
  Set(chestWindowButtonText, T::GetTextUpperCase(LString::GOT_IT));
}
