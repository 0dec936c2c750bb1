/*
 * Breaks parsed rich text into lines, places each glyph in a box and can search for the largest
 * font size that fits. LayoutAt does one full pass at a given size: measure the glyphs, choose the
 * line spans, stack the lines, then shift them for alignment. LayoutText runs it once for a fixed
 * size, or repeatedly with Fits as the judge for best fit. Fonts are reached only through the
 * measurer.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

bool IsBlank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\u00A0' || cp == U'\u3000'; }

// Places the glyphs at one size; lines and box alignment included.
TextLayout LayoutAt(const RichText& text, const TextLayoutSettings& s, float size, const TextMeasurer& m) {
  TextLayout out;
  out.fontSize = size;
  out.links = text.links;
  const size_t n = text.elements.size();
  out.glyphs.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const RichElement& e = text.elements[i];
    PlacedGlyph& g = out.glyphs[i];
    g.codepoint = e.codepoint;
    g.sprite = e.sprite;
    g.spriteTint = e.spriteTint;
    g.size = e.style.size.Resolve(size);
    g.bold = s.bold || e.style.bold;
    g.underline = e.style.underline;
    g.link = e.style.link;
    g.sourceIndex = e.sourceIndex;
    g.color = e.style.color;
    g.alpha = e.style.alpha;
    g.ascent = m.Ascent(g.size, g.bold);
    g.descent = m.Descent(g.size, g.bold);
    g.baseline = -e.style.voffset;  // lines add their own baseline
    if (e.sprite >= 0) {
      // Pictures get a small gap after them: at size 20 the default box of 21 advances by 22.2.
      g.advance = m.SpriteSize(e.sprite, g.size).x + g.size * 0.06f;
      g.visible = true;
    } else if (e.codepoint == U'\n') {
      g.advance = 0;
    } else {
      g.advance = m.Advance(e.codepoint, g.size, g.bold);
      g.visible = !IsBlank(e.codepoint);
    }
    // Kerning is folded into the left glyph's advance, so the steps below need only add advances.
    // It applies only between two characters of the same size and weight.
    if (i > 0 && e.sprite < 0 && text.elements[i - 1].sprite < 0 && out.glyphs[i - 1].size == g.size &&
        out.glyphs[i - 1].bold == g.bold) {
      out.glyphs[i - 1].advance += m.Kerning(text.elements[i - 1].codepoint, e.codepoint, g.size, g.bold);
    }
  }

  // Line breaks: greedy, at the last blank that fits.
  const float maxWidth = s.wrap && s.width > 0 ? s.width : 1e30f;
  std::vector<std::pair<int, int>> spans;  // [first, end)
  int start = 0, lastBreak = -1;
  float x = 0;
  for (int i = 0; i < static_cast<int>(n); ++i) {
    PlacedGlyph& g = out.glyphs[static_cast<size_t>(i)];
    if (g.codepoint == U'\n' && g.sprite < 0) {
      // A line break belongs to the line it ends, so "a\n" gives the spans [0, 2) and [2, 2), the
      // second an empty last line.
      spans.push_back({start, i + 1});
      start = i + 1;
      lastBreak = -1;
      x = 0;
      continue;
    }
    bool blank = g.sprite < 0 && IsBlank(g.codepoint);
    // Blanks never force a break; they may hang past the edge. Requiring i > start leaves at least
    // one glyph on a line, however narrow the box.
    if (!blank && x + g.advance > maxWidth + 1e-3f && i > start) {
      // With advances of 10 and a width of 45, "ab cde" overflows at d (40 + 10); the last break
      // is at 3, so the line is "ab " and c moves down with d.
      int cut = lastBreak > start ? lastBreak : i;
      spans.push_back({start, cut});
      start = cut;
      lastBreak = -1;
      x = 0;
      // The glyphs carried over to the new line already take up room on it.
      for (int k = start; k < i; ++k) x += out.glyphs[static_cast<size_t>(k)].advance;
    }
    x += g.advance;
    // A no-break space counts as blank but offers no place to break.
    if (blank && g.codepoint != U'\u00A0') lastBreak = i + 1;
  }
  spans.push_back({start, static_cast<int>(n)});

  // Lines: heights from their largest glyphs, blanks at the end not counted in the width.
  float y = 0;
  for (size_t li = 0; li < spans.size(); ++li) {
    auto [a, b] = spans[li];
    TextLine line;
    line.first = a;
    line.count = b - a;
    float asc = 0, desc = 0, height = 0, pen = 0, width = 0;
    bool any = false;
    for (int i = a; i < b; ++i) {
      PlacedGlyph& g = out.glyphs[static_cast<size_t>(i)];
      g.line = static_cast<int>(li);
      g.x = pen;
      pen += g.advance;
      if (g.visible || (g.sprite < 0 && g.codepoint != U'\n' && !IsBlank(g.codepoint))) width = pen;
      // A line break adds its height only when it stands alone on its line, so a larger or smaller
      // break does not change the height of text before it.
      if (g.codepoint == U'\n' && g.sprite < 0 && any) continue;
      asc = std::max(asc, g.ascent);
      desc = std::max(desc, g.descent);
      height = std::max(height, m.LineHeight(g.size, g.bold));
      any = true;
    }
    // Reached only by an empty span, from empty text or after a final line break; it still gets a
    // line of normal height.
    if (!any) {
      asc = m.Ascent(size, s.bold);
      desc = m.Descent(size, s.bold);
      height = m.LineHeight(size, s.bold);
    }
    height = std::max(height, asc + desc);
    line.top = y;
    // Height beyond ascent and descent is split evenly above and below. Ascent 16, descent 4 and
    // height 24 put the baseline 18 below the top.
    line.baseline = y + asc + (height - asc - desc) / 2;
    line.height = height;
    line.width = width;
    y += height + (li + 1 < spans.size() ? s.lineSpacing : 0);
    out.width = std::max(out.width, width);
    out.lines.push_back(line);
  }
  out.height = y;
  out.overflowing = out.height > s.height + 1e-3f || (!s.wrap && s.width > 0 && out.width > s.width + 1e-3f);

  // Alignment in the box.
  float dy = 0;
  // Negative when the text is taller than the box, so it then spills equally above and below.
  if (s.vertical == VerticalAlign::Middle) dy = (s.height - out.height) / 2;
  if (s.vertical == VerticalAlign::Bottom) dy = s.height - out.height;
  for (TextLine& line : out.lines) {
    float dx = 0;
    if (s.horizontal == HorizontalAlign::Center) dx = (s.width - line.width) / 2;
    if (s.horizontal == HorizontalAlign::Right) dx = s.width - line.width;
    line.top += dy;
    line.baseline += dy;
    for (int i = line.first; i < line.first + line.count; ++i) {
      PlacedGlyph& g = out.glyphs[static_cast<size_t>(i)];
      g.x += dx;
      // The glyph held only its raise until now: -5 with a line baseline of 40 gives 35, which is
      // higher, as y runs down.
      g.baseline += line.baseline;
    }
  }
  return out;
}

bool Fits(const TextLayout& l, const TextLayoutSettings& s) {
  if (l.height > s.height + 1e-3f) return false;
  if (l.width > s.width + 1e-3f) return false;
  // A word broken inside itself does not fit either.
  for (size_t i = 1; i < l.glyphs.size(); ++i) {
    const PlacedGlyph& a = l.glyphs[i - 1];
    const PlacedGlyph& b = l.glyphs[i];
    // Visible glyphs on both sides of a line change mean a split word, so best fit tries a smaller
    // size instead.
    if (b.line != a.line && a.visible && b.visible && a.codepoint != U'\n') return false;
  }
  return true;
}

}  // namespace

Vec2 TextMeasurer::SpriteSize(int, float size) const { return {size * 1.05f, size * 1.05f}; }

float FixedMeasurer::Advance(char32_t cp, float size, bool bold) const {
  if (cp == U'\n') return 0;
  return size * (bold ? 0.65f : 0.6f);
}

TextLayout LayoutText(const RichText& text, const TextLayoutSettings& s, const TextMeasurer& m) {
  if (!s.autoSize) return LayoutAt(text, s, s.fontSize, m);
  // Keeps 1 <= lo <= hi even for swapped limits: a minimum of 72 and a maximum of 18 give 18 for
  // both.
  float lo = std::max(1.f, std::min(s.minSize, s.maxSize)), hi = std::max(lo, s.maxSize);
  TextLayout best = LayoutAt(text, s, hi, m);
  if (Fits(best, s)) return best;
  TextLayout smallest = LayoutAt(text, s, lo, m);
  // When even the smallest size does not fit, it is used anyway.
  if (!Fits(smallest, s)) return smallest;
  // The largest size that fits, to a tenth of a unit.
  best = smallest;
  // Throughout, lo fits, hi does not, and best is the layout at lo. From 18 to 72 the gap of 54
  // drops below 0.1 after ten halvings; the cap of twelve bounds the work for wider ranges.
  for (int iter = 0; iter < 12 && hi - lo > 0.1f; ++iter) {
    float mid = (lo + hi) / 2;
    TextLayout l = LayoutAt(text, s, mid, m);
    if (Fits(l, s)) {
      lo = mid;
      best = std::move(l);
    } else {
      hi = mid;
    }
  }
  return best;
}

}  // namespace engine::ui
