/*
 * Draws single treasure pieces round a centre point, with dimensions given as fractions of the
 * radius or size so that callers can scale them freely. The inked base comes first and the details
 * on top of it.
 */
#include "art/shop/pieces.h"

#include <vector>

#include "art/kit/kit.h"
#include "art/palette.h"

namespace art::shop::pieces {

namespace pal = palette;
using kit::Inked;

void Coin(Canvas& c, Vec2 p, float r) {
  Inked([&](const Fill& f, float g) { c.Circle(p, r, f, g); },
        Fill::Vertical(p.y - r, pal::gold, p.y + r, pal::goldDeep), 5);
  c.Circle(p, r * 0.62f, Fill(pal::orange));
  c.Circle({p.x - r * 0.3f, p.y - r * 0.35f}, r * 0.22f, Fill(pal::shine));
}

void Gem(Canvas& c, Vec2 p, float r) {
  // Clockwise from the left corner: a flat top half as wide as the gem, a point at the bottom.
  std::vector<Vec2> pts = {{p.x - r, p.y - r * 0.3f},
                           {p.x - r * 0.5f, p.y - r},
                           {p.x + r * 0.5f, p.y - r},
                           {p.x + r, p.y - r * 0.3f},
                           {p.x, p.y + r}};
  Inked([&](const Fill& f, float g) { c.Polygon(pts, f, g); }, Fill::Vertical(p.y - r, pal::gem, p.y + r, pal::gemDeep),
        5);
  std::vector<Vec2> facet = {{p.x - r * 0.5f, p.y - r * 0.3f}, {p.x, p.y - r * 0.9f}, {p.x + r * 0.5f, p.y - r * 0.3f}};
  c.Polygon(facet, Fill(pal::shine));
}

void Can(Canvas& c, Vec2 p, float s) {
  // The body is centred on p, but the spout rises to 0.78 of s above it. At s = 44 that is about
  // 34, against 24 for the body.
  Rect body{p.x - s * 0.5f, p.y - s * 0.55f, s, s * 1.1f};
  Inked([&](const Fill& f, float g) { c.RoundedRect(body, s * 0.12f, f, g); },
        Fill::Vertical(body.y, pal::red, body.yMax(), pal::redDeep), 5);
  c.RoundedRect({p.x + s * 0.05f, p.y - s * 0.78f, s * 0.3f, s * 0.26f}, s * 0.05f, Fill(pal::ink));
  c.Line({p.x - s * 0.3f, p.y - s * 0.3f}, {p.x + s * 0.3f, p.y + s * 0.35f}, s * 0.1f, Fill(pal::shine));
}

}  // namespace art::shop::pieces
