/*
 * Turns an image into triangles: one quad, a nine-slice grid of sixteen vertices, or a partial
 * quad or fan for fills. Draw drops invisible and empty images, then picks the path from the image
 * type. The paths share one pair of mesh buffers per thread, so each clears them before building
 * its mesh and passes them to the draw context last.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace engine::ui {
namespace {

thread_local std::vector<render::Vertex> t_vertices;
thread_local std::vector<int> t_indices;

void ClearMesh() {
  t_vertices.clear();
  t_indices.clear();
}

// Texture coordinates of a point of `r` for a sprite region `uv` (v runs down).
Vec2 UvAt(Vec2 p, Rect r, Rect uv) {
  // The top edge of `r` has fy 1 and maps to uv.y, the bottom edge to uv.y + uv.height. A side of
  // length 0 gives fraction 0 rather than a division by zero.
  float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {uv.x + fx * uv.width, uv.y + (1 - fy) * uv.height};
}

}  // namespace

void Image::SetNativeSize() {
  if (!sprite) return;
  rectTransform().SetSizeWithCurrentAnchors(Axis::Horizontal, sprite->rect.width);
  rectTransform().SetSizeWithCurrentAnchors(Axis::Vertical, sprite->rect.height);
}

float Image::PreferredSize(Axis axis) const {
  if (!sprite) return -1;
  return axis == Axis::Horizontal ? sprite->rect.width : sprite->rect.height;
}

Rect Image::DrawRect() const {
  Rect r = rectTransform().rect();
  // Sliced images skip the fit because their middle is meant to stretch. The height tests also
  // guard the two divisions below.
  if (!preserveAspect || !sprite || type == ImageType::Sliced || sprite->rect.height <= 0 || r.height <= 0) return r;
  float spriteAspect = sprite->rect.width / sprite->rect.height;
  if (r.width / r.height > spriteAspect) {
    // The pivot shares out the room left over: a square sprite in a 200 by 100 rectangle is 100
    // wide, and pivot 0.5 moves it 50 to the right.
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * rectTransform().pivot.x, r.y, w, r.height};
  }
  float h = r.width / spriteAspect;
  return {r.x, r.y + (r.height - h) * rectTransform().pivot.y, r.width, h};
}

void Image::Draw(UiDrawContext& ctx) {
  Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  Rect r = DrawRect();
  if (r.width <= 0 || r.height <= 0) return;
  // A sliced image without a sprite or borders falls through to the plain quad.
  if (type == ImageType::Sliced && sprite && !sprite->border.empty()) {
    DrawSliced(ctx, r, c);
    return;
  }
  if (type == ImageType::Filled) {
    DrawFilled(ctx, r, c);
    return;
  }
  ClearMesh();
  Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
  UiDrawContext::AddQuad(t_vertices, t_indices, rectTransform().localToScreen(), r, uv, c);
  ctx.Draw(sprite ? sprite->texture.get() : nullptr, t_vertices, t_indices);
}

void Image::DrawSliced(UiDrawContext& ctx, Rect r, Color c) {
  const render::SpriteBorder& b = sprite->border;
  // At 100 pixels per unit and a multiplier of 2 this is 0.5, so a 20 pixel border draws 10 units
  // wide. The floor of 0.01 keeps a zero or negative multiplier from dividing by zero or flipping
  // the borders.
  float unitsPerPixel = (100.f / sprite->pixelsPerUnit) / std::max(0.01f, pixelsPerUnitMultiplier);
  float left = b.left * unitsPerPixel, right = b.right * unitsPerPixel;
  float bottom = b.bottom * unitsPerPixel, top = b.top * unitsPerPixel;
  // Borders shrink together when the rectangle is smaller than they are.
  if (left + right > r.width) {
    // Borders of 30 and 30 in a width of 40 give k = 2/3: each becomes 20 and the middle column
    // has no width.
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > r.height) {
    float k = r.height / (top + bottom);
    top *= k;
    bottom *= k;
  }
  Rect uv = sprite->uv();
  float tw = sprite->texture ? static_cast<float>(sprite->texture->width()) : 1;
  float th = sprite->texture ? static_cast<float>(sprite->texture->height()) : 1;
  const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMax(), r.yMax() - top, r.y + bottom, r.y};  // top to bottom
  // Uses the sprite's unscaled borders, so a shrunken border still shows its whole strip of the
  // picture, squeezed instead of cropped.
  const float us[4] = {uv.x, uv.x + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
  const float vs[4] = {uv.y, uv.y + b.top / th, uv.yMax() - b.bottom / th, uv.yMax()};
  Affine2 m = rectTransform().localToScreen();
  ClearMesh();
  // Whole output pixels for an upright element: rows and columns that meet at a
  // fraction of a pixel leave a hairline gap in the software rasteriser.
  const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      Vec2 p = m.Point({xs[i], ys[j]});
      if (upright) p = {std::round(p.x), std::round(p.y)};
      t_vertices.push_back({p, c, {us[i], vs[j]}});
    }
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      int a = j * 4 + i;
      // From the cell's top left vertex, +1 is the one to the right, +4 the one below and +5 the
      // one diagonally opposite. Cell 0 gives triangles 0, 1, 5 and 0, 5, 4.
      for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) t_indices.push_back(k);
    }
  }
  ctx.Draw(sprite->texture.get(), t_vertices, t_indices);
}

void Image::DrawFilled(UiDrawContext& ctx, Rect r, Color c) {
  const float amount = std::clamp(fillAmount, 0.f, 1.f);
  if (amount <= 0) return;
  Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
  const render::Texture* tex = sprite ? sprite->texture.get() : nullptr;
  Affine2 m = rectTransform().localToScreen();
  ClearMesh();
  // Texture coordinates are taken against the full rectangle, not the filled part, so a half fill
  // shows half of the picture rather than all of it squeezed.
  auto vertex = [&](Vec2 p) { t_vertices.push_back({m.Point(p), c, UvAt(p, r, uv)}); };
  // A full radial fill takes the quad path too: its sweep would end where it starts, and the
  // rectangle needs no fan.
  if (fillMethod != FillMethod::Radial360 || amount >= 1) {
    Rect part = r;
    if (fillMethod == FillMethod::Horizontal && amount < 1) {
      part.width = r.width * amount;
      if (fillOrigin == 1) part.x = r.xMax() - part.width;
    } else if (fillMethod == FillMethod::Vertical && amount < 1) {
      part.height = r.height * amount;
      if (fillOrigin == 1) part.y = r.yMax() - part.height;
    }
    for (Vec2 p : {Vec2{part.xMin(), part.yMax()}, Vec2{part.xMax(), part.yMax()}, Vec2{part.xMax(), part.yMin()},
                   Vec2{part.xMin(), part.yMin()}}) {
      vertex(p);
    }
    t_indices = {0, 1, 2, 0, 2, 3};
    ctx.Draw(tex, t_vertices, t_indices);
    return;
  }
  // Radial: a fan from the centre over the corners the sweep passes.
  const Vec2 centre = r.center();
  // Angles run counterclockwise from the right with y up, so -90 is the middle of the bottom edge;
  // a clockwise sweep therefore counts down.
  const float start = std::array<float, 4>{-90, 0, 90, 180}[static_cast<size_t>(std::clamp(fillOrigin, 0, 3))];
  const float sweep = amount * 360;
  const float dir = fillClockwise ? -1.f : 1.f;
  // Follows a ray from the centre to the nearer of the side it faces horizontally and the one it
  // faces vertically. In a 100 by 60 rectangle, 0 degrees gives tx 50 and a huge ty, so the point
  // lies 50 right of the centre.
  auto edgePoint = [&](float degrees) {
    float rad = degrees * Mathf::Deg2Rad;
    Vec2 d{std::cos(rad), std::sin(rad)};
    float tx = std::fabs(d.x) > 1e-6f ? (r.width / 2) / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? (r.height / 2) / std::fabs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
  };
  std::vector<std::pair<float, Vec2>> corners;
  for (Vec2 k :
       {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMax(), r.yMin()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMin(), r.yMax()}}) {
    float angle = std::atan2(k.y - centre.y, k.x - centre.x) * Mathf::Rad2Deg;
    // Degrees from the start to the corner in the sweep's direction. In a square filled clockwise
    // from the top (90), the top right corner at 45 comes out as 45 and is inside a quarter fill;
    // the top left at 135 wraps to 315 and is not.
    float along = Mathf::Repeat((angle - start) * dir, 360);
    if (along > 0 && along < sweep) corners.push_back({along, k});
  }
  // The fan joins neighbouring vertices, so corners must follow the sweep; they were collected in
  // a fixed order.
  std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
  vertex(centre);
  vertex(edgePoint(start));
  for (auto& k : corners) vertex(k.second);
  vertex(edgePoint(start + dir * sweep));
  // Vertex 0 is the centre. A quarter fill of a square passes one corner, so it has four vertices
  // and two triangles: 0, 1, 2 and 0, 2, 3.
  for (int i = 1; i + 1 < static_cast<int>(t_vertices.size()); ++i) t_indices.insert(t_indices.end(), {0, i, i + 1});
  ctx.Draw(tex, t_vertices, t_indices);
}

}  // namespace engine::ui
