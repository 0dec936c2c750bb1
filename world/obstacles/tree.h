#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class Collider2D;
class Joint2D;
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

/// A tree that stands frozen until the car, a container or another tree
/// pushes it: hit below its break point it snaps off its stump, above it it
/// tips over on its hinge. Each tree counts once for the tree quests. Shortly
/// after the hit the fallen trunk lets the car through: pinned between its
/// hinge and the road, a trunk under the wheels would throw the car.
class Tree : public engine::Component {
 public:
  static constexpr float kClearTheCarAfter = 0.2f;
  /// Degrees a second the hit starts the trunk turning away from what hit it,
  /// so a trunk pushed straight up still goes over.
  static constexpr float kTipSpin = 45;

  engine::Ref<engine::Rigidbody2D> trunk;
  /// The hinge to the stump, switched off when the trunk snaps.
  engine::Ref<engine::Joint2D> joint;
  /// World y below which a hit snaps the trunk off.
  float breakPoint = 0;
  std::vector<engine::Ref<engine::Rigidbody2D>> leaves;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipRef clip_fall_front, clip_fall_back;
  bool beenTouched = false;

  /// What the first push chose.
  enum class Fall { None, Front, Back };
  Fall fall() const { return fall_; }

  void Awake() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Unfreeze();
  void Fell(float contactY, float hitFromX);
  engine::Routine ClearTheCar();
  Fall fall_ = Fall::None;
};
