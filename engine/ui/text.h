#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_sprites.h"

namespace engine::ui {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A label: DejaVu Sans text with rich-text tags (see ParseRichText), laid out
/// in the element's rectangle. The layout is kept until something it depends on
/// changes, and glyphs are rasterised once per size into shared atlas pages, so
/// an unchanged label costs only its quads.
class Text : public Graphic {
 public:
  /// Size in canvas units (the height of the em square).
  float fontSize = 36;
  bool bold = false;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool enableWordWrapping = true;
  /// Best fit: shrinks (or grows) between fontSizeMin and fontSizeMax to fit the rectangle.
  bool enableAutoSizing = false;
  float fontSizeMin = 18, fontSizeMax = 72;
  bool richText = true;
  /// Extra units between lines.
  float lineSpacing = 0;
  /// Only the first this many characters (as characterInfo counts them) are
  /// drawn, the rest keep their places unseen; below 0 all are.
  int maxVisibleCharacters = -1;
  /// The label's own inline pictures over the shared ones; empty: the shared ones.
  void spriteSet(TextSpriteSet set) {
    spriteSet_ = std::move(set);
    laidOut_ = false;
  }
  const TextSpriteSet& spriteSet() const { return spriteSet_; }

  const std::string& text() const { return text_; }
  void text(std::string s) { text_ = std::move(s); }

  /// Lays the current text out now (drawing does it too).
  const TextLayout& ForceMeshUpdate();
  /// The size used after best fit.
  float fontSizeUsed();
  bool isTextOverflowing();

  /// Characters and inline pictures (tags excluded), in order.
  struct CharacterInfo {
    char32_t character = 0;
    /// Corners of the character's box in the element's own space.
    Vec2 bottomLeft, topRight;
    float pointSize = 0;
    bool isVisible = false;
  };
  int characterCount();
  CharacterInfo characterInfo(int index);
  /// The width of the text on one line per line break, and its height at the current width.
  Vec2 GetPreferredValues();
  float PreferredSize(Axis axis) const override;
  /// The id of the <link> under a screen point, or "".
  std::string FindLinkAt(Vec2 screenPoint);

  void Draw(UiDrawContext& ctx) override;

 private:
  struct Key {
    std::string text;
    float fontSize, width, height, lineSpacing, minSize, maxSize, scale;
    TextAlignment alignment;
    bool wrap, autoSize, rich, bold;
    bool operator==(const Key&) const = default;
  };
  const TextLayout& Layout(float scale, float width, float height);
  float Scale() const;
  TextLayoutSettings Settings(float width, float height) const;
  Color GlyphColor(const PlacedGlyph& g, Color base) const;

  std::string text_;
  TextSpriteSet spriteSet_;
  Key key_{};
  bool laidOut_ = false;
  TextLayout layout_;
};

}  // namespace engine::ui
