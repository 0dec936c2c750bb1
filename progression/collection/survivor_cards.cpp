/*
 * Turns the JSON list of survivor looks into cards and keeps the shipped list for the life of the
 * program. The first call of Catalogue loads the text and hands it to Parse. A bad entry costs
 * only itself, while a text without a "survivors" array gives an empty list; both are logged.
 */
#include "progression/collection/survivor_cards.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/util/json_fields.h"
#include "core/util/resources.h"
#include "engine/core/log.h"

namespace {

constexpr const char* kTag = "[Collection]";

}  // namespace

std::vector<CollectionCardData> SurvivorCards::Parse(std::string_view text, std::string_view file) {
  // With exceptions switched off, broken JSON gives a discarded value, which is no object and so
  // fails the next check.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object() || !root.contains("survivors") || !root["survivors"].is_array()) {
    engine::LogError(fmt::format("{} {}: no \"survivors\" list", kTag, file));
    return {};
  }
  std::vector<CollectionCardData> cards;
  std::set<std::string> seen;
  int index = 0;
  for (const nlohmann::json& entry : root["survivors"]) {
    // The index also advances for entries left out, so survivors[3] in a message is the fourth
    // entry of the file.
    const std::string prefix = fmt::format("survivors[{}].", index++);
    if (!entry.is_object()) {
      engine::LogError(fmt::format("{} {}: \"{}\" is no card", kTag, file, prefix));
      continue;
    }
    CollectionCardData card;
    const JsonFieldReader fields(entry, kTag, file, prefix);
    if (!fields.Read("skinName", card.skinName)) continue;
    if (card.skinName.empty()) {
      fields.Problem("skinName", "is empty");
      continue;
    }
    if (!seen.insert(card.skinName).second) {
      fields.Problem("skinName", fmt::format("repeats \"{}\"", card.skinName));
      continue;
    }
    cards.push_back(std::move(card));
  }
  return cards;
}

const std::vector<CollectionCardData>& SurvivorCards::Catalogue() {
  // A failed load is kept as well: the empty list stays and the file is not tried again.
  static const std::vector<CollectionCardData> cards = [] {
    auto text = Resources::LoadText(kFile);
    if (!text) {
      engine::LogError(fmt::format("{} {}: missing", kTag, kFile));
      return std::vector<CollectionCardData>{};
    }
    return Parse(*text);
  }();
  return cards;
}
