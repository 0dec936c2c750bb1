/*
 * Turns the catalogue's JSON into lists of survivor and zombie cards. Load fetches the text and
 * passes it to FromJson, which reads the survivors itself and gives each zombie group to
 * ReadZombieGroup. A fault costs only the part it is in, while a root that is no object leaves the
 * catalogue empty.
 */
#include "progression/collection/collection_catalogue.h"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "core/util/json_fields.h"
#include "core/util/resources.h"
#include "engine/core/log.h"
#include "engine/platform/json_read.h"

namespace {

using json = nlohmann::json;
using Type = CollectionCardData::CollectionCardType;

constexpr const char* kAssetPath = "collection/cards";
// A name's index is the kind's number, which is also part of the store key of a card's count.
// Reordering the names would cut cards off from their saved counts.
constexpr std::array<std::string_view, 4> kZombieTypeNames{"Small", "Big", "Large", "Boss"};

// Adds one card per skin. All checks come before the loop, so a faulty group adds no cards at all.
void ReadZombieGroup(const json& group, size_t index, std::string_view fileName, const JsonFieldReader& r,
                     CollectionCatalogue& out) {
  const std::string where = fmt::format("zombies[{}]", index);
  std::string typeName;
  std::vector<std::string> skins;
  if (!group.is_object()) {
    r.Problem(where, "is no object; its cards are left out");
    return;
  }
  // The prefix gives messages their place, so bad skins in the first group are reported as
  // zombies[0].skins.
  JsonFieldReader g(group, "[Collection]", fileName, where + ".");
  if (!g.Read("zombieType", typeName) || !g.Read("skins", skins)) return;
  int zombieType = CollectionCatalogue::ZombieTypeByName(typeName);
  if (zombieType < 0) {
    r.Problem(where, fmt::format("names the unknown zombie kind \"{}\"; its cards are left out", typeName));
    return;
  }
  for (std::string& skin : skins) out.zombies.push_back({Type::Zombie, std::move(skin), zombieType});
}

}  // namespace

int CollectionCatalogue::ZombieTypeByName(std::string_view name) {
  for (size_t i = 0; i < kZombieTypeNames.size(); ++i) {
    if (kZombieTypeNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

CollectionCatalogue CollectionCatalogue::FromJson(std::string_view text, std::string_view fileName) {
  CollectionCatalogue c;
  // Text that can't be parsed becomes a JSON null, which the object check below rejects as well.
  json root = engine::platform::ParseJson(text).value_or(json());
  if (!root.is_object()) {
    engine::LogError(fmt::format("[Collection] {} is no JSON object; there are no cards", fileName));
    return c;
  }
  JsonFieldReader r(root, "[Collection]", fileName);
  std::vector<std::string> survivors;
  if (r.Read("survivors", survivors)) {
    // Survivors carry −1 as their zombie kind, as the rescue counts them.
    for (std::string& look : survivors) c.survivors.push_back({Type::Survivor, std::move(look), -1});
  }
  auto zombies = root.find("zombies");
  // The survivors read so far are still returned.
  if (zombies == root.end() || !zombies->is_array()) {
    r.Problem("zombies", "is missing or no list; there are no zombie cards");
    return c;
  }
  for (size_t i = 0; i < zombies->size(); ++i) ReadZombieGroup((*zombies)[i], i, fileName, r, c);
  return c;
}

CollectionCatalogue CollectionCatalogue::Load() {
  auto text = Resources::LoadText(kAssetPath);
  if (!text) return {};
  return FromJson(*text, std::string(kAssetPath) + ".json");
}
