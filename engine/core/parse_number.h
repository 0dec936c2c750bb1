#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine {

/// `text` without the ASCII white space (blank, tab, line breaks, vertical tab, form feed) at either end.
constexpr std::string_view TrimSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

/// The number that the whole of `text` spells, in the invariant form the game
/// writes: decimal, an optional leading '-', for floats an optional fraction and
/// exponent (and "inf" or "nan"). Anything else is no number: an empty text, a
/// '+', white space, trailing characters ("12abc"), a value out of T's range.
/// Callers that accept padding trim it first, on purpose.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace engine
