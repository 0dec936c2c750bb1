#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
namespace anim {
class SkeletonAnimation;
class SkeletonRenderer;
}  // namespace anim
namespace render {
class ParticleSystem;
}
}  // namespace engine

class FlyingZombie;
class HangingZombie;

/// The balloon an older flying zombie floats under: popped (once) by the car,
/// a tree or the road, or by a blast; other contacts leave it as it was.
class ZombieBalloon : public engine::Component {
 public:
  engine::Ref<engine::anim::SkeletonAnimation> skeletonAnimation;
  engine::Ref<FlyingZombie> zombie;
  engine::Ref<engine::CircleCollider2D> circleCollider;
  engine::Ref<engine::render::ParticleSystem> balloonPS;
  engine::Ref<engine::anim::SkeletonRenderer> meshRenderer;
  engine::Ref<engine::Rigidbody2D> _rigidbody;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;
  bool entered = false;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void DestroyBalloon();
  void FlyAway();
  void StartAnimation();
  void StopAnimation();
  bool popped() const { return popped_; }

 private:
  engine::Routine DeactivateIn(float seconds);
  bool popped_ = false;
};

/// The trigger under an older hanging zombie: the car entering it makes the
/// zombie attack and drop, once; nothing else spends it.
class HangingZombieTrigger : public engine::Component {
 public:
  engine::Ref<HangingZombie> hangingZombie;
  bool entered = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
