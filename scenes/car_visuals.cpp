#include "scenes/car_visuals.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/cars/car_shapes.h"
#include "art/palette.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "stage/car/car_controller.h"
#include "stage/car/gun.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;
namespace pal = art::palette;

std::vector<Vec2> Circle(float r, int n = 20) {
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    float a = i * 2 * engine::Mathf::PI / n;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return pts;
}

void AddGun(GameObject& car, CarController& controller, Vec2 at, bool second) {
  GameObject& g = engine::CreateGameObject(second ? "gun2" : "gun", &car.transform());
  g.layer = Layers::GUN;
  g.transform().localPosition(at);
  auto& gun = g.AddComponent<Gun>();
  auto& trigger = g.AddComponent<engine::BoxCollider2D>();
  trigger.isTrigger(true);
  trigger.size({6, 2.5f});
  trigger.offset({4, 0});
  gun.gunTrigger = &trigger;
  g.SetActive(false);
  if (second) {
    controller.gun2 = &gun;
  } else {
    controller.gun = &gun;
  }
}

}  // namespace

void AddCarVisuals(GameObject& car, CarController& controller, int carId) {
  const art::cars::CarShape& shape = art::cars::Shape(carId);
  GameObject& bodyArt = engine::CreateGameObject("body", &car.transform());
  auto& hull = bodyArt.AddComponent<render::ShapeRenderer>();
  hull.AddPolygon(shape.outline, pal::red);
  hull.sortingOrder = 20;
  for (size_t i = 0; i < controller.wheelColliders.size(); ++i) {
    GameObject& wheel = controller.wheelColliders[i]->gameObject();
    auto& tyre = wheel.AddComponent<render::ShapeRenderer>();
    auto pts = Circle(controller.wheelColliders[i]->radius());
    tyre.AddPolygon(pts, pal::tyre);
    tyre.AddPolygon(Circle(controller.wheelColliders[i]->radius() * 0.5f, 5), pal::steel);
    tyre.sortingOrder = 22;
  }
  engine::Rect box = art::cars::Bounds(shape.outline);
  AddGun(car, controller, {box.xMax() - 1.0f, box.yMax() + 0.1f}, false);
}

}  // namespace scenes
