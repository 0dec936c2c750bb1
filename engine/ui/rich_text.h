#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

/// How a run's size relates to the label's font size.
struct RichSize {
  enum class Mode { Base, Absolute, Percent, Add };
  Mode mode = Mode::Base;
  float value = 0;
  float Resolve(float base) const;
};

/// The style rich-text tags give a character.
struct RichStyle {
  std::optional<Color> color;  ///< <color=#RRGGBB>, <color=red>
  std::optional<float> alpha;  ///< <alpha=#AA>
  RichSize size;               ///< <size=N>, <size=N%>, <size=+N>
  float voffset = 0;           ///< <voffset=N>: raised by N units
  bool bold = false;           ///< <b>
  bool underline = false;      ///< <u>
  int link = -1;               ///< <link="id">: index into RichText::links
};

/// One character (or inline picture) of a parsed text.
struct RichElement {
  char32_t codepoint = 0;   ///< '\n' ends a line
  int sprite = -1;          ///< an inline sprite's index, or -1 for a character
  bool spriteTint = false;  ///< <sprite=N tint>: the picture takes the text colour
  RichStyle style;
  int sourceIndex = 0;  ///< byte offset in the source text
};

struct RichText {
  std::vector<RichElement> elements;
  std::vector<std::string> links;
};

/// Finds an inline sprite's index by name (-1 when unknown).
using SpriteNameLookup = std::function<int(std::string_view)>;

/// Splits UTF-8 text into styled elements. With richText the tags <color>,
/// <alpha>, <size>, <voffset>, <sprite>, <b>, <u>, <link>, <br> and <noparse>
/// are read (closing tags end what they opened); anything else in angle
/// brackets stays as written. Bytes that are not UTF-8 read as U+FFFD.
RichText ParseRichText(std::string_view text, bool richText = true, const SpriteNameLookup& spriteNames = {});

/// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue,
/// white, black, yellow, orange, purple, grey).
std::optional<Color> ParseColor(std::string_view text);

/// UTF-8 to code points (invalid bytes become U+FFFD), with each one's byte offset.
std::vector<std::pair<char32_t, int>> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(char32_t cp);

}  // namespace engine::ui
