/*
 * Turns a label's string into placed glyphs, answers questions about them and draws them. The
 * string is parsed and laid out in canvas units, and the result is cached under a key of its
 * inputs; character boxes, link hits and drawing share that cache, while preferred sizes are
 * measured apart from it. Drawing flips the layout's downward y into the element's upward y and
 * gathers quads by texture before handing them to the context.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_sprites.h"
#include "engine/ui/ui_draw.h"

namespace engine::ui {
namespace {

struct Mesh {
  const render::Texture* texture;
  std::vector<render::Vertex> vertices;
  std::vector<int> indices;
};
// Scratch space shared by the labels drawn on one thread. Draw empties the vectors but keeps the
// entries, so their capacity is reused from label to label.
thread_local std::vector<Mesh> t_meshes;

// Adding a mesh can move the others, so the reference holds only until the next call; Draw fetches
// it anew for each quad.
Mesh& MeshFor(const render::Texture* tex) {
  for (Mesh& m : t_meshes) {
    if (m.texture == tex) return m;
  }
  t_meshes.push_back(Mesh{tex, {}, {}});
  return t_meshes.back();
}

// Relies on TextAlignment listing three columns per row, in the order of the two target enums:
// BottomLeft is 6, so 6 % 3 = 0 is Left and 6 / 3 = 2 is Bottom. Reordering any of the three
// breaks this.
HorizontalAlign HAlignOf(TextAlignment a) { return static_cast<HorizontalAlign>(static_cast<int>(a) % 3); }
VerticalAlign VAlignOf(TextAlignment a) { return static_cast<VerticalAlign>(static_cast<int>(a) / 3); }

}  // namespace

float Text::Scale() const {
  Canvas* c = Canvas::Of(rectTransform());
  return c ? c->scaleFactor() : 1.f;
}

TextLayoutSettings Text::Settings(float width, float height) const {
  TextLayoutSettings s;
  s.fontSize = fontSize;
  s.width = width;
  s.height = height;
  s.wrap = enableWordWrapping;
  s.horizontal = HAlignOf(alignment);
  s.vertical = VAlignOf(alignment);
  s.lineSpacing = lineSpacing;
  s.bold = bold;
  s.autoSize = enableAutoSizing;
  s.minSize = fontSizeMin;
  s.maxSize = fontSizeMax;
  return s;
}

const TextLayout& Text::Layout(float scale, float width, float height) {
  // The settings are public fields that change without notice, so they are compared on every call.
  // A new setting that affects the layout must be added to the key, or stale glyphs stay on
  // screen. The sprite set is not in it; its setter clears laidOut_ instead.
  Key key{text_,
          fontSize,
          width,
          height,
          lineSpacing,
          fontSizeMin,
          fontSizeMax,
          scale,
          alignment,
          enableWordWrapping,
          enableAutoSizing,
          richText,
          bold};
  if (laidOut_ && key == key_) return layout_;
  RichText parsed =
      ParseRichText(text_, richText, [this](std::string_view n) { return TextSpriteIndex(n, spriteSet_); });
  layout_ = LayoutText(parsed, Settings(width, height), FontMeasurer(scale, spriteSet_));
  key_ = std::move(key);
  laidOut_ = true;
  return layout_;
}

// Returns the cached object itself, so a later layout with other inputs overwrites what the
// reference shows.
const TextLayout& Text::ForceMeshUpdate() {
  Rect r = rectTransform().rect();
  return Layout(Scale(), r.width, r.height);
}

float Text::fontSizeUsed() { return ForceMeshUpdate().fontSize; }

bool Text::isTextOverflowing() { return ForceMeshUpdate().overflowing; }

int Text::characterCount() { return static_cast<int>(ForceMeshUpdate().glyphs.size()); }

Text::CharacterInfo Text::characterInfo(int index) {
  const TextLayout& l = ForceMeshUpdate();
  // An index outside the text gives a default, invisible character rather than an error.
  if (index < 0 || index >= static_cast<int>(l.glyphs.size())) return {};
  const PlacedGlyph& g = l.glyphs[static_cast<size_t>(index)];
  Rect r = rectTransform().rect();
  CharacterInfo info;
  // Pictures report U+FFFC, the Unicode object replacement character, having no character of their
  // own.
  info.character = g.sprite >= 0 ? U'\uFFFC' : g.codepoint;
  info.pointSize = g.size;
  info.isVisible = g.visible;
  // Layout y runs down from the top of the box, element y runs up. With yMax 50, baseline 30,
  // ascent 24 and descent 8, the box goes from 50 - 38 = 12 up to 50 - 6 = 44.
  info.bottomLeft = {r.x + g.x, r.yMax() - (g.baseline + g.descent)};
  info.topRight = {r.x + g.x + g.advance, r.yMax() - (g.baseline - g.ascent)};
  return info;
}

Vec2 Text::GetPreferredValues() { return {PreferredSize(Axis::Horizontal), PreferredSize(Axis::Vertical)}; }

float Text::PreferredSize(Axis axis) const {
  // Measured apart from the drawn layout, which keeps its cache.
  RichText parsed =
      ParseRichText(text_, richText, [this](std::string_view n) { return TextSpriteIndex(n, spriteSet_); });
  // The height is practically unlimited, so only the current width shapes the lines.
  TextLayoutSettings s = Settings(rectTransform().rect().width, 1e30f);
  s.autoSize = false;
  // With best fit on, the label asks for room for its largest size, not for the size it has shrunk
  // to.
  if (enableAutoSizing) s.fontSize = fontSizeMax;
  if (axis == Axis::Horizontal) s.wrap = false;
  TextLayout l = LayoutText(parsed, s, FontMeasurer(Scale(), spriteSet_));
  // The width is rounded up to a hundredth, 41.237 to 41.24, so that a box given exactly this
  // width is not a hair too narrow and made to wrap.
  return axis == Axis::Horizontal ? std::ceil(l.width * 100) / 100 : l.height;
}

std::string Text::FindLinkAt(Vec2 screenPoint) {
  const TextLayout& l = ForceMeshUpdate();
  Vec2 p = rectTransform().ScreenToLocal(screenPoint);
  for (int i = 0; i < static_cast<int>(l.glyphs.size()); ++i) {
    const PlacedGlyph& g = l.glyphs[static_cast<size_t>(i)];
    if (g.link < 0) continue;
    // This goes through the cache again, but with unchanged inputs the key matches, so l and g
    // stay valid during the loop.
    CharacterInfo c = characterInfo(i);
    if (p.x >= c.bottomLeft.x && p.x <= c.topRight.x && p.y >= c.bottomLeft.y && p.y <= c.topRight.y) {
      return l.links[static_cast<size_t>(g.link)];
    }
  }
  return "";
}

Color Text::GlyphColor(const PlacedGlyph& g, Color base) const {
  // A tag's colour replaces the label's; its alpha (or an <alpha> tag's) caps
  // the label's own, so a fading label takes its tagged runs along.
  Color c = g.color ? *g.color : base;
  // With a label alpha of 0.5, a tag alpha of 0.8 gives 0.5 and one of 0.3 stays 0.3.
  c.a = std::min(g.alpha ? *g.alpha : c.a, base.a);
  return c;
}

void Text::Draw(UiDrawContext& ctx) {
  if (text_.empty()) return;
  Color base = DrawColor(ctx);
  if (base.a <= 0) return;
  const float k = ctx.scaleFactor();
  Rect r = rectTransform().rect();
  const TextLayout& l = Layout(k, r.width, r.height);
  const Affine2 m = rectTransform().localToScreen();
  // Unrotated at the canvas scale, glyph quads land on whole pixels and stay sharp.
  const bool crisp = std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && std::fabs(m.a - k) < 1e-4f * k &&
                     std::fabs(m.d - k) < 1e-4f * k;
  if (t_meshes.size() > 32) t_meshes.clear();  // textures come and go; keep the list short
  for (Mesh& mesh : t_meshes) {
    mesh.vertices.clear();
    mesh.indices.clear();
  }
  FontMeasurer measure(k, spriteSet_);
  auto quad = [&](const render::Texture* tex, Rect local, Rect uv, Color c) {
    Mesh& mesh = MeshFor(tex);
    if (crisp) {
      // Only the top left corner is rounded and the whole quad moves with it, so its size is kept:
      // a corner at (10.4, 20.7) shifts the quad by (-0.4, +0.3).
      Vec2 tl = m.Point({local.x, local.yMax()});
      Vec2 snapped{std::round(tl.x), std::round(tl.y)};
      Affine2 shifted = m;
      shifted.tx += snapped.x - tl.x;
      shifted.ty += snapped.y - tl.y;
      UiDrawContext::AddQuad(mesh.vertices, mesh.indices, shifted, local, uv, c);
    } else {
      UiDrawContext::AddQuad(mesh.vertices, mesh.indices, m, local, uv, c);
    }
  };
  // A typewriter shows a first part of the text where the whole would stand.
  const size_t shown =
      maxVisibleCharacters < 0 ? l.glyphs.size() : std::min(l.glyphs.size(), static_cast<size_t>(maxVisibleCharacters));
  for (size_t gi = 0; gi < shown; ++gi) {
    const PlacedGlyph& g = l.glyphs[gi];
    if (!g.visible) continue;
    Color c = GlyphColor(g, base);
    float baselineY = r.yMax() - g.baseline;  // own space, y up
    if (g.sprite >= 0) {
      render::SpritePtr s = TextSprite(g.sprite, spriteSet_);
      if (!s || !s->texture) continue;
      Vec2 size = measure.SpriteSize(g.sprite, g.size);
      // An untinted picture keeps its own colours but takes the alpha, so it fades with the text.
      Color sc = g.spriteTint ? c : Color{1, 1, 1, c.a};
      // The picture's bottom edge sits a fifth of the text size below the baseline.
      quad(s->texture.get(), {r.x + g.x, baselineY - g.size * 0.2f, size.x, size.y}, s->uv(), sc);
      continue;
    }
    FontFace* face = measure.Face(g.size, g.bold);
    if (!face) continue;
    const FontFace::Glyph& fg = face->GetGlyph(g.codepoint);
    if (fg.page < 0) continue;
    const render::Texture* tex = face->Page(fg.page);
    // The glyph's bitmap measures are divided by the canvas scale to get units: a width of 18 at
    // scale 1.5 is 12 units.
    quad(tex, {r.x + g.x + fg.left / k, baselineY + (fg.top - fg.height) / k, fg.width / k, fg.height / k}, fg.uv, c);
  }
  // Underlines: one bar per run of underlined characters on a line.
  for (size_t i = 0; i < shown;) {
    const PlacedGlyph& g = l.glyphs[i];
    if (!g.underline || !g.visible) {
      ++i;
      continue;
    }
    size_t j = i;
    float x1 = g.x + g.advance;
    // A run may cross blanks, but its end moves only at visible glyphs, so trailing blanks get no
    // bar while gaps between words do.
    while (j + 1 < shown && l.glyphs[j + 1].underline && l.glyphs[j + 1].line == g.line) {
      ++j;
      if (l.glyphs[j].visible) x1 = l.glyphs[j].x + l.glyphs[j].advance;
    }
    // At least one screen pixel: size 20 gives 1.2 units, but at scale 0.5 a pixel is 2 units, so
    // 2 is used.
    float thickness = std::max(1.f / k, g.size * 0.06f);
    float y = r.yMax() - g.baseline - g.descent * 0.45f;
    // The whole bar takes the colour of the run's first glyph, even if the colour changes further
    // on.
    quad(nullptr, {r.x + g.x, y - thickness / 2, x1 - g.x, thickness}, {0, 0, 1, 1}, GlyphColor(g, base));
    i = j + 1;
  }
  for (Mesh& mesh : t_meshes) {
    if (!mesh.indices.empty()) ctx.Draw(mesh.texture, mesh.vertices, mesh.indices);
  }
}

}  // namespace engine::ui
