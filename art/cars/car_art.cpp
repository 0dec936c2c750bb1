// The add-on parts of the cars and each car's atlas of pictures.
#include "art/cars/car_art.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "art/cars/car_bodies.h"
#include "art/cars/car_painter.h"
#include "art/cars/car_shapes.h"
#include "art/palette.h"
#include "art/raster/atlas.h"
#include "core/data/car_data.h"

namespace art::cars {
namespace {

namespace pal = palette;
using V = Vec2;

// An item drawn in car space over `frame`, its pivot on the car's origin.
ArtItem Framed(std::string name, Rect frame, std::function<void(CarPainter&)> draw) {
  ArtItem item;
  item.name = std::move(name);
  // The size is rounded up to whole pixels, so the picture can be a little larger than the frame
  // but not smaller.
  item.width = static_cast<int>(std::ceil(frame.width * kPixelsPerMetre));
  item.height = static_cast<int>(std::ceil(frame.height * kPixelsPerMetre));
  item.pixelsPerUnit = kPixelsPerMetre;
  // The pivot is a fraction of the picture, taken from the rounded-up size so that it stays on the
  // car's origin. A frame that starts at -0.45 and is 0.9 wide gives about 0.5, the middle.
  item.pivot = {-frame.x / (item.width / kPixelsPerMetre), -frame.y / (item.height / kPixelsPerMetre)};
  // Both are captured by value because the item is painted after this function has returned.
  item.draw = [frame, draw](Canvas& c) {
    CarPainter p(c, frame);
    draw(p);
  };
  return item;
}

// ---- wheels: a chunkier tread and a brighter rim with every tyre level ----

struct Rim {
  Color face, deep;
};

// The order of the tests decides which colours win: levels 3 and 2 override a car's own rim, and
// that rim overrides the steel ones. A car with its own rim therefore looks the same at levels 0
// and 1.
Rim RimOf(std::string_view kind, int level) {
  if (level == 3) return {pal::gold, pal::goldDeep};
  if (level == 2) return {Color::FromRGB(0x8fe1ff), pal::blueDeep};
  if (auto own = OwnRim(kind)) return {own->face, own->deep};
  if (level == 1) return {pal::steelDeep, pal::ink};
  return {pal::steel, pal::steelDeep};
}

// Paints from the outside in, as later shapes cover earlier ones: outline, tyre, tread, rim,
// spokes, hub.
void Wheel(CarPainter& p, float r, std::string_view kind, int level) {
  V c{0, 0};
  float ink = 4;
  p.Circle(c, r, Fill(pal::ink), ink);
  p.Circle(c, r, Fill(pal::tyre));
  // Tread blocks round the tyre: more and bigger the higher the level.
  int blocks = 10 + 4 * level;
  // Level 0 gives 10 blocks 0.1 r deep, level 3 gives 22 blocks 0.22 r deep. Those begin at 0.78
  // r, still clear of the 0.62 r rim.
  float depth = r * (0.1f + 0.04f * level);
  for (int i = 0; i < blocks; ++i) {
    float a = i * 2 * engine::Mathf::PI / blocks;
    V d{std::cos(a), std::sin(a)};
    p.Line(d * (r - depth), d * (r - 0.01f), r * (0.12f + 0.02f * level), Fill(pal::ink));
  }
  Rim rim = RimOf(kind, level);
  float rimR = r * (level >= 2 ? 0.62f : 0.55f);
  p.Circle(c, rimR, Fill(pal::ink), 2);
  p.Circle(c, rimR, p.Vertical(rimR, rim.face, -rimR, rim.deep));
  int spokes = level >= 2 ? 6 : 5;
  for (int i = 0; i < spokes; ++i) {
    float a = i * 2 * engine::Mathf::PI / spokes + 0.3f;
    p.Line(c, V{std::cos(a), std::sin(a)} * rimR * 0.85f, r * 0.1f, Fill(rim.deep));
  }
  p.Circle(c, rimR * 0.28f, Fill(pal::ink));
  p.Circle({-rimR * 0.3f, rimR * 0.35f}, rimR * 0.15f, Fill(pal::shine));
}

ArtItem WheelItem(std::string name, float radius, std::string kind, int level) {
  // The extra 0.06 m leaves room for the ink outline. The frame is a square around the origin,
  // which puts the pivot at the hub.
  float half = radius + 0.06f;
  return Framed(std::move(name), {-half, -half, 2 * half, 2 * half},
                [=](CarPainter& p) { Wheel(p, radius, kind, level); });
}

// ---- armour: side plates, a front ram, then window bars and a rear guard ----

void Rivets(CarPainter& p, Rect r) {
  // Columns start 0.1 in from the left and stop 0.05 short of the right edge: a plate 0.6 wide
  // gets two, at 0.1 and 0.45.
  for (float x = r.x + 0.1f; x < r.xMax() - 0.05f; x += 0.35f) {
    p.Circle({x, r.y + 0.07f}, 0.03f, Fill(pal::steelDeep));
    p.Circle({x, r.yMax() - 0.07f}, 0.03f, Fill(pal::steelDeep));
  }
}

// Relies on the wheels being listed from the back of the car to the front, and on there being at
// least one.
void SidePlate(CarPainter& p, const CarShape& s) {
  Rect b = Bounds(s.outline);
  // A door plate between the wheels, low on the flank.
  float x0 = s.wheels.front().x + s.wheelRadii.front() + 0.12f;
  float x1 = s.wheels.back().x - s.wheelRadii.back() - 0.12f;
  // With three or more wheels the plate goes into the gap before the frontmost one, so it does not
  // run across a middle wheel.
  if (s.wheels.size() > 2) x0 = s.wheels[s.wheels.size() - 2].x + s.wheelRadii.front() + 0.12f;
  // A gap that is too narrow, or even negative, still gets a plate 0.6 wide about its middle: 0.5
  // and 0.3 become 0.1 and 0.7. The plate may then overlap the wheels.
  if (x1 - x0 < 0.6f) {
    float mid = (x0 + x1) / 2;
    x0 = mid - 0.3f;
    x1 = mid + 0.3f;
  }
  float h = std::min(0.34f, b.height * 0.28f);
  Rect plate{x0, b.y + 0.08f, x1 - x0, h};
  p.InkedBox(plate, 0.05f, p.Vertical(plate.yMax(), pal::steel, plate.y, pal::steelDeep), 4);
  Rivets(p, plate);
}

// Hangs on the front lower corner of the outline's bounds and reaches 0.35 beyond it, within the
// 0.6 that the armour frame in AtlasItems leaves there.
void FrontRam(CarPainter& p, const CarShape& s) {
  Rect b = Bounds(s.outline);
  float x = b.xMax(), y = b.y;
  const V ram[] = {{x - 0.15f, y - 0.05f}, {x + 0.35f, y + 0.02f}, {x + 0.35f, y + 0.45f}, {x - 0.1f, y + 0.55f}};
  p.InkedPolygon(ram, p.Vertical(y + 0.55f, pal::steel, y, pal::steelDeep), 4);
  for (int i = 0; i < 3; ++i)
    p.Line({x + 0.05f, y + 0.1f + i * 0.14f}, {x + 0.33f, y + 0.12f + i * 0.13f}, 0.04f, Fill(pal::ink));
}

void Cage(CarPainter& p, const CarShape& s) {
  Rect b = Bounds(s.outline);
  // Two bars across the windscreen side, a roof plate and a guard behind.
  float y0 = b.y + b.height * 0.55f, y1 = b.yMax() - 0.08f;
  float x = b.x + b.width * 0.62f;
  for (int i = 0; i < 2; ++i)
    p.InkedLine({x + i * 0.28f, y0}, {x + i * 0.28f - 0.08f, y1}, 0.05f, Fill(pal::steelDeep), 2);
  const V guard[] = {{b.x - 0.3f, b.y}, {b.x + 0.1f, b.y}, {b.x + 0.1f, b.y + 0.5f}, {b.x - 0.3f, b.y + 0.42f}};
  p.InkedPolygon(guard, p.Vertical(b.y + 0.5f, pal::steel, b.y, pal::steelDeep), 4);
  Rect roof{b.x + b.width * 0.25f, b.yMax() - 0.02f, b.width * 0.3f, 0.1f};
  p.InkedBox(roof, 0.04f, Fill(pal::steel), 3);
  // The taller rectangle makes up for the 0.07 inset in Rivets: the rows land 0.03 and 0.07 above
  // the roof plate's lower edge, inside its 0.1 height.
  Rivets(p, {roof.x, roof.y - 0.04f, roof.width, 0.18f});
}

// ---- turbo: two nozzles at the back ----

void Thruster(CarPainter& p, V outlet) {
  // The second nozzle sits 0.24 above the first. Each cone is widest at the outlet and narrows
  // towards the front, where a pipe leads on into the body.
  for (float dy : {0.0f, 0.24f}) {
    V o = outlet + V{0, dy};
    const V cone[] = {{o.x, o.y - 0.13f}, {o.x + 0.35f, o.y - 0.07f}, {o.x + 0.35f, o.y + 0.07f}, {o.x, o.y + 0.13f}};
    p.InkedPolygon(cone, p.Vertical(o.y + 0.13f, pal::steel, o.y - 0.13f, pal::steelDeep), 3);
    p.Ellipse({o.x, o.y}, {0.04f, 0.12f}, Fill(pal::orange));
    p.Line({o.x + 0.3f, o.y}, {o.x + 0.7f, o.y}, 0.06f, Fill(pal::steelDeep), 2);
  }
}

// ---- gun ----

void GunBase(CarPainter& p) {
  const V foot[] = {{-0.35f, 0}, {0.35f, 0}, {0.25f, 0.22f}, {-0.25f, 0.22f}};
  p.InkedPolygon(foot, p.Vertical(0.22f, pal::steelDeep, 0, pal::navyDeep), 3);
  p.InkedCircle({0, 0.3f}, 0.18f, p.Vertical(0.48f, pal::steel, 0.12f, pal::steelDeep), 3);
}

void GunBarrel(CarPainter& p) {
  // The barrel's axis lies at y = 0.3 and the muzzle ends at x = 0.96. kMuzzle in the header
  // repeats this spot for the flash, so change them together.
  p.InkedBox({0.05f, 0.24f, 0.85f, 0.12f}, 0.04f, p.Vertical(0.36f, pal::steel, 0.24f, pal::steelDeep), 3);
  p.InkedBox({0.8f, 0.21f, 0.16f, 0.18f}, 0.04f, Fill(pal::ink), 2);
}

void Flash(CarPainter& p) {
  // Fourteen points alternate between a long and a short radius, which makes a star of seven tips.
  // The 1.4 stretches it along the barrel to 0.448, inside the 0.5 half width of its frame.
  std::vector<V> star;
  for (int i = 0; i < 14; ++i) {
    float a = i * engine::Mathf::PI / 7;
    float r = i % 2 == 0 ? 0.32f : 0.13f;
    star.push_back({std::cos(a) * r * 1.4f, std::sin(a) * r});
  }
  p.Polygon(star, Fill(pal::orange));
  p.Circle({0, 0}, 0.1f, Fill(pal::white));
}

// ---- tow hook ----

void Hook(CarPainter& p, V at, bool heavy) {
  Color face = heavy ? pal::gold : pal::steel, deep = heavy ? pal::goldDeep : pal::steelDeep;
  float w = heavy ? 0.1f : 0.07f;
  p.InkedBox({at.x - 0.08f, at.y - 0.05f, 0.16f, 0.14f}, 0.03f, Fill(deep), 2);
  p.InkedLine({at.x, at.y - 0.05f}, {at.x, at.y - 0.3f}, w, Fill(face), 3);
  // A dark ring with a narrower coloured one on top leaves an ink edge on both sides of the hook.
  p.Ring({at.x + 0.1f, at.y - 0.35f}, 0.1f, w, Fill(pal::ink));
  p.Ring({at.x + 0.1f, at.y - 0.35f}, 0.1f, w * 0.6f, Fill(face));
}

}  // namespace

// The names given here are the keys Pictures looks up, so a renamed item would leave its picture
// empty there.
std::vector<ArtItem> AtlasItems(const CarData& car) {
  CarShape s = ShapeOf(car);
  std::vector<ArtItem> items;
  // The record is copied into the closure, so the item can outlive the caller's car. DrawBody
  // works out the same BodyFrame again, and the two must agree for the body to sit on the pivot.
  items.push_back(Framed("body", BodyFrame(s), [car](CarPainter& p) { DrawBody(p.canvas(), car); }));
  // Front pictures are made just for cars whose last wheel differs in size from the first; for
  // others the lookup in Pictures finds nothing.
  bool oddFront = !s.wheelRadii.empty() && s.wheelRadii.back() != s.wheelRadii.front();
  int last = static_cast<int>(s.wheels.size()) - 1;
  for (int level = 0; level < 4; ++level) {
    items.push_back(WheelItem("wheel" + std::to_string(level), WheelPictureRadius(car, 0, level), car.kind, level));
    if (oddFront) {
      items.push_back(
          WheelItem("front" + std::to_string(level), WheelPictureRadius(car, last, level), car.kind, level));
    }
  }
  Rect b = Bounds(s.outline);
  // One frame serves the three armour pictures, with room for the ram in front and the guard
  // behind.
  Rect around{b.x - 0.5f, b.y - 0.3f, b.width + 1.1f, b.height + 0.5f};
  items.push_back(Framed("armor1", around, [s](CarPainter& p) { SidePlate(p, s); }));
  items.push_back(Framed("armor2", around, [s](CarPainter& p) { FrontRam(p, s); }));
  items.push_back(Framed("armor3", around, [s](CarPainter& p) { Cage(p, s); }));
  V t = car.mounts.thruster;
  items.push_back(Framed("turbo", {t.x - 0.15f, t.y - 0.3f, 1.1f, 0.75f}, [t](CarPainter& p) { Thruster(p, t); }));
  items.push_back(Framed("gunBase", {-0.45f, -0.1f, 0.9f, 0.7f}, GunBase));
  items.push_back(Framed("gunBarrel", {-0.1f, 0.1f, 1.2f, 0.4f}, GunBarrel));
  items.push_back(Framed("gunFlash", {-0.5f, -0.4f, 1.0f, 0.8f}, Flash));
  if (car.mounts.hook) {
    V h = *car.mounts.hook;
    Rect hf{h.x - 0.25f, h.y - 0.6f, 0.6f, 0.8f};
    items.push_back(Framed("hook", hf, [h](CarPainter& p) { Hook(p, h, false); }));
    items.push_back(Framed("hookGold", hf, [h](CarPainter& p) { Hook(p, h, true); }));
  }
  return items;
}

// Out-of-range arguments are clamped rather than refused: tyre level 3 of a record with two levels
// reads level 1, and a wheel index past the list reads the last radius. Without any radii the
// result is 0.4.
float WheelPictureRadius(const CarData& car, int wheelIndex, int tyreLevel) {
  const auto& levels = car.carWheelsUpgradesData;
  if (levels.empty()) return 0.4f;
  int level = std::clamp(tyreLevel, 0, static_cast<int>(levels.size()) - 1);
  // A tyre level the reader left empty keeps the base wheels, and so their pictures.
  if (levels[static_cast<size_t>(level)].colliderRadiuses.empty()) level = 0;
  const std::vector<float>& radii = levels[static_cast<size_t>(level)].colliderRadiuses;
  if (radii.empty()) return 0.4f;
  size_t i = static_cast<size_t>(std::clamp(wheelIndex, 0, static_cast<int>(radii.size()) - 1));
  // Uses the level actually read, so radius and scale belong together: a collider of 0.5 with a
  // scale of 1.25 is drawn at 0.4.
  return radii[i] / car.WheelPictureScale(level);
}

const CarPictures& Pictures(int carId) { return Pictures(CarData::Get(carId)); }

const CarPictures& Pictures(const CarData& car) {
  // Keyed by car id alone, so a later record with the same id gets the first one's pictures. Map
  // nodes stay put on insertion, which keeps the returned references valid.
  static std::map<int, CarPictures> made;
  auto it = made.find(car.carId);
  if (it != made.end()) return it->second;
  Atlas atlas = BuildAtlas(AtlasItems(car), 1024);
  auto get = [&](const std::string& name) -> engine::render::SpritePtr {
    auto found = atlas.sprites.find(name);
    return found == atlas.sprites.end() ? nullptr : found->second;
  };
  CarPictures pics;
  pics.body = get("body");
  for (int level = 0; level < 4; ++level) {
    pics.wheels[static_cast<size_t>(level)] = get("wheel" + std::to_string(level));
    pics.frontWheels[static_cast<size_t>(level)] = get("front" + std::to_string(level));
  }
  for (int n = 0; n < 3; ++n) pics.armor[static_cast<size_t>(n)] = get("armor" + std::to_string(n + 1));
  pics.turbo = get("turbo");
  pics.gunBase = get("gunBase");
  pics.gunBarrel = get("gunBarrel");
  pics.gunFlash = get("gunFlash");
  pics.hook = get("hook");
  pics.hookUpgraded = get("hookGold");
  return made.emplace(car.carId, std::move(pics)).first->second;
}

}  // namespace art::cars
