/*
 * Converts between stage ids and scene names. Parse accepts only the spelling that Of produces for
 * positive numbers, so a name that parses is rebuilt unchanged.
 */
#include "stage/run/stage_name.h"

#include <charconv>

namespace {

// A whole positive number without sign or leading zero, taken from the front of `text`.
std::optional<int> TakeNumber(std::string_view& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  size_t used = static_cast<size_t>(end - text.data());
  // from_chars reads a minus sign and leading zeros and reports overflow as an error, so "-2",
  // "03" and a number too big for int are all refused here.
  if (error != std::errc{} || used == 0 || text.front() == '0' || value <= 0) return std::nullopt;
  text.remove_prefix(used);
  return value;
}

}  // namespace

std::string StageName::Of(int levelID, int sectionID) {
  return "lvl_" + std::to_string(levelID) + "_" + std::to_string(sectionID);
}

std::optional<StageId> StageName::Parse(std::string_view sceneName) {
  constexpr std::string_view kPrefix = "lvl_";
  if (!sceneName.starts_with(kPrefix)) return std::nullopt;
  sceneName.remove_prefix(kPrefix.size());
  std::optional<int> level = TakeNumber(sceneName);
  if (!level || !sceneName.starts_with('_')) return std::nullopt;
  sceneName.remove_prefix(1);
  std::optional<int> section = TakeNumber(sceneName);
  // Leftover text such as the x in "lvl_3_2x" makes the name invalid.
  if (!section || !sceneName.empty()) return std::nullopt;
  return StageId{*level, *section};
}
