#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
class CircleCollider2D;
class Rigidbody2D;
namespace anim {
class SkeletonAnimation;
class SkeletonRenderer;
}  // namespace anim
namespace render {
class ParticleSystem;
}
}  // namespace engine

class FlyingZombieNew;

/// The balloon a flying zombie floats under: pops on the car, a tree or the
/// road (once, however many contacts), and rises away when its zombie dies.
class ZombieBalloonNew : public engine::Component {
 public:
  engine::Ref<engine::render::ParticleSystem> balloonPS;
  std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<FlyingZombieNew> controller;
  engine::Ref<engine::anim::SkeletonRenderer> meshRenderer;
  engine::Ref<engine::anim::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::CircleCollider2D> skeletonCollider;
  engine::Ref<engine::Rigidbody2D> skeletonRb;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void DestroyBalloon();
  void PlaySound();
  void FlyAway();
  void StartAnimation();
  void StopAnimation();
  bool popped() const { return popped_; }

 private:
  void Touched(engine::Collider2D* other);
  engine::Routine DeactivateIn(float seconds);
  bool popped_ = false;
};
