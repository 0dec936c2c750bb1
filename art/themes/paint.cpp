/*
 * Builds the picture records and hill outlines that the theme specs share. Each picture function
 * returns an ArtItem whose draw callback paints only when it is run on a Canvas, so the callbacks
 * hold their colours by value. Canvas rows grow downwards, while band outlines use world heights
 * that grow upwards. A spec makes a band's outline with Hills, then asks HillY how high a piece
 * must stand on it.
 */
#include "art/themes/paint.h"

#include <cmath>

namespace art::themes::paint {

namespace pal = palette;

ArtItem EdgeStrip(std::string name, Color lip, Color top, Color band, Color shadow) {
  ArtItem item;
  item.name = std::move(name);
  item.width = 16;
  item.height = 64;
  item.draw = [=](Canvas& c) {
    float w = static_cast<float>(c.width());
    // The strips run from -4 to w + 4, past both sides of the tile, so repeated tiles meet without
    // a seam. The next strip starts at row 23, inside the lip's rows 16 to 24, to hide the join.
    c.RoundedRect({-4, 16, w + 8, 8}, 0, Fill(lip));
    c.RoundedRect({-4, 23, w + 8, 16}, 0, Fill::Vertical(23, top, 39, band));
    c.RoundedRect({-4, 39, w + 8, 5}, 0, Fill(Mix(band, pal::ink, 0.35f)));
    c.RoundedRect({-4, 44, w + 8, 16}, 0, Fill::Vertical(44, shadow.WithAlpha(0.55f), 60, shadow.WithAlpha(0)));
  };
  return item;
}

ArtItem Flake() {
  ArtItem item;
  item.name = "flake";
  item.width = item.height = 32;
  item.draw = [](Canvas& c) {
    c.Circle({16, 16}, 13, Fill(pal::white.WithAlpha(0.35f)));
    c.Circle({16, 16}, 9, Fill(pal::white.WithAlpha(0.95f)));
  };
  return item;
}

ArtItem Drop() {
  ArtItem item;
  item.name = "drop";
  item.width = item.height = 64;
  // Slanting as the rain falls, since particles are drawn square and unturned.
  item.draw = [](Canvas& c) {
    c.Line({46, 4}, {18, 60}, 3.5f,
           Fill::Linear({46, 4}, pal::white.WithAlpha(0), {18, 60}, Color{0.78f, 0.86f, 1, 0.9f}));
  };
  return item;
}

ArtItem SkyGradient(std::string name, Color top, Color middle, Color bottom) {
  ArtItem item;
  item.name = std::move(name);
  item.width = 8;
  item.height = 256;
  item.draw = [=](Canvas& c) {
    // The halves overlap on rows 128 to 130, where both are close to the middle colour, so no gap
    // shows between them.
    c.RoundedRect({-2, -2, 12, 132}, 0, Fill::Vertical(0, top, 130, middle));
    c.RoundedRect({-2, 128, 12, 132}, 0, Fill::Vertical(128, middle, 256, bottom));
  };
  return item;
}

ArtItem CloudBand(std::string name, Color body, Color shade, int puffs, unsigned seed) {
  ArtItem item;
  item.name = std::move(name);
  item.width = 512;
  item.height = 160;
  item.draw = [=](Canvas& c) {
    // A fresh copy of the seed makes each draw paint the same clouds.
    unsigned s = seed;
    auto next = [&s] {
      s = s * 1664525u + 1013904223u;
      return static_cast<float>(s >> 8) / 16777216.f;
    };
    // Clouds keep off the tile's sides, so tiles side by side never cut one in two.
    for (int i = 0; i < puffs; ++i) {
      // The largest puff has r just under 24 and reaches 1.6r + 0.28r + 3, about 48 pixels, to
      // each side. With x between 90 and 422 it stays within columns 42 to 470 of 512.
      float x = 90 + next() * 332, y = 70 + next() * 40, r = 12 + next() * 12;
      for (int k = -2; k <= 2; ++k) {
        float pr = r * (1 - 0.18f * static_cast<float>(k * k));
        c.Circle({x + static_cast<float>(k) * r * 0.8f, y + 6 + 4 * static_cast<float>(k * k)}, pr + 3, Fill(shade));
        c.Circle({x + static_cast<float>(k) * r * 0.8f, y + static_cast<float>(k * k) * 4}, pr, Fill(body));
      }
    }
  };
  return item;
}

ArtItem WindowLight(std::string name, Color colour) {
  ArtItem item;
  item.name = std::move(name);
  item.width = item.height = 64;
  item.pivot = {0.5f, 0.5f};
  item.pixelsPerUnit = kPpu;
  item.draw = [=](Canvas& c) {
    for (int i = 5; i >= 1; --i) {
      float r = 5.f * static_cast<float>(i);
      c.RoundedRect({32 - r, 32 - r, 2 * r, 2 * r}, r * 0.6f,
                    Fill(colour.WithAlpha(0.1f + 0.05f * static_cast<float>(5 - i))));
    }
    c.RoundedRect({22, 22, 20, 20}, 3, Fill(pal::white.WithAlpha(0.85f)));
  };
  return item;
}

ArtItem Pumpkin() {
  return Item("pumpkin", 120, 110, [](Canvas& c) {
    Stick(c, {60, 18}, {66, 4}, 8, Fill(pal::greenDeep));
    // The middle lobe comes last so that it overlaps the two side lobes.
    for (float dx : {-26.f, 26.f, 0.f}) {
      kit::Inked(
          [&](const Fill& f, float g) {
            c.Ellipse({60 + dx, 62}, {dx == 0 ? 34.f : 28.f, 40}, f, g);
          },
          Fill::Vertical(22, pal::orange, 102, pal::orangeDeep), kInk);
    }
    Poly(c, {{36, 52}, {48, 40}, {52, 56}}, Fill(pal::gold));
    Poly(c, {{84, 52}, {72, 40}, {68, 56}}, Fill(pal::gold));
    Poly(c, {{36, 74}, {48, 84}, {60, 76}, {72, 84}, {84, 74}, {72, 92}, {48, 92}}, Fill(pal::gold));
  });
}

std::vector<Vec2> Hills(float width, float baseY, float bottomY, std::initializer_list<std::pair<int, float>> waves,
                        float phase) {
  constexpr float kTau = 6.2831853f;
  std::vector<Vec2> out;
  // Two samples per unit: a width of 34 gives 68 steps and 69 points. A width under 0.5 would give
  // no steps and divide by zero below.
  const int steps = static_cast<int>(width * 2);
  for (int i = 0; i <= steps; ++i) {
    float x = -width / 2 + width * static_cast<float>(i) / static_cast<float>(steps);
    float y = baseY;
    float k = 0;
    for (auto [harmonic, amplitude] : waves) {
      // x / width spans exactly one unit across the tile, so a whole harmonic ends at the height
      // it started from. Each further wave gets a larger share of the phase, which keeps their
      // crests from lining up.
      y += amplitude * std::sin(kTau * static_cast<float>(harmonic) * (x / width) + phase * (1 + k));
      k += 0.7f;
    }
    out.push_back({x, y});
  }
  out.push_back({width / 2, bottomY});
  out.push_back({-width / 2, bottomY});
  return out;
}

float HillY(const std::vector<Vec2>& outline, float x) {
  // Needs the layout Hills makes: x strictly rising, then the two closing corners, which the loop
  // leaves out. An x left of the outline extends the first segment; one to the right takes the
  // last height.
  for (size_t i = 1; i + 2 < outline.size(); ++i) {
    if (x <= outline[i].x) {
      float t = (x - outline[i - 1].x) / (outline[i].x - outline[i - 1].x);
      return outline[i - 1].y + t * (outline[i].y - outline[i - 1].y);
    }
  }
  return outline.size() > 2 ? outline[outline.size() - 3].y : 0.f;
}

}  // namespace art::themes::paint
