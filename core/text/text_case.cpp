#include "core/text/text_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace {

std::string UpperRun(std::string_view run, const icu::Locale& locale) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(run.data(), static_cast<int32_t>(run.size())));
  u.toUpper(locale);
  std::string out;
  u.toUTF8String(out);
  return out;
}

}  // namespace

std::string TextCase::ToUpper(std::string_view utf8, std::string_view languageCode) {
  const icu::Locale locale(std::string(languageCode).c_str());
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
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
