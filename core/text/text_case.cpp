/*
 * Upper-cases UTF-8 text by a language's rules: ToUpper splits it at rich-text tags, sends the
 * runs between them through ICU and copies the tags as they are.
 */
#include "core/text/text_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <map>

namespace {

// The result may differ in byte length from the input, as with "ß" and "SS", so it is built as a
// new string.
std::string UpperRun(std::string_view run, const icu::Locale& locale) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(run.data(), static_cast<int32_t>(run.size())));
  u.toUpper(locale);
  std::string out;
  u.toUTF8String(out);
  return out;
}

// Making a locale is dear next to mapping one short text; a language change maps hundreds.
const icu::Locale& LocaleOf(std::string_view code) {
  // std::less<> lets find take a string_view without building a string. Map nodes do not move, so
  // returned references survive later insertions.
  static std::map<std::string, icu::Locale, std::less<>> cache;
  auto it = cache.find(code);
  if (it == cache.end()) it = cache.emplace(std::string(code), icu::Locale(std::string(code).c_str())).first;
  return it->second;
}

}  // namespace

// For "a <b>c" the first round finds the tag at 2 to 4 and appends "A " and "<b>"; the second
// starts at 5, finds no tag and appends "C".
std::string TextCase::ToUpper(std::string_view utf8, std::string_view languageCode) {
  const icu::Locale& locale = LocaleOf(languageCode);
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    // Searching bytes works because "<" and ">" never occur inside a multi-byte UTF-8 character.
    size_t open = utf8.find('<', pos);
    size_t close = open == std::string_view::npos ? open : utf8.find('>', open);
    if (close == std::string_view::npos) {  // no (complete) tag left
      out += UpperRun(utf8.substr(pos), locale);
      break;
    }
    out += UpperRun(utf8.substr(pos, open - pos), locale);
    out += utf8.substr(open, close + 1 - open);
    pos = close + 1;
  }
  return out;
}
