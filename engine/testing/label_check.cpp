/*
 * Brings the layout up to date, gathers the texts and reports those that do not fit their boxes or
 * whose letters cover each other. Each label is checked against its box in local units; the box
 * around its visible letters is then carried to the screen, where labels are compared in pairs.
 * Box problems therefore come first in the result, in the order the texts were found, and overlaps
 * after them.
 */
#include "engine/testing/label_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace engine::testing {
namespace {

using ui::Text;

// Glyph boxes reach from ascent to descent; the letters themselves stay well
// inside, so a neighbour's box may touch these margins without a defect.
constexpr float kInkTop = 0.75f;
constexpr float kInkBottom = 0.2f;
// Canvas units a glyph box may stick out of its label before it counts.
constexpr float kEdgeTolerance = 1.5f;
// Screen pixels two labels' letters may share before they count as overlapping.
constexpr float kOverlapTolerance = 2;

struct Seen {
  Text* text;
  std::string path;
  Rect ink;  // screen pixels
};

std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

bool IsVisible(Text& t) {
  if (!t.enabled() || !t.gameObject().activeInHierarchy() || t.text().empty()) return false;
  if (!ui::Canvas::Of(t.rectTransform())) return false;
  // The label's own alpha times that of its groups decides: 0.5 inside a group at 0.08 gives 0.04
  // and is skipped.
  return t.color.a * ui::GroupStateOf(t.rectTransform()).alpha > 0.05f;
}

// A word split over two lines: neighbouring characters of the source, neither a blank, on different lines.
bool BreaksAWord(const ui::TextLayout& l) {
  for (size_t i = 1; i < l.glyphs.size(); ++i) {
    const ui::PlacedGlyph &a = l.glyphs[i - 1], &b = l.glyphs[i];
    // Adjacent source indices mean nothing was dropped between the two. A wrap at a blank leaves a
    // gap in the indices or an invisible glyph, so it does not count.
    if (a.line != b.line && a.visible && b.visible && b.sourceIndex == a.sourceIndex + 1) return true;
  }
  return false;
}

// Checks one label's own box and returns its letters' box on the screen.
std::optional<Rect> Inspect(Text& t, const std::string& path, std::vector<std::string>& problems) {
  const ui::TextLayout& l = t.ForceMeshUpdate();
  Rect box = t.rectTransform().rect();
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  bool outside = false;
  for (const ui::PlacedGlyph& g : l.glyphs) {
    if (!g.visible) continue;
    float left = box.x + g.x, right = left + g.advance;
    // Baselines count down from the top of the box while the box's y goes up. With yMax 30,
    // baseline 40 and size 40 the letters run from 20 down to -18.
    float top = box.yMax() - (g.baseline - g.size * kInkTop), bottom = box.yMax() - (g.baseline + g.size * kInkBottom);
    outside = outside || left < box.x - kEdgeTolerance || right > box.xMax() + kEdgeTolerance ||
              top > box.yMax() + kEdgeTolerance || bottom < box.y - kEdgeTolerance;
    minX = std::min(minX, left);
    maxX = std::max(maxX, right);
    minY = std::min(minY, bottom);
    maxY = std::max(maxY, top);
  }
  // The limits start inverted and stay so without a visible glyph; such a label reports nothing
  // and takes no part in the overlaps.
  if (minX > maxX) return std::nullopt;
  if (l.overflowing || outside) {
    problems.push_back(
        fmt::format("{}: \"{}\" overflows its box of {:.0f}x{:.0f}", path, t.text(), box.width, box.height));
  } else if (BreaksAWord(l)) {
    problems.push_back(
        fmt::format("{}: \"{}\" breaks a word to fit its box of {:.0f}x{:.0f}", path, t.text(), box.width, box.height));
  }
  const Transform& tr = t.transform();
  // All four corners are needed because a turned label can have its extremes at any of them; the
  // result is the upright box around them.
  Vec2 corners[4] = {tr.TransformPoint({minX, minY}), tr.TransformPoint({maxX, minY}), tr.TransformPoint({minX, maxY}),
                     tr.TransformPoint({maxX, maxY})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (Vec2 c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::vector<std::string> Check(const std::vector<Text*>& texts) {
  std::vector<std::string> problems;
  std::vector<Seen> seen;
  for (Text* t : texts) {
    if (!IsVisible(*t)) continue;
    std::string path = PathOf(t->gameObject());
    if (auto ink = Inspect(*t, path, problems)) seen.push_back({t, path, *ink});
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    for (size_t j = i + 1; j < seen.size(); ++j) {
      const Rect &a = seen[i].ink, &b = seen[j].ink;
      // Negative when the boxes are apart. Letters at x 0 to 100 and 97 to 200 share 3 pixels, and
      // count only if the heights share more than 2 as well.
      float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
      float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
      if (w > kOverlapTolerance && h > kOverlapTolerance) {
        problems.push_back(fmt::format("{}: \"{}\" overlaps {}: \"{}\"", seen[i].path, seen[i].text->text(),
                                       seen[j].path, seen[j].text->text()));
      }
    }
  }
  return problems;
}

void LayOutCanvases(const std::vector<ui::Canvas*>& canvases) {
  for (ui::Canvas* c : canvases) {
    if (c->isRootCanvas()) c->UpdateLayout();
  }
}

}  // namespace

std::vector<std::string> FindLabelProblems(Scene& scene) {
  std::vector<ui::Canvas*> canvases;
  scene.FindObjectsOfType(canvases);
  LayOutCanvases(canvases);
  std::vector<Text*> texts;
  scene.FindObjectsOfType(texts);
  return Check(texts);
}

std::vector<std::string> FindLabelProblems(ui::RectTransform& root) {
  // Only this subtree is laid out again and searched, so a label outside it is not reported even
  // where it lies over one inside.
  ui::ForceRebuildLayout(root);
  return Check(root.gameObject().GetComponentsInChildren<Text>());
}

}  // namespace engine::testing
