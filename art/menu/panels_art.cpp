// The menu's panels, buttons, bars and badges: the hanging board and its
// chains, the top bar's pills, round buttons in five colours, the stage bar,
// the settings sliders, window headers and the no-internet banner.
#include "art/kit/kit.h"
#include "art/menu/menu_art_items.h"
#include "art/palette.h"

namespace art::menu::items {
namespace {

namespace pal = palette;
using kit::Inked;

// For round and wide buttons, light and mid are the top and bottom of the face's gradient, and
// deep is the body beneath it, seen as a lip along the lower edge.
struct Tones {
  Color light, mid, deep;
};

constexpr Tones kBlue{Color::FromRGB(0x8fd8ff), pal::blue, pal::blueDeep};
constexpr Tones kYellow{Color::FromRGB(0xfff08a), pal::gold, pal::goldDeep};
constexpr Tones kGreen{pal::grassLight, pal::green, pal::greenDeep};
constexpr Tones kOrange{pal::gold, pal::orange, pal::orangeDeep};
constexpr Tones kRed{Color::FromRGB(0xff8a7a), pal::red, pal::redDeep};
constexpr Tones kSteel{pal::white, pal::steel, pal::steelDeep};

void HangingBoard(Canvas& c) {
  // The shape is handed over as a function because Inked supplies the fill and g; both have to be
  // passed on to the canvas call.
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({8, 8, 176, 176}, 30, f, g);
      },
      Fill::Vertical(8, Color::FromRGB(0x3f4f8f), 184, pal::navyDeep), 7);
  c.RoundedRect({20, 20, 152, 152}, 22, Fill(Color::FromRGB(0x31407a)));
  c.RoundedRect({24, 26, 144, 10}, 5, Fill(Color{1, 1, 1, 0.18f}));
  // The bolts sit 32 pixels in from the edges of the 192-pixel square (192 - 32 = 160). With
  // radius 7 they stay inside the 60-pixel border, so stretching the board does not distort them.
  for (Vec2 bolt : {Vec2{32, 32}, Vec2{160, 32}, Vec2{32, 160}, Vec2{160, 160}}) {
    Inked([&](const Fill& f, float g) { c.Circle(bolt, 7, f, g); }, Fill(pal::steel), 4);
  }
}

void Chain(Canvas& c) {
  for (int i = 0; i < 5; ++i) {
    // Centres fall at 18, 49, 80, 111 and 142. Even links are rings seen from the front, odd ones
    // are narrow bars, as if turned edge-on.
    const float y = 18 + i * 31.f;
    if (i % 2 == 0) {
      Inked([&](const Fill& f, float g) { c.Ring({16, y}, 11, 6, f, g); }, Fill(pal::steel), 4);
    } else {
      Inked([&](const Fill& f, float g) { c.RoundedRect({12, y - 14, 8, 28}, 4, f, g); }, Fill(pal::steelDeep), 4);
    }
  }
}

void WindowHeader(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({8, 8, 208, 96}, 30, f, g); }, Fill(pal::blueDeep), 6);
  // The face is 84 high on a body of 96, both starting at 8, which leaves 12 pixels of the deeper
  // blue showing below.
  c.RoundedRect({8, 8, 208, 84}, 30, Fill::Vertical(8, Color::FromRGB(0x6cc4ff), 92, pal::blue));
  c.RoundedRect({30, 16, 164, 12}, 6, Fill(pal::shine));
}

void Banner(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({8, 8, 176, 80}, 24, f, g);
      },
      Fill::Vertical(8, kRed.mid, 88, kRed.deep), 6);
  c.RoundedRect({24, 14, 144, 8}, 4, Fill(pal::shine));
}

void Pill(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({6, 6, 148, 68}, 34, f, g);
      },
      Fill::Vertical(6, Color::FromRGB(0x2d3766), 74, Color::FromRGB(0x1b2145)), 6);
  c.RoundedRect({26, 12, 108, 8}, 4, Fill(Color{1, 1, 1, 0.16f}));
}

void Round(Canvas& c, Tones t) {
  Inked([&](const Fill& f, float g) { c.Circle({80, 80}, 70, f, g); }, Fill(t.deep), 7);
  // Raised by 6 and smaller by 6, so face and body share their top at y = 10, while the body
  // reaches 150 and the face 138: a 12-pixel lip at the bottom. The gradient runs over that same
  // 10 to 138.
  c.Circle({80, 74}, 64, Fill::Vertical(10, t.light, 138, t.mid));
  c.Ellipse({80, 40}, {38, 14}, Fill(pal::shine));
}

void PlusBadge(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({40, 40}, 32, f, g);
      },
      Fill::Vertical(8, kGreen.light, 72, kGreen.deep), 6);
  // Both bars are centred on (40, 40), the middle of the disc: 22 + 18 and 35 + 5.
  c.RoundedRect({22, 35, 36, 10}, 4, Fill(pal::white));
  c.RoundedRect({35, 22, 10, 36}, 4, Fill(pal::white));
}

void Button(Canvas& c, Tones t) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({8, 8, 208, 96}, 32, f, g); }, Fill(t.deep), 6);
  // Same build as the window header: the lower 12 pixels of the body stay uncovered.
  c.RoundedRect({8, 8, 208, 84}, 32, Fill::Vertical(8, t.light, 92, t.mid));
  c.RoundedRect({30, 16, 164, 16}, 8, Fill(pal::shine));
}

// With back set the colours are ignored and the empty trough is drawn. Otherwise only the coloured
// strip is drawn, in the trough's own rectangle, so the two pictures line up when laid over each
// other at the same size.
void Bar(Canvas& c, Color top, Color bottom, bool back) {
  if (back) {
    c.RoundedRect({2, 2, 416, 40}, 20, Fill(pal::ink));
    c.RoundedRect({8, 8, 404, 28}, 14, Fill(Color::FromRGB(0x1b2145)));
    return;
  }
  c.RoundedRect({8, 8, 404, 28}, 14, Fill::Vertical(8, top, 36, bottom));
  c.RoundedRect({20, 12, 380, 6}, 3, Fill(pal::shine));
}

void SliderTrack(Canvas& c) {
  // The ink plate reaches 6 pixels beyond the groove on each side, which makes the outline without
  // a call to Inked.
  c.RoundedRect({2, 2, 92, 36}, 18, Fill(pal::ink));
  c.RoundedRect({8, 8, 80, 24}, 12, Fill(Color::FromRGB(0x3b3552)));
}

void SliderFill(Canvas& c) {
  // Matches the groove in SliderTrack, so the fill covers it exactly at equal size.
  c.RoundedRect({8, 8, 80, 24}, 12, Fill::Vertical(8, pal::gold, 32, pal::orangeDeep));
  c.RoundedRect({16, 11, 64, 5}, 2.5f, Fill(pal::shine));
}

void SliderKnob(Canvas& c) {
  // The gradient ends at 10 and 70, the top and bottom of the circle (40 minus and plus 30), so
  // the full range of tones is used.
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({40, 40}, 30, f, g);
      },
      Fill::Vertical(10, pal::white, 70, pal::steel), 6);
  c.Circle({40, 40}, 12, Fill(pal::steelDeep));
}

void RedBadge(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.Circle({32, 32}, 26, f, g); }, Fill::Vertical(6, kRed.light, 58, kRed.deep), 5);
}

}  // namespace

std::vector<ArtItem> Panels() {
  // Even the smallest inset, 40, covers the 8-pixel margin plus the button body's corner radius of
  // 32, keeping those corners out of the stretched middle.
  const engine::render::SpriteBorder kButtonBorder{48, 44, 48, 40};
  // The sizes belong to the coordinates fixed in the drawing functions: Round, for one, reaches
  // from 10 to 150 and needs its 160 pixels to leave space for the outline. Change both together.
  return {
      Item("hanging_board", 192, 192, HangingBoard, {60, 60, 60, 60}),
      Item("chain", 32, 160, Chain),
      Item("window_header", 224, 112, WindowHeader, kButtonBorder),
      Item("banner_red", 192, 96, Banner, {40, 36, 40, 36}),
      Item("pill", 160, 80, Pill, {40, 36, 40, 36}),
      Item("pill_plus", 80, 80, PlusBadge),
      Item("round_blue", 160, 160, [](Canvas& c) { Round(c, kBlue); }),
      Item("round_yellow", 160, 160, [](Canvas& c) { Round(c, kYellow); }),
      Item("round_green", 160, 160, [](Canvas& c) { Round(c, kGreen); }),
      Item("round_orange", 160, 160, [](Canvas& c) { Round(c, kOrange); }),
      Item("round_red", 160, 160, [](Canvas& c) { Round(c, kRed); }),
      Item("round_steel", 160, 160, [](Canvas& c) { Round(c, kSteel); }),
      Item(
          "button_play", 224, 112, [](Canvas& c) { Button(c, kGreen); }, kButtonBorder),
      Item(
          "button_red", 224, 112, [](Canvas& c) { Button(c, kRed); }, kButtonBorder),
      Item("stage_bar_bg", 420, 44, [](Canvas& c) { Bar(c, {}, {}, true); }),
      Item("stage_bar_green", 420, 44, [](Canvas& c) { Bar(c, pal::grassLight, pal::greenDeep, false); }),
      Item("stage_bar_yellow", 420, 44, [](Canvas& c) { Bar(c, Color::FromRGB(0xfff08a), pal::goldDeep, false); }),
      Item("slider_track", 96, 40, SliderTrack, {20, 18, 20, 18}),
      Item("slider_fill", 96, 40, SliderFill, {20, 18, 20, 18}),
      Item("slider_knob", 80, 80, SliderKnob),
      Item("badge_red", 64, 64, RedBadge),
  };
}

}  // namespace art::menu::items
