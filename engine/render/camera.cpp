/*
 * Maps points between world, viewport and output pixels for an orthographic camera, and finds the
 * enabled cameras through the render system. World points pass through the view matrix and the
 * projection to -1..1, then to 0..1 of the camera's rect, then to pixels; the inverse functions
 * walk the same way back. Results are computed afresh from the transform and the fields on each
 * call, with a custom projection as the one override. viewBounds and ViewportToWorldPoint repeat
 * the same inverse, so a change to one belongs in the other.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/triangulate.h"

namespace engine::render {
namespace {

Vec2 OutputSize() {
  if (!Engine::HasCurrent()) return {1280, 720};
  return RenderSystem::Get().outputSize();
}

}  // namespace

void Camera::OnEnable() { RenderSystem::Get().AddCamera(*this); }

void Camera::OnDisable() {
  if (Engine::HasCurrent()) RenderSystem::Get().RemoveCamera(*this);
}

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  for (Camera* c : RenderSystem::Get().cameras()) {
    if (c && c->gameObject().tag == "MainCamera") return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (!Engine::HasCurrent()) return out;
  for (Camera* c : RenderSystem::Get().cameras()) {
    if (c) out.push_back(c);
  }
  return out;
}

// The edges are clamped, not the width: a rect with x 0.5 and width 1 on a 1280 pixel output gives
// 640 to 1280. A rect wholly outside the output, or with a negative size, ends up with size zero.
Rect Camera::pixelRect() const {
  Vec2 out = OutputSize();
  float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
  float x1 = std::clamp(rect.xMax(), 0.f, 1.f), y1 = std::clamp(rect.yMax(), 0.f, 1.f);
  return {x0 * out.x, y0 * out.y, std::max(0.f, x1 - x0) * out.x, std::max(0.f, y1 - y0) * out.y};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (customProjection_) return *customProjection_;
  // The floor keeps a zero or negative size from giving a projection without extent.
  float size = std::max(orthographicSize, 1e-4f);
  return Matrix4x4::Ortho(size * aspect(), size, nearClipPlane, farClipPlane);
}

// The inverse of the camera's placement: the transposed rotation, with the position rotated and
// negated in the last column. At (10, 5) without roll that column holds -10 and -5. Depth becomes
// z - p.z, so with z = -10 the world plane lies at -10.
Matrix4x4 Camera::worldToCameraMatrix() const {
  Vec2 c = transform().position();
  float roll = transform().rotation() * Mathf::Deg2Rad;
  float cs = std::cos(roll), sn = std::sin(roll);
  Matrix4x4 v;
  v.m[0][0] = cs;
  v.m[0][1] = sn;
  v.m[0][3] = -(cs * c.x + sn * c.y);
  v.m[1][0] = -sn;
  v.m[1][1] = cs;
  v.m[1][3] = sn * c.x - cs * c.y;
  v.m[2][2] = -1;
  v.m[2][3] = z;
  return v;
}

Vec3 Camera::WorldToViewportPoint(Vec3 p) const {
  Vec3 ndc = (projectionMatrix() * worldToCameraMatrix()).MultiplyPoint(p);
  // The third value is the distance from the camera in world units, not the projected depth;
  // ViewportToWorldPoint needs it in this form.
  return {(ndc.x + 1) / 2, (ndc.y + 1) / 2, p.z - z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  // The projection is affine in x and y (orthographic), so the inverse is a 2×2 solve.
  Matrix4x4 p = projectionMatrix();
  float zv = -v.z;
  // Takes away what the projection's third and fourth columns add at this depth, so that a lens
  // shift is undone before the solve.
  float nx = v.x * 2 - 1 - (p.m[0][2] * zv + p.m[0][3]);
  float ny = v.y * 2 - 1 - (p.m[1][2] * zv + p.m[1][3]);
  float det = p.m[0][0] * p.m[1][1] - p.m[0][1] * p.m[1][0];
  // A custom projection can flatten the plane and have no inverse; the camera's own position is
  // the answer then.
  if (std::fabs(det) < 1e-12f) return {transform().position().x, transform().position().y, z + v.z};
  float xv = (nx * p.m[1][1] - ny * p.m[0][1]) / det;
  float yv = (ny * p.m[0][0] - nx * p.m[1][0]) / det;
  Vec2 world = transform().TransformDirection({xv, yv}) + transform().position();
  return {world.x, world.y, z + v.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  Rect r = pixelRect();
  // A rect without size has no viewport to divide by, so the coordinate is 0.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Rect Camera::viewBounds() const {
  // ViewportToWorldPoint's sums at the four corners, with the projection and
  // the placement worked out once (every frame asks, for every renderer's test).
  const Matrix4x4 p = projectionMatrix();
  const float det = p.m[0][0] * p.m[1][1] - p.m[0][1] * p.m[1][0];
  const Vec2 at = transform().position();
  if (std::fabs(det) < 1e-12f) return {at.x, at.y, 0, 0};
  const float r = transform().rotation() * Mathf::Deg2Rad;
  const float cs = std::cos(r), sn = std::sin(r);
  const float zv = z;  // the plane at distance −z: -v.z is z
  Vec2 corners[4];
  const Vec2 viewport[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    float nx = viewport[i].x * 2 - 1 - (p.m[0][2] * zv + p.m[0][3]);
    float ny = viewport[i].y * 2 - 1 - (p.m[1][2] * zv + p.m[1][3]);
    float xv = (nx * p.m[1][1] - ny * p.m[0][1]) / det;
    float yv = (ny * p.m[0][0] - nx * p.m[1][0]) / det;
    corners[i] = Vec2{cs * xv - sn * yv, sn * xv + cs * yv} + at;
  }
  // With size 5 at 16:9 the view is 17.78 by 10 units; rolled by 45 degrees its corners need a box
  // of about 19.64 by 19.64.
  return PointBounds(corners);
}

// The matrix's third column is left out because the drawn plane has z = 0; a lens shift still
// counts, as the product has already put it into the last column. The y row is negated since
// output pixels run downwards. On a 1280x720 output, size 5 at (10, 5) gives a = 72 and tx = -80,
// so x = 10 lands at 640.
Affine2 Camera::worldToOutputPixels() const {
  Matrix4x4 a = projectionMatrix() * worldToCameraMatrix();
  Rect pr = pixelRect();
  float outH = OutputSize().y;
  float sx = pr.width / 2, sy = pr.height / 2;
  Affine2 m;
  m.a = sx * a.m[0][0];
  m.c = sx * a.m[0][1];
  m.tx = sx * a.m[0][3] + pr.x + sx;
  m.b = -sy * a.m[1][0];
  m.d = -sy * a.m[1][1];
  m.ty = outH - (pr.y + sy) - sy * a.m[1][3];
  return m;
}

}  // namespace engine::render
