// The reward boxes' pictures in the kit's style: inked shapes, flat fills with a
// lighter top. Each box kind has its own material (wood, steel, gold) so the three
// read apart at a glance; the rewards have white copies for their flash.
#include "art/boxes/box_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/boxes/promo_art.h"
#include "art/kit/kit.h"
#include "art/palette.h"
#include "art/raster/atlas.h"

namespace art::boxes {
namespace {

namespace pal = palette;
using kit::Inked;
constexpr float kPi = 3.14159265f;
// Shared by the open and closed pictures, so a box keeps its place when one is swapped for the
// other.
constexpr int kBoxW = 300, kBoxH = 280;

ArtItem Item(std::string name, int w, int h, std::function<void(Canvas&)> draw, engine::render::SpriteBorder b = {}) {
  ArtItem item;
  item.name = std::move(name);
  item.width = w;
  item.height = h;
  item.border = b;
  item.draw = std::move(draw);
  return item;
}

// The gradient's two colours for body and lid, then the bands' two. The lid uses only band,
// without its deep shade.
struct Material {
  Color top, bottom, band, bandDeep, trim;
};

const Material kWood{pal::wood, pal::woodDeep, Color::FromRGB(0x8a4a20), Color::FromRGB(0x5e3013), pal::steelDeep};
const Material kSteel{pal::steel, pal::steelDeep, Color::FromRGB(0x5f6b82), Color::FromRGB(0x434c60), pal::steel};
const Material kGold{pal::gold, pal::goldDeep, pal::purple, pal::purpleDeep, pal::gold};

enum class Kind { Small, Heavy, Mega };

const Material& MaterialOf(Kind k) { return k == Kind::Small ? kWood : k == Kind::Heavy ? kSteel : kGold; }

// Puts a rivet 14 pixels in from each corner. The ink disc is 2 pixels wider in radius than the
// coloured one on top, which leaves a dark rim.
void Rivets(Canvas& c, Rect r, Color color) {
  for (float x : {r.x + 14, r.xMax() - 14}) {
    for (float y : {r.y + 14, r.yMax() - 14}) {
      c.Circle({x, y}, 6, Fill(pal::ink));
      c.Circle({x, y}, 4, Fill(color));
    }
  }
}

// The body: a chest-like crate with two bands and a front piece of its kind.
void Body(Canvas& c, Kind kind) {
  const Material& m = MaterialOf(kind);
  Rect body{34, 124, 232, 136};
  Inked([&](const Fill& f, float g) { c.RoundedRect(body, 14, f, g); },
        Fill::Vertical(body.y, m.top, body.yMax(), m.bottom));
  // Drawn before the bands, so that the bands run over the plank lines.
  if (kind == Kind::Small) {
    // Planks.
    for (float y : {body.y + 45, body.y + 90}) c.Line({body.x + 8, y}, {body.xMax() - 8, y}, 4, Fill(pal::woodDeep));
  }
  // Each band is 24 wide and 36 from its side of the body: 70 to 94 on the left, 206 to 230 on the
  // right. That is why the right one starts 60 in.
  for (float x : {body.x + 36, body.xMax() - 60}) {
    c.RoundedRect({x, body.y, 24, body.height}, 3, Fill::Vertical(body.y, m.band, body.yMax(), m.bandDeep));
  }
  if (kind != Kind::Small) Rivets(c, body, kind == Kind::Heavy ? pal::steel : pal::goldDeep);
  // The front piece: a lock plate, a bolt or a gem.
  Vec2 front{150, 176};
  // Only the mega box has a gem; the other two share a plate with a keyhole and differ in the
  // plate's colour.
  if (kind == Kind::Mega) {
    const Vec2 gem[] = {{front.x - 26, front.y - 8},
                        {front.x - 14, front.y - 24},
                        {front.x + 14, front.y - 24},
                        {front.x + 26, front.y - 8},
                        {front.x, front.y + 26}};
    Inked([&](const Fill& f, float g) { c.Polygon(gem, f, g); },
          Fill::Vertical(front.y - 24, pal::gem, front.y + 26, pal::gemDeep), 5);
    c.Ellipse({front.x - 8, front.y - 14}, {6, 3}, Fill(pal::white));
  } else {
    Inked(
        [&](const Fill& f, float g) {
          c.RoundedRect({front.x - 22, front.y - 26, 44, 50}, 8, f, g);
        },
        Fill(kind == Kind::Small ? pal::gold : pal::steelDeep), 5);
    // The keyhole is a disc with a narrow slot hanging from it, both in ink.
    c.Circle({front.x, front.y - 4}, 6, Fill(pal::ink));
    c.RoundedRect({front.x - 2.5f, front.y - 2, 5, 14}, 2, Fill(pal::ink));
  }
  // Last, so the highlight crosses the bands as well.
  c.RoundedRect({body.x + 14, body.y + 8, body.width - 28, 10}, 5, Fill(pal::shine));
}

// A lid over the body (closed) or swung up behind it (open).
void Lid(Canvas& c, Kind kind, bool open) {
  const Material& m = MaterialOf(kind);
  if (!open) {
    // Overhangs the body by 12 pixels on each side (22 to 278 over 34 to 266) and reaches down to
    // 134, 10 below the body's top edge, so no gap shows.
    Rect lid{22, 70, 256, 64};
    Inked([&](const Fill& f, float g) { c.RoundedRect(lid, 24, f, g); },
          Fill::Vertical(lid.y, m.top, lid.yMax(), m.bottom));
    // The lid's bands sit 12 pixels further out than the body's, the same amount as the overhang.
    for (float x : {58.f, 218.f}) c.RoundedRect({x, lid.y, 24, lid.height}, 3, Fill(m.band));
    c.RoundedRect({lid.x + 20, lid.y + 8, lid.width - 40, 12}, 6, Fill(pal::shine));
    return;
  }
  // Tilted back: a slanted slab above the opening.
  const Vec2 slab[] = {{34, 124}, {266, 124}, {290, 30}, {58, 12}};
  // The gradient is turned over compared with the closed lid: the material's bottom colour is at
  // the raised edge, its top colour at the hinge line, 124.
  Inked([&](const Fill& f, float g) { c.Polygon(slab, f, g); }, Fill::Vertical(12, m.bottom, 124, m.top));
  // The raised edge slopes from y 12 on the left to 30 on the right, so the left band ends at 17
  // to 19 and the right one at 25 to 27, which keeps both on the slab.
  const Vec2 band1[] = {{78, 124}, {100, 124}, {114, 19}, {92, 17}};
  const Vec2 band2[] = {{206, 124}, {228, 124}, {248, 27}, {226, 25}};
  c.Polygon(band1, Fill(m.band));
  c.Polygon(band2, Fill(m.band));
}

void Opening(Canvas& c) {
  // The dark inside and the light coming out.
  c.RoundedRect({44, 112, 212, 26}, 10, Fill(pal::ink));
  // Laid over the dark strip, so the light seems to rise out of it.
  c.Ellipse({150, 120}, {96, 12}, Fill(Color{1, 0.95f, 0.6f, 0.9f}));
}

std::function<void(Canvas&)> BoxPicture(Kind kind, bool open) {
  // Captures kind and open by value, because the picture is painted after this function has
  // returned.
  return [=](Canvas& c) {
    c.Ellipse({150, 262}, {130, 14}, Fill(pal::shadow));
    // The order makes the depth. An open lid stands behind the box, so the body goes over its
    // lower edge and the opening over the body's rim; a closed lid goes on top of the body.
    if (open) {
      Lid(c, kind, true);
      Body(c, kind);
      Opening(c);
    } else {
      Body(c, kind);
      Lid(c, kind, false);
    }
  };
}

// A wheel of rays around a soft bright middle, each ray fading out towards the edge.
void Shine(Canvas& c) {
  const Vec2 centre{256, 256};
  constexpr int kRays = 14;
  for (int i = 0; i < kRays; ++i) {
    float a = i * 2 * kPi / kRays;
    // Half a ray's angle. Fourteen rays are 25.7 degrees apart and each is about 14 wide, so the
    // gaps are a little narrower than the rays. At a factor of 1 the rays would touch.
    float w = kPi / kRays * 0.55f;
    const Vec2 ray[] = {centre,
                        {centre.x + std::cos(a - w) * 250, centre.y + std::sin(a - w) * 250},
                        {centre.x + std::cos(a + w) * 250, centre.y + std::sin(a + w) * 250}};
    // The fade runs along one edge of the ray to full transparency at its outer corner, 250 from
    // the middle, so no hard end shows inside the 512-pixel picture.
    c.Polygon(ray, Fill::Linear(centre, Color{1, 0.96f, 0.7f, 0.55f}, ray[1], Color{1, 0.96f, 0.7f, 0}));
  }
  // Eight faint discs with radii from 110 down to 26. They overlap most in the middle, so the
  // brightness builds up inwards in small steps.
  for (int i = 0; i < 8; ++i) c.Circle(centre, 110 - i * 12.f, Fill(Color{1, 0.97f, 0.75f, 0.08f}));
}

void Glow(Canvas& c) {
  // The same stacking as in Shine, with twelve ellipses from 150 by 110 down to 29 by 22. The
  // largest stays 10 pixels clear of the picture's edges.
  for (int i = 0; i < 12; ++i)
    c.Ellipse({160, 120}, {150 - i * 11.f, 110 - i * 8.f}, Fill(Color{1, 0.95f, 0.6f, 0.07f}));
}

// The reward pictures, 220 px; the white copy is the silhouette alone (the flash).
void InkedOrWhite(bool white, const std::function<void(const Fill&, float)>& shape, const Fill& fill) {
  // The white copy calls the shape directly, with kit::kInk as the second number in place of what
  // Inked would pass. Using one shape for both copies keeps their outlines from drifting apart.
  if (white) {
    shape(Fill(pal::white), kit::kInk);
    return;
  }
  Inked(shape, fill);
}

// The closure keeps its own copy of white, so one function serves the coloured coin and its flash.
std::function<void(Canvas&)> RewardCoin(bool white) {
  return [=](Canvas& c) {
    Vec2 p{110, 110};
    InkedOrWhite(
        white, [&](const Fill& f, float g) { c.Circle(p, 92, f, g); },
        Fill::Vertical(18, pal::gold, 202, pal::goldDeep));
    // Details stop here for the white copy, which must stay a plain silhouette; anything added to
    // the coin belongs below this line.
    if (white) return;
    c.Ring(p, 68, 12, Fill(pal::goldDeep));
    // The star's tips reach 42 from the middle, well inside the ring at 68.
    c.Polygon(StarPoints(p, 5, 42, 19), Fill(pal::goldDeep));
    c.Ellipse({80, 62}, {24, 12}, Fill(pal::shine));
  };
}

std::function<void(Canvas&)> RewardGem(bool white) {
  return [=](Canvas& c) {
    const Vec2 outline[] = {{20, 84}, {58, 34}, {162, 34}, {200, 84}, {110, 196}};
    // The middle tone fills the whole stone first. The facets below leave its lower right part
    // uncovered, and that becomes the third shade.
    InkedOrWhite(
        white, [&](const Fill& f, float g) { c.Polygon(outline, f, g); }, Fill(pal::gemMid));
    if (white) return;
    // Repeats the first four points of the outline; if the stone's shape changes, these must
    // follow.
    const Vec2 crown[] = {{20, 84}, {58, 34}, {162, 34}, {200, 84}};
    c.Polygon(crown, Fill::Vertical(34, pal::gem, 84, pal::gemMid));
    const Vec2 left[] = {{20, 84}, {72, 84}, {110, 196}};
    c.Polygon(left, Fill(pal::gemDeep));
    // Shares the edge from (72, 84) to (110, 196) with the left facet, so no sliver of the base
    // colour shows between them.
    const Vec2 table[] = {{72, 84}, {148, 84}, {110, 196}};
    c.Polygon(table, Fill(pal::gem));
    const Vec2 glint[] = {{62, 46}, {90, 46}, {74, 72}};
    c.Polygon(glint, Fill(pal::white));
  };
}

std::function<void(Canvas&)> RewardFuel(bool white) {
  return [=](Canvas& c) {
    // Body, spout and handle are drawn by one callback and overlap, so they are inked as a single
    // can.
    auto can = [&](const Fill& f, float g) {
      c.RoundedRect({46, 62, 128, 142}, 20, f, g);
      const Vec2 spout[] = {{46, 84}, {46, 52}, {72, 20}, {94, 30}, {78, 60}};
      c.Polygon(spout, f, g);
      c.RoundedRect({108, 28, 60, 38}, 12, f, g);
    };
    InkedOrWhite(white, can, Fill::Vertical(28, pal::red, 204, pal::redDeep));
    if (white) return;
    // An ink patch stands for the gap under the handle, since the handle itself is a solid block.
    // The white copy therefore has no hole there.
    c.RoundedRect({122, 38, 32, 16}, 6, Fill(pal::ink));
    // Two thick strokes cross at (111, 138), near the middle of the can's front.
    c.Line({76, 100}, {146, 176}, 14, Fill(pal::redDeep));
    c.Line({146, 100}, {76, 176}, 14, Fill(pal::redDeep));
    c.RoundedRect({60, 76, 16, 46}, 8, Fill(pal::shine));
  };
}

// A purple panel in a gold frame; its centre is flat so it slices cleanly.
void DialogPanel(Canvas& c) {
  Inked(
      [&](const Fill& f, float g) {
        c.RoundedRect({8, 8, 176, 176}, 36, f, g);
      },
      Fill::Vertical(8, pal::gold, 184, pal::goldDeep), 6);
  // Set in by 10 pixels on each side of the gold shape, which is what makes the frame. The frame's
  // corners end at 44, inside the 60-pixel slice border.
  c.RoundedRect({18, 18, 156, 156}, 28, Fill::Vertical(18, Color::FromRGB(0x7d4fd6), 174, pal::purpleDeep));
  c.RoundedRect({32, 26, 128, 12}, 6, Fill(pal::shine));
}

// Draws the same envelope either way and adds the badge on top when marked.
void Envelope(Canvas& c, bool marked) {
  Rect body{14, 34, 140, 96};
  Inked([&](const Fill& f, float g) { c.RoundedRect(body, 12, f, g); },
        Fill::Vertical(body.y, pal::cream, body.yMax(), pal::creamDeep));
  // The tip is on the envelope's middle line, x = 14 + 70 = 84, where the two ink strokes below
  // also meet.
  const Vec2 flap[] = {{body.x + 6, body.y + 6}, {body.xMax() - 6, body.y + 6}, {84, 92}};
  c.Polygon(flap, Fill(pal::creamDeep));
  c.Line({body.x + 8, body.y + 8}, {84, 90}, 5, Fill(pal::ink));
  c.Line({body.xMax() - 8, body.y + 8}, {84, 90}, 5, Fill(pal::ink));
  // The lower folds are half transparent, so they read weaker than the flap's edges.
  c.Line({body.x + 10, body.yMax() - 10}, {62, 86}, 4, Fill(Color{0.11f, 0.1f, 0.17f, 0.5f}));
  c.Line({body.xMax() - 10, body.yMax() - 10}, {106, 86}, 4, Fill(Color{0.11f, 0.1f, 0.17f, 0.5f}));
  // Comes after the strokes, so the seal hides the point where they meet.
  Inked([&](const Fill& f, float g) { c.Circle({84, 92}, 13, f, g); }, Fill(pal::red), 5);
  if (!marked) return;
  // The "new" mark: a red badge with an exclamation mark.
  Vec2 b{152, 32};
  // The badge reaches to x = 175 and up to y = 9, beyond the envelope's own edge at 154. That is
  // why the picture is 184 wide, in both versions, so swapping them does not shift the envelope.
  Inked([&](const Fill& f, float g) { c.Circle(b, 23, f, g); },
        Fill::Vertical(b.y - 23, pal::red, b.y + 23, pal::redDeep), 6);
  c.RoundedRect({b.x - 4.5f, b.y - 15, 9, 19}, 4.5f, Fill(pal::white));
  c.Circle({b.x, b.y + 11}, 5, Fill(pal::white));
}

std::vector<ArtItem> Items() {
  std::vector<ArtItem> items;
  const std::pair<const char*, Kind> kinds[] = {{"small", Kind::Small}, {"heavy", Kind::Heavy}, {"mega", Kind::Mega}};
  for (auto [name, kind] : kinds) {
    // Names are put together from the kind and the state, as in "box_small_closed"; a lookup has
    // to spell them the same way.
    items.push_back(Item(std::string("box_") + name + "_closed", kBoxW, kBoxH, BoxPicture(kind, false)));
    items.push_back(Item(std::string("box_") + name + "_open", kBoxW, kBoxH, BoxPicture(kind, true)));
  }
  items.push_back(Item("box_shine", 512, 512, Shine));
  items.push_back(Item("box_glow", 320, 240, Glow));
  // Each reward is added twice, plain as "reward_coin" and as "reward_coin_white", at the same
  // size so the flash lies exactly over the picture.
  for (bool white : {false, true}) {
    std::string suffix = white ? "_white" : "";
    items.push_back(Item("reward_coin" + suffix, 220, 220, RewardCoin(white)));
    items.push_back(Item("reward_gem" + suffix, 220, 220, RewardGem(white)));
    items.push_back(Item("reward_fuel" + suffix, 220, 220, RewardFuel(white)));
  }
  items.push_back(Item("box_dialog_panel", 192, 192, DialogPanel, {60, 60, 60, 60}));
  items.push_back(Item("envelope", 184, 140, [](Canvas& c) { Envelope(c, false); }));
  items.push_back(Item("envelope_new", 184, 140, [](Canvas& c) { Envelope(c, true); }));
  // The promo pictures are moved into this list, so they share the atlas and are found through the
  // same Get.
  for (ArtItem& promo : PromoItems()) items.push_back(std::move(promo));
  return items;
}

const Atlas& TheAtlas() {
  // The first lookup pays for painting all the pictures; after that the atlas is only read.
  static const Atlas atlas = BuildAtlas(Items());
  return atlas;
}

}  // namespace

engine::render::SpritePtr Get(std::string_view name) { return FindSprite(TheAtlas(), name, "box picture"); }

}  // namespace art::boxes
