// The scanline polygon fill of Pixels. Every row gathers the edges that cross
// it; each leaves its signed covered area in the row's cells (the part of a
// cell to the right of the edge, as font rasterisers do it), and a running sum
// along the row turns that into each pixel's exact coverage. An outline (a
// polygon grown by some pixels) adds the band within that distance of each
// edge, found only along the edge.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/raster/pixels.h"
#include "art/raster/segment.h"
#include "engine/render/triangulate.h"

namespace art {
namespace {

// Coverage below this leaves no trace in eight-bit colour.
constexpr float kNoCover = 1e-4f;

struct Edge {
  Vec2 a, b;          // a above b (a.y <= b.y)
  float dir;          // +1 when the outline runs downward along it, −1 upward
  float top, bottom;  // the rows it reaches, grown by the band for outlines
};

// The cells of one row: cell c's accumulator holds the coverage that starts at c.
class RowCoverage {
 public:
  explicit RowCoverage(int cols) : cols_(cols), acc_(static_cast<size_t>(cols) + 2, 0.f) {}
  void Clear() { std::fill(acc_.begin(), acc_.end(), 0.f); }

  // A piece of edge inside the row: from x0 to x1 (cells, relative to the row's first), rising dy of the row.
  void Add(float x0, float x1, float dy) {
    if (x0 > x1) std::swap(x0, x1);
    if (x1 - x0 < 1e-6f) {
      Cell((x0 + x1) / 2, dy);
      return;
    }
    const float perX = dy / (x1 - x0);
    if (x0 < 0) {  // left of the box: covers every cell to its right
      float end = std::min(x1, 0.f);
      acc_[0] += perX * (end - x0);
      x0 = end;
    }
    x1 = std::min(x1, static_cast<float>(cols_));
    for (int c = static_cast<int>(std::floor(x0)); x0 < x1; ++c) {
      float next = std::min(static_cast<float>(c + 1), x1);
      float part = perX * (next - x0), mid = (x0 + next) / 2 - static_cast<float>(c);
      acc_[static_cast<size_t>(c)] += part * (1 - mid);
      acc_[static_cast<size_t>(c) + 1] += part * mid;
      x0 = next;
    }
  }
  float operator[](int c) const { return acc_[static_cast<size_t>(c)]; }

 private:
  void Cell(float x, float dy) {
    if (x < 0) {
      acc_[0] += dy;
    } else if (x < static_cast<float>(cols_)) {
      int c = static_cast<int>(x);
      float mid = x - static_cast<float>(c);
      acc_[static_cast<size_t>(c)] += dy * (1 - mid);
      acc_[static_cast<size_t>(c) + 1] += dy * mid;
    }
  }
  int cols_;
  std::vector<float> acc_;
};

// Winding to coverage, even-odd: 0..1 as it is, 1..2 back down to 0, and so on.
float EvenOdd(float winding) {
  float w = std::fabs(winding);
  if (w <= 1) return w;
  w = std::fmod(w, 2.f);
  return w <= 1 ? w : 2 - w;
}

// The edge's piece within the row [y, y + 1), added to the row's cells.
void AddEdgeInRow(const Edge& e, float y, float left, RowCoverage& row) {
  float y0 = std::max(y, e.a.y), y1 = std::min(y + 1, e.b.y);
  if (y1 <= y0) return;
  float dy = e.b.y - e.a.y;
  float x0 = e.a.x + (e.b.x - e.a.x) * (y0 - e.a.y) / dy;
  float x1 = e.a.x + (e.b.x - e.a.x) * (y1 - e.a.y) / dy;
  row.Add(x0 - left, x1 - left, (y1 - y0) * e.dir);
}

// The outline band along one edge in row y: pixels whose centre lies within
// `grow` + ½ of it take the distance coverage of a grown shape.
void AddBandInRow(const Edge& e, int y, int left, float grow, std::vector<float>& band) {
  const float reach = grow + 0.5f, yc = static_cast<float>(y) + 0.5f;
  float xa = std::min(e.a.x, e.b.x), xb = std::max(e.a.x, e.b.x);
  float dy = e.b.y - e.a.y;
  if (dy > 1e-6f) {
    float t0 = std::clamp((yc - reach - e.a.y) / dy, 0.f, 1.f), t1 = std::clamp((yc + reach - e.a.y) / dy, 0.f, 1.f);
    float u = e.a.x + (e.b.x - e.a.x) * t0, v = e.a.x + (e.b.x - e.a.x) * t1;
    xa = std::min(u, v);
    xb = std::max(u, v);
  }
  const int cols = static_cast<int>(band.size());
  int c0 = std::max(0, static_cast<int>(std::ceil(xa - reach - 0.5f)) - left);
  int c1 = std::min(cols - 1, static_cast<int>(std::floor(xb + reach - 0.5f)) - left);
  for (int c = c0; c <= c1; ++c) {
    Vec2 p{static_cast<float>(left + c) + 0.5f, yc};
    float cover = std::clamp(0.5f + grow - SegmentDistance(p, e.a, e.b), 0.f, 1.f);
    band[static_cast<size_t>(c)] = std::max(band[static_cast<size_t>(c)], cover);
  }
}

// Keeps the edges that reach row y, taking new ones from a list sorted by top.
class ActiveEdges {
 public:
  explicit ActiveEdges(std::vector<Edge> edges) : all_(std::move(edges)) {
    std::sort(all_.begin(), all_.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });
  }
  const std::vector<Edge>& At(float rowTop, float rowBottom) {
    while (next_ < all_.size() && all_[next_].top < rowBottom) active_.push_back(all_[next_++]);
    std::erase_if(active_, [&](const Edge& e) { return e.bottom <= rowTop; });
    return active_;
  }

 private:
  std::vector<Edge> all_, active_;
  size_t next_ = 0;
};

}  // namespace

void Pixels::Polygon(std::span<const Vec2> pts, const Fill& fill, float grow, Blend blend) {
  if (pts.size() < 3) return;
  // A shrunk polygon is no band along the edges; the distance fill knows it.
  if (grow < 0) return PolygonByDistance(pts, fill, grow, blend);
  Rect box = engine::render::PointBounds(pts);
  const float reach = grow + 1;
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x - reach)));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y - reach)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(box.xMax() + reach)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(box.yMax() + reach)));
  if (x0 >= x1 || y0 >= y1) return;

  std::vector<Edge> areaEdges, bandEdges;
  const float band = grow + 0.5f;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    Vec2 from = pts[j], to = pts[i];
    bool down = to.y >= from.y;
    Edge e{down ? from : to, down ? to : from, down ? 1.f : -1.f, 0, 0};
    if (grow > 0) bandEdges.push_back({e.a, e.b, e.dir, e.a.y - band, e.b.y + band});
    if (e.b.y > e.a.y) areaEdges.push_back({e.a, e.b, e.dir, e.a.y, e.b.y});
  }
  ActiveEdges area(std::move(areaEdges)), outline(std::move(bandEdges));
  const int cols = x1 - x0;
  RowCoverage row(cols);
  std::vector<float> bandCover(grow > 0 ? static_cast<size_t>(cols) : 0);
  for (int y = y0; y < y1; ++y) {
    const float top = static_cast<float>(y);
    row.Clear();
    for (const Edge& e : area.At(top, top + 1)) AddEdgeInRow(e, top, static_cast<float>(x0), row);
    if (grow > 0) {
      std::fill(bandCover.begin(), bandCover.end(), 0.f);
      for (const Edge& e : outline.At(top + 0.5f, top + 0.5f)) AddBandInRow(e, y, x0, grow, bandCover);
    }
    float winding = 0;
    for (int c = 0; c < cols; ++c) {
      winding += row[c];
      float cover = std::min(1.f, EvenOdd(winding));
      if (grow > 0) cover = std::max(cover, bandCover[static_cast<size_t>(c)]);
      if (cover > kNoCover) Cover(x0 + c, y, cover, fill, blend);
    }
  }
}

}  // namespace art
