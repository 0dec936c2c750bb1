#include "core/save/save_json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/platform/json_read.h"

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

// Every problem of a damaged record is listed; the log shows the first few.
constexpr size_t kProblemsShown = 4;

std::string Shown(std::string_view s) {
  constexpr size_t kLongest = 40;
  std::string out = "\"" + std::string(s.substr(0, kLongest)) + "\"";
  if (s.size() > kLongest) out.insert(out.size() - 1, "...");
  return out;
}

// One list element as it was read: the value, or what it was instead.
template <class V>
struct Element {
  std::optional<V> value;
  std::string wrong;  ///< "is ..., not a whole number" when value is empty
};

template <class V>
struct Lists {
  explicit Lists(const char* n) : name(n) {}
  /// Read again from the start: a member that comes twice counts once, the later.
  void Restart(bool wholeMap) {
    *this = Lists(name);
    seen = true;
    keysSeen = valuesSeen = wholeMap;
  }

  const char* name;
  bool seen = false, keysSeen = false, valuesSeen = false;
  std::vector<std::optional<std::string>> keys;
  std::vector<Element<V>> values;

  void Install(SerializableDictionary<std::string, V>& map, std::vector<std::string>& problems) {
    if (!seen) return;
    if (keys.size() != values.size()) {
      problems.push_back(fmt::format("\"{}\" has {} keys but {} values", name, keys.size(), values.size()));
    }
    size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) {
      if (!keys[i]) continue;  // listed when it was read
      if (values[i].value) {
        map.Set(std::move(*keys[i]), std::move(*values[i].value));
      } else {
        problems.push_back(fmt::format("\"{}\": {} {}", name, Shown(*keys[i]), values[i].wrong));
      }
    }
  }
};

// One scalar of the text, and what it is as each kind of stored value.
struct Scalar {
  Scalar(std::string s) : shown(std::move(s)) {}  // NOLINT: built from its text everywhere
  std::string shown;                              ///< as the problem list shows it
  std::optional<int> asInt;
  std::optional<float> asFloat;
  std::optional<std::string> asText;
  const char* notInt = "not a whole number";
  const char* notFloat = "not a number";
};

std::optional<int> IntOf(double d) {
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(d);
}

// Streams the text without building a document, checking that it has the
// record's shape and that every value has its map's type and range.
class Reader : public nlohmann::json_sax<json> {
 public:
  Lists<int> ints{"ints"};
  Lists<float> floats{"floats"};
  Lists<std::string> strings{"strings"};
  std::optional<std::string> timestamp;
  bool timestampSeen = false;
  bool topObject = false, topNull = false;
  std::vector<std::string> problems;

  bool null() override {
    if (depth_ == 0) topNull = true;
    return Value({"null"});
  }
  bool boolean(bool v) override { return Value({v ? "true" : "false"}); }
  bool number_integer(number_integer_t v) override {
    Scalar s{std::to_string(v)};
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      s.asInt = static_cast<int>(v);
    } else {
      s.notInt = "out of range";
    }
    s.asFloat = static_cast<float>(v);
    return Value(std::move(s));
  }
  bool number_unsigned(number_unsigned_t v) override {
    Scalar s{std::to_string(v)};
    if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
      s.asInt = static_cast<int>(v);
    } else {
      s.notInt = "out of range";
    }
    s.asFloat = static_cast<float>(v);
    return Value(std::move(s));
  }
  bool number_float(number_float_t v, const string_t& text) override {
    Scalar s{text};
    s.asInt = IntOf(v);
    if (!s.asInt && v == std::floor(v)) s.notInt = "out of range";
    // Read the float from the text itself: going through the double could round twice.
    float f = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), f);
    if (r.ec == std::errc() && r.ptr == text.data() + text.size()) {
      s.asFloat = f;
    } else {
      s.notFloat = "out of range";
    }
    return Value(std::move(s));
  }
  bool string(string_t& v) override {
    Scalar s{Shown(v)};
    if (v == "NaN") s.asFloat = std::numeric_limits<float>::quiet_NaN();
    if (v == "Infinity") s.asFloat = std::numeric_limits<float>::infinity();
    if (v == "-Infinity") s.asFloat = -std::numeric_limits<float>::infinity();
    s.asText = std::move(v);
    return Value(std::move(s));
  }
  bool binary(binary_t&) override { return Value({"binary data"}); }

  bool start_object(std::size_t) override {
    if (skip_) return ++skip_, true;
    if (depth_ == 0) {
      topObject = true;
      depth_ = 1;
    } else if (depth_ == 1 && member_ != Member::Other && member_ != Member::Timestamp) {
      StartMap();
    } else {
      Structure("an object");
    }
    return true;
  }
  bool end_object() override {
    if (skip_) return --skip_, true;
    if (--depth_ == 1) EndMap();
    return true;
  }
  bool start_array(std::size_t) override {
    if (skip_) return ++skip_, true;
    if (depth_ == 2 && field_ != List::None) {
      StartList();
    } else {
      Structure("a list");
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
      member_ = k == "ints"                ? Member::Ints
                : k == "floats"            ? Member::Floats
                : k == "strings"           ? Member::Strings
                : k == "lastSaveTimestamp" ? Member::Timestamp
                                           : Member::Other;
    }
    if (depth_ == 2) field_ = k == "_keys" ? List::Keys : k == "_values" ? List::Values : List::None;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  /// After the text: the members a record can't be without.
  void CheckMembers() {
    for (auto [seen, name] : {std::pair{ints.seen, "ints"}, {floats.seen, "floats"}, {strings.seen, "strings"}}) {
      if (!seen) problems.push_back(fmt::format("no \"{}\"", name));
    }
    if (!timestampSeen) problems.push_back("no \"lastSaveTimestamp\"");
  }

 private:
  enum class Member { Other, Ints, Floats, Strings, Timestamp };
  enum class List { None, Keys, Values };

  const char* MemberName() const {
    return member_ == Member::Ints ? "ints" : member_ == Member::Floats ? "floats" : "strings";
  }
  const char* FieldName() const { return field_ == List::Keys ? "_keys" : "_values"; }
  template <class F>
  void OnMap(F&& f) {
    if (map_ == Member::Ints) f(ints);
    if (map_ == Member::Floats) f(floats);
    if (map_ == Member::Strings) f(strings);
  }

  void StartMap() {
    map_ = member_;
    OnMap([](auto& l) { l.Restart(false); });
    depth_ = 2;
  }
  void EndMap() {
    OnMap([this](auto& l) {
      if (!l.keysSeen) problems.push_back(fmt::format("\"{}\" has no \"_keys\"", l.name));
      if (!l.valuesSeen) problems.push_back(fmt::format("\"{}\" has no \"_values\"", l.name));
    });
    map_ = Member::Other;
  }
  void StartList() {
    list_ = field_;
    OnMap([this](auto& l) {
      if (list_ == List::Keys) {
        l.keys.clear();
        l.keysSeen = true;
      } else {
        l.values.clear();
        l.valuesSeen = true;
      }
    });
    depth_ = 3;
  }

  bool Value(Scalar s) {
    if (skip_) return true;
    if (depth_ == 1) OnMember(std::move(s));
    if (depth_ == 2 && field_ != List::None) OnField(s);
    if (depth_ == 3) OnElement(std::move(s));
    return true;
  }
  void OnMember(Scalar s) {
    if (member_ == Member::Timestamp) {
      timestampSeen = true;
      timestamp = std::move(s.asText);
      if (!timestamp) problems.push_back(fmt::format("\"lastSaveTimestamp\" is {}, not a text", s.shown));
      return;
    }
    if (member_ == Member::Other) return;
    problems.push_back(fmt::format("\"{}\" is {}, not a map", MemberName(), s.shown));
    map_ = member_;
    OnMap([](auto& l) { l.Restart(true); });  // listed once, read as empty
    map_ = Member::Other;
  }
  void OnField(const Scalar& s) {
    OnMap([&](auto& l) {
      problems.push_back(fmt::format("\"{}\": \"{}\" is {}, not a list", l.name, FieldName(), s.shown));
      (field_ == List::Keys ? l.keysSeen : l.valuesSeen) = true;
      (field_ == List::Keys ? l.keys.clear() : l.values.clear());
    });
  }
  void OnElement(Scalar s) {
    if (list_ == List::Keys) {
      OnMap([&](auto& l) {
        if (!s.asText)
          problems.push_back(fmt::format("\"{}\": key {} is {}, not a text", l.name, l.keys.size(), s.shown));
        l.keys.push_back(std::move(s.asText));
      });
      return;
    }
    std::string is = "is " + s.shown + ", ";
    if (map_ == Member::Ints) ints.values.push_back({s.asInt, is + s.notInt});
    if (map_ == Member::Floats) floats.values.push_back({s.asFloat, is + s.notFloat});
    if (map_ == Member::Strings) strings.values.push_back({std::move(s.asText), is + "not a text"});
  }
  // A structure where a scalar was expected: its insides are skipped.
  void Structure(const char* what) {
    if (depth_ == 1 || depth_ == 3 || (depth_ == 2 && field_ != List::None)) Value({what});
    skip_ = 1;
  }

  int depth_ = 0;
  int skip_ = 0;
  Member member_ = Member::Other, map_ = Member::Other;
  List field_ = List::None, list_ = List::None;
};

bool Blank(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

std::string Summary(const std::vector<std::string>& problems) {
  std::string out;
  for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) out += (i ? "; " : "") + problems[i];
  if (problems.size() > kProblemsShown) out += fmt::format(" (and {} more)", problems.size() - kProblemsShown);
  return out;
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
  std::string error;
  if (!engine::platform::SaxParseJson(text, reader, &error)) {
    r.status = Status::Error;
    r.error = error.empty() ? "the text is not JSON" : error;
    return r;
  }
  if (reader.topNull) return r;
  if (!reader.topObject) {
    r.status = Status::Error;
    r.error = "the text is not a JSON object";
    return r;
  }
  reader.CheckMembers();
  reader.ints.Install(r.data.ints, reader.problems);
  reader.floats.Install(r.data.floats, reader.problems);
  reader.strings.Install(r.data.strings, reader.problems);
  if (reader.timestamp) r.data.lastSaveTimestamp = std::move(*reader.timestamp);
  r.problems = std::move(reader.problems);
  r.status = r.problems.empty() ? Status::Record : Status::Damaged;
  r.error = Summary(r.problems);
  return r;
}
