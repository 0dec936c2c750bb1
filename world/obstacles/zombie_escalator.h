#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

/// A zone that floats what enters it upward, easing it upright. A body with
/// several colliders inside is lifted once, and one destroyed meanwhile is
/// dropped from the list.
class ZombieEscalator : public engine::Component {
 public:
  static constexpr float kLift = 200;
  static constexpr float kUpright = 0.4f;

  /// Bodies inside, each once.
  const std::vector<engine::Ref<engine::Rigidbody2D>>& zombies() const { return bodies_; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void FixedUpdate() override;

 private:
  struct Inside {
    engine::Ref<engine::Rigidbody2D> body;
    int colliders = 0;
  };
  std::vector<Inside> inside_;
  std::vector<engine::Ref<engine::Rigidbody2D>> bodies_;
  void Relist();
};
