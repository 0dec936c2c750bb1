#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision2d.h"

namespace engine {

/// A set of layers: bit n stands for layer n.
using LayerMask = uint32_t;

/// The physics settings of the project (layer names, which layers collide)
/// and the world queries. Settings are global, like a project's: they outlive
/// scenes and hold before the first body exists.
class Physics2D {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr LayerMask AllLayers = ~LayerMask{0};
  /// What rays and overlaps see unless told otherwise: every layer but "Ignore Raycast".
  static constexpr LayerMask DefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // ---- layers ----
  /// The layer of that name, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer, empty when unnamed or out of range.
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);
  /// The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  /// The collision matrix. Changes apply to touching pairs at the next step.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  /// The layers that `layer` collides with.
  static LayerMask GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, LayerMask mask);

  /// Two colliders stop (or start again) touching each other, whatever their layers.
  static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

  /// Back to the defaults: the built-in layer names and every layer colliding with every other.
  static void ResetSettings();

  // ---- world ----
  static Vec2 gravity();
  static void gravity(Vec2 g);
  /// Rays and overlaps report trigger colliders too.
  static bool queriesHitTriggers();
  static void queriesHitTriggers(bool on);
  /// Outlines of shapes and joints over the picture (the --physics-debug flag).
  static bool debugDraw();
  static void debugDraw(bool on);

  // ---- queries (nothing is found before the first body exists) ----
  /// The closest collider on the mask along the ray; `distance` may be infinite.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              LayerMask layerMask = DefaultRaycastLayers);
  /// Colliders touching the circle, written into `results`; returns how many were
  /// written (never more than results.size(); the rest are dropped).
  static int OverlapCircle(Vec2 point, float radius, LayerMask layerMask, std::span<Collider2D*> results);
  /// The first collider touching the circle, or null.
  static Collider2D* OverlapCircle(Vec2 point, float radius, LayerMask layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                   LayerMask layerMask = DefaultRaycastLayers);
  /// Colliders touching the axis-aligned box between two corners.
  static int OverlapArea(Vec2 cornerA, Vec2 cornerB, LayerMask layerMask, std::span<Collider2D*> results);
  static std::vector<Collider2D*> OverlapAreaAll(Vec2 cornerA, Vec2 cornerB,
                                                 LayerMask layerMask = DefaultRaycastLayers);
  /// Colliders whose shape holds the point.
  static Collider2D* OverlapPoint(Vec2 point, LayerMask layerMask = DefaultRaycastLayers);
};

}  // namespace engine
