#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/data/game_data_manager.h"
#include "core/text/text_fields.h"
#include "engine/core/component.h"

/// Every text of the current language as a ready-made static string, so screens
/// read TextManager::pauseText instead of looking texts up. Most are upper-cased
/// by the rules of the chosen language (Turkish "i" becomes "İ" only in Turkish).
class TextManager : public engine::Component {
 public:
  /// The current language, an index into `languages`.
  static inline int languageIdx = 0;
  static inline const std::array<std::string, 8> languages = {"English", "German",     "Spanish", "French",
                                                              "Italian", "Portuguese", "Russian", "Turkish"};
  static inline const std::string coinTMP = " <sprite=0>";
  static inline const std::string gemTMP = " <sprite=1>";
  static inline const std::string fuelTMP = " <sprite=2>";
  static constexpr int kTipCount = 16;

  /// By `GameDataManager::CarUpgrade` value.
  static inline std::array<std::string, 8> upgradeNameTexts;
  static inline std::array<std::string, 8> upgradeInfoTexts;
  static inline std::vector<std::string> tips;
  /// Declared for the quest window; nothing fills it.
  static inline std::vector<std::string> QUEST_TITLES;

#define HH_TEXT_DECLARE(field, id, casing) static inline std::string field;
  HH_TEXT_FIELDS(HH_TEXT_DECLARE)
#undef HH_TEXT_DECLARE

  /// At start: the stored language when the player chose one, else the
  /// device's (not stored); then every text.
  static void InitLanguage();
  /// For a scene opened by name, with no splash before it: `InitLanguage` unless
  /// the texts are read already.
  static void EnsureTexts();
  static void LoadTexts();
  /// Parses the table again for `languageId` and reloads every text; the
  /// caller sets languageIdx first. An index out of range selects English.
  static void ChangeLanguage(int languageId);
  static void SaveLanguageIdx();
  /// "German" 1 … "Turkish" 7; any other name 0.
  static int GetLanguageIndex(const std::string& language);
  static std::string GetUpgradeName(GameDataManager::CarUpgrade carUpgrade);
  static std::string GetUpgradeInfo(GameDataManager::CarUpgrade carUpgrade);
  static std::string GetTextUpperCase(const std::string& id);
  static std::string GetTextOriginalCasing(const std::string& id);
  /// The ISO code of the current language, for casing ("en", "tr").
  static std::string CurrentLanguageCode();
};
