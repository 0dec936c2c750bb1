#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider2D;
class CapsuleCollider2D;
class Collider2D;
class Rigidbody2D;
namespace anim {
class SkeletonAnimation;
}
namespace render {
class ParticleSystem;
class SpriteRenderer;
}  // namespace render
}  // namespace engine

class LevitateOnY;

/// A blast: its effects, then every body within `radius` on `layerMask` is
/// pushed away (the car less with armour), current zombies hear the wave and
/// balloons pop, so blasts chain along balloons. Barrels and flying barrels are
/// explosions; a mine holds one.
class Explosion : public engine::Component {
 public:
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::render::ParticleSystem> explosionParticles;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Ref<engine::Rigidbody2D> rigidBody;
  engine::Ref<engine::AudioSource> explosionAudioSource;
  /// Relative speed a contact must exceed to set off a barrel or a mine, metres per second.
  float explosionImpuls = 6;
  float force = 800;
  /// Metres.
  float radius = 11;
  float upliftModifer = 0.55f;
  float rotateForceModifier = 1;
  bool doSlowMotion = false;
  bool doCameraShake = false;
  /// Armed; a blast disarms it.
  bool doExplosion = true;
  engine::LayerMask layerMask = 0;
  /// The largest spin a blast gives, degrees per second.
  float _rotateForceLimit = 90;
  /// The push on the car is at most this, whatever its armour.
  static constexpr float kCarForceLimit = 700;

  Explosion();
  /// Disarms and blows. A blast set off by another blast runs once that one is over.
  void InitExplosion(const std::function<void()>& callback = {});
  void Explode();
  void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, float explosionRadius, float upliftModifier);
  void PlayExplosionSound();
  /// Registers the blasts under way for the test worlds' reset.
  static int KeepStatics();
  /// Whether it has blown since it was last armed by its pool.
  bool blown() const { return blown_; }

 protected:
  engine::Routine PlayParticlesOnNextFrame();
  engine::Routine Hide();
  /// Called once its particles have played: hides the object that carries it.
  virtual void Hidden();
  bool blown_ = false;

 private:
  void Blow();
  /// The bodies of the colliders in range, each once, the car's first.
  void CollectBodies();
  void Affect(engine::Collider2D& collider, engine::Rigidbody2D& body);
  std::vector<engine::Collider2D*> colliders_;
  std::vector<std::pair<engine::Collider2D*, engine::Rigidbody2D*>> bodies_;
  static inline int blasting_ = 0;
  static inline std::vector<engine::Ref<Explosion>> chained_;
};

/// What a barrel placeholder asks for.
class BarrelID : public engine::Component {
 public:
  enum class BarrelType : int { Red = 0, Green = 1, RedAndGreen = 2, Fire = 3 };
  static constexpr int kBarrelTypeCount = 4;
  BarrelType type = BarrelType::Red;
  bool doSlowMotion = false;
  bool doCameraShake = false;
  std::vector<engine::render::SpritePtr> barrelSprites;
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
};

/// A pooled barrel on the road: blows on a hard hit or a touch of the saw.
class Barrel : public Explosion {
 public:
  BarrelID::BarrelType type = BarrelID::BarrelType::Red;
  engine::Ref<engine::render::ParticleSystem> fireParticles;

  void OnEnable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// A contact with `other` at `relativeVelocity`.
  void Hit(engine::GameObject& other, engine::Vec2 relativeVelocity);

 protected:
  void Hidden() override;
};

class BarrelBalloon;

/// A barrel hanging under a balloon: armed once it has been seen, then blows at any touch.
class FlyingBarrel : public Explosion {
 public:
  engine::Ref<BarrelBalloon> barrelBalloon;

  void Start() override;
  void OnBecameVisible() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Touched();
  void TurnOnRigidBody();
  void TurnOffRigidBody();
};

/// The balloon above a flying barrel: the car pops it and drops the barrel; a
/// blast pops it and sets the barrel off.
class BarrelBalloon : public engine::Component {
 public:
  engine::Ref<LevitateOnY> levitateOnY;
  engine::Ref<engine::anim::SkeletonAnimation> skeletonAnimation;
  engine::Ref<FlyingBarrel> flyingBarrel;
  engine::Ref<engine::CapsuleCollider2D> capsuleCollider2D;
  engine::Ref<engine::render::ParticleSystem> balloonPS;
  engine::Ref<engine::render::SpriteRenderer> meshRenderer;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;
  bool destroyed = false;

  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void DestroyBalloon();
  /// A blast reached it.
  void Explode();
  void PlaySound();
  void StartAnimation();
  void StopAnimation();

 private:
  engine::Routine DeactivateAfterPop();
};
