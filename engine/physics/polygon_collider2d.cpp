/*
 * Stores an outline and rebuilds the collider from it, cutting it into convex Box2D polygons.
 */
#include "engine/physics/polygon_collider2d.h"

#include <box2d/box2d.h>

#include "engine/physics/polygon_decompose.h"
#include "engine/physics/shape_util.h"

namespace engine {

void PolygonCollider2D::points(std::vector<Vec2> p) {
  points_ = std::move(p);
  Rebuild();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) const {
  std::vector<Vec2> world;
  world.reserve(points_.size());
  // Points go to body space before the cut, so the weld distance applies at the final scale and a
  // mirrored outline is still turned counter-clockwise.
  for (Vec2 p : points_) world.push_back(toBody.Point(p + offset()));
  for (const auto& piece : physics::DecomposeConvex(world, b2_maxPolygonVertices)) {
    b2Vec2 pts[b2_maxPolygonVertices];
    int n = 0;
    for (Vec2 p : piece) pts[n++].Set(p.x, p.y);
    b2PolygonShape shape;
    // Set fails on slivers Box2D cannot use; those are skipped.
    if (physics::SetPolygon(shape, pts, n)) sink.Add(shape);
  }
}

}  // namespace engine
