/*
 * Reads the XML table of texts into one map from id to text per language and answers lookups from
 * those maps. Parse turns the XML into nodes with a member for each language, ForCode finds the
 * member for a code, and initStrings copies the members into localizedContent. init does this
 * first and then picks the current language, which the short GetText uses. When the table is
 * missing or unreadable each language still gets a map, an empty one, so lookups give empty
 * strings.
 */
#include "core/text/localization_manager.h"

#include <pugixml.hpp>
#include <unordered_set>

#include "core/util/resources.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"

// Looks the code up in a table of member pointers, by exact match. The result points into this
// node, so it must not be used after the node has moved or gone; an unknown code gives null.
std::string* XMLLocalizedStringNode::ForCode(std::string_view code) {
  static const std::pair<const char*, std::string XMLLocalizedStringNode::*> kMembers[] = {
      {"chn", &XMLLocalizedStringNode::chn}, {"chns", &XMLLocalizedStringNode::chns},
      {"de", &XMLLocalizedStringNode::de},   {"en", &XMLLocalizedStringNode::en},
      {"es", &XMLLocalizedStringNode::es},   {"fr", &XMLLocalizedStringNode::fr},
      {"it", &XMLLocalizedStringNode::it},   {"pt", &XMLLocalizedStringNode::pt},
      {"ru", &XMLLocalizedStringNode::ru},   {"sk", &XMLLocalizedStringNode::sk},
      {"tr", &XMLLocalizedStringNode::tr}};
  for (auto& [name, member] : kMembers) {
    if (code == name) return &(this->*member);
  }
  return nullptr;
}

const std::string* XMLLocalizedStringNode::ForCode(std::string_view code) const {
  // Casting const away is sound here because the other overload only looks up an address and
  // changes nothing.
  return const_cast<XMLLocalizedStringNode*>(this)->ForCode(code);
}

// A broken document or a missing strings element ends the parse with no table and a reason in
// `error`. A bad item is only left out and noted in `problems`, and the rest are kept. Both
// pointers may be null.
std::optional<XMLLocalizedStringContainer> XMLLocalizedStringContainer::Parse(std::string_view xml, std::string* error,
                                                                              std::vector<std::string>* problems) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    if (error) *error = std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " + parsed.description();
    return std::nullopt;
  }
  pugi::xml_node strings = doc.child("stringresources").child("strings");
  if (!strings) {
    if (error) *error = "no element stringresources/strings";
    return std::nullopt;
  }
  XMLLocalizedStringContainer table;
  table.xmlLocalizedStringNodes.reserve(static_cast<size_t>(std::distance(strings.begin(), strings.end())));
  std::unordered_set<std::string> seen;
  int index = 0;
  for (pugi::xml_node item : strings.children("string")) {
    // Counted before the checks, so a message gives the item's place among all string elements,
    // from 1, skipped ones included.
    ++index;
    XMLLocalizedStringNode node;
    node.id = item.attribute("id").as_string();
    if (node.id.empty()) {
      if (problems) problems->push_back("item " + std::to_string(index) + " has no id");
      continue;
    }
    // The first item with an id wins; insert reports false for each later one.
    if (!seen.insert(node.id).second) {
      if (problems) problems->push_back("id \"" + node.id + "\" stands more than once");
      continue;
    }
    for (pugi::xml_node child : item.children()) {
      if (child.type() != pugi::node_element) continue;
      // Elements not named after a known language code are passed over without a message.
      if (std::string* member = node.ForCode(child.name())) *member = child.text().as_string();
    }
    table.xmlLocalizedStringNodes.push_back(std::move(node));
  }
  return table;
}

LocalizationManager& LocalizationManager::i() {
  static LocalizationManager instance;
  return instance;
}

void LocalizationManager::init(const std::string& currentLanguage) {
  initStrings();
  auto it = systemLanguageCodes.find(currentLanguage);
  _currentLanguage = it != systemLanguageCodes.end() ? it->second : "en";
}

void LocalizationManager::initStrings() {
  // The emplace below keeps an entry that is already there, so without this a second init would go
  // on showing the old texts.
  localizedContent.clear();
  std::optional<XMLLocalizedStringContainer> table;
  if (auto xml = Resources::LoadText(kTablePath)) {
    std::string error;
    std::vector<std::string> problems;
    table = XMLLocalizedStringContainer::Parse(*xml, &error, &problems);
    if (!table)
      engine::LogError(std::string("[Localization] The text table ") + kTablePath + " is unreadable: " + error);
    for (auto& p : problems) engine::LogError(std::string("[Localization] ") + kTablePath + ": " + p);
  }
  for (const std::string& code : languages) {
    // Creates the language's map even when there is no table to fill it from.
    auto& texts = localizedContent[code];
    if (!table) continue;
    texts.reserve(table->xmlLocalizedStringNodes.size());
    // ForCode's result is used without a null check, so each code in `languages` must also stand
    // in its member table.
    for (const auto& node : table->xmlLocalizedStringNodes) texts.emplace(node.id, *node.ForCode(code));
  }
}

std::string LocalizationManager::GetText(const std::string& ID) const { return GetText(_currentLanguage, ID); }

std::string LocalizationManager::GetText(const std::string& language, const std::string& ID) const {
  auto lang = localizedContent.find(language);
  if (lang == localizedContent.end()) return "";
  auto text = lang->second.find(ID);
  // An unknown id gives the same empty string as an unknown language or an empty text, so a caller
  // can't tell them apart.
  return text != lang->second.end() ? text->second : "";
}

std::string LocalizationManager::GetApplicationSystemLanguage() {
  return engine::platform::LanguageDisplayName(engine::platform::PreferredLanguage());
}
