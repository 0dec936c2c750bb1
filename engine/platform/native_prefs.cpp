/*
 * Holds typed preferences in memory and mirrors them to one XML file. The first access loads the
 * file into a shared store; getters look a key up there, while setters change it and queue a
 * rewrite of the whole file on the writer thread. Keys and string values are stored
 * percent-encoded and decoded when compared or returned. The store has no lock, so its callers
 * must not run at the same time.
 */
#include "engine/platform/native_prefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "engine/platform/file_io.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/platform.h"

namespace engine::platform {
namespace {

struct Store {
  bool loaded = false;
  std::filesystem::path path;
  std::vector<NativePrefs::Entry> entries;
  bool unreadable = false;  // the file on disk couldn't be read: keep it aside before replacing it
};

Store& TheStore() {
  static Store s;
  return s;
}

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each pair must match ElementOf's, or an entry would change type when saved. A null element has
// no pair: it keeps its name, and Serialise writes it as null again.
std::string TypeNameOf(std::string_view element) {
  if (element == "int") return "Integer";
  if (element == "float") return "Float";
  if (element == "string") return "String";
  if (element == "boolean") return "Boolean";
  if (element == "long") return "Long";
  if (element == "set") return "HashSet";
  return std::string(element);
}

const char* ElementOf(std::string_view typeName) {
  if (typeName == "Integer") return "int";
  if (typeName == "Float") return "float";
  if (typeName == "String") return "string";
  if (typeName == "Boolean") return "boolean";
  if (typeName == "Long") return "long";
  if (typeName == "HashSet") return "set";
  return nullptr;
}

// String text stays percent-encoded here. A number without a value attribute leaves value unset,
// so HasKey finds the entry but its getter returns the default.
NativePrefs::Entry ReadEntry(const pugi::xml_node& node) {
  NativePrefs::Entry e;
  e.storedKey = node.attribute("name").value();
  e.typeName = TypeNameOf(node.name());
  if (e.typeName == "String") {
    e.value = node.text().get();
  } else if (e.typeName == "HashSet") {
    std::string joined;
    for (auto item : node.children("string")) joined += item.text().get();
    e.value = joined;
  } else if (auto v = node.attribute("value")) {
    e.value = v.value();
  }
  return e;
}

std::string Serialise(const std::vector<NativePrefs::Entry>& entries) {
  pugi::xml_document doc;
  pugi::xml_node map = doc.append_child("map");
  for (auto& e : entries) {
    const char* element = ElementOf(e.typeName);
    pugi::xml_node n = map.append_child(element ? element : "null");
    n.append_attribute("name").set_value(e.storedKey.c_str());
    if (!element || !e.value) continue;
    if (e.typeName == "String") {
      n.text().set(e.value->c_str());
    } else if (e.typeName == "HashSet") {
      n.append_child("string").text().set(e.value->c_str());
    } else {
      n.append_attribute("value").set_value(e.value->c_str());
    }
  }
  // Written by hand with pugixml's own declaration switched off, since a second one would make the
  // XML invalid.
  std::ostringstream out;
  out << "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";
  doc.save(out, "    ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(out).str();
}

// Far beyond what a preference file holds: a bigger one is damage, and reading
// it would cost the start its time and memory.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

// A file that can't be read is kept aside before the first write replaces it,
// so what it holds can still be recovered.
void KeepFileAside(const std::filesystem::path& path, std::string_view why) {
  std::string error;
  if (auto aside = KeepAside(path, why, &error)) {
    LogWarning("[NativePrefs] Kept " + path.string() + " aside as " + aside->string());
  } else {
    LogError("[NativePrefs] Couldn't keep the file aside: " + error);
  }
}

// The cache holds for one path: a changed data folder makes the next call load again. A failed
// read also counts as loaded, so it is logged once and not at each access.
Store& Loaded() {
  Store& s = TheStore();
  std::filesystem::path path = NativePrefs::FilePath();
  if (s.loaded && s.path == path) return s;
  s.loaded = true;
  s.path = path;
  auto read = NativePrefs::ReadFileEntries();
  s.entries = std::move(read.entries);
  s.unreadable = !read.ok;
  if (!read.ok) {
    LogError("[NativePrefs] " + read.error);
    // A read that fails partway can still return entries, as when the third element has no name;
    // none of them are kept.
    s.entries.clear();
  }
  return s;
}

// The text is made here, so the writer thread never touches the entries. Clearing unreadable lets
// the damaged file be kept aside once, and not the good one that replaces it.
void Save(Store& s) {
  if (s.unreadable) KeepFileAside(s.path, "unreadable");
  s.unreadable = false;
  WriteFileLater(s.path, Serialise(s.entries), [](const WriteResult& r) {
    if (!r.ok) LogError("[NativePrefs] Couldn't write: " + r.error);
  });
}

// Keys compare decoded: another writer may escape differently (lower-case hex).
NativePrefs::Entry* Find(Store& s, std::string_view key) {
  // The first match wins. The pointer leads into the vector, so adding or erasing entries can
  // invalidate it.
  for (auto& e : s.entries) {
    if (PercentDecode(e.storedKey) == key) return &e;
  }
  return nullptr;
}

// The type must match too: an Integer asked for as Float counts as absent.
const std::string* ValueOf(std::string_view key, std::string_view typeName) {
  NativePrefs::Entry* e = Find(Loaded(), key);
  if (!e || e->typeName != typeName || !e->value) return nullptr;
  return &*e->value;
}

void Put(std::string_view key, std::string typeName, std::string value) {
  Store& s = Loaded();
  NativePrefs::Entry* e = Find(s, key);
  if (!e) {
    s.entries.push_back({PercentEncode(key), {}, {}});
    e = &s.entries.back();
  }
  e->typeName = std::move(typeName);
  e->value = std::move(value);
  Save(s);
}

}  // namespace

std::string PackageName() { return "org.hillhorde.game"; }

std::string PercentEncode(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, since a byte above 127 held as a negative char would index before kHex. A space
  // becomes %20, and é in UTF-8 becomes %C3%A9.
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs both hex digits: "%2f" gives a slash, while "100%" and "%zz" are copied as
    // they are.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::filesystem::path NativePrefs::FilePath() { return DataFolder() / (PackageName() + ".prefs.xml"); }

NativePrefs::ReadResult NativePrefs::ReadFileEntries() {
  ReadResult r;
  std::filesystem::path path = FilePath();
  // The existence check below doesn't wait by itself; without this, a first save still in the
  // queue would look like a missing file.
  WaitForWritesOf(path);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return r;
  // The limit is 16777216 bytes, and a file of just that size passes. If the size can't be told,
  // ReadFile decides.
  if (auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxFileBytes) {
    r.ok = false;
    r.error = fmt::format("{} is not a preference file: {} bytes", path.string(), size);
    return r;
  }
  auto text = ReadFile(path);
  if (!text) {
    r.ok = false;
    r.error = "Couldn't read " + path.string();
    return r;
  }
  // pugixml reports text without any element as an error, so a blank file is taken as empty before
  // it gets there.
  if (std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); })) return r;
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
  pugi::xml_node map = doc.child("map");
  if (!parsed || !map) {
    r.ok = false;
    r.error = path.string() + " is not a preference file: " + (parsed ? "no <map> element" : parsed.description());
    return r;
  }
  for (pugi::xml_node node : map.children()) {
    if (node.type() != pugi::node_element) continue;
    if (!node.attribute("name")) {
      r.ok = false;
      r.error = path.string() + ": an entry <" + node.name() + "> has no name";
      return r;
    }
    r.entries.push_back(ReadEntry(node));
  }
  return r;
}

int NativePrefs::GetInt(std::string_view key, int defaultValue) {
  const std::string* v = ValueOf(key, "Integer");
  // A value with anything after its digits ("12abc") is as unreadable as the import finds it.
  auto out = v ? ParseNumber<int>(*v) : std::nullopt;
  return out.value_or(defaultValue);
}

float NativePrefs::GetFloat(std::string_view key, float defaultValue) {
  const std::string* v = ValueOf(key, "Float");
  auto out = v ? ParseNumber<float>(*v) : std::nullopt;
  return out.value_or(defaultValue);
}

std::string NativePrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = ValueOf(key, "String");
  return v ? PercentDecode(*v) : std::string(defaultValue);
}

void NativePrefs::SetInt(std::string_view key, int value) { Put(key, "Integer", std::to_string(value)); }

void NativePrefs::SetFloat(std::string_view key, float value) {
  // to_chars picks the shortest text that reads back as the same float, 0.1f as "0.1", whatever
  // the locale. It adds no terminating zero, hence the end pointer.
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  Put(key, "Float", std::string(buf, end));
}

void NativePrefs::SetString(std::string_view key, std::string_view value) { Put(key, "String", PercentEncode(value)); }

bool NativePrefs::HasKey(std::string_view key) { return Find(Loaded(), key) != nullptr; }

void NativePrefs::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  size_t before = s.entries.size();
  // Two entries can decode to one key, such as a%2fb and a%2Fb. Both must go, or Find would bring
  // up the second once the first was gone.
  std::erase_if(s.entries, [&](const Entry& e) { return PercentDecode(e.storedKey) == key; });
  if (s.entries.size() != before) Save(s);
}

void NativePrefs::DeleteAll(bool keepFileAside) {
  Store& s = Loaded();
  // Lets the existence check and the kept file reflect the last queued save. An unreadable file is
  // left to Save, which keeps it aside itself; doing so here as well would repeat it.
  WaitForWritesOf(s.path);
  if (keepFileAside && !s.unreadable && std::filesystem::exists(s.path)) KeepFileAside(s.path, "reset");
  s.entries.clear();
  Save(s);
}

// The entries stay in memory until the next access, which waits for queued saves and reads the
// file again.
void NativePrefs::Reload() { TheStore().loaded = false; }

}  // namespace engine::platform
