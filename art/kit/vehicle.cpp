// The placeholder car: a side-view body and a wheel, drawn at 100 px per metre.
#include <cmath>

#include "art/kit/kit.h"
#include "art/palette.h"

namespace art::kit {
namespace {

namespace pal = palette;

void Body(Canvas& c) {
  // Runs from the rear bumper over the roof to the front one; the car faces right.
  const Vec2 body[] = {{14, 116}, {12, 80},  {30, 66},  {96, 62},  {112, 24},
                       {196, 22}, {238, 60}, {294, 66}, {310, 84}, {308, 116}};
  Inked([&](const Fill& f, float g) { c.Polygon(body, f, g); }, Fill::Vertical(22, pal::red, 118, pal::redDeep));
  // The rear window ends at x 156 and the front one starts at 166, so 10 px of body colour remain
  // as the pillar.
  const Vec2 rearWindow[] = {{118, 34}, {156, 33}, {156, 60}, {106, 61}};
  const Vec2 frontWindow[] = {{166, 33}, {192, 32}, {222, 60}, {166, 60}};
  c.Polygon(rearWindow, Fill::Vertical(32, pal::white, 62, pal::glass));
  c.Polygon(frontWindow, Fill::Vertical(32, pal::white, 62, pal::glass));
  c.RoundedRect({26, 82, 272, 8}, 4, Fill(pal::shine));
  c.RoundedRect({14, 102, 296, 14}, 7, Fill(pal::ink));  // bumpers and sill
  c.Ellipse({296, 78}, {9, 7}, Fill(pal::gold));
  c.RoundedRect({14, 80, 10, 14}, 4, Fill(pal::redDeep));
  // Wheel wells: the wheels sit in front of them.
  c.Circle({80, 122}, 38, Fill(pal::ink));
  // The picture's centre is (160, 75), so at 100 px per metre the wells lie 0.80 m behind and 0.82
  // m ahead of it, and 0.47 m below. Code that places the wheels has to agree with these offsets.
  c.Circle({242, 122}, 38, Fill(pal::ink));
}

void Wheel(Canvas& c) {
  Vec2 ctr{48, 48};
  Inked([&](const Fill& f, float g) { c.Circle(ctr, 40, f, g); }, Fill(pal::tyre), 5);
  for (int i = 0; i < 10; ++i) {
    float a = i * 2 * engine::Mathf::PI / 10;
    Vec2 d{std::cos(a), std::sin(a)};
    // Ten tread marks, 36 degrees apart, run from radius 34 to 41, just past the tyre's edge at
    // 40, so they join its outline.
    c.Line(ctr + d * 34, ctr + d * 41, 6, Fill(pal::ink));
  }
  c.Circle(ctr, 24, Fill::Vertical(24, pal::steel, 72, pal::steelDeep));
  for (int i = 0; i < 5; ++i) {
    // Subtracting a quarter turn points the first of the five spokes straight up, as y grows
    // downward.
    float a = i * 2 * engine::Mathf::PI / 5 - engine::Mathf::PI / 2;
    c.Line(ctr, ctr + Vec2{std::cos(a), std::sin(a)} * 20, 6, Fill(pal::steelDeep));
  }
  c.Circle(ctr, 8, Fill(pal::ink));
}

}  // namespace

// The wheel is drawn round (48, 48), the exact centre of its 96 px canvas and its pivot, so it can
// turn without wobbling.
std::vector<ArtItem> VehicleItems() {
  ArtItem body{"car_body", 320, 150, {0.5f, 0.5f}, 100, {}, Body};
  ArtItem wheel{"car_wheel", 96, 96, {0.5f, 0.5f}, 100, {}, Wheel};
  return {body, wheel};
}

}  // namespace art::kit
