// How a current zombie dies: the contacts that kill it, the one kill step, the
// ragdoll that takes over, bones torn off, blood and fire, and the fade.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/audio/level_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_bone.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "progression/collection/collection_manager.h"
#include "progression/quests/quest_manager.h"
#include "services/services.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"
#include "world/zombies/zombie_bone.h"
#include "world/zombies/zombie_feature.h"
#include "world/zombies/zombie_hand.h"
#include "world/zombies/zombie_new.h"

using engine::Rigidbody2D;
using engine::Vec2;

namespace {

// The remote delay before a dead zombie stops touching the car: a number ≥ 0, else 0.7 s.
float ColliderDelay() {
  constexpr float kDefault = 0.7f;
  const char* key = "ZombieDisableColliderDelay";
  auto& config = services::Services::remoteConfig();
  if (!config.HasKey(key)) return kDefault;
  float v = config.GetFloat(key, NAN);
  // Written as !(v >= 0) because NaN fails every comparison and so is refused here too; isfinite
  // then refuses infinity.
  if (!(v >= 0) || !std::isfinite(v)) {
    engine::LogError(fmt::format("[ZombieNew] remote \"{}\" is {}, not a number of seconds ≥ 0; using {}", key,
                                 config.GetJson(key, fmt::format("{}", v)), kDefault));
    return kDefault;
  }
  return v;
}

// Prefers the car of the running level and falls back to the global one; the result can still be
// null, so callers check it.
CarController* StageCar() {
  if (LevelController* level = LevelController::I.get(); level && level->carController)
    return level->carController.get();
  return CarController::I.get();
}

}  // namespace

float ZombieNew::GetMass() const {
  float m = 0;
  for (auto& b : bones) {
    // Torn bones leave the list, so this sum, and the forces scaled by it, shrink as the zombie
    // comes apart.
    if (b) m += b->mass();
  }
  return m;
}

// ---- contacts of the root collider ----

void ZombieNew::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // ApplyActiveRagdoll disables this collider, so contacts of a zombie already turned into a
  // ragdoll end here, as do those of one holding the car.
  if (!skeletonCollider || !skeletonCollider->enabled() || holding || !collision.collider) return;
  engine::GameObject& other = collision.collider->gameObject();
  int layer = other.layer;
  Vec2 own = skeletonRb ? skeletonRb->velocity() : Vec2{};
  // Relative velocity is taken as the other body's minus ours, so adding our own gives the car's
  // speed at the contact: 12 relative with our own -2 is a car at 10.
  contactCarVelocity_ = collision.relativeVelocity + own;
  if (attacking && layer == Layers::ROAD) {
    OnZombieFell(fallForceY);
  } else if (layer == Layers::CAR) {
    OnCarCollision();
  } else if (layer == Layers::CIRCULAR) {
    OnCarCircularCollision();
  } else if (layer == Layers::ROAD) {
    if (falling) OnZombieFell(fallForceY);
  } else if (other.tag == "Tree") {
    OnTreeCollision(collision);
  }
  // Valid for this contact alone; if it stayed set, CarVelocity would go on returning an old speed
  // for later hits.
  contactCarVelocity_.reset();
}

Vec2 ZombieNew::CarVelocity() const {
  if (contactCarVelocity_) return *contactCarVelocity_;
  CarController* car = StageCar();
  return car && car->_rigidbody2D ? car->_rigidbody2D->velocity() : Vec2{};
}

Vec2 ZombieNew::HitForce() const {
  Vec2 v = CarVelocity();
  float m = GetMass();
  // Absolute values make the push point forward and up whichever way the car moved. Velocity (10,
  // -1), mass 5 and multipliers 2 and 3 give (100, 15).
  return {std::abs(v.x * m * repelMultiplier), std::abs(v.y * m * elevateMultiplier)};
}

void ZombieNew::Push(Rigidbody2D& body, Vec2 force) { body.AddForce(force); }

void ZombieNew::OnCarCollision() {
  Vec2 f = HitForce();
  float speed = CarVelocity().x;
  HitZombie();
  if (!bones.empty() && bones[0]) Push(*bones[0], f);
  // One bone is torn for each full decimationVelocity of forward speed: 25 against 10 gives 2. A
  // reversing car gives a negative count, which skips the loop.
  int n = decimationVelocity > 0 ? static_cast<int>(std::floor(speed / decimationVelocity)) : 0;
  for (int i = 0; i < n; ++i) {
    DecimateRandomBone([&](Rigidbody2D& bone) {
      if (decimationDivider != 0) Push(bone, f / decimationDivider);
    });
  }
}

void ZombieNew::OnCarCircularCollision() {
  Vec2 f = HitForce();
  HitZombie();
  // The push has to come before DecimateAllBones, which empties the list and with it bones[0].
  if (!bones.empty() && bones[0]) Push(*bones[0], f);
  DecimateAllBones();
}

void ZombieNew::OnTreeCollision(const engine::Collision2D& collision) {
  // The margin over walking speed lets a zombie that merely walks into a tree live: at walkSpeed 1
  // the impact must exceed 1.1.
  if (!IsDead() && collision.relativeVelocity.magnitude() > walkSpeed + 0.1f) HitZombie();
}

void ZombieNew::ReportBulletCollision(Vec2 force) {
  // Shots at a zombie dropping onto the car or clinging to it are ignored, and the quests do not
  // count them.
  if (attacking || holding) return;
  if (QuestManager* quests = QuestManager::I.get()) {
    quests->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Zombies_shoot});
    if (type == ZombieType::Boss) quests->PotentionallyProgressedInQuest(1, {QuestManager::QuestTypes::Boss_shoot});
  }
  OnBulletCollision(force);
}

void ZombieNew::OnBulletCollision(Vec2 force) {
  HitZombie();
  // Zero would divide the forces below; the zombie still dies, but is neither pushed nor torn.
  if (shotRetention == 0) return;
  // With force 100 and shotRetention 2 the first bone gets 100 * 0.1 / 2 = 5.
  if (!bones.empty() && bones[0]) Push(*bones[0], force * 0.1f / shotRetention);
  DecimateRandomBone([&](Rigidbody2D& bone) {
    float total = GetMass();
    // The torn bone gets its share of the mass. It is still in the list while this runs, so a bone
    // of 2 in a total of 10 takes 100 * 0.2 / 2 = 10.
    if (total > 0) Push(bone, force * (bone.mass() / total) / shotRetention);
  });
}

void ZombieNew::ReportExplosionWaveCollision(Vec2 blastPosition) {
  if (exploded) return;
  // Several parts of one zombie can report the same wave; the flag lets the first report through
  // and drops the rest.
  exploded = true;
  OnExplosionWave(blastPosition);
}

void ZombieNew::OnExplosionWave(Vec2 blast) {
  // A holding zombie was already killed by its grab, so HitZombie would return at once and start
  // no fade. Its hand is released and the fade started here instead.
  if (holding && holdingHand) {
    holdingHand->Detach();
    StartRoutine(FadeOut());
  } else {
    HitZombie();
  }
  DecimateAllBones([&](Rigidbody2D& bone) {
    Vec2 d = bone.position() - blast;
    float x = explosionRepel * repelMultiplier - std::abs(d.x),
          y = explosionElevate * elevateMultiplier - std::abs(d.y);
    // The push points away from the blast and weakens with distance along each axis: strength 500
    // and a bone 20 to the left give 480 to the left.
    Push(bone, {d.x >= 0 ? x : -x, d.y >= 0 ? y : -y});
    if (auto* burning = bone.GetComponent<ZombieBurning>()) StartRoutine(ShowFeature(burning, 4));
  });
}

// Ends a zombie that drops on the road. ApplyActiveRagdoll marks it dead without going through
// HitZombie, so no hit, coins or collection entry are counted, and later hits find it dead.
void ZombieNew::OnZombieFell(float forceY) {
  MakeDynamic();
  if (skeletonAnimation && skeletonAnimation->valid()) skeletonAnimation->state().ClearTracks();
  StopMove();
  ApplyActiveRagdoll();
  if (forceY < 0 && !bones.empty() && bones[0]) Push(*bones[0], {0, forceY});
}

// ---- the kill ----

void ZombieNew::HitZombie() {
  // ApplyActiveRagdoll below marks the zombie dead, so the hit count, the coins and the collection
  // entry are given once however many contacts follow.
  if (IsDead()) return;
  if (LevelController* level = LevelController::I.get()) {
    level->ZombieHit(type);
    if (level->levelMusicController) level->levelMusicController->PlayZombieSplatSound();
  }
  // Every kind of this family pays the small zombie's kill coins.
  LevelController::zombieCoins += GameDataManager::GetZombieCoins(GameData::ZombieCoinsIndexes::SmallZombie);
  StopMove();
  ApplyActiveRagdoll();
  StartRoutine(IgnoreCarAfter(ColliderDelay()));
  CollectionManager::SetCollectibleAmountPlusOne(CollectionCardData::CollectionCardType::Zombie, static_cast<int>(type),
                                                 SkinName());
}

engine::Routine ZombieNew::IgnoreCarAfter(float seconds) {
  co_await engine::RealSeconds{seconds};
  // Looked up after the wait, since the car may have gone in the meantime.
  CarController* car = CarController::I.get();
  if (!car || !skeletonRoot) co_return;
  for (auto* c : skeletonRoot->GetComponentsInChildren<engine::Collider2D>(true)) {
    for (auto& carCollider : car->carColliders) {
      // Pairs every collider of the skeleton with every one of the car: ten against four are forty
      // ignored pairs. Contacts with the road and other bodies go on.
      if (carCollider) engine::Physics2D::IgnoreCollision(*c, *carCollider);
    }
  }
}

std::vector<engine::GameObject*> ZombieNew::BoneObjects() const {
  std::vector<engine::GameObject*> out;
  if (!skeletonRoot) return out;
  // Down through bone objects only: effects and other children are not bones.
  std::vector<engine::Transform*> stack(skeletonRoot->transform().children().rbegin(),
                                        skeletonRoot->transform().children().rend());
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    // Skipping a child without ZombieBone also skips everything below it.
    if (!t->gameObject().GetComponent<ZombieBone>()) continue;
    out.push_back(&t->gameObject());
    // Pushed in reverse so that the first child is popped first and parents come before their
    // children: A holding C, followed by B, gives A, C, B.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

// Changes the bones below the root but not the root's own collider, and like BoneObjects goes no
// deeper than the first child that is not a bone.
void ZombieNew::MakeBonesTriggers(engine::GameObject& root, bool on) {
  for (engine::Transform* t : root.transform().children()) {
    if (!t->gameObject().GetComponent<ZombieBone>()) continue;
    if (auto* box = t->gameObject().GetComponent<engine::BoxCollider2D>()) box->isTrigger(on);
    MakeBonesTriggers(t->gameObject(), on);
  }
}

// Hands the zombie over from its one root body to the separate bodies of its bones. Both a kill
// and a fall on the road end here. The root's collider and body are switched off first, so that
// they do not collide alongside the bones.
void ZombieNew::ApplyActiveRagdoll() {
  isDead_ = true;
  if (skeletonRoot) skeletonRoot->SetActive(true);
  if (skeletonCollider) skeletonCollider->enabled(false);
  if (skeletonRb) skeletonRb->simulated(false);
  // A zombie killed before it woke still needs its pose to follow its bones.
  if (skeletonAnimation) skeletonAnimation->enabled(true);
  for (engine::GameObject* bone : BoneObjects()) {
    // In Override mode the physics body drives the skeleton's bone instead of the animation.
    if (auto* link = bone->GetComponent<engine::anim::SkeletonBone>())
      link->mode(engine::anim::SkeletonBone::Mode::Override);
    if (auto* body = bone->GetComponent<Rigidbody2D>()) {
      body->bodyType(engine::RigidbodyType2D::Dynamic);
      body->WakeUp();
    }
    // The component needs no null check, as BoneObjects returns only objects that have it.
    bone->GetComponent<ZombieBone>()->enabled(true);
    if (auto* box = bone->GetComponent<engine::BoxCollider2D>()) box->isTrigger(false);
  }
  if (feature_) feature_->OnToggle(false);
  if (skeletonRb) skeletonRb->gravityScale(orgGravityScale);
  falling = false;
  // One that holds the car hangs on until its hand lets go, then fades.
  if (!holding) StartRoutine(FadeOut());
  StartRoutine(RestOutOfSight());
}

// Takes 2.4 s in all, 2 of waiting and 0.4 of fading, and then deactivates the zombie. Without a
// renderer it goes right after the wait.
engine::Routine ZombieNew::FadeOut() {
  co_await engine::Seconds{2};
  if (!skeletonRenderer) {
    Deactivate();
    co_return;
  }
  engine::anim::SkeletonRenderer& r = *skeletonRenderer;
  r.color = engine::Color::white();
  // The zombie may be destroyed while the tween runs, so the callback holds a checked reference
  // rather than a bare this.
  engine::Ref<ZombieNew> self(this);
  engine::tween::Float(1, 0, 0.4f, [&r](float a) { r.color.a = a; }).SetTarget(r).OnComplete([self] {
    if (self) self->Deactivate();
  });
}

void ZombieNew::Deactivate() {
  // Borrowed effects sit under the bones, so they go back to their pools before the whole object
  // is switched off.
  for (auto* f : gameObject().GetComponentsInChildren<ZombieFeature>(true)) f->Release();
  gameObject().SetActive(false);
}

// ---- tearing bones ----

void ZombieNew::TearOff(Rigidbody2D& bone) {
  if (auto* bleeding = bone.GetComponent<ZombieBleeding>()) StartRoutine(ShowFeature(bleeding, 2));
  // Only this bone's own hinge lets go; bones that hang from it by theirs come away with it.
  if (auto* hinge = bone.GetComponent<engine::HingeJoint2D>()) hinge->enabled(false);
}

void ZombieNew::SetHandMass() {
  if (holdingHand) {
    // The hand that holds the car carries the weight of the bones still listed. The floor keeps
    // its mass from reaching zero once the list is empty.
    if (auto* body = holdingHand->GetComponent<Rigidbody2D>()) body->mass(std::max(GetMass(), kMinMass));
  }
}

void ZombieNew::DecimateRandomBone(const std::function<void(Rigidbody2D&)>& manageBone) {
  std::erase_if(bones, [](const engine::Ref<Rigidbody2D>& b) { return !b; });
  if (bones.size() <= 1) return;
  // The upper bound is excluded: with 5 bones this draws 1 to 4. Index 0, the bone that takes the
  // main push, is not torn here.
  size_t i = static_cast<size_t>(engine::Random::Global().Range(1, static_cast<int>(bones.size())));
  Rigidbody2D& bone = *bones[i];
  TearOff(bone);
  if (manageBone) manageBone(bone);
  bones.erase(bones.begin() + static_cast<long>(i));
  SetHandMass();
}

void ZombieNew::DecimateAllBones(const std::function<void(Rigidbody2D&)>& manageBone) {
  for (size_t i = 1; i < bones.size(); ++i) {
    if (!bones[i]) continue;
    TearOff(*bones[i]);
    if (manageBone) manageBone(*bones[i]);
  }
  // Drops the first bone as well, untorn, so GetMass is 0 afterwards and later pushes to bones[0]
  // are skipped.
  bones.clear();
  SetHandMass();
}

engine::Routine ZombieNew::ShowFeature(engine::Ref<ZombieFeature> feature, float seconds) {
  if (!feature) co_return;
  feature->OnToggle(true);
  if (engine::Transform* t = feature->GetInstance()) {
    if (auto* ps = t->gameObject().GetComponentInChildren<engine::render::ParticleSystem>()) ps->Play();
  }
  co_await engine::Seconds{seconds};
  // The feature can be destroyed during the wait, and its instance can change, so both are looked
  // up again.
  if (!feature) co_return;
  if (engine::Transform* t = feature->GetInstance()) {
    if (auto* ps = t->gameObject().GetComponentInChildren<engine::render::ParticleSystem>()) ps->Stop();
  }
  feature->OnToggle(false);
}

// ---- bones touching the car, the collector, the grab ----

void ZombieNew::ReportCarCollision() {
  if (attacking || holding) return;
  // With a maximum of 10, the tenth contact acts and the count starts over.
  if (++collisionCounter >= maxCollisionsToAction) {
    collisionCounter = 0;
    OnCarContinuousCollision();
  }
}

void ZombieNew::ReportCollectorCollision(const std::string& boneName) {
  // A set of names, so a bone that touches the collector twice counts once.
  collectedBones.insert(boneName);
  if (static_cast<int>(collectedBones.size()) >= bonesCount) OnDeinit();
}

void ZombieNew::ReportHolderCollision(ZombieHand& hand) {
  if (!attacking) return;
  holdingHand = &hand;
  attacking = false;
  // Both flags must be set before HitZombie: ApplyActiveRagdoll reads holding and would otherwise
  // start the fade while the hand still clings to the car.
  holding = true;
  if (auto* body = hand.GetComponent<Rigidbody2D>()) body->mass(std::max(GetMass(), kMinMass));
  HitZombie();
  CarController* car = StageCar();
  if (car && car->_rigidbody2D) {
    hand.Attach(*car->_rigidbody2D);
    // The catch weighs the car down: a mass of 5 and fallToCarForceY of 20 press it with 100.
    car->_rigidbody2D->AddForce({0, -GetMass() * fallToCarForceY});
  }
  // Whole seconds with the upper bound excluded, so the first bone goes after 3 or 4 s.
  StartRoutine(DecimateZombieInTime(static_cast<float>(engine::Random::Global().Range(3, 5))));
}

// Loosens a clinging zombie bone by bone, with 1 to 4 s between tears. From 4 bones it tears
// three, and the next pass finds one left, releases the hand and starts the fade.
engine::Routine ZombieNew::DecimateZombieInTime(float seconds) {
  co_await engine::Seconds{seconds};
  while (true) {
    std::erase_if(bones, [](const engine::Ref<Rigidbody2D>& b) { return !b; });
    if (bones.size() <= 1) {
      if (holdingHand) holdingHand->Detach();
      StartRoutine(FadeOut());
      co_return;
    }
    DecimateRandomBone();
    SetHandMass();
    co_await engine::Seconds{static_cast<float>(engine::Random::Global().Range(1, 5))};
  }
}

void ZombieNew::SetBonesAwake(bool awake) {
  for (engine::GameObject* bone : BoneObjects()) {
    auto* body = bone->GetComponent<Rigidbody2D>();
    if (!body || body->bodyType() != engine::RigidbodyType2D::Dynamic) continue;
    if (awake) {
      body->WakeUp();
    } else {
      body->Sleep();
    }
  }
}

engine::Routine ZombieNew::RestOutOfSight() {
  co_await engine::NextFrame{};  // after the hit's pushes, which wake the bodies
  std::vector<engine::Ref<Rigidbody2D>> bodies;
  for (engine::GameObject* bone : BoneObjects()) {
    if (auto* body = bone->GetComponent<Rigidbody2D>()) bodies.emplace_back(body);
  }
  while (true) {
    // A hand holding the car stays live: the car drags it along.
    // Sight means a camera's: a world with none keeps every body moving.
    // Checked every frame, as a bone out of sight that something woke costs
    // the step as much as one in view.
    if (!holding && skeletonRenderer && !skeletonRenderer->isVisible() &&
        !engine::render::Camera::allCameras().empty()) {
      for (auto& body : bodies) {
        if (body && body->bodyType() == engine::RigidbodyType2D::Dynamic && !body->IsSleeping()) body->Sleep();
      }
    }
    co_await engine::NextFrame{};
  }
}

void ZombieNew::OnBecameVisible() {
  if (IsDead()) SetBonesAwake(true);
}

void ZombieNew::OnDisable() {
  // Scheduled tears, fades and delayed ignores end with the object.
  StopAllRoutines();
  isInited_ = false;
}
