#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Collider2D;
class GameObject;
struct Collision2D;
namespace render {
class SpriteRenderer;
}
}  // namespace engine

/// A haystack that gives way at the fourth knock of the car: a car resting
/// against it knocks it again every 0.9 s.
class Haystack : public engine::Component {
 public:
  static constexpr float kKnockEvery = 0.9f;

  int hp = 3;
  engine::Ref<engine::render::SpriteRenderer> haystack;
  engine::Ref<engine::Collider2D> haystackCollider;
  /// Shown when it collapses (straw flying).
  engine::Ref<engine::GameObject> particles;

  bool knocking() const { return static_cast<bool>(touchTimer_); }
  void Awake() override { hp = 4; }
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnCarHit();

 private:
  engine::Routine KnockWhileTouching();
  engine::RoutineHandle touchTimer_;
  /// Car colliders touching it now: the knocks go on until the last one leaves.
  int carContacts_ = 0;
};
