#include "scenes/stage_road.h"

#include <algorithm>
#include <vector>

#include "art/palette.h"
#include "core/ui/layers.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/render/shape_renderer.h"
#include "stage/run/finish.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace pal = art::palette;

/// Metres between the road's points; control points come on top.
constexpr float kSampleStep = 0.75f;
/// How far the road's collider may leave the sampled curve where it runs
/// straight enough, and its longest edge, in metres.
constexpr float kStraightTolerance = 0.01f, kLongestEdge = 4;
/// Points per chain: short enough for a chunk to be culled from view.
constexpr size_t kChunkPoints = 120;
/// Draw orders of the marks: in front of the road, behind the car.
constexpr int kMarkOrder = 8;

void Wall(engine::Scene& scene, const char* name, Vec2 at) {
  GameObject& wall = scene.CreateGameObject(name);
  wall.layer = Layers::WALL;
  wall.transform().position(at);
  wall.AddComponent<engine::BoxCollider2D>().size({2, 400});
}

void Square(engine::render::ShapeRenderer& shape, Vec2 at, float size, Color colour) {
  const Vec2 q[] = {at, at + Vec2{size, 0}, at + Vec2{size, size}, at + Vec2{0, size}};
  shape.AddPolygon(q, colour);
}

// A post with a flag of squares: chequered for the finish, green for the start, red for the end.
void Banner(GameObject& mark, float height, int columns, Color a, Color b) {
  auto& shape = mark.AddComponent<engine::render::ShapeRenderer>();
  const Vec2 post[] = {{-0.12f, -1}, {0.12f, -1}, {0.12f, height}, {-0.12f, height}};
  shape.AddPolygon(post, pal::ink);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < columns; ++col) {
      Square(shape, {0.12f + static_cast<float>(col) * 0.45f, height - 1.35f + static_cast<float>(row) * 0.45f}, 0.45f,
             (row + col) % 2 == 0 ? a : b);
    }
  }
  shape.sortingOrder = kMarkOrder;
}

}  // namespace

void BuildStageRoad(engine::Scene& scene, const StageFile& file, const std::optional<art::TerrainStyle>& style) {
  const RoadCurve curve = file.Curve();
  std::vector<Vec2> surface = curve.Sample(file.roadStartX(), file.roadEndX(), kSampleStep);
  float low = surface.front().y;
  for (Vec2 p : surface) low = std::min(low, p.y);
  GameObject& road = scene.CreateGameObject("Road");
  for (size_t first = 0, index = 0; first + 1 < surface.size(); first += kChunkPoints - 1, ++index) {
    size_t last = std::min(first + kChunkPoints - 1, surface.size() - 1);
    std::vector<Vec2> chunk(surface.begin() + static_cast<long>(first), surface.begin() + static_cast<long>(last) + 1);
    GameObject& piece = engine::CreateGameObject("road " + std::to_string(index), &road.transform());
    piece.layer = Layers::ROAD;
    auto& edge = piece.AddComponent<engine::EdgeCollider2D>();
    // Solid below: the chain runs right to left, its ghosts the neighbours' points.
    edge.points(engine::EdgeCollider2D::Straighten({chunk.rbegin(), chunk.rend()}, kStraightTolerance, kLongestEdge));
    if (last + 1 < surface.size()) edge.adjacentStartPoint(surface[last + 1]);
    if (first > 0) edge.adjacentEndPoint(surface[first - 1]);
    edge.sharedMaterial({file.friction, 0});
    if (style) art::BuildTerrain(piece, chunk, low - 40, *style);
  }
  Wall(scene, "road start wall", {file.roadStartX() - 1, curve.HeightAt(file.roadStartX())});
  Wall(scene, "road end wall", {file.roadEndX() + 1, curve.HeightAt(file.roadEndX())});
}

StageMarks BuildStageMarks(engine::Scene& scene, const StageFile& file, bool withPictures) {
  StageMarks marks;
  GameObject& start = scene.CreateGameObject("start");
  start.transform().position({file.startX, file.HeightAt(file.startX)});
  if (withPictures) Banner(start, 4.5f, 3, pal::greenDeep, pal::green);
  marks.start = &start;

  GameObject& line = scene.CreateGameObject("FinishLine");
  GameObject& finish = engine::CreateGameObject("finish", &line.transform());
  finish.layer = Layers::FINISH;
  finish.transform().position({file.finishX, file.HeightAt(file.finishX)});
  auto& trigger = finish.AddComponent<engine::BoxCollider2D>();
  trigger.isTrigger(true);
  // Tall and reaching ahead of the line, so a car flying high over it or crossing
  // it fast between two steps still finishes.
  trigger.size({4, 400});
  trigger.offset({1.5f, 195});
  finish.AddComponent<Finish>();
  if (withPictures) Banner(finish, 5.5f, 4, pal::ink, pal::white);
  GameObject& end = engine::CreateGameObject("end", &line.transform());
  end.transform().position({file.endX, file.HeightAt(file.endX)});
  if (withPictures) Banner(end, 2.6f, 2, pal::redDeep, pal::white);
  marks.finish = &finish;
  return marks;
}

}  // namespace scenes
