/*
 * Turns the promoted-games JSON into checked entries and holds the shipped list for the life of
 * the process. Shared loads the text on its first call and hands it to FromJson, which checks the
 * root, reads five fields from each array element and keeps the elements whose link passes
 * IsHttpsLink. A bad element costs only itself, while unreadable text or a wrong root costs the
 * whole list, which Shared turns into an empty one.
 */
#include "store/offers/cross_promo_catalogue.h"

#include <fmt/format.h>

#include "core/util/json_fields.h"
#include "core/util/log.h"
#include "core/util/resources.h"
#include "engine/platform/json_read.h"

bool CrossPromoCatalogue::IsHttpsLink(std::string_view link) {
  constexpr std::string_view scheme = "https://";
  if (!link.starts_with(scheme) || link.size() == scheme.size()) return false;
  // The link opener takes one argument; blanks or control characters would be a damaged entry.
  for (unsigned char c : link) {
    // The byte is unsigned, so those from 0x80 up compare above the blank and pass; as a signed
    // char they would be negative and refused.
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

std::optional<std::vector<CrossPromoEntry>> CrossPromoCatalogue::FromJson(std::string_view text, std::string* error) {
  auto root = engine::platform::ParseJson(text);
  if (!root || !root->is_object() || !root->contains("promos") || !(*root)["promos"].is_array()) {
    if (error) *error = "no object with a \"promos\" array";
    return std::nullopt;
  }
  std::vector<CrossPromoEntry> out;
  const nlohmann::json none = nlohmann::json::object();
  int index = 0;
  for (const nlohmann::json& j : (*root)["promos"]) {
    // An element that is no object is read as the empty one and so fails on its fields like an
    // incomplete entry. The index counts skipped elements too, so a message names the position in
    // the array.
    JsonFieldReader reader(j.is_object() ? j : none, "CrossPromo", kFile, fmt::format("promos[{}].", index++));
    CrossPromoEntry e;
    // A single & reads all five fields even after one has failed, where && would stop at the
    // first.
    bool whole = reader.Read("id", e.id) & reader.Read("name", e.name) & reader.Read("pitch", e.pitch) &
                 reader.Read("artwork", e.artwork) & reader.Read("link", e.link);
    if (!whole) continue;
    if (!IsHttpsLink(e.link)) {
      reader.Problem("link", "is not an https link; the entry is left out");
      continue;
    }
    out.push_back(std::move(e));
  }
  return out;
}

const std::vector<CrossPromoEntry>& CrossPromoCatalogue::Shared() {
  // A failed load is kept as well: later calls return the same empty list without trying again.
  static const std::vector<CrossPromoEntry> entries = [] {
    std::string error;
    auto text = Resources::LoadText(kFile);
    auto parsed = text ? FromJson(*text, &error) : std::nullopt;
    if (!parsed) {
      Log::Error(fmt::format("CrossPromo: {} could not be read ({}); nothing is promoted", kFile, error));
      return std::vector<CrossPromoEntry>{};
    }
    return *parsed;
  }();
  return entries;
}
