#pragma once

#include <string>
#include <string_view>

/// Case mapping by the rules of a language (ICU): Turkish maps "i" to "İ",
/// German "ß" to "SS". Rich-text tags ("<sprite=0>", "<color=#ff0000>") are
/// copied unchanged, so a tag still works after its text is upper-cased.
class TextCase {
 public:
  /// `languageCode` is an ISO 639-1 code such as "en" or "tr".
  static std::string ToUpper(std::string_view utf8, std::string_view languageCode);
};
