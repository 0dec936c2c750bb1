// The eight language pictures of the settings window: a flag of a country
// that speaks each language, rounded and outlined like the rest of the kit.
#include <cmath>
#include <vector>

#include "art/kit/kit.h"
#include "art/menu/menu_art_items.h"
#include "art/palette.h"

namespace art::menu::items {
namespace {

namespace pal = palette;

constexpr float W = 192, H = 128;
// The cloth is 172 × 108; its margin of 10 px leaves room for the outline of 6.
constexpr Rect kCloth{10, 10, W - 20, H - 20};
constexpr float kRadius = 14;

constexpr Color kFlagRed = Color::FromRGB(0xe0302a);
constexpr Color kFlagBlue = Color::FromRGB(0x2750b8);
constexpr Color kFlagGreen = Color::FromRGB(0x1f9a4a);
constexpr Color kFlagGold = Color::FromRGB(0xffcc1f);

// The outline, then the cloth in its last colour.
void Cloth(Canvas& c, Color base) {
  c.RoundedRect(kCloth, kRadius, Fill(pal::ink), 6);
  c.RoundedRect(kCloth, kRadius, Fill(base));
}

// Three bands across or down; the first keeps the cloth's rounded corners by
// reaching under the second, the last is the cloth itself.
void Tricolour(Canvas& c, bool vertical, std::initializer_list<float> shares, std::initializer_list<Color> colors) {
  // Both lists must hold three entries, as they are indexed without a check. The shares are
  // relative: {1, 2, 1} on the 108 px height gives bands of 27, 54 and 27.
  std::vector<float> s(shares);
  std::vector<Color> col(colors);
  Cloth(c, col[2]);
  const float total = s[0] + s[1] + s[2];
  const float length = vertical ? kCloth.width : kCloth.height;
  const float first = length * s[0] / total, second = length * s[1] / total;
  if (vertical) {
    // The extra 2 × kRadius = 28 px puts the first band's far corners, which are rounded as well,
    // under the second band. That band must therefore be at least 28 px wide; the narrowest one
    // used here is 108 / 3 = 36.
    c.RoundedRect({kCloth.x, kCloth.y, first + 2 * kRadius, kCloth.height}, kRadius, Fill(col[0]));
    // Square corners are fine here because the band begins at least 27 px in, past the cloth's
    // corner radius of 14.
    c.RoundedRect({kCloth.x + first, kCloth.y, second, kCloth.height}, 0, Fill(col[1]));
  } else {
    c.RoundedRect({kCloth.x, kCloth.y, kCloth.width, first + 2 * kRadius}, kRadius, Fill(col[0]));
    c.RoundedRect({kCloth.x, kCloth.y + first, kCloth.width, second}, 0, Fill(col[1]));
  }
}

void Shine(Canvas& c) {
  c.RoundedRect({kCloth.x + 14, kCloth.y + 6, kCloth.width - 28, 8}, 4, Fill(Color{1, 1, 1, 0.3f}));
}

void English(Canvas& c) {
  Cloth(c, kFlagBlue);
  // Diagonals end short of the rounded corners.
  const float in = 9;
  const Vec2 a{kCloth.x + in, kCloth.y + in}, b{kCloth.xMax() - in, kCloth.yMax() - in};
  const Vec2 d{kCloth.xMax() - in, kCloth.y + in}, e{kCloth.x + in, kCloth.yMax() - in};
  // The order builds the cross up: white diagonals, red ones on top, then the upright white cross,
  // which hides their meeting point, and the red one last. The widths leave equal white edges of 7
  // px: (22 − 8) / 2 and (32 − 18) / 2.
  c.Line(a, b, 22, Fill(pal::white));
  c.Line(d, e, 22, Fill(pal::white));
  c.Line(a, b, 8, Fill(kFlagRed));
  c.Line(d, e, 8, Fill(kFlagRed));
  const Vec2 mid = kCloth.center();
  c.RoundedRect({kCloth.x, mid.y - 16, kCloth.width, 32}, 0, Fill(pal::white));
  c.RoundedRect({mid.x - 16, kCloth.y, 32, kCloth.height}, 0, Fill(pal::white));
  c.RoundedRect({kCloth.x, mid.y - 9, kCloth.width, 18}, 0, Fill(kFlagRed));
  c.RoundedRect({mid.x - 9, kCloth.y, 18, kCloth.height}, 0, Fill(kFlagRed));
}

void Portuguese(Canvas& c) {
  Cloth(c, kFlagRed);
  const float green = kCloth.width * 0.4f;
  c.RoundedRect({kCloth.x, kCloth.y, green + 2 * kRadius, kCloth.height}, kRadius, Fill(kFlagGreen));
  // The green part reaches 28 px too far so that its right-hand rounded corners can be painted
  // over; this square red piece does so and leaves a straight border at x = 10 + 68.8 = 78.8,
  // where the emblem is centred.
  c.RoundedRect({kCloth.x + green, kCloth.y, 2 * kRadius, kCloth.height}, 0, Fill(kFlagRed));
  const Vec2 at{kCloth.x + green, kCloth.center().y};
  kit::Inked([&](const Fill& f, float g) { c.Circle(at, 24, f, g); }, Fill(kFlagGold), 4);
  c.RoundedRect({at.x - 11, at.y - 13, 22, 26}, 9, Fill(kFlagRed));
  c.RoundedRect({at.x - 6, at.y - 8, 12, 15}, 5, Fill(pal::white));
}

void Turkish(Canvas& c) {
  Cloth(c, kFlagRed);
  const Vec2 moon{kCloth.x + 66, kCloth.center().y};
  c.Circle(moon, 32, Fill(pal::white));
  // The red disc cuts the crescent out of the white one. Shifted by 9, it ends at 9 + 26 = 35 px
  // right of the moon's centre, past the white edge at 32, so the crescent opens; on the left 32 −
  // 17 = 15 px of white remain.
  c.Circle({moon.x + 9, moon.y}, 26, Fill(kFlagRed));
  auto star = StarPoints({moon.x + 44, moon.y}, 5, 16, 7, 180);
  c.Polygon(star, Fill(pal::white));
}

// Wraps a painter so that the shine is laid over the finished flag. The painter is moved into the
// lambda, which outlives this call.
ArtItem FlagItem(const char* code, std::function<void(Canvas&)> paint) {
  return Item(code, static_cast<int>(W), static_cast<int>(H), [paint = std::move(paint)](Canvas& c) {
    paint(c);
    Shine(c);
  });
}

}  // namespace

std::vector<ArtItem> Flags() {
  return {
      FlagItem("flag_en", English),
      FlagItem("flag_de",
               [](Canvas& c) {
                 // The top band uses the same ink as the outline, so the two run together.
                 Tricolour(c, false, {1, 1, 1}, {pal::ink, kFlagRed, kFlagGold});
               }),
      FlagItem("flag_es",
               [](Canvas& c) {
                 Tricolour(c, false, {1, 2, 1}, {kFlagRed, kFlagGold, kFlagRed});
               }),
      FlagItem("flag_fr",
               [](Canvas& c) {
                 Tricolour(c, true, {1, 1, 1}, {kFlagBlue, pal::white, kFlagRed});
               }),
      FlagItem("flag_it",
               [](Canvas& c) {
                 Tricolour(c, true, {1, 1, 1}, {kFlagGreen, pal::white, kFlagRed});
               }),
      FlagItem("flag_pt", Portuguese),
      FlagItem("flag_ru",
               [](Canvas& c) {
                 Tricolour(c, false, {1, 1, 1}, {pal::white, kFlagBlue, kFlagRed});
               }),
      FlagItem("flag_tr", Turkish),
  };
}

}  // namespace art::menu::items
