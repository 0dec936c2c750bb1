// The UI skin: panels and buttons that stretch by nine-slice, bars, plain squares.
#include <cmath>

#include "art/kit/kit.h"
#include "art/palette.h"

namespace art::kit {
namespace {

namespace pal = palette;

// Unlike Icon, takes separate width and height, plus the borders that stay unstretched in a
// nine-slice.
ArtItem Item(const char* name, int w, int h, engine::render::SpriteBorder border, std::function<void(Canvas&)> draw) {
  ArtItem item;
  item.name = name;
  item.width = w;
  item.height = h;
  item.border = border;
  item.draw = std::move(draw);
  return item;
}

std::function<void(Canvas&)> Panel(Color top, Color bottom, Color rim) {
  // Captures the colours by value, because the function is called after Panel has returned and its
  // parameters are gone.
  return [=](Canvas& c) {
    Rect r{8, 8, 176, 176};
    Inked([&](const Fill& f, float g) { c.RoundedRect(r, 36, f, g); }, Fill::Vertical(8, top, 184, bottom), 6);
    // A lighter rim just inside the top edge gives the panel some body.
    c.RoundedRect({16, 14, 160, 18}, 9, Fill(rim));
    // Covers the rim strip again 6 px lower in the panel's top colour, so only a thin highlight
    // between y 14 and 20 remains. It must follow the rim.
    c.RoundedRect({16, 20, 160, 18}, 9, Fill(top));
  };
}

std::function<void(Canvas&)> Button(Color light, Color mid, Color deep) {
  return [=](Canvas& c) {
    Rect r{8, 8, 208, 96};
    // The deep colour fills the full 96 px height and the face above it only 84, which leaves a 12
    // px lip at the foot that gives the button its thickness.
    Inked([&](const Fill& f, float g) { c.RoundedRect(r, 32, f, g); }, Fill(deep), 6);
    c.RoundedRect({8, 8, 208, 84}, 32, Fill::Vertical(8, light, 92, mid));
    c.RoundedRect({30, 16, 164, 16}, 8, Fill(pal::shine));
  };
}

void Flat(Canvas& c, Color color) { c.RoundedRect({0, 0, 8, 8}, 0, Fill(color)); }

void Dot(Canvas& c) {
  // Eight discs from radius 15 down to 3.8 overlap at 22 % each; with ordinary alpha blending the
  // centre reaches about 86 % and the edge fades out.
  for (int i = 0; i < 8; ++i) {
    float r = 15 - i * 1.6f;
    c.Circle({16, 16}, r, Fill(Color{1, 1, 1, 0.22f}));
  }
}

}  // namespace

// Borders must be at least as wide as the corners they protect. A panel's corner ends at 8 + 36 =
// 44, within its 56 px border, and a button's at 8 + 32 = 40, within 48.
std::vector<ArtItem> UiSkinItems() {
  return {
      Item("panel", 192, 192, {56, 56, 56, 56}, Panel(pal::cream, pal::creamDeep, pal::white)),
      Item("panel_dark", 192, 192, {56, 56, 56, 56}, Panel(pal::navy, pal::navyDeep, Color::FromRGB(0x5a6cb4))),
      Item("button_green", 224, 112, {48, 44, 48, 40}, Button(pal::grassLight, pal::green, pal::greenDeep)),
      Item("button_orange", 224, 112, {48, 44, 48, 40}, Button(pal::gold, pal::orange, pal::orangeDeep)),
      Item("button_blue", 224, 112, {48, 44, 48, 40}, Button(Color::FromRGB(0x8fd8ff), pal::blue, pal::blueDeep)),
      Item("progress_bg", 128, 48, {24, 22, 24, 22},
           [](Canvas& c) {
             c.RoundedRect({4, 4, 120, 40}, 20, Fill(pal::ink));
             // Lies 5 px inside the ink on every side, with the radius reduced by the same 5, so
             // the outline keeps an even width round the ends.
             c.RoundedRect({9, 9, 110, 30}, 15, Fill(Color::FromRGB(0x3b3552)));
           }),
      Item("progress_fill", 96, 32, {16, 14, 16, 14},
           [](Canvas& c) {
             c.RoundedRect({2, 2, 92, 28}, 14, Fill::Vertical(2, pal::grassLight, 30, pal::greenDeep));
             c.RoundedRect({12, 6, 72, 6}, 3, Fill(pal::shine));
           }),
      // Black: a window's dimmer takes its alpha (0.65) from the UI colour.
      Item("dimmer", 8, 8, {}, [](Canvas& c) { Flat(c, Color::black()); }),
      Item("white", 8, 8, {}, [](Canvas& c) { Flat(c, pal::white); }),
      Item("particle_dot", 32, 32, {}, Dot),
  };
}

}  // namespace art::kit
