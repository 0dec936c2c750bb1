#include "world/obstacles/obstacle.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "core/audio/sound_manager.h"
#include "core/ui/layers.h"
#include "core/util/log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "progression/quests/quest_manager.h"
#include "stage/run/level_controller.h"

void ObstaclePart::Awake() {
  if (!rb2D) rb2D = GetComponent<engine::Rigidbody2D>();
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::render::SpriteRenderer>();
}

void ObstaclePart::OnEnable() {
  stillFor_ = 0;
  shownAt_ = engine::time().frameCount;
}

// Box2D would keep a piece awake while it creeps faster than a centimetre a
// second, which a pile of light pieces on a slope does for seconds; and one
// flung out of view costs a step as much as one in it.
void ObstaclePart::FixedUpdate() {
  if (!rb2D || rb2D->bodyType() != engine::RigidbodyType2D::Dynamic || rb2D->IsSleeping()) return;
  const bool still =
      rb2D->velocity().sqrMagnitude() < kRestSpeed * kRestSpeed && std::fabs(rb2D->angularVelocity()) < kRestSpin;
  stillFor_ = still ? stillFor_ + engine::time().fixedDeltaTime : 0;
  // A piece lying on another is woken by it until both sleep in one step:
  // the count goes on through the sleep, so the pair ends up doing just that.
  if (stillFor_ >= kRestTime || OutOfSight()) rb2D->Sleep();
}

// Sight is a camera's: a world without one keeps every piece moving. A piece
// just switched on has not been looked for yet.
bool ObstaclePart::OutOfSight() const {
  return spriteRenderer && engine::time().frameCount > shownAt_ + 1 && !spriteRenderer->isVisible() &&
         !engine::render::Camera::allCameras().empty();
}

void ObstaclePart::OnBecameVisible() {
  if (rb2D && rb2D->bodyType() == engine::RigidbodyType2D::Dynamic) rb2D->WakeUp();
}

void ObstaclePart::AddForce(engine::Vec2 relativeVelocity) {
  if (!rb2D) return;
  auto& random = engine::Random::Global();
  engine::Vec2 v = relativeVelocity.magnitude() <= 0.00001f ? engine::Vec2{} : relativeVelocity;
  rb2D->velocity(v * random.Range(0.85f, 1.8f));
  rb2D->angularVelocity(random.Range(40.f, 70.f));
}

void ObstaclePart::AddActualFactualForce(engine::Vec2 velocity) {
  if (rb2D) rb2D->AddForce(velocity);
}

bool Obstacle::PieceThrown(int index, int count) {
  return static_cast<float>(index) <= static_cast<float>(count) / 1.43f;
}

void Obstacle::Start() {
  if (started_) return;
  started_ = true;
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (!rb2D) rb2D = GetComponent<engine::Rigidbody2D>();
  cratePartsCount = static_cast<int>(obstacleParts.size());
  cratePartsPosition.clear();
  cratePartsRotation.clear();
  for (auto& part : obstacleParts) {
    cratePartsPosition.push_back(part ? part->transform().localPosition() : engine::Vec2{});
    cratePartsRotation.push_back(part ? part->transform().rotation() : 0.f);
  }
  brakeForce = engine::Random::Global().Range(3.f, 7.f);
  if (rb2D) authoredMass = rb2D->mass();
  if (id != -1) {
    float coef = GameDataManager::I ? GameDataManager::I->gameData.GetCrateWeightCoef(id) : 1.f;
    authoredMass = LevelController::obstacleWeightsCoef * coef;
  } else {
    brakeForce = 6;
  }
  if (rb2D) rb2D->mass(authoredMass);
}

// Anything that retires a broken obstacle (the collector, the stage going)
// hands it back whole, or its pool would give out a broken one.
void Obstacle::OnDisable() {
  if (isDestroyed) ResetObstacle();
}

void Obstacle::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider) Collided(collision.collider->gameObject(), collision.relativeVelocity);
}

void Obstacle::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer == Layers::OBJCOLLECTOR) Collided(other.gameObject(), {});
}

void Obstacle::Collided(engine::GameObject& other, engine::Vec2 relativeVelocity) {
  if (!isDestroyed && other.layer == Layers::OBJCOLLECTOR) {
    gameObject().SetActive(false);
    transform().rotation(0);
    return;
  }
  if (other.layer == Layers::CIRCULAR || relativeVelocity.magnitude() > brakeForce) Destroy();
}

void Obstacle::Destroy() {
  if (isDestroyed) return;
  try {
    Break();
  } catch (const std::exception& e) {
    isDestroyed = false;
    Log::Exeption(e, "Obstacle.Destroy");
  }
}

void Obstacle::CheckBreakable() const {
  if (!rb2D) throw std::runtime_error("obstacle " + gameObject().name() + " has no body");
  for (const auto& part : obstacleParts) {
    if (!part) throw std::runtime_error("obstacle " + gameObject().name() + " lost a piece");
  }
}

// Checked before anything changes, so a failure leaves it whole and counted nowhere.
void Obstacle::Break() {
  CheckBreakable();
  isDestroyed = true;
  engine::Vec2 v = rb2D ? rb2D->velocity() : engine::Vec2{};
  if (spriteRenderer) spriteRenderer->enabled(false);
  if (rb2D) rb2D->bodyType(engine::RigidbodyType2D::Static);
  if (boxColl2D) boxColl2D->enabled(false);
  auto& random = engine::Random::Global();
  const int count = static_cast<int>(obstacleParts.size());
  for (int i = 0; i < cratePartsCount && i < count; ++i) {
    if (!PieceThrown(i, count) || !obstacleParts[i]) continue;
    obstacleParts[i]->gameObject().SetActive(true);
    engine::Vec2 throwBy = v;
    if (id == -1) throwBy = {random.Range(-v.x, 2 * v.x), random.Range(-2.f, 5.f)};
    obstacleParts[i]->AddForce(throwBy);
  }
  if (type == GameDataManager::Obstacle::Crate && QuestManager::I)
    QuestManager::I->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Crates});
  PlaySound();
  // Every break goes back to its pool, pieces or not.
  if (gameObject().activeInHierarchy() && enabled()) StartRoutine(CleanUp());
}

engine::Routine Obstacle::CleanUp() {
  destroyCoroutineIsRunning = true;
  co_await engine::Seconds{3};
  destroyCoroutineIsRunning = false;
  gameObject().SetActive(false);
  ResetObstacle();
}

void Obstacle::ResetObstacle() {
  isDestroyed = false;
  transform().rotation(0);
  for (size_t i = 0; i < obstacleParts.size(); ++i) {
    auto& part = obstacleParts[i];
    if (!part) continue;
    part->gameObject().SetActive(false);
    if (part->rb2D) part->rb2D->Sleep();
    if (i < cratePartsRotation.size()) part->transform().rotation(cratePartsRotation[i]);
    if (i < cratePartsPosition.size()) part->transform().localPosition(cratePartsPosition[i]);
  }
  if (boxColl2D) boxColl2D->enabled(true);
  if (spriteRenderer) spriteRenderer->enabled(true);
  if (rb2D) {
    rb2D->bodyType(engine::RigidbodyType2D::Dynamic);
    // Water may have capped it; it leaves its pool with its own weight.
    if (started_) rb2D->mass(authoredMass);
  }
  if (gameObject().activeInHierarchy()) {
    if (rb2D) rb2D->Sleep();
    gameObject().SetActive(false);
  }
}

void Obstacle::PlaySound() {
  if (!SoundManager::IsSoundEnabled() || !audioSource) return;
  audioSource->volume(engine::Random::Global().Range(0.8f, 1.3f) * SoundManager::soundVolume);
  audioSource->Play();
}

int LevelObstacleSprites::GetCrateIdxByLevelID() const {
  if (crateIds.empty()) return -1;
  return crateIds[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(crateIds.size())))];
}

engine::render::SpritePtr LevelObstacleSprites::GetCrateSprite(int index) const {
  if (index < 0 || index >= static_cast<int>(crateSprites.size())) return nullptr;
  return crateSprites[static_cast<size_t>(index)];
}
