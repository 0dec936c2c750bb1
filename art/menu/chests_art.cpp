// The map chests' and the collection's pictures: the chest panel and its claim
// button, the tick, the collection button and its chains, the card frames and
// the collection window's blinking arrow.
#include "art/kit/kit.h"
#include "art/menu/menu_art_items.h"
#include "art/palette.h"

namespace art::menu::items {
namespace {

namespace pal = palette;
using kit::Inked;

void ChestPanel(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({6, 6, 148, 108}, 26, f, g);
      },
      Fill::Vertical(6, Color::FromRGB(0x35417c), 114, pal::navyDeep), 6);
  c.RoundedRect({18, 14, 124, 8}, 4, Fill(Color{1, 1, 1, 0.16f}));
}

void ClaimButton(Canvas& c) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({8, 8, 208, 96}, 32, f, g); }, Fill(pal::goldDeep), 6);
  // The face is 12 px shorter than the dark gold body under it (84 against 96), which leaves a lip
  // along the foot, from y = 92 to 104, that makes the button look raised.
  c.RoundedRect({8, 8, 208, 84}, 32, Fill::Vertical(8, Color::FromRGB(0xfff08a), 92, pal::gold));
  c.RoundedRect({30, 16, 164, 16}, 8, Fill(pal::shine));
}

void Tick(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.Circle({40, 40}, 32, f, g);
      },
      Fill::Vertical(8, pal::grassLight, 72, pal::greenDeep), 6);
  // Both strokes use the middle point (34, 54), so they join there without a gap.
  const Vec2 check[] = {{22, 40}, {34, 54}, {58, 28}};
  c.Line(check[0], check[1], 9, Fill(pal::white));
  c.Line(check[1], check[2], 9, Fill(pal::white));
}

void CollectionButton(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({8, 8, 176, 176}, 34, f, g);
      },
      Fill::Vertical(8, pal::purple, 184, pal::purpleDeep), 7);
  // Two cards fanned out, the front one with a figure's head and shoulders.
  Inked([&](const Fill& f, float g) { c.RoundedRect({46, 44, 70, 96}, 10, f, g); }, Fill(pal::creamDeep), 5);
  // Drawn second to lie in front, 30 px right and 10 px down from the back card. The figure is
  // centred on this card: 76 + 70 / 2 = 111.
  Inked([&](const Fill& f, float g) { c.RoundedRect({76, 54, 70, 96}, 10, f, g); }, Fill(pal::cream), 5);
  c.Circle({111, 88}, 14, Fill(pal::green));
  c.RoundedRect({91, 106, 40, 30}, 12, Fill(pal::blue));
  c.RoundedRect({28, 18, 136, 12}, 6, Fill(pal::shine));
}

// The inner panel is inset 10 px from the rim's shape, so a band of the rim colour that wide stays
// visible around it.
void CardFrame(Canvas& c, Color top, Color bottom, Color rim) {
  Inked([&](const Fill& f, float g) { c.RoundedRect({6, 6, 148, 188}, 22, f, g); }, Fill(rim), 6);
  c.RoundedRect({16, 16, 128, 168}, 16, Fill::Vertical(16, top, 184, bottom));
}

// Shaft and head go through one Inked call to be outlined as a single shape. They overlap from y =
// 40 to 48, so no gap can open between them.
void Arrow(Canvas& c) {
  const Vec2 head[] = {{8, 40}, {72, 40}, {40, 78}};
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({26, 4, 28, 44}, 8, f, g);
        c.Polygon(head, f, g);
      },
      Fill::Vertical(4, Color::FromRGB(0xfff08a), 78, pal::orange), 5);
}

}  // namespace

// A border has to hold the whole rounded corner, or the corner is distorted when the picture is
// stretched: the panel's ends at 6 + 26 = 32 px and the card frame's at 6 + 22 = 28 px, both
// inside their 40.
std::vector<ArtItem> Chests() {
  return {
      Item("chest_panel", 160, 120, ChestPanel, {40, 40, 40, 40}),
      Item("button_yellow", 224, 112, ClaimButton, {48, 44, 48, 40}),
      Item("chest_tick", 80, 80, Tick),
      Item("collection_button", 192, 192, CollectionButton),
      Item("card_frame", 160, 200, [](Canvas& c) { CardFrame(c, Color::FromRGB(0x8fd8ff), pal::blue, pal::gold); },
           {40, 40, 40, 40}),
      Item("card_frame_locked", 160, 200, [](Canvas& c) { CardFrame(c, pal::steel, pal::steelDeep, pal::steelDeep); },
           {40, 40, 40, 40}),
      Item("arrow_down", 80, 84, Arrow),
  };
}

}  // namespace art::menu::items
