/*
 * Fills the static strings from the localization table. InitLanguage picks the language and calls
 * LocalizationManager::init before LoadTexts, since both the lookups and the casing code come from
 * that manager. LoadTexts copies each text into its field and then reworks a few of them.
 * ChangeLanguage repeats the init and the load but leaves languageIdx and the stored choice alone;
 * SaveLanguageIdx writes that choice.
 */
#include "core/text/text_manager.h"

#include <fmt/format.h>

#include "core/save/player_prefs_bridge.h"
#include "core/text/localization_manager.h"
#include "core/text/lstring.h"
#include "core/text/text_case.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"

namespace {

constexpr const char* kLanguageKey = "languageIdx";

// The constant exists only so that its initialiser registers this reset. Clearing tips also makes
// EnsureTexts read again.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Add([] {
  TextManager::languageIdx = 0;
  TextManager::upgradeNameTexts = {};
  TextManager::upgradeInfoTexts = {};
  TextManager::tips.clear();
  TextManager::QUEST_TITLES.clear();
#define HH_TEXT_CLEAR(field, id, casing) TextManager::field.clear();
  HH_TEXT_FIELDS(HH_TEXT_CLEAR)
#undef HH_TEXT_CLEAR
});

std::string Text(const std::string& id, bool upper) {
  return upper ? TextManager::GetTextUpperCase(id) : TextManager::GetTextOriginalCasing(id);
}

// Sprite 0 follows the second word and sprite 1 ends the text.
std::string ChestWindowCollect(std::string text) {
  // Appended first because its two blanks guarantee that the second search succeeds; insert throws
  // at npos. "Collect all to win" becomes "Collect all <sprite=0>  to win  <sprite=1>".
  text += "  <sprite=1>";
  size_t first = text.find(' ');
  size_t second = text.find(' ', first + 1);
  text.insert(second, " <sprite=0> ");
  return text;
}

// The last word is tinted; a text without a blank stays as it is.
std::string ChestWindowTrack(std::string text) {
  size_t last = text.rfind(' ');
  if (last != std::string::npos) text.insert(last, " <color=#C2B59B>");
  return text;
}

}  // namespace

std::string TextManager::CurrentLanguageCode() { return LocalizationManager::i()._currentLanguage; }

std::string TextManager::GetTextUpperCase(const std::string& id) {
  return TextCase::ToUpper(LocalizationManager::i().GetText(id), CurrentLanguageCode());
}

std::string TextManager::GetTextOriginalCasing(const std::string& id) { return LocalizationManager::i().GetText(id); }

int TextManager::GetLanguageIndex(const std::string& language) {
  // Starts at 1 because 0 is also the answer for no match, so "English" needs no test.
  for (int i = 1; i < static_cast<int>(languages.size()); ++i) {
    if (languages[i] == language) return i;
  }
  return 0;
}

void TextManager::InitLanguage() {
  if (PlayerPrefsBridge::HasKey(kLanguageKey)) {
    int stored = PlayerPrefsBridge::GetInt(kLanguageKey, 0);
    // Checked before it indexes the array. The stored value itself stays unchanged.
    if (stored < 0 || stored >= static_cast<int>(languages.size())) {
      engine::LogError(fmt::format("[TextManager] Stored language {} is out of range; English chosen", stored));
      stored = 0;
    }
    languageIdx = stored;
    LocalizationManager::i().init(languages[languageIdx]);
  } else {
    std::string system = LocalizationManager::GetApplicationSystemLanguage();
    LocalizationManager::i().init(system);
    languageIdx = GetLanguageIndex(system);
  }
  LoadTexts();
}

// Every read fills the tips, so an empty list means no read yet.
void TextManager::EnsureTexts() {
  if (tips.empty()) InitLanguage();
}

void TextManager::ChangeLanguage(int languageId) {
  bool valid = languageId >= 0 && languageId < static_cast<int>(languages.size());
  LocalizationManager::i().init(valid ? languages[languageId] : languages[0]);
  LoadTexts();
}

void TextManager::SaveLanguageIdx() { PlayerPrefsBridge::SetInt(kLanguageKey, languageIdx); }

void TextManager::LoadTexts() {
// The casing argument is compared as text: the token Upper gives capitals, any other keeps the
// table's casing.
#define HH_TEXT_LOAD(field, id, casing) field = Text(LString::id, std::string_view(#casing) == "Upper");
  HH_TEXT_FIELDS(HH_TEXT_LOAD)
#undef HH_TEXT_LOAD
  for (int n = 1; n <= 8; ++n) {
    // Ids count from 1 and the arrays from 0, so upgrade value 0 reads UPG_1.
    upgradeNameTexts[n - 1] = GetTextUpperCase(fmt::format("UPG_{}", n));
    upgradeInfoTexts[n - 1] = GetTextUpperCase(fmt::format("UPG_{}_DESC", n));
  }
  tips.assign(kTipCount, "");
  for (int n = 1; n <= kTipCount; ++n) tips[n - 1] = GetTextUpperCase(fmt::format("TIP_{}", n));

  // Needs the fresh table texts loaded above; a second pass over its own result would add the
  // sprites twice.
  CHEST_WINDOW_COLLECT = ChestWindowCollect(CHEST_WINDOW_COLLECT);
  CHEST_WINDOW_TRACK = ChestWindowTrack(CHEST_WINDOW_TRACK);
  const std::string gems = GetTextOriginalCasing(LString::NOT_ENOUGH_GEMS_WANT_MORE);
  // "Not enough gems. Need more?" splits into "Not enough gems" and " Need more?": the dot goes,
  // the blank stays. Without a dot the first part takes everything.
  size_t dot = gems.find('.');
  notEnoughGemsText = gems.substr(0, dot);
  wantMoreGemsText = dot == std::string::npos ? "" : gems.substr(dot + 1);
}

std::string TextManager::GetUpgradeName(GameDataManager::CarUpgrade carUpgrade) {
  int u = static_cast<int>(carUpgrade);
  return u >= 0 && u < 8 ? upgradeNameTexts[u] : "";
}

std::string TextManager::GetUpgradeInfo(GameDataManager::CarUpgrade carUpgrade) {
  int u = static_cast<int>(carUpgrade);
  return u >= 0 && u < 8 ? upgradeInfoTexts[u] : "";
}
