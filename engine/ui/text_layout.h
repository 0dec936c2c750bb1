#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// Font measurements in canvas units at a size (also in units).
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual float Advance(char32_t cp, float size, bool bold) const = 0;
  virtual float Kerning(char32_t /*left*/, char32_t /*right*/, float /*size*/, bool /*bold*/) const { return 0; }
  /// Above the baseline.
  virtual float Ascent(float size, bool bold) const = 0;
  /// Below the baseline (positive).
  virtual float Descent(float size, bool bold) const = 0;
  virtual float LineHeight(float size, bool bold) const = 0;
  /// An inline picture's box at a text size.
  virtual Vec2 SpriteSize(int index, float size) const;
};

struct TextLayoutSettings {
  float fontSize = 36;
  /// The box; with wrapping, lines break to fit its width.
  float width = 0, height = 0;
  bool wrap = true;
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  /// Extra units between lines.
  float lineSpacing = 0;
  bool bold = false;
  /// Best fit: the largest size from minSize to maxSize (fontSize ignored) that fits the box.
  bool autoSize = false;
  float minSize = 10, maxSize = 72;
};

/// One character or picture placed in the box (x from the left, y down from the top).
struct PlacedGlyph {
  char32_t codepoint = 0;
  int sprite = -1;
  bool spriteTint = false;
  float x = 0;         ///< pen position
  float baseline = 0;  ///< raised by voffset already
  float advance = 0;
  float size = 0;
  float ascent = 0, descent = 0;
  bool bold = false;
  bool underline = false;
  int link = -1;
  int line = 0;
  int sourceIndex = 0;
  std::optional<Color> color;
  std::optional<float> alpha;
  /// Not a blank or a line break.
  bool visible = false;
};

struct TextLine {
  float top = 0, baseline = 0, height = 0;
  float width = 0;  ///< without trailing blanks
  int first = 0, count = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  std::vector<std::string> links;
  float fontSize = 0;  ///< the size used (after best fit)
  float width = 0;     ///< the widest line
  float height = 0;    ///< all lines
  bool overflowing = false;
};

/// Breaks lines (at blanks, inside a word only when it alone is too wide),
/// aligns them in the box, and with autoSize finds the best-fitting size.
TextLayout LayoutText(const RichText& text, const TextLayoutSettings& settings, const TextMeasurer& m);

/// A measurer with fixed proportions (advance 0.6 of the size) for when no font can be opened, and for tests.
class FixedMeasurer : public TextMeasurer {
 public:
  float Advance(char32_t cp, float size, bool bold) const override;
  float Ascent(float size, bool) const override { return size * 0.8f; }
  float Descent(float size, bool) const override { return size * 0.2f; }
  float LineHeight(float size, bool) const override { return size * 1.2f; }
};

}  // namespace engine::ui
