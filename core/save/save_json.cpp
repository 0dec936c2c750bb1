#include "core/save/save_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/parse_number.h"

namespace {

// ---- writing ----

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t Utf8Length(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  auto cont = [&](size_t k) { return i + k < s.size() && (b(k) & 0xC0) == 0x80; };
  unsigned char c = b(0);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && b(1) < 0xA0) return 0;   // overlong
    if (c == 0xED && b(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xF0 && b(1) < 0x90) return 0;
    if (c == 0xF4 && b(1) >= 0x90) return 0;
    return 4;
  }
  return 0;
}

void AppendString(std::string& out, std::string_view s) {
  static const char* kHex = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else if (size_t n = Utf8Length(s, i)) {
          out.append(s.substr(i, n));
          i += n;
          continue;
        } else {
          out += "\xEF\xBF\xBD";
        }
    }
    ++i;
  }
  out += '"';
}

void AppendValue(std::string& out, int v) {
  char buf[16];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void AppendValue(std::string& out, float v) {
  if (std::isnan(v)) {
    out += "\"NaN\"";
  } else if (std::isinf(v)) {
    out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  } else {
    char buf[32];
    char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    std::string_view text(buf, static_cast<size_t>(end - buf));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
  }
}

void AppendValue(std::string& out, const std::string& v) { AppendString(out, v); }

template <class V>
void AppendMap(std::string& out, const char* name, const SerializableDictionary<std::string, V>& map) {
  out += "    \"";
  out += name;
  out += "\": {\n        \"_keys\": [";
  bool first = true;
  for (auto& [k, v] : map) {
    out += first ? "\n            " : ",\n            ";
    first = false;
    AppendString(out, k);
  }
  out += first ? "],\n        \"_values\": [" : "\n        ],\n        \"_values\": [";
  first = true;
  for (auto& [k, v] : map) {
    out += first ? "\n            " : ",\n            ";
    first = false;
    AppendValue(out, v);
  }
  out += first ? "]\n    },\n" : "\n        ]\n    },\n";
}

// ---- reading ----

using json = nlohmann::json;

template <class V>
struct Lists {
  std::vector<std::optional<std::string>> keys;
  std::vector<std::optional<V>> values;

  void Install(SerializableDictionary<std::string, V>& map) {
    size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) {
      if (keys[i] && values[i]) map.Set(std::move(*keys[i]), std::move(*values[i]));
    }
  }
};

std::optional<int> IntOf(double d) {
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(d);
}

// Streams the text without building a document, keeping only what the record needs.
class Reader : public nlohmann::json_sax<json> {
 public:
  Lists<int> ints;
  Lists<float> floats;
  Lists<std::string> strings;
  std::optional<std::string> timestamp;
  bool topObject = false, topNull = false;
  std::string error;

  bool null() override {
    if (depth_ == 0 && !skip_) topNull = true;
    return Element(std::nullopt, std::nullopt, std::nullopt);
  }
  bool boolean(bool) override { return Element(std::nullopt, std::nullopt, std::nullopt); }
  bool number_integer(number_integer_t v) override {
    bool fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    return Element(fits ? std::optional<int>(static_cast<int>(v)) : std::nullopt, static_cast<float>(v), std::nullopt);
  }
  bool number_unsigned(number_unsigned_t v) override {
    bool fits = v <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    return Element(fits ? std::optional<int>(static_cast<int>(v)) : std::nullopt, static_cast<float>(v), std::nullopt);
  }
  bool number_float(number_float_t v, const string_t& text) override {
    // Read the float from the text itself: going through the double could round twice.
    return Element(IntOf(v), engine::ParseNumber<float>(text), std::nullopt);
  }
  bool string(string_t& v) override {
    std::optional<float> special;
    if (v == "NaN") special = std::numeric_limits<float>::quiet_NaN();
    if (v == "Infinity") special = std::numeric_limits<float>::infinity();
    if (v == "-Infinity") special = -std::numeric_limits<float>::infinity();
    return Element(std::nullopt, special, std::move(v));
  }
  bool binary(binary_t&) override { return Element(std::nullopt, std::nullopt, std::nullopt); }

  bool start_object(std::size_t) override {
    if (skip_) return ++skip_, true;
    if (depth_ == 0) {
      topObject = true;
      depth_ = 1;
    } else if (depth_ == 1 && member_ != Map::None) {
      map_ = member_;
      if (map_ == Map::Ints) ints = {};
      if (map_ == Map::Floats) floats = {};
      if (map_ == Map::Strings) strings = {};
      depth_ = 2;
    } else {
      Structure();
    }
    return true;
  }
  bool end_object() override {
    if (skip_) return --skip_, true;
    if (--depth_ == 1) map_ = Map::None;
    return true;
  }
  bool start_array(std::size_t) override {
    if (skip_) return ++skip_, true;
    if (depth_ == 2 && field_ != List::None) {
      list_ = field_;
      ResetList();
      depth_ = 3;
    } else {
      Structure();
    }
    return true;
  }
  bool end_array() override {
    if (skip_) return --skip_, true;
    depth_ = 2;
    list_ = List::None;
    return true;
  }
  bool key(string_t& k) override {
    if (skip_) return true;
    if (depth_ == 1) {
      member_ = k == "ints" ? Map::Ints : k == "floats" ? Map::Floats : k == "strings" ? Map::Strings : Map::None;
      timestampMember_ = k == "lastSaveTimestamp";
    }
    if (depth_ == 2) field_ = k == "_keys" ? List::Keys : k == "_values" ? List::Values : List::None;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    error = ex.what();
    return false;
  }

 private:
  enum class Map { None, Ints, Floats, Strings };
  enum class List { None, Keys, Values };

  // One scalar, as an int, a float and a text, whichever it can be read as.
  bool Element(std::optional<int> i, std::optional<float> f, std::optional<std::string> s) {
    if (skip_) return true;
    if (depth_ == 1 && timestampMember_) timestamp = std::move(s);
    if (depth_ != 3) return true;
    bool keys = list_ == List::Keys;
    switch (map_) {
      case Map::Ints:
        keys ? ints.keys.push_back(std::move(s)) : ints.values.push_back(i);
        break;
      case Map::Floats:
        keys ? floats.keys.push_back(std::move(s)) : floats.values.push_back(f);
        break;
      default:
        keys ? strings.keys.push_back(std::move(s)) : strings.values.push_back(std::move(s));
    }
    return true;
  }
  // A structure where a scalar was expected (an unreadable array element) or a
  // member of no interest: its insides are skipped.
  void Structure() {
    if (depth_ == 3) Element(std::nullopt, std::nullopt, std::nullopt);
    skip_ = 1;
  }
  void ResetList() {
    bool keys = list_ == List::Keys;
    if (map_ == Map::Ints) keys ? ints.keys.clear() : ints.values.clear();
    if (map_ == Map::Floats) keys ? floats.keys.clear() : floats.values.clear();
    if (map_ == Map::Strings) keys ? strings.keys.clear() : strings.values.clear();
  }

  int depth_ = 0;
  int skip_ = 0;
  Map member_ = Map::None, map_ = Map::None;
  List field_ = List::None, list_ = List::None;
  bool timestampMember_ = false;
};

bool Blank(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

}  // namespace

std::string SaveJson::Write(const SaveManager::SaveData& data) {
  std::string out;
  size_t estimate = 256;
  for (auto& [k, v] : data.ints) estimate += k.size() + 40;
  for (auto& [k, v] : data.floats) estimate += k.size() + 48;
  for (auto& [k, v] : data.strings) estimate += k.size() + v.size() + 36;
  out.reserve(estimate);
  out += "{\n";
  AppendMap(out, "ints", data.ints);
  AppendMap(out, "floats", data.floats);
  AppendMap(out, "strings", data.strings);
  out += "    \"lastSaveTimestamp\": ";
  AppendString(out, data.lastSaveTimestamp);
  out += "\n}";
  return out;
}

SaveJson::ReadResult SaveJson::Read(std::string_view text) {
  ReadResult r;
  if (Blank(text)) return r;
  Reader reader;
  bool ok = json::sax_parse(text.begin(), text.end(), &reader);
  if (!ok) {
    r.status = Status::Error;
    r.error = reader.error.empty() ? "the text is not JSON" : reader.error;
    return r;
  }
  if (reader.topNull) return r;
  if (!reader.topObject) {
    r.status = Status::Error;
    r.error = "the text is not a JSON object";
    return r;
  }
  r.status = Status::Record;
  reader.ints.Install(r.data.ints);
  reader.floats.Install(r.data.floats);
  reader.strings.Install(r.data.strings);
  if (reader.timestamp) r.data.lastSaveTimestamp = std::move(*reader.timestamp);
  return r;
}
