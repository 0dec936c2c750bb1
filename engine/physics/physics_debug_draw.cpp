/*
 * Turns the Box2D world into coloured line segments once per overlay draw. DrawWorldOverlay walks
 * the body list and hands each fixture of an enabled body to DrawShape, then walks the joint list
 * and draws links between body centres and anchors. Shape points go from body space to world space
 * through the body's b2Transform, and Pen then takes them to pixels. The physics state is only
 * read.
 */
#include "engine/physics/physics_debug_draw.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {
namespace {

Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

// The sensor test comes before the body type, so a trigger is yellow on a static, kinematic or
// dynamic body alike. Sleep only changes the colour of dynamic bodies.
Color BodyColor(const b2Body& b, bool sensor) {
  if (sensor) return Color::FromRGB(0xf2d43a);
  switch (b.GetType()) {
    case b2_staticBody:
      return Color::FromRGB(0x5aa0ff);
    case b2_kinematicBody:
      return Color::FromRGB(0x40e0e0);
    default:
      return b.IsAwake() ? Color::FromRGB(0x5cff6a) : Color::FromRGB(0x9a9a9a);
  }
}

// Holds references to the renderer and the matrix, so a Pen must not outlive the draw call that
// made it. Both ends are converted before drawing, which keeps the width in pixels at any zoom.
struct Pen {
  render::Renderer& r;
  const Affine2& toPixels;
  float width;
  void Line(Vec2 a, Vec2 b, Color c) const { r.DrawLine(toPixels.Point(a), toPixels.Point(b), width, c); }
};

void DrawShape(const Pen& pen, const b2Fixture& f, const b2Transform& xf, Color c) {
  const b2Shape* s = f.GetShape();
  switch (s->GetType()) {
    case b2Shape::e_circle: {
      auto* circle = static_cast<const b2CircleShape*>(s);
      Vec2 centre = V(b2Mul(xf, circle->m_p));
      // A b2Transform has rotation and translation but no scale, so the radius is used as it is.
      float r = circle->m_radius;
      constexpr int kSegments = 20;
      for (int i = 0; i < kSegments; ++i) {
        // Each segment spans 18 degrees: i = 5 runs from 90 to 108 degrees. The last one ends at a
        // full turn, which closes the circle.
        float a0 = 6.2831853f * i / kSegments, a1 = 6.2831853f * (i + 1) / kSegments;
        pen.Line(centre + Vec2{std::cos(a0), std::sin(a0)} * r, centre + Vec2{std::cos(a1), std::sin(a1)} * r, c);
      }
      // A spoke shows the spin.
      pen.Line(centre, centre + V(b2Mul(xf.q, b2Vec2(r, 0))), c);
      break;
    }
    case b2Shape::e_polygon: {
      auto* poly = static_cast<const b2PolygonShape*>(s);
      for (int i = 0; i < poly->m_count; ++i) {
        // The modulo joins the last vertex to the first: with four vertices, i = 3 draws from
        // vertex 3 to vertex 0.
        pen.Line(V(b2Mul(xf, poly->m_vertices[i])), V(b2Mul(xf, poly->m_vertices[(i + 1) % poly->m_count])), c);
      }
      break;
    }
    case b2Shape::e_edge: {
      auto* e = static_cast<const b2EdgeShape*>(s);
      pen.Line(V(b2Mul(xf, e->m_vertex1)), V(b2Mul(xf, e->m_vertex2)), c);
      break;
    }
    case b2Shape::e_chain: {
      auto* chain = static_cast<const b2ChainShape*>(s);
      // No wrap here, unlike the polygon: five vertices give four edges. A Box2D loop repeats its
      // first vertex at the end, so it still closes.
      for (int i = 0; i + 1 < chain->m_count; ++i) {
        Vec2 a = V(b2Mul(xf, chain->m_vertices[i])), b = V(b2Mul(xf, chain->m_vertices[i + 1]));
        pen.Line(a, b, c);
        // The solid side is to the right of the walking direction.
        Vec2 d = (b - a).normalized();
        Vec2 mid = (a + b) * 0.5f;
        pen.Line(mid, mid + Vec2{d.y, -d.x} * -0.15f, c.WithAlpha(0.6f));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void PhysicsDebugDraw::DrawWorldOverlay(render::Renderer& renderer, const render::Camera&,
                                        const Affine2& worldToPixels) {
  PhysicsWorld* world = &world_;
  Pen pen{renderer, worldToPixels, lineWidth};
  for (const b2Body* b = world->world().GetBodyList(); b; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;
    const b2Transform& xf = b->GetTransform();
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      // The colour is worked out per fixture because one body can carry both solid and trigger
      // shapes.
      DrawShape(pen, *f, xf, BodyColor(*b, f->IsSensor()));
    }
  }
  const Color jointColor = Color::FromRGB(0xff5050);
  for (b2Joint* j = world->world().GetJointList(); j; j = j->GetNext()) {
    Vec2 a = V(j->GetAnchorA()), b = V(j->GetAnchorB());
    Vec2 ca = V(j->GetBodyA()->GetWorldCenter()), cb = V(j->GetBodyB()->GetWorldCenter());
    // A static body's centre can lie far from the joint, so no line is drawn from it to the
    // anchor.
    if (j->GetBodyA()->GetType() != b2_staticBody) pen.Line(ca, a, jointColor);
    pen.Line(a, b, jointColor);
    pen.Line(b, cb, jointColor);
    // A small cross at the anchor.
    pen.Line(a + Vec2{-0.1f, 0}, a + Vec2{0.1f, 0}, jointColor);
    pen.Line(a + Vec2{0, -0.1f}, a + Vec2{0, 0.1f}, jointColor);
  }
}

}  // namespace engine::physics
