/*
 * Draws small side views of the cars, body and wheels merged into one white shape, and serves them
 * from a single atlas. The first request builds the pictures for the whole line-up, and later ones
 * just look theirs up by a name made from the car id. Building and lookup must form that name the
 * same way.
 */
#include "art/cars/car_silhouettes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "art/cars/car_shapes.h"
#include "art/palette.h"
#include "art/raster/atlas.h"
#include "core/data/car_data.h"
#include "core/data/car_ids.h"

namespace art::cars {
namespace {

constexpr int kWidth = 160, kHeight = 80;
constexpr float kMargin = 8, kInk = 5;

// Draws one car's outline and wheels scaled into the picture, upright, wheels on the bottom.
void Draw(Canvas& c, int carId) {
  const CarShape shape = ShapeOf(CarData::Get(carId));
  engine::Rect box = Bounds(shape.outline);
  for (size_t i = 0; i < shape.wheels.size(); ++i) {
    // A wheel with no matching radius counts as 0.4 m here and again when drawn, so the box fits
    // what is painted.
    float r = i < shape.wheelRadii.size() ? shape.wheelRadii[i] : 0.4f;
    Vec2 w = shape.wheels[i];
    float x0 = std::min(box.x, w.x - r), y0 = std::min(box.y, w.y - r);
    float x1 = std::max(box.xMax(), w.x + r), y1 = std::max(box.yMax(), w.y + r);
    box = {x0, y0, x1 - x0, y1 - y0};
  }
  // The tighter side sets the scale: a 4 x 2 m box gives min(144 / 4, 64 / 2) = 32 px per metre, a
  // 128 x 64 px picture, offset by 16 and 8. The 8 px margin also holds the 5 px of ink.
  float scale = std::min((kWidth - 2 * kMargin) / box.width, (kHeight - 2 * kMargin) / box.height);
  Vec2 offset{(kWidth - box.width * scale) / 2, (kHeight - box.height * scale) / 2};
  auto P = [&](Vec2 m) { return Vec2{offset.x + (m.x - box.x) * scale, offset.y + (box.yMax() - m.y) * scale}; };
  std::vector<Vec2> outline;
  for (Vec2 m : shape.outline) outline.push_back(P(m));
  // The ink first, grown by the outline width, then the white shape over it.
  for (bool ink : {true, false}) {
    Fill fill = ink ? Fill(palette::ink) : Fill(palette::white);
    float grow = ink ? kInk : 0;
    c.Polygon(outline, fill, grow);
    for (size_t i = 0; i < shape.wheels.size(); ++i) {
      float r = i < shape.wheelRadii.size() ? shape.wheelRadii[i] : 0.4f;
      c.Circle(P(shape.wheels[i]), r * scale, fill, grow);
    }
  }
}

const Atlas& TheAtlas() {
  static const Atlas atlas = [] {
    std::vector<ArtItem> items;
    for (int id = 0; id < kCarCount; ++id) {
      ArtItem item;
      item.name = "silhouette_" + std::to_string(id);
      item.width = kWidth;
      item.height = kHeight;
      // The id is captured by value because the drawing runs after this loop step has ended.
      item.draw = [id](Canvas& c) { Draw(c, id); };
      items.push_back(std::move(item));
    }
    return BuildAtlas(items);
  }();
  return atlas;
}

}  // namespace

engine::render::SpritePtr Silhouette(int carId) {
  if (carId < 0 || carId >= kCarCount) carId = 0;
  return TheAtlas().sprites.at("silhouette_" + std::to_string(carId));
}

}  // namespace art::cars
