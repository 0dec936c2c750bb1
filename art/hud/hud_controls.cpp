// The HUD's round driving buttons, the key and gamepad hints beside them, and
// the small pictures of its windows.
#include <cmath>
#include <vector>

#include "art/hud/hud_items.h"
#include "art/kit/kit.h"
#include "art/palette.h"

namespace art::hud {
namespace {

namespace pal = palette;
using kit::Inked;
constexpr float kPi = 3.14159265f;

// ---- round buttons ----

void RoundBase(Canvas& c, float size, Color light, Color deep) {
  // For a 256 px button the deep disc has radius 118, which leaves 10 px at the edge for 8 px of
  // ink.
  const float r = size / 2;
  const Vec2 m{r, r};
  Inked([&](const Fill& f, float g) { c.Circle(m, r - 10, f, g); }, Fill(deep), 8);
  // The lighter face sits 5 px higher than the disc below it. At 256 px it ends at y 237 and the
  // disc at 246, so a 9 px deep rim shows underneath and the button looks raised.
  c.Circle({r, r - 5}, r - 14, Fill::Vertical(14, light, size - 24, deep));
  c.Ring({r, r - 5}, r - 22, 5, Fill(Color{1, 1, 1, 0.22f}));
  c.Ellipse({r, r * 0.42f}, {r * 0.5f, r * 0.16f}, Fill(pal::shine));
}

// A thick arc ending in an arrowhead, turning the way a lean turns the car.
void TurnArrow(Canvas& c, bool clockwise) {
  const Vec2 m{128, 134};
  const float r = 62;
  // With y down, growing angles run clockwise. Both directions cross the top of the circle at 270
  // degrees: clockwise goes from upper left to upper right, the other way back again, in 20 steps
  // of 7 degrees.
  float from = clockwise ? 200 : 340, to = clockwise ? 340 : 200;  // degrees, screen (y down), 0 = right
  std::vector<Vec2> arc;
  for (int i = 0; i <= 20; ++i) {
    float a = (from + (to - from) * i / 20.f) * kPi / 180;
    arc.push_back({m.x + r * std::cos(a), m.y + r * std::sin(a)});
  }
  float end = to * kPi / 180;
  Vec2 tip{m.x + r * std::cos(end), m.y + r * std::sin(end)};
  // The direction of travel at the arc's end, for a growing angle. The counter-clockwise arrow
  // runs with a shrinking angle, so its direction is flipped below; otherwise the head would point
  // back along the arc.
  Vec2 along{-std::sin(end), std::cos(end)};
  if (!clockwise) along = {std::sin(end), -std::cos(end)};
  Vec2 out{std::cos(end), std::sin(end)};
  Vec2 head = tip + along * 30.f;
  // The head is 60 px wide at its base against a 26 px stroke, and its point lies 30 px past the
  // end of the arc.
  const Vec2 tri[] = {head, tip + out * 30.f, tip - out * 30.f};
  // The ink of the whole arrow goes down before any white. Finishing the segments one by one would
  // lay the ink of the next across the white of the last.
  for (size_t i = 1; i < arc.size(); ++i) c.Line(arc[i - 1], arc[i], 26, Fill(pal::ink), 7);
  c.Polygon(tri, Fill(pal::ink), 7);
  for (size_t i = 1; i < arc.size(); ++i) c.Line(arc[i - 1], arc[i], 26, Fill(pal::white));
  c.Polygon(tri, Fill(pal::white));
}

void GasButton(Canvas& c) {
  RoundBase(c, 256, pal::grassLight, pal::greenDeep);
  // Two chevrons: forward.
  for (float x : {84.f, 136.f}) {
    // The arms are 26 px wide and the second chevron starts 52 px after the first, which leaves a
    // 26 px gap between them.
    const Vec2 chevron[] = {{x, 78}, {x + 26, 78}, {x + 64, 128}, {x + 26, 178}, {x, 178}, {x + 38, 128}};
    Inked([&](const Fill& f, float g) { c.Polygon(chevron, f, g); }, Fill(pal::white));
  }
}

void BackButton(Canvas& c) {
  RoundBase(c, 256, Color::FromRGB(0xff8a70), pal::redDeep);
  TurnArrow(c, false);
}

void ForwardButton(Canvas& c) {
  RoundBase(c, 256, Color::FromRGB(0x8fd8ff), pal::blueDeep);
  TurnArrow(c, true);
}

void TurboButton(Canvas& c) {
  RoundBase(c, 256, pal::gold, pal::orangeDeep);
  // Each curve starts where the one before it ended, and the last returns to (128, 196). Moving a
  // joint means changing it in both calls, or the outline gets a jump.
  std::vector<Vec2> flame{{128, 196}};
  AppendBezier(flame, {128, 196}, {84, 196}, {68, 150}, {86, 118});
  AppendBezier(flame, {86, 118}, {98, 96}, {106, 82}, {102, 58});
  AppendBezier(flame, {102, 58}, {124, 74}, {130, 92}, {132, 108});
  AppendBezier(flame, {132, 108}, {140, 84}, {150, 68}, {166, 54});
  AppendBezier(flame, {166, 54}, {176, 92}, {192, 126}, {180, 158});
  AppendBezier(flame, {180, 158}, {172, 182}, {152, 196}, {128, 196});
  Inked([&](const Fill& f, float g) { c.Polygon(flame, f, g); }, Fill::Vertical(54, pal::white, 196, pal::gold));
  std::vector<Vec2> core{{128, 186}};
  AppendBezier(core, {128, 186}, {104, 186}, {100, 160}, {114, 140});
  AppendBezier(core, {114, 140}, {124, 150}, {132, 138}, {136, 124});
  AppendBezier(core, {136, 124}, {156, 144}, {160, 166}, {148, 178});
  AppendBezier(core, {148, 178}, {142, 184}, {136, 186}, {128, 186});
  c.Polygon(core, Fill(pal::red));
}

void PauseButton(Canvas& c) {
  RoundBase(c, 160, Color::FromRGB(0x6b7cc8), pal::navyDeep);
  // The bars are centred on y 75, not 80, because the face of a 160 px button is raised by 5 px.
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({54, 44, 18, 62}, 6, f, g);
        c.RoundedRect({88, 44, 18, 62}, 6, f, g);
      },
      Fill(pal::white), 6);
}

// ---- key and gamepad hints ----

void KeyCap(Canvas& c, float width) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({8, 8, width - 16, 80}, 14, f, g); }, Fill(pal::steelDeep), 6);
  // The top face ends at y 76 and the darker body at 88, so 12 px of the key's front stays
  // visible.
  c.RoundedRect({8, 8, width - 16, 68}, 14, Fill::Vertical(8, pal::white, 76, pal::steel));
}

// An arrow on a key, pointing along `dir` (screen, y down).
void KeyArrow(Canvas& c, Vec2 dir) {
  const Vec2 m{48, 42};
  // A direction at right angles to `dir`; building the points from the two turns one shape every
  // way. For {1, 0} the tip is at (70, 42) and the tail at x = 28. `dir` must have length 1, or
  // the arrow changes size. Its centre at y 42 is the middle of the key's top face.
  Vec2 n{-dir.y, dir.x};
  const Vec2 arrow[] = {m + dir * 22.f,           m + n * 18.f, m + n * 7.f, m + n * 7.f - dir * 20.f,
                        m - n * 7.f - dir * 20.f, m - n * 7.f,  m - n * 18.f};
  c.Polygon(arrow, Fill(pal::ink));
}

void SpaceKey(Canvas& c) {
  KeyCap(c, 176);
  // The space sign: a bar with raised ends.
  c.RoundedRect({50, 50, 76, 8}, 3, Fill(pal::ink));
  // The raised ends share the bar's lower edge at y 58 and stand 20 px above its top.
  c.RoundedRect({50, 30, 8, 28}, 3, Fill(pal::ink));
  c.RoundedRect({118, 30, 8, 28}, 3, Fill(pal::ink));
}

// Four face buttons in a diamond; the one to press is lit. 0 top, 1 right, 2 bottom, 3 left.
void FaceButtons(Canvas& c, int lit) {
  const Vec2 m{48, 48};
  // Neighbouring centres are about 35 px apart and the ink discs 30 px wide, so the buttons stay
  // separate. The order here is the numbering that `lit` uses; a value outside 0 to 3 lights none.
  const Vec2 at[] = {{0, -25}, {25, 0}, {0, 25}, {-25, 0}};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = m + at[i];
    c.Circle(p, 15, Fill(pal::ink));
    c.Circle(p, 10, Fill(i == lit ? pal::white : Color::FromRGB(0x4a4658)));
  }
}

// A directional pad with the arm to press lit: −1 left, +1 right.
void DirectionPad(Canvas& c, int side) {
  const Vec2 m{48, 48};
  // Both arms go through one Inked call, so the cross gets a single outline with no ink line where
  // they meet.
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({m.x - 14, 8, 28, 80}, 6, f, g);
        c.RoundedRect({8, m.y - 14, 80, 28}, 6, f, g);
      },
      Fill(Color::FromRGB(0x4a4658)), 6);
  // Any negative side lights the left arm, and zero counts as right. The two spots, 12 to 38 and
  // 58 to 84, mirror around the centre at 48.
  float x = side < 0 ? 12 : 58;
  c.RoundedRect({x, m.y - 10, 26, 20}, 4, Fill(pal::white));
}

// ---- windows ----

void MusicIcon(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.Ellipse({40, 96}, {18, 14}, f, g);
        c.Ellipse({94, 84}, {18, 14}, f, g);
        c.RoundedRect({50, 26, 10, 72}, 4, f, g);
        c.RoundedRect({104, 14, 10, 72}, 4, f, g);
        // The beam slopes from y 26 to 14 to meet the tops of the two stems, which start at those
        // heights.
        const Vec2 beam[] = {{50, 26}, {114, 14}, {114, 34}, {50, 46}};
        c.Polygon(beam, f, g);
      },
      Fill(pal::white), 6);
}

void SoundIcon(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        const Vec2 cone[] = {{18, 48}, {42, 48}, {72, 20}, {72, 108}, {42, 80}, {18, 80}};
        c.Polygon(cone, f, g);
      },
      Fill(pal::white), 6);
  // Two arcs around (76, 64), from -50 to 50 degrees, open to the right of the cone. The ink of
  // the outer one starts at radius 30.5 and the white of the inner one ends at 26.5, so they do
  // not touch.
  for (float r : {22.f, 40.f}) {
    std::vector<Vec2> wave;
    for (int i = 0; i <= 10; ++i) {
      float a = (-50 + 10.f * i) * kPi / 180;
      wave.push_back({76 + r * std::cos(a), 64 + r * std::sin(a)});
    }
    for (size_t i = 1; i < wave.size(); ++i) c.Line(wave[i - 1], wave[i], 9, Fill(pal::ink), 5);
    for (size_t i = 1; i < wave.size(); ++i) c.Line(wave[i - 1], wave[i], 9, Fill(pal::white));
  }
}

// A bare stroke with nothing behind it, in the same 128 px size as the note and the speaker, so it
// can be laid over either.
void OffMark(Canvas& c) {
  c.Line({24, 104}, {104, 24}, 16, Fill(pal::ink), 6);
  c.Line({24, 104}, {104, 24}, 16, Fill(pal::red));
}

void Knob(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({32, 32}, 22, f, g);
      },
      Fill::Vertical(10, pal::white, 54, pal::steel), 6);
  c.Circle({27, 25}, 6, Fill(pal::shine));
}

void Cursor(Canvas& c) {
  // The pointing tip is at (8, 6), not in the picture's corner, which leaves room for the 5 px of
  // ink. Placing the picture by its corner puts the tip that far off.
  const Vec2 arrow[] = {{8, 6}, {8, 52}, {20, 41}, {29, 60}, {38, 56}, {29, 37}, {45, 37}};
  Inked([&](const Fill& f, float g) { c.Polygon(arrow, f, g); }, Fill(pal::white), 5);
}

ArtItem Wide(const char* name, int width, int height, std::function<void(Canvas&)> draw) {
  // Square sets both sides to the width, so the height has to be set after it.
  ArtItem item = Square(name, width, std::move(draw));
  item.height = height;
  return item;
}

}  // namespace

// The drawing functions use fixed coordinates, so a size changed here needs new coordinates there
// too. Directions are given with y down, which is why the down key passes {0, 1}.
std::vector<ArtItem> ControlItems() {
  return {
      Square("btn_gas", 256, GasButton),
      Square("btn_back", 256, BackButton),
      Square("btn_forward", 256, ForwardButton),
      Square("btn_turbo", 256, TurboButton),
      Square("btn_pause", 160, PauseButton),
      Square("key_right", 96,
             [](Canvas& c) {
               KeyCap(c, 96);
               KeyArrow(c, {1, 0});
             }),
      Square("key_left", 96,
             [](Canvas& c) {
               KeyCap(c, 96);
               KeyArrow(c, {-1, 0});
             }),
      Square("key_down", 96,
             [](Canvas& c) {
               KeyCap(c, 96);
               KeyArrow(c, {0, 1});
             }),
      Wide("key_space", 176, 96, SpaceKey),
      Square("pad_south", 96, [](Canvas& c) { FaceButtons(c, 2); }),
      Square("pad_west", 96, [](Canvas& c) { FaceButtons(c, 3); }),
      Square("pad_left", 96, [](Canvas& c) { DirectionPad(c, -1); }),
      Square("pad_right", 96, [](Canvas& c) { DirectionPad(c, 1); }),
      Square("icon_music", 128, MusicIcon),
      Square("icon_sound", 128, SoundIcon),
      Square("icon_off", 128, OffMark),
      Square("slider_knob", 64, Knob),
      Square("cursor", 64, Cursor),
  };
}

}  // namespace art::hud
