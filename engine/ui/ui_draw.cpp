/*
 * Turns canvas geometry into renderer calls, flipping y on the way and repeating a mesh for each
 * rectangle the cut-outs leave over. Clips go straight to the renderer's stack, while cut-outs
 * live in a stack of levels here, of which only the top one counts. Pushes and pops must pair up
 * in reverse order, since a level starts from the clip or level in force when it is pushed.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

UiDrawContext::UiDrawContext(render::Renderer& renderer, float scaleFactor)
    : renderer_(renderer), outputHeight_(static_cast<float>(renderer.height())), scaleFactor_(scaleFactor) {}

void UiDrawContext::Draw(const render::Texture* texture, std::span<render::Vertex> vertices,
                         std::span<const int> indices, render::BlendMode blend) {
  // Whole output pixels: neighbouring pieces (nine-slice parts, a bar and its
  // fill) then share their edges exactly instead of leaving hairline gaps.
  for (auto& v : vertices) {
    // The caller's vertices are changed in place, so the same span drawn twice would be flipped
    // twice.
    Vec2 p = ToOutput(v.position);
    v.position = {std::round(p.x), std::round(p.y)};
  }
  if (levels_.empty() || !levels_.back().cutting) {
    renderer_.DrawGeometry(texture, vertices, indices, blend);
    return;
  }
  // A level whose holes cover everything has no pieces, and nothing is drawn.
  for (const Rect& piece : levels_.back().pieces) {
    renderer_.PushClipRect(piece);
    renderer_.DrawGeometry(texture, vertices, indices, blend);
    renderer_.PopClipRect();
  }
}

void UiDrawContext::AddQuad(std::vector<render::Vertex>& v, std::vector<int>& idx, const Affine2& m, Rect local,
                            Rect uv, Color color) {
  // Texture v runs down while local y runs up, hence yMax pairs with uv.y.
  const int base = static_cast<int>(v.size());
  // Top left, top right, bottom right, bottom left on screen.
  v.push_back({m.Point({local.xMin(), local.yMax()}), color, {uv.x, uv.y}});
  v.push_back({m.Point({local.xMax(), local.yMax()}), color, {uv.xMax(), uv.y}});
  v.push_back({m.Point({local.xMax(), local.yMin()}), color, {uv.xMax(), uv.yMax()}});
  v.push_back({m.Point({local.xMin(), local.yMin()}), color, {uv.x, uv.yMax()}});
  for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
}

void UiDrawContext::PushClip(Rect screen) { renderer_.PushClipRect(ToOutput(screen)); }

void UiDrawContext::PopClip() { renderer_.PopClipRect(); }

void UiDrawContext::PushCutouts(std::span<const Rect> screenHoles) {
  std::vector<Rect> holes;
  for (const Rect& h : screenHoles) holes.push_back(ToOutput(h));
  bool cutting = !levels_.empty() && levels_.back().cutting;
  // Nested cut-outs go on cutting the pieces already left; otherwise the current clip rectangle is
  // the area to cut.
  std::vector<Rect> base = cutting ? levels_.back().pieces : std::vector<Rect>{renderer_.clipRect()};
  CutLevel level{true, {}};
  for (const Rect& b : base) {
    auto parts = SubtractRects(b, holes);
    level.pieces.insert(level.pieces.end(), parts.begin(), parts.end());
  }
  levels_.push_back(std::move(level));
}

void UiDrawContext::SuspendCutouts() { levels_.push_back(CutLevel{false, {}}); }

void UiDrawContext::PopCutouts() {
  if (!levels_.empty()) levels_.pop_back();
}

// Cuts each hole out of what the earlier holes left. A 2 by 2 hole at (4, 4) in a 10 by 10
// rectangle at the origin leaves 10 by 4 above and below and 4 by 2 at each side, 96 of the 100
// units.
std::vector<Rect> SubtractRects(Rect r, std::span<const Rect> holes) {
  std::vector<Rect> pieces{r};
  for (const Rect& h : holes) {
    std::vector<Rect> next;
    for (const Rect& p : pieces) {
      if (!p.Overlaps(h)) {
        next.push_back(p);
        continue;
      }
      // Up to four bands around the hole: above, below, left and right of it.
      float top = std::max(p.y, h.y), bottom = std::min(p.yMax(), h.yMax());
      if (h.y > p.y) next.push_back({p.x, p.y, p.width, h.y - p.y});
      if (h.yMax() < p.yMax()) next.push_back({p.x, h.yMax(), p.width, p.yMax() - h.yMax()});
      if (h.x > p.x) next.push_back({p.x, top, h.x - p.x, bottom - top});
      if (h.xMax() < p.xMax()) next.push_back({h.xMax(), top, p.xMax() - h.xMax(), bottom - top});
    }
    pieces = std::move(next);
  }
  return pieces;
}

}  // namespace engine::ui
