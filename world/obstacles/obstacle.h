#pragma once

#include <string>
#include <vector>

#include "core/data/game_data_manager.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Rigidbody2D;
namespace render {
class SpriteRenderer;
}
}  // namespace engine

class Obstacle;

/// One pre-made piece of a breakable obstacle: hidden while the obstacle is
/// whole, thrown out when it breaks. A thrown piece is put to sleep once it
/// has lain still (slower than kRestSpeed and kRestSpin for kRestTime) or
/// while no camera sees it; anything awake that touches it wakes it again.
class ObstaclePart : public engine::Component {
 public:
  engine::Ref<Obstacle> obstacle;
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Rigidbody2D> rb2D;

  /// Metres per second, degrees per second and seconds.
  static constexpr float kRestSpeed = 0.15f, kRestSpin = 25, kRestTime = 0.25f;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnBecameVisible() override;
  /// The piece flies the way of `relativeVelocity`, 0.85 to 1.8 times as fast, spinning.
  void AddForce(engine::Vec2 relativeVelocity);
  void AddActualFactualForce(engine::Vec2 velocity);

 private:
  bool OutOfSight() const;

  float stillFor_ = 0;
  long shownAt_ = 0;  // the frame it was switched on
};

/// A crate, plank, cone or chest standing as one dynamic body until something
/// hits it hard enough; it then throws out its pieces and, three seconds later,
/// puts itself back together inactive, ready for its pool to hand it out again.
class Obstacle : public engine::Component {
 public:
  /// The weight coefficient's index in the balance asset; −1 keeps the authored mass.
  int id = -1;
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Rigidbody2D> rb2D;
  engine::Ref<engine::BoxCollider2D> boxColl2D;
  std::vector<engine::Ref<ObstaclePart>> obstacleParts;
  bool destroyCoroutineIsRunning = false;
  engine::Ref<engine::AudioSource> audioSource;
  /// Relative speed a contact must exceed to break it, metres per second.
  float brakeForce = 15;
  int cratePartsCount = 0;
  std::vector<engine::Vec2> cratePartsPosition;
  std::vector<float> cratePartsRotation;
  bool isDestroyed = false;
  GameDataManager::Obstacle type = GameDataManager::Obstacle::Crate;

  void Start() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  /// A contact with `other` at `relativeVelocity` (zero for triggers).
  virtual void Collided(engine::GameObject& other, engine::Vec2 relativeVelocity);
  /// Breaks it; a failure is logged and leaves it whole.
  virtual void Destroy();
  void ResetObstacle();
  void PlaySound();
  /// Whether a piece at `index` of `count` flies when it breaks (about seven in ten do).
  static bool PieceThrown(int index, int count);

  /// The mass it takes at start, the authored one when `id` is −1.
  float authoredMass = 1;

 protected:
  /// Throws when it could not break cleanly (a missing body or piece).
  void CheckBreakable() const;
  /// The break after its checks; throws on a failure so Destroy can keep it whole.
  void Break();
  engine::Routine CleanUp();
  bool started_ = false;
};

/// A placeholder in a stage: what kind of obstacle stands here.
class ObstacleId : public engine::Component {
 public:
  GameDataManager::Obstacle obstacle = GameDataManager::Obstacle::Crate;
  engine::Ref<engine::render::SpriteRenderer> obstacleSprite;
};

/// The crate designs of a stage and their pictures, for its obstacle groups.
struct LevelObstacleSprites {
  std::vector<int> crateIds;
  /// By crate design.
  std::vector<engine::render::SpritePtr> crateSprites;
  /// Null for a design it has no picture of.
  engine::render::SpritePtr GetCrateSprite(int index) const;
  /// A crate design of the stage drawn at random; −1 when the stage names none.
  int GetCrateIdxByLevelID() const;
};
