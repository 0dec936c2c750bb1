/*
 * Sets a motorised car loose on a sine-wave road with stacks of loose crates ahead. Hills is the
 * shared height function: the drawn ground, the collision chain, the car's start and the crates'
 * drop heights all come from it, so a change there moves them together. Once built, the physics
 * bodies run by themselves, and FollowCar moves the camera after the car.
 */
#include "scenes/physics_demo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/palette.h"
#include "art/sprites.h"
#include "art/terrain_art.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec2;
namespace pal = art::palette;

constexpr float kRoadStart = -30, kRoadEnd = 330, kChunk = 40;

// The amplitudes add up to 2.8, so heights stay within 2.8 of zero.
float Hills(float x) {
  return 1.6f * std::sin(x * 0.11f) + 0.7f * std::sin(x * 0.37f + 1.3f) - 0.5f * std::cos(x * 0.05f);
}

// Keeps the car a little left of centre.
class FollowCar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  void LateUpdate() override {
    // With no target the camera stays where it is. Only position is copied, so the view stays
    // level while the car pitches.
    if (!target) return;
    Vec2 p = target->transform().position();
    transform().position({p.x + 3, p.y + 1});
  }
};

void BuildRoad(engine::Scene& scene) {
  std::vector<Vec2> surface;
  // Same 0.5 spacing as the collision points below, so the drawn edge and the solid one share
  // their corners.
  for (float x = kRoadStart; x <= kRoadEnd + 0.01f; x += 0.5f) surface.push_back({x, Hills(x)});
  art::BuildTerrain(scene.CreateGameObject("ground"), surface, -12);
  // Chunks of chain, listed right to left (solid below), each naming its neighbours' points.
  for (float x0 = kRoadStart; x0 < kRoadEnd; x0 += kChunk) {
    // The 360 metres split into nine chunks, from -30 to 10 up to 290 to 330; the min would
    // shorten the last one if the length stopped being a multiple of kChunk.
    float x1 = std::min(x0 + kChunk, kRoadEnd);
    std::vector<Vec2> pts;
    for (float x = x1; x >= x0 - 0.01f; x -= 0.5f) pts.push_back({x, Hills(x)});
    auto& chunk = scene.CreateGameObject("road");
    chunk.layer = 9;
    auto& edge = chunk.AddComponent<engine::EdgeCollider2D>();
    // Points run right to left, so the start neighbour lies past the right end. For the chunk from
    // 10 to 50 these are 50.5 and 9.5, the points the next chunks really have, which keeps wheels
    // from catching on the seams.
    edge.adjacentStartPoint(Vec2{x1 + 0.5f, Hills(x1 + 0.5f)});
    edge.adjacentEndPoint(Vec2{x0 - 0.5f, Hills(x0 - 0.5f)});
    edge.points(std::move(pts));
    edge.sharedMaterial({0.9f, 0});
  }
}

engine::GameObject& BuildCar(engine::Scene& scene, Vec2 at) {
  auto& car = scene.CreateGameObject("car");
  car.layer = 8;
  car.transform().position(at);
  auto& body = car.AddComponent<engine::Rigidbody2D>();
  body.mass(6);
  car.AddComponent<engine::render::SpriteRenderer>().sprite = art::Sprites::Get("car_body");
  car.GetComponent<engine::render::SpriteRenderer>()->sortingOrder = 10;
  // The hull's underside is at -0.45 and the tyres reach down to -0.55 - 0.45 = -1, leaving 0.55
  // of clearance.
  car.AddComponent<engine::PolygonCollider2D>().points(
      {{-1.55f, -0.45f}, {1.55f, -0.45f}, {1.55f, 0.1f}, {0.6f, 0.25f}, {0.2f, 0.7f}, {-0.9f, 0.7f}, {-1.55f, 0.2f}});
  // A lower centre of mass makes the car harder to tip over.
  body.centerOfMass({0, -0.2f});
  for (float wx : {-0.8f, 0.82f}) {
    auto& wheel = scene.CreateGameObject(wx < 0 ? "rear wheel" : "front wheel", &car.transform());
    wheel.layer = 8;
    wheel.transform().localPosition({wx, -0.55f});
    auto& wb = wheel.AddComponent<engine::Rigidbody2D>();
    wb.mass(1);
    auto& tyre = wheel.AddComponent<engine::CircleCollider2D>();
    tyre.radius(0.45f);
    tyre.sharedMaterial({1.2f, 0.1f});
    auto& sr = wheel.AddComponent<engine::render::SpriteRenderer>();
    sr.sprite = art::Sprites::Get("car_wheel");
    sr.sortingOrder = 11;
    // Both joints sit on the car body, and each anchor matches its wheel's local position, so the
    // wheels start in place; move the two together. Both wheels are driven.
    auto& joint = car.AddComponent<engine::WheelJoint2D>();
    joint.anchor({wx, -0.55f});
    joint.suspension({0.7f, 4, 90});
    joint.motor({-900, 150});
    joint.useMotor(true);
    joint.connectedBody(&wb);
  }
  return car;
}

void BuildCrates(engine::Scene& scene) {
  const Vec2 square[] = {{-0.35f, -0.35f}, {0.35f, -0.35f}, {0.35f, 0.35f}, {-0.35f, 0.35f}};
  const Vec2 inner[] = {{-0.27f, -0.27f}, {0.27f, -0.27f}, {0.27f, 0.27f}, {-0.27f, 0.27f}};
  // Three stacks, dropped crooked so they land tumbling.
  for (int i = 0; i < 12; ++i) {
    // i / 4 picks the stack and i % 4 the level: crate 6 is level 2 of the stack at x 16, 3.8
    // above the road and turned 46 degrees. Levels are 1.3 apart, more than the 0.99 diagonal of a
    // crate, so none overlap at the start.
    float x = 9.f + (i / 4) * 7.f + (i % 2) * 0.3f;
    auto& crate = scene.CreateGameObject("crate");
    crate.layer = 11;
    crate.transform().SetPositionAndRotation({x, Hills(x) + 1.2f + (i % 4) * 1.3f}, (i % 4) * 23.f);
    crate.AddComponent<engine::Rigidbody2D>().mass(0.15f);
    crate.AddComponent<engine::BoxCollider2D>().size({0.7f, 0.7f});
    auto& shape = crate.AddComponent<engine::render::ShapeRenderer>();
    shape.AddPolygon(square, pal::orangeDeep);
    shape.AddPolygon(inner, pal::orange);
    shape.sortingOrder = 8;
  }
}

}  // namespace

void BuildPhysicsDemoScene(engine::Scene& scene) {
  auto& camera = scene.CreateGameObject("Main Camera");
  camera.tag = "MainCamera";
  auto& cam = camera.AddComponent<engine::render::Camera>();
  cam.orthographicSize = 6;
  cam.backgroundColor = pal::sky;
  BuildRoad(scene);
  // The tyres hang 1 below the car's origin, so it falls about 2.5 before touching the road.
  auto& car = BuildCar(scene, {0, Hills(0) + 3.5f});
  BuildCrates(scene);
  camera.AddComponent<FollowCar>().target = &car;
  camera.transform().position({3, Hills(0) + 3});
}

}  // namespace scenes
