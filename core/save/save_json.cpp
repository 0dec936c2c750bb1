/*
 * Writes a save record as JSON text and reads it back, telling a whole record from a damaged one.
 * Each map is stored as two parallel lists, "_keys" and "_values", whose entries pair up by
 * position. Reading streams the text through Reader, which collects the lists and notes each
 * problem instead of stopping; only text that doesn't parse or isn't an object is an error. After
 * the parse, CheckMembers must run and Install must pair the lists before the problems are summed
 * up, since both add to them. A damaged record still delivers every entry that could be read.
 */
#include "core/save/save_json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/parse_number.h"
#include "engine/platform/json_read.h"

namespace {

// ---- writing ----

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t Utf8Length(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  auto cont = [&](size_t k) { return i + k < s.size() && (b(k) & 0xC0) == 0x80; };
  unsigned char c = b(0);
  if (c < 0x80) return 1;
  // C0 and C1 can only start overlong forms, so two-byte sequences begin at C2.
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && b(1) < 0xA0) return 0;   // overlong
    if (c == 0xED && b(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    // F0 followed by less than 90 would be an overlong form of a code below U+10000.
    if (c == 0xF0 && b(1) < 0x90) return 0;
    // F4 followed by 90 or more would lie above U+10FFFF, the last code point.
    if (c == 0xF4 && b(1) >= 0x90) return 0;
    return 4;
  }
  return 0;
}

// Writes a quoted JSON string that is valid UTF-8 whatever bytes come in. Plain ASCII takes the
// short path at the top of the loop; the switch handles quotes, backslashes, control characters
// and bytes from 0x80 up.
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
          // A byte that starts no valid sequence becomes U+FFFD. Only that one byte is used up, so
          // reading picks up again at the next one.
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
  // JSON has no number for NaN or the infinities, so they are written as texts, which
  // Scalar::AsFloat turns back into the same values.
  if (std::isnan(v)) {
    out += "\"NaN\"";
  } else if (std::isinf(v)) {
    out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  } else {
    char buf[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float.
    char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    std::string_view text(buf, static_cast<size_t>(end - buf));
    out += text;
    // Keeps floats recognisable as such: 5 is written as "5.0", while "0.25" and "1e+20" stay as
    // they are.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
  }
}

void AppendValue(std::string& out, const std::string& v) { AppendString(out, v); }

// Goes over the map twice, keys first and then values. Both passes meet the entries in the same
// order, which is what pairs them. `first` is still true after a pass over an empty map, and the
// list then closes on the same line as "[]". The trailing comma is right for each map, because the
// timestamp follows them.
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
  // The dots go inside the closing quote: a text of 45 bytes shows its first 40 and then ...".
  if (s.size() > kLongest) out.insert(out.size() - 1, "...");
  return out;
}

// Gathers one map's two lists as they stream in. They may come in either order, so nothing is
// paired before Install. An element that can't be read still takes its place as nullopt, so that
// the later ones keep their partners.
template <class V>
struct Lists {
  explicit Lists(const char* n) : name(n) {}
  /// Read again from the start: a member that comes twice counts once, the later.
  void Restart(bool wholeMap) {
    *this = Lists(name);
    seen = true;
    // With `wholeMap` both lists count as present, for a member that was no map at all and has
    // already been listed as a problem.
    keysSeen = valuesSeen = wholeMap;
  }

  const char* name;
  bool seen = false, keysSeen = false, valuesSeen = false;
  std::vector<std::optional<std::string>> keys;
  std::vector<std::optional<V>> values;
  /// What the values that could not be read were instead ("is ..., not a
  /// whole number"), by their place in the list, in order.
  std::vector<std::pair<size_t, std::string>> wrong;

  /// One of the two lists begins (again): a list that comes twice counts once, the later.
  void Clear(bool keyList) {
    if (keyList) {
      keys.clear();
      keysSeen = true;
    } else {
      values.clear();
      wrong.clear();
      valuesSeen = true;
    }
  }

  // Pairs the lists by position and moves the good pairs into `map`, leaving this object spent. A
  // map that never came is left to CheckMembers to report.
  void Install(SerializableDictionary<std::string, V>& map, std::vector<std::string>& problems) {
    if (!seen) return;
    if (keys.size() != values.size()) {
      problems.push_back(fmt::format("\"{}\" has {} keys but {} values", name, keys.size(), values.size()));
    }
    // With lists of unequal length the pairs up to the shorter one are still kept: 3 keys and 2
    // values give two entries and one problem.
    size_t n = std::min(keys.size(), values.size());
    // `wrong` is in list order and has one entry for each unreadable value, so a single cursor
    // moving forward finds them all.
    auto why = wrong.begin();
    for (size_t i = 0; i < n; ++i) {
      if (!values[i]) {
        while (why->first != i) ++why;
        // When the key is unreadable too, the value's problem isn't listed, as there is no name to
        // show it under.
        if (keys[i]) problems.push_back(fmt::format("\"{}\": {} {}", name, Shown(*keys[i]), why->second));
      } else if (keys[i]) {  // a key that is no text was listed when it was read
        map.Set(std::move(*keys[i]), std::move(*values[i]));
      }
    }
  }
};

std::optional<int> IntOf(double d) {
  // The range is checked before the cast, because casting a double outside the int range is
  // undefined. NaN fails the first comparison.
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(d);
}

// One scalar of the text (or a structure where one was expected), read as a
// stored value only once its map asks for one: most texts are whole records.
struct Scalar {
  enum class Kind { Null, Bool, Int, Unsigned, Float, Text, Binary, Object, List };
  Kind kind;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
  bool b = false;
  // Both pointers refer to the parser's own strings, so a Scalar must be used up before its
  // callback returns.
  std::string* text = nullptr;           ///< Text: the string, to be taken
  const std::string* written = nullptr;  ///< Float: the number as the text writes it

  /// As the problem list shows it.
  std::string Shown() const {
    switch (kind) {
      case Kind::Null:
        return "null";
      case Kind::Bool:
        return b ? "true" : "false";
      case Kind::Int:
        return std::to_string(i);
      case Kind::Unsigned:
        return std::to_string(u);
      case Kind::Float:
        return *written;
      case Kind::Text:
        return ::Shown(*text);
      case Kind::Binary:
        return "binary data";
      case Kind::Object:
        return "an object";
      case Kind::List:
        return "a list";
    }
    return "?";
  }
  // `why` is set even when the read succeeds and means something only with nullopt. 12.0 reads as
  // 12, 12.5 is "not a whole number" and 3000000000 is "out of range".
  std::optional<int> AsInt(const char** why) const {
    *why = "out of range";
    if (kind == Kind::Int && i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
      return static_cast<int>(i);
    }
    if (kind == Kind::Unsigned && u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
      return static_cast<int>(u);
    }
    if (kind == Kind::Float) {
      if (auto v = IntOf(d)) return v;
      if (d != std::floor(d)) *why = "not a whole number";
      return std::nullopt;
    }
    if (kind != Kind::Int && kind != Kind::Unsigned) *why = "not a whole number";
    return std::nullopt;
  }
  std::optional<float> AsFloat(const char** why) const {
    *why = "not a number";
    if (kind == Kind::Int) return static_cast<float>(i);
    if (kind == Kind::Unsigned) return static_cast<float>(u);
    if (kind == Kind::Float) {
      // Read from the text itself: going through the double could round twice.
      if (auto f = engine::ParseNumber<float>(*written)) return f;
      *why = "out of range";
    }
    if (kind == Kind::Text) {
      if (*text == "NaN") return std::numeric_limits<float>::quiet_NaN();
      if (*text == "Infinity") return std::numeric_limits<float>::infinity();
      if (*text == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
  }
  // Moves the string out, so Shown() is only useful afterwards when this gave nullopt.
  std::optional<std::string> TakeText() {
    if (kind != Kind::Text) return std::nullopt;
    return std::move(*text);
  }
};

// Streams the text without building a document, checking that it has the
// record's shape and that every value has its map's type and range.
class Reader : public nlohmann::json_sax<json> {
 public:
  using Kind = Scalar::Kind;

  Lists<int> ints{"ints"};
  Lists<float> floats{"floats"};
  Lists<std::string> strings{"strings"};
  std::optional<std::string> timestamp;
  bool timestampSeen = false;
  bool topObject = false, topNull = false;
  std::vector<std::string> problems;

  bool null() override {
    if (depth_ == 0) topNull = true;
    return Value({Kind::Null});
  }
  bool boolean(bool v) override { return Value({.kind = Kind::Bool, .b = v}); }
  bool number_integer(number_integer_t v) override { return Value({.kind = Kind::Int, .i = v}); }
  bool number_unsigned(number_unsigned_t v) override { return Value({.kind = Kind::Unsigned, .u = v}); }
  bool number_float(number_float_t v, const string_t& text) override {
    // The number's own text goes along with the double, for AsFloat to parse and for the problem
    // list to quote.
    return Value({.kind = Kind::Float, .d = v, .written = &text});
  }
  bool string(string_t& v) override { return Value({.kind = Kind::Text, .text = &v}); }
  bool binary(binary_t&) override { return Value({Kind::Binary}); }

  bool start_object(std::size_t) override {
    // Inside a skipped structure only the nesting is counted. For an unknown member holding [[1]],
    // the count goes 1, 2, 1, 0, and normal reading goes on with depth_ unchanged.
    if (skip_) return ++skip_, true;
    if (depth_ == 0) {
      topObject = true;
      depth_ = 1;
    } else if (depth_ == 1 && member_ != Member::Other && member_ != Member::Timestamp) {
      StartMap();
    } else {
      Structure(Kind::Object);
    }
    return true;
  }
  bool end_object() override {
    if (skip_) return --skip_, true;
    // Only the record and its maps get here, so reaching depth 1 means that a map has just closed.
    if (--depth_ == 1) EndMap();
    return true;
  }
  bool start_array(std::size_t) override {
    if (skip_) return ++skip_, true;
    if (depth_ == 2 && field_ != List::None) {
      StartList();
    } else {
      Structure(Kind::List);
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
    // Names other than the two lists give None, and whatever they hold is passed over without a
    // problem.
    if (depth_ == 2) field_ = k == "_keys" ? List::Keys : k == "_values" ? List::Values : List::None;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  /// After the text: the members a record can't be without.
  void CheckMembers() {
    // A map of the wrong type counts as seen, so it isn't reported a second time as absent.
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
  // Calls `f` with the open map's lists. It takes a generic callable because the three differ in
  // value type, and does nothing when no map is open.
  template <class F>
  void OnMap(F&& f) {
    if (map_ == Member::Ints) f(ints);
    if (map_ == Member::Floats) f(floats);
    if (map_ == Member::Strings) f(strings);
  }

  void StartMap() {
    map_ = member_;
    // Starts afresh, so when a map comes twice the earlier contents are dropped rather than mixed
    // in.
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
    OnMap([this](auto& l) { l.Clear(list_ == List::Keys); });
    depth_ = 3;
  }

  // Sends a scalar to its handler by depth: a member of the record, a field of a map or an element
  // of a list. It returns true even for a bad value, so the parse goes on and later problems are
  // found as well.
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
      timestamp = s.TakeText();
      if (!timestamp) problems.push_back(fmt::format("\"lastSaveTimestamp\" is {}, not a text", s.Shown()));
      return;
    }
    if (member_ == Member::Other) return;
    problems.push_back(fmt::format("\"{}\" is {}, not a map", MemberName(), s.Shown()));
    // Opens the map just long enough for OnMap to reach its lists. No end_object follows for it,
    // so it is closed again by hand.
    map_ = member_;
    OnMap([](auto& l) { l.Restart(true); });  // listed once, read as empty
    map_ = Member::Other;
  }
  void OnField(const Scalar& s) {
    OnMap([&](auto& l) {
      problems.push_back(fmt::format("\"{}\": \"{}\" is {}, not a list", l.name, FieldName(), s.Shown()));
      // Drops what an earlier list of this name held and marks it as seen, so that EndMap doesn't
      // also report it as absent.
      l.Clear(field_ == List::Keys);
    });
  }
  void OnElement(Scalar s) {
    if (list_ == List::Keys) {
      OnMap([&](auto& l) {
        auto key = s.TakeText();
        // The key's number is its place counted from 0, which is the list's size before the push.
        if (!key) problems.push_back(fmt::format("\"{}\": key {} is {}, not a text", l.name, l.keys.size(), s.Shown()));
        l.keys.push_back(std::move(key));
      });
      return;
    }
    // The text for the strings map; AsInt and AsFloat put their own reason in its place.
    const char* why = "not a text";
    auto add = [&](auto& lists, auto value) {
      // Noted before the push, while the size is still this value's own place.
      if (!value) lists.wrong.emplace_back(lists.values.size(), "is " + s.Shown() + ", " + why);
      lists.values.push_back(std::move(value));
    };
    if (map_ == Member::Ints) add(ints, s.AsInt(&why));
    if (map_ == Member::Floats) add(floats, s.AsFloat(&why));
    if (map_ == Member::Strings) add(strings, s.TakeText());
  }
  // A structure where a scalar was expected: its insides are skipped.
  void Structure(Kind kind) {
    // This has to come before skip_ is set, since Value ignores everything while skipping. The
    // structure is then reported like a scalar of the wrong type, and in a list it still takes up
    // a place.
    if (depth_ == 1 || depth_ == 3 || (depth_ == 2 && field_ != List::None)) Value({kind});
    skip_ = 1;
  }

  // 0 outside the record, 1 in it, 2 in one of its maps, 3 in a list of a map. Skipped structures
  // don't count.
  int depth_ = 0;
  int skip_ = 0;
  // member_ follows the latest key of the record, while map_ is set only as long as a map is open.
  Member member_ = Member::Other, map_ = Member::Other;
  List field_ = List::None, list_ = List::None;
};

bool Blank(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

// Joins the first few problems and counts the rest: six give four texts and " (and 2 more)".
std::string Summary(const std::vector<std::string>& problems) {
  std::string out;
  for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) out += (i ? "; " : "") + problems[i];
  if (problems.size() > kProblemsShown) out += fmt::format(" (and {} more)", problems.size() - kProblemsShown);
  return out;
}

}  // namespace

std::string SaveJson::Write(const SaveManager::SaveData& data) {
  std::string out;
  // Only sets the capacity, to spare regrowth. Indents, quotes and commas are counted in, and a
  // text with many escapes may still outgrow it.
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
  // Blank text is no parse error: the result goes back untouched.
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
  // Without a readable timestamp the record keeps its default one; the problem has been listed by
  // then.
  if (reader.timestamp) r.data.lastSaveTimestamp = std::move(*reader.timestamp);
  r.problems = std::move(reader.problems);
  // One problem is enough for Damaged, even though the entries that could be read are in the data.
  r.status = r.problems.empty() ? Status::Record : Status::Damaged;
  r.error = Summary(r.problems);
  return r;
}
