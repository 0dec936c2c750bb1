#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// One "string" item of the text table: its id and its text per language code.
/// "chn", "chns" and "sk" are accepted and never read.
struct XMLLocalizedStringNode {
  std::string chn, chns, de, en, es, fr, id, it, pt, ru, sk, tr;
  /// The member named by a language code; nullptr for an unknown code.
  const std::string* ForCode(std::string_view code) const;
  std::string* ForCode(std::string_view code);
};

/// The root "stringresources" with its list "strings".
struct XMLLocalizedStringContainer {
  std::vector<XMLLocalizedStringNode> xmlLocalizedStringNodes;

  /// Parses the table's XML. An item without an id, or with an id seen
  /// before, is left out and named in `problems` (the first one wins); a text
  /// that is no table at all gives nullopt and the reason in `error`.
  static std::optional<XMLLocalizedStringContainer> Parse(std::string_view xml, std::string* error = nullptr,
                                                          std::vector<std::string>* problems = nullptr);
};

/// The text table of every language and the texts of the current one.
class LocalizationManager {
 public:
  /// The one instance, made on first use with empty content.
  static LocalizationManager& i();

  /// Parses the whole table again, then selects the language named in English
  /// ("German"); any other name selects English. A missing or broken table is
  /// logged and leaves every text empty: the game goes on with blank labels
  /// rather than not starting.
  void init(const std::string& currentLanguage);
  /// The text of an id in the current language; "" when it has none.
  std::string GetText(const std::string& ID) const;
  std::string GetText(const std::string& language, const std::string& ID) const;

  /// The device's language by its English name ("Portuguese"), or "Unknown".
  static std::string GetApplicationSystemLanguage();

  /// Where the table is read from.
  static constexpr const char* kTablePath = "localized_texts/text";

  std::string _currentLanguage = "en";
  const std::array<std::string, 8> languages = {"en", "de", "es", "fr", "it", "pt", "ru", "tr"};
  std::map<std::string, std::unordered_map<std::string, std::string>> localizedContent;
  const std::map<std::string, std::string> systemLanguageCodes = {
      {"English", "en"}, {"German", "de"},     {"Spanish", "es"}, {"French", "fr"},
      {"Italian", "it"}, {"Portuguese", "pt"}, {"Russian", "ru"}, {"Turkish", "tr"}};

 private:
  LocalizationManager() = default;
  void initStrings();
};
