// The beams that come apart under the car, drawn by code in the scenery's
// outlined style: each look a whole stretch to tile, a cracked piece and a splinter.
#include "art/props/beam_art.h"

#include <string>

#include "art/raster/kept.h"
#include "art/themes/paint.h"

namespace art::beams {
namespace {

using namespace art::themes::paint;
namespace pal = palette;

constexpr Color kPlank = Color::FromRGB(0xa8743e), kPlankDeep = Color::FromRGB(0x6a4420);
constexpr Color kRust = Color::FromRGB(0x9a5a3a), kGirder = Color::FromRGB(0x6f7d8c);
constexpr Color kGirderDeep = Color::FromRGB(0x3e4856);
constexpr Color kPane = Color{0.75f, 0.9f, 0.95f, 0.55f}, kPaneDeep = Color{0.45f, 0.62f, 0.7f, 0.7f};

// One look's canvas size in pixels, shared by its whole stretch and its cracked piece, the
// function that paints the stretch, and the two ends of the splinter's gradient. PieceSize turns w
// and h into metres, so a new canvas size also changes the size it reports.
struct Look {
  int w, h;
  void (*whole)(Canvas&, int w, int h);
  Color splinter, splinterDeep;
};

void Grain(Canvas& c, int w, int h) {
  for (float y : {h * 0.38f, h * 0.66f}) c.Line({8, y}, {static_cast<float>(w) - 10, y + 1}, 1.5f, Fill(kPlankDeep));
}

// Centres the nails at half of the h it is given, so PlankDeck passes a shorter one to keep them
// on the plank: 26 * 0.64 is cut to 16, and the nails sit at y 8.
void Nails(Canvas& c, int w, int h) {
  for (float x : {7.f, static_cast<float>(w) - 7}) c.Circle({x, h * 0.5f}, 2.2f, Fill(pal::ink));
}

void WoodBeam(Canvas& c, int w, int h) {
  Box(c, {3, 3, static_cast<float>(w) - 6, static_cast<float>(h) - 6}, 3,
      Fill::Vertical(3, pal::wood, static_cast<float>(h), pal::woodDeep));
  Grain(c, w, h);
}

// Corrugated, see-through sheeting on a thin frame.
void RoofPane(Canvas& c, int w, int h) {
  Box(c, {2, 3, static_cast<float>(w) - 4, static_cast<float>(h) - 6}, 2, Fill::Vertical(3, kPane, h, kPaneDeep));
  for (float x = 8; x < w - 4; x += 10) c.Line({x, 5}, {x, static_cast<float>(h) - 5}, 2, Fill(pal::shine));
}

// A riveted girder with a lattice of braces.
void SteelDeck(Canvas& c, int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Box(c, {2, 3, fw - 4, fh - 6}, 2, Fill::Vertical(3, kGirder, fh, kGirderDeep));
  // Two braces rise from the lower corners and meet at mid-width, y 8. The steel strip at y 4 to 9
  // is drawn after them and covers the joint.
  c.Line({6, fh - 6}, {fw * 0.5f, 8}, 3, Fill(kGirderDeep));
  c.Line({fw * 0.5f, 8}, {fw - 6, fh - 6}, 3, Fill(kGirderDeep));
  c.RoundedRect({4, 4, fw - 8, 5}, 2, Fill(pal::steel));
  for (float x : {8.f, fw * 0.5f, fw - 8}) c.Circle({x, fh - 7}, 2, Fill(kRust));
}

void PlankDeck(Canvas& c, int w, int h) {
  // At 26 pixels high the plank covers y 2 to 18.12 and the joist 15.6 to 24.96, so the overlap
  // leaves no gap between them.
  Box(c, {3, 2, static_cast<float>(w) - 6, static_cast<float>(h) * 0.62f}, 3,
      Fill::Vertical(2, kPlank, h * 0.62f, kPlankDeep));
  // The joist under the plank, darker and set back.
  Box(c, {8, h * 0.6f, static_cast<float>(w) - 16, h * 0.36f}, 2, Fill(kPlankDeep));
  Nails(c, w, static_cast<int>(h * 0.64f));
}

// Rows stand in the order of Looks(), since Items pairs the two by index. A new look needs a name
// there, a row here and a higher bound than 4 in PieceSize.
const Look kLooks[] = {{60, 24, WoodBeam, pal::wood, pal::woodDeep},
                       {60, 16, RoofPane, kPane, kPaneDeep},
                       {60, 30, SteelDeck, kGirder, kGirderDeep},
                       {60, 26, PlankDeck, kPlank, kPlankDeep}};

// The whole stretch with a jagged crack across it and a chip out of one edge.
void Cracked(Canvas& c, const Look& k) {
  k.whole(c, k.w, k.h);
  const float w = static_cast<float>(k.w), h = static_cast<float>(k.h);
  c.Line({w * 0.42f, 3}, {w * 0.55f, h * 0.45f}, 1.6f, Fill(pal::ink));
  c.Line({w * 0.55f, h * 0.45f}, {w * 0.47f, h - 4}, 1.6f, Fill(pal::ink));
  // The chip is erased rather than painted, so it has to come after the whole stretch it bites
  // into.
  c.Polygon(std::vector<Vec2>{{w * 0.7f, 0}, {w * 0.8f, 0}, {w * 0.75f, h * 0.3f}}, Fill(pal::ink), 0, Blend::Erase);
}

void Splinter(Canvas& c, const Look& k) {
  Poly(c, {{3, 9}, {10, 3}, {23, 5}, {20, 13}, {7, 13}}, Fill::Vertical(3, k.splinter, 13, k.splinterDeep));
}

std::vector<ArtItem> Items() {
  std::vector<ArtItem> items;
  const auto& names = Looks();
  for (size_t i = 0; i < names.size(); ++i) {
    const Look& k = kLooks[i];
    // Capturing k by reference works because kLooks has static storage: the row still exists when
    // the drawing runs after this loop.
    items.push_back(Item(names[i], k.w, k.h, [&k](Canvas& c) { k.whole(c, k.w, k.h); }, {0.5f, 0.5f}));
    items.push_back(Item(names[i] + "_piece", k.w, k.h, [&k](Canvas& c) { Cracked(c, k); }, {0.5f, 0.5f}));
    items.push_back(Item(names[i] + "_shard", 26, 16, [&k](Canvas& c) { Splinter(c, k); }, {0.5f, 0.5f}));
  }
  return items;
}

constexpr const char* kKeptName = "beams";

std::shared_ptr<const Atlas> TheAtlas() {
  return Kept::Get<Atlas>(kKeptName, [] { return BuildAtlas(Items(), 256); });
}

}  // namespace

engine::render::SpritePtr Get(std::string_view name) { return FindSprite(*TheAtlas(), name, "beam picture"); }

// An index outside 0 to 3 gets the first look's size.
engine::Vec2 PieceSize(int look) {
  const Look& k = kLooks[look >= 0 && look < 4 ? look : 0];
  return {static_cast<float>(k.w) / kPpu, static_cast<float>(k.h) / kPpu};
}

std::vector<std::function<void()>> PreparationSteps() {
  if (Kept::Has(kKeptName)) return {};
  // TheAtlas may have put an atlas in place while these steps were still running; that one then
  // stays and the new one is dropped.
  return BuildAtlasSteps(Items, 256, 1, [](Atlas atlas) {
    if (!Kept::Has(kKeptName)) Kept::Get<Atlas>(kKeptName, [&] { return std::move(atlas); });
  });
}

}  // namespace art::beams
