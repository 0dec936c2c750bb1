#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_sprites.h"

struct _TTF_Font;

namespace engine::ui {

/// DejaVu Sans (regular or bold) at one pixel size, with its glyphs rasterised
/// once into atlas pages (white, alpha from coverage) as they are first asked for.
class FontFace {
 public:
  struct Glyph {
    float advance = 0;
    /// The bitmap's offset from the pen (x) and its top above the baseline (y), in pixels.
    float left = 0, top = 0;
    int width = 0, height = 0;
    /// Region in its page, texture coordinates.
    Rect uv;
    int page = -1;  ///< -1: nothing to draw (a blank)
  };

  FontFace(_TTF_Font* font, int pixelSize, bool bold);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const Glyph& GetGlyph(char32_t cp);
  float Kerning(char32_t left, char32_t right);
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineHeight() const { return lineHeight_; }
  int pixelSize() const { return pixelSize_; }
  /// A page's texture, its pixels brought up to date first.
  const render::Texture* Page(int page);
  int pageCount() const { return static_cast<int>(pages_.size()); }
  /// Glyph bitmaps rasterised so far (benchmarks check nothing is drawn twice).
  long rasterised() const { return rasterised_; }

 private:
  struct AtlasPage {
    std::vector<uint8_t> pixels;
    std::shared_ptr<render::Texture> texture;
    int x = 1, y = 1, rowHeight = 0;
    bool dirty = false;
  };
  bool Place(int w, int h, int& page, int& x, int& y);

  _TTF_Font* font_;
  int pixelSize_;
  bool bold_;
  float ascent_, descent_, lineHeight_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<AtlasPage> pages_;
  long rasterised_ = 0;
};

/// The faces in use, opened on demand and kept for the life of the program.
class FontLibrary {
 public:
  /// Null (logged once) when the font file cannot be opened.
  static FontFace* Get(int pixelSize, bool bold);
  /// Glyph bitmaps rasterised by every face opened so far.
  static long TotalRasterised();
  static bool available();
  /// Where the DejaVu files were found (HILLHORDE_FONT_DIR overrides).
  static std::string fontDirectory();
};

/// Measures with the real faces for a canvas scale (pixels per unit); falls
/// back to fixed proportions when there is no font.
class FontMeasurer : public TextMeasurer {
 public:
  explicit FontMeasurer(float scale, TextSpriteSet sprites = nullptr)
      : scale_(scale > 0 ? scale : 1), sprites_(std::move(sprites)) {}
  float Advance(char32_t cp, float size, bool bold) const override;
  float Kerning(char32_t left, char32_t right, float size, bool bold) const override;
  float Ascent(float size, bool bold) const override;
  float Descent(float size, bool bold) const override;
  float LineHeight(float size, bool bold) const override;
  Vec2 SpriteSize(int index, float size) const override;
  /// The face that draws `size` units at this scale.
  FontFace* Face(float size, bool bold) const;
  float scale() const { return scale_; }

 private:
  float scale_;
  TextSpriteSet sprites_;
  FixedMeasurer fallback_;
};

}  // namespace engine::ui
