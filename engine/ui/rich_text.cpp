/*
 * Turns marked-up text into a flat list of elements, each a character or a sprite with its style
 * and the byte offset it came from. ParseRichText decodes the UTF-8, finds tags between '<' and
 * '>' and passes them through ReadTag to Apply. Apply changes the Styler, whose current state is
 * copied into the elements that follow. A tag that cannot be read or applied stays in the text as
 * it was written.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>

#include "engine/core/parse_number.h"

namespace engine::ui {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips quotes only as a matching pair; a lone or mismatched quote stays in the result.
std::string_view Unquote(std::string_view s) {
  s = TrimSpace(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

std::optional<float> ParseFloat(std::string_view s) {
  s = TrimSpace(s);
  // Drops a leading plus, so "+4" reaches the number parser as "4".
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return engine::ParseNumber<float>(s);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The state while parsing: stacks for the tags that nest.
struct Styler {
  // Colours and sizes nest as stacks, bold and underline as counters. Alpha, voffset and link keep
  // just the latest value, so their closing tags clear them instead of returning to an outer one.
  std::vector<Color> colors;
  std::vector<RichSize> sizes;
  int bold = 0, underline = 0;
  std::optional<float> alpha;
  float voffset = 0;
  int link = -1;

  RichStyle Current() const {
    RichStyle s;
    if (!colors.empty()) s.color = colors.back();
    s.alpha = alpha;
    if (!sizes.empty()) s.size = sizes.back();
    s.voffset = voffset;
    s.bold = bold > 0;
    s.underline = underline > 0;
    s.link = link;
    return s;
  }
};

struct Tag {
  bool closing = false;
  std::string name;   // lower case
  std::string value;  // after '=' (quotes removed)
  std::string rest;   // attributes after the value, e.g. `name="coin"` or `tint`
};

// Splits the text between the brackets: `sprite=3 tint` gives name "sprite", value "3" and rest
// "tint". Without a leading name, or with an unclosed quote around the value, there is no tag, so
// "a < 3 and b > 2" stays text.
std::optional<Tag> ReadTag(std::string_view inner) {
  Tag t;
  inner = TrimSpace(inner);
  if (!inner.empty() && inner.front() == '/') {
    t.closing = true;
    inner.remove_prefix(1);
  }
  size_t nameEnd = 0;
  while (nameEnd < inner.size() && (std::isalpha(static_cast<unsigned char>(inner[nameEnd])) || inner[nameEnd] == '-'))
    ++nameEnd;
  if (nameEnd == 0) return std::nullopt;
  t.name = Lower(inner.substr(0, nameEnd));
  std::string_view after = TrimSpace(inner.substr(nameEnd));
  if (!after.empty() && after.front() == '=') {
    after.remove_prefix(1);
    after = TrimSpace(after);
    size_t end;
    if (!after.empty() && (after.front() == '"' || after.front() == '\'')) {
      end = after.find(after.front(), 1);
      if (end == std::string_view::npos) return std::nullopt;
      t.value = std::string(after.substr(1, end - 1));
      // Steps over the closing quote so that rest begins after it.
      ++end;
    } else {
      end = 0;
      while (end < after.size() && !std::isspace(static_cast<unsigned char>(after[end]))) ++end;
      t.value = std::string(after.substr(0, end));
    }
    t.rest = std::string(TrimSpace(after.substr(end)));
  } else {
    t.rest = std::string(after);
  }
  return t;
}

// Applies a tag; false when it is not one we read (it then stays as text).
bool Apply(const Tag& t, Styler& st, RichText& out, std::vector<RichElement>& emit, int at,
           const SpriteNameLookup& spriteNames, bool& noparse) {
  const std::string& n = t.name;
  // A closing tag with nothing open is still accepted and disappears. Names outside this list,
  // such as a stray `/noparse` or `/br`, are refused and stay visible.
  if (t.closing) {
    if (n == "color") {
      if (!st.colors.empty()) st.colors.pop_back();
    } else if (n == "size") {
      if (!st.sizes.empty()) st.sizes.pop_back();
    } else if (n == "b") {
      st.bold = std::max(0, st.bold - 1);
    } else if (n == "u") {
      st.underline = std::max(0, st.underline - 1);
    } else if (n == "alpha") {
      st.alpha.reset();
    } else if (n == "voffset") {
      st.voffset = 0;
    } else if (n == "link") {
      st.link = -1;
    } else {
      return false;
    }
    return true;
  }
  if (n == "color") {
    auto c = ParseColor(t.value);
    if (!c) return false;
    st.colors.push_back(*c);
  } else if (n == "alpha") {
    // Takes exactly '#' and two hex digits: "#80" is 128 / 255, about 0.5.
    if (t.value.size() != 3 || t.value[0] != '#' || HexDigit(t.value[1]) < 0 || HexDigit(t.value[2]) < 0) return false;
    st.alpha = static_cast<float>(HexDigit(t.value[1]) * 16 + HexDigit(t.value[2])) / 255.f;
  } else if (n == "size") {
    std::string_view v = TrimSpace(t.value);
    RichSize s;
    // "150%" is a percentage, "+4" and "-4" are added to the base, and "24" is absolute. The minus
    // sign stays in the text for ParseFloat to read.
    if (!v.empty() && v.back() == '%') {
      s.mode = RichSize::Mode::Percent;
      v.remove_suffix(1);
    } else if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
      s.mode = RichSize::Mode::Add;
    } else {
      s.mode = RichSize::Mode::Absolute;
    }
    auto f = ParseFloat(v);
    // Returns before the push, so a bad size leaves the stack alone.
    if (!f) return false;
    s.value = *f;
    st.sizes.push_back(s);
  } else if (n == "voffset") {
    std::string_view v = TrimSpace(t.value);
    if (v.size() > 2 && v.substr(v.size() - 2) == "em") v.remove_suffix(2);  // treat em as units of 1
    auto f = ParseFloat(v);
    if (!f) return false;
    st.voffset = *f;
  } else if (n == "b") {
    ++st.bold;
  } else if (n == "u") {
    ++st.underline;
  } else if (n == "link") {
    // Each opening tag adds its own entry, even for a repeated value; characters refer to it by
    // index.
    out.links.push_back(t.value);
    st.link = static_cast<int>(out.links.size()) - 1;
  } else if (n == "br") {
    emit.push_back(RichElement{U'\n', -1, false, st.Current(), at});
  } else if (n == "noparse") {
    noparse = true;
  } else if (n == "sprite") {
    int index = -1;
    // Lowering keeps the length, so positions found in this copy also fit t.rest. The argument is
    // cut from t.rest, which leaves a sprite name's case intact for the lookup.
    std::string rest = Lower(t.rest);
    if (!t.value.empty()) {
      auto f = ParseFloat(t.value);
      if (!f || *f < 0) return false;
      index = static_cast<int>(*f);
    } else {
      auto pos = rest.find("name");
      if (pos == std::string::npos) pos = rest.find("index");
      if (pos == std::string::npos) return false;
      auto eq = t.rest.find('=', pos);
      if (eq == std::string::npos) return false;
      std::string_view arg = TrimSpace(std::string_view(t.rest).substr(eq + 1));
      size_t end = arg.size();
      if (!arg.empty() && (arg.front() == '"' || arg.front() == '\'')) {
        end = arg.find(arg.front(), 1);
        end = end == std::string_view::npos ? arg.size() : end + 1;
      } else {
        // With no space, find returns npos and min keeps the full length.
        end = std::min(end, arg.find(' '));
      }
      std::string_view val = Unquote(arg.substr(0, end));
      if (rest.compare(pos, 4, "name") == 0) {
        index = spriteNames ? spriteNames(val) : -1;
        if (index < 0) return true;  // an unknown picture shows nothing
      } else {
        auto f = ParseFloat(val);
        if (!f) return false;
        index = static_cast<int>(*f);
      }
    }
    bool tint = rest.find("tint") != std::string::npos && rest.find("tint=0") == std::string::npos;
    // U+FFFC, the object replacement character, holds the sprite's place in the text; plain
    // characters carry index -1 instead.
    emit.push_back(RichElement{U'\uFFFC', index, tint, st.Current(), at});
  } else {
    return false;
  }
  return true;
}

}  // namespace

// For a base of 20, Percent 150 gives 30 and Add -4 gives 16. Add stops at 0, so -30 cannot
// produce a negative size.
float RichSize::Resolve(float base) const {
  switch (mode) {
    case Mode::Base:
      return base;
    case Mode::Absolute:
      return value;
    case Mode::Percent:
      return base * value / 100.f;
    case Mode::Add:
      return std::max(0.f, base + value);
  }
  return base;
}

std::optional<Color> ParseColor(std::string_view text) {
  text = Unquote(text);
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') {
    std::string_view h = text.substr(1);
    // Checking every digit first lets the two lambdas below combine HexDigit results without
    // meeting -1.
    for (char c : h) {
      if (HexDigit(c) < 0) return std::nullopt;
    }
    auto pair = [&](size_t i) { return static_cast<float>(HexDigit(h[i]) * 16 + HexDigit(h[i + 1])) / 255.f; };
    // Times 17 doubles a digit: 'f' becomes 255 and '8' becomes 136 (0x88), so "#f80" equals
    // "#ff8800".
    auto one = [&](size_t i) { return static_cast<float>(HexDigit(h[i]) * 17) / 255.f; };
    switch (h.size()) {
      case 3:
        return Color{one(0), one(1), one(2), 1};
      case 4:
        return Color{one(0), one(1), one(2), one(3)};
      case 6:
        return Color{pair(0), pair(2), pair(4), 1};
      case 8:
        return Color{pair(0), pair(2), pair(4), pair(6)};
      default:
        return std::nullopt;
    }
  }
  static const std::pair<const char*, uint32_t> kNamed[] = {
      {"red", 0xFF0000},    {"green", 0x00FF00},  {"blue", 0x0000FF},   {"white", 0xFFFFFF}, {"black", 0x000000},
      {"yellow", 0xFFFF00}, {"orange", 0xFF8000}, {"purple", 0xA020F0}, {"grey", 0x808080},  {"gray", 0x808080},
  };
  std::string name = Lower(text);
  for (auto& [n, rgb] : kNamed) {
    if (name == n) return Color::FromRGB(rgb);
  }
  return std::nullopt;
}

// Pairs each code point with the byte offset where it starts. A bad sequence yields U+FFFD and
// advances a single byte, so decoding picks up again at the next valid lead byte.
std::vector<std::pair<char32_t, int>> DecodeUtf8(std::string_view s) {
  std::vector<std::pair<char32_t, int>> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte in this place gets 0 and counts as bad.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    // Guards the reads in the loop below against a sequence cut off by the end of the text.
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c >> 6) != 2) ok = false;
      // Each continuation byte adds six bits: C3 A9 starts with 3, then 3 * 64 + 41 = 233, which
      // is é.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
               (cp >= 0xD800 && cp <= 0xDFFF))) {
      ok = false;
    }
    if (!ok) {
      out.push_back({U'\uFFFD', static_cast<int>(i)});
      ++i;
      continue;
    }
    out.push_back({cp, static_cast<int>(i)});
    i += static_cast<size_t>(len);
  }
  return out;
}

// The reverse of DecodeUtf8 for one code point, which must be valid, as the range is not checked
// here. U+20AC takes the three byte branch and becomes E2 82 AC.
std::string EncodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

RichText ParseRichText(std::string_view text, bool richText, const SpriteNameLookup& spriteNames) {
  RichText out;
  Styler st;
  bool noparse = false;
  auto cps = DecodeUtf8(text);
  out.elements.reserve(cps.size());
  for (size_t i = 0; i < cps.size(); ++i) {
    auto [cp, at] = cps[i];
    if (richText && cp == U'<') {
      // A tag runs to the next '>' (with no '<' before it).
      size_t close = i + 1;
      while (close < cps.size() && cps[close].first != U'>' && cps[close].first != U'<') ++close;
      if (close < cps.size() && cps[close].first == U'>') {
        // Indices in cps count code points, so the stored byte offsets are used to cut the tag
        // from text. '<' is one byte long, hence the + 1.
        size_t from = static_cast<size_t>(at) + 1, to = static_cast<size_t>(cps[close].second);
        std::string_view inner = text.substr(from, to - from);
        if (noparse) {
          // Inside noparse this is the one tag still read; others fall through and are kept
          // character by character.
          if (Lower(TrimSpace(inner)) == "/noparse") {
            noparse = false;
            i = close;
            continue;
          }
        } else if (auto tag = ReadTag(inner)) {
          std::vector<RichElement> emit;
          if (Apply(*tag, st, out, emit, at, spriteNames, noparse)) {
            out.elements.insert(out.elements.end(), emit.begin(), emit.end());
            // Moves to the '>', and the loop's own increment then steps past it.
            i = close;
            continue;
          }
        }
      }
    }
    // Carriage returns are dropped even with richText off, so a CR LF pair yields one line break.
    if (cp == U'\r') continue;
    // A '<' that opened no usable tag also lands here; the characters after it are then scanned in
    // the normal way.
    out.elements.push_back(RichElement{cp, -1, false, st.Current(), at});
  }
  return out;
}

}  // namespace engine::ui
