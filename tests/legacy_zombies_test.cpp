/*
 * Puts the older zombies into a physics world and checks what kills them, and which deaths raise
 * the hit and coin counters. Place builds a zombie through the scenes factory, steps a few frames
 * and wakes it; the tests then call its callbacks directly with an object on a chosen layer
 * instead of waiting for real contacts. Two flags tell the deaths apart: a counted kill sets
 * isZombieDead, while a fall, a drowning or a geyser sets ragdollApplied and leaves the counters
 * alone. The counters are static, so each test expects them to start at zero.
 */
#include <gtest/gtest.h>

#include "core/data/game_data_manager.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider2d.h"
#include "scenes/legacy_zombie_prefabs.h"
#include "tests/obstacle_world.h"
#include "world/obstacles/geyser.h"
#include "world/obstacles/water.h"
#include "world/zombies/legacy_balloon.h"
#include "world/zombies/legacy_ragdoll.h"
#include "world/zombies/legacy_water.h"
#include "world/zombies/legacy_zombie.h"

namespace obstacletest {
namespace {

using scenes::LegacyKind;

class LegacyZombies : public ::testing::Test, public ObstacleWorld {
 public:
  // The look hook is static and would outlive the test that sets it, changing the skins of zombies
  // built in later tests.
  ~LegacyZombies() override { Zombie::GetZombieSkinID = nullptr; }
  /// A zombie at x, seen once (awake), after its first frames.
  template <class Kind = SmallZombie>
  Kind& Place(LegacyKind kind, float x, float y = 0, bool seen = true) {
    Zombie* z = scenes::BuildLegacyZombie(kind, {x, y}, nullptr, 1);
    EXPECT_NE(z, nullptr);
    // This happens before the first frame runs. Kinds that are not a SmallZombie give null here
    // and keep their own settings.
    if (auto* small = dynamic_cast<SmallZombie*>(z)) {
      small->setRandomAnimation = false;
      small->skeletonAnimation->AnimationName = "Basic/Run";
    }
    // One frame passes before the zombie is seen and two after. With seen false it has still lived
    // through all three frames, but asleep.
    w.RunFrames(1);
    if (seen) z->OnBecameVisible();
    w.RunFrames(2);
    // The reference cast throws if the built zombie is not a Kind, so a caller must ask for a type
    // that fits; Zombie fits them all.
    return dynamic_cast<Kind&>(*z);
  }
  // Walkers go left, so their speed is negative; the margin keeps a slight drift from passing as a
  // walk.
  static bool Moving(Zombie& z) { return z._rigidbody2D->velocity().x < -0.3f; }
};

TEST_F(LegacyZombies, TiltedBetweenSixtyAndAHundredDegreesTheyFallUncounted) {
  struct Case {
    float degrees;
    bool falls;
  };
  // Both limits are exclusive: 61 and 99 fall, 60 and 100 keep walking. 280 is the same lean as 80
  // but to the other side, and does not count.
  const Case cases[] = {{80, true}, {61, true}, {99, true}, {60, false}, {100, false}, {280, false}, {0, false}};
  float x = 20;
  for (const Case& c : cases) {
    // x grows before it is used, so the zombies stand at 35, 50, 65 and so on, apart from each
    // other.
    auto& z = Place(LegacyKind::Small, x += 15);
    auto& rb = *z._rigidbody2D;
    // Without the freeze, physics could turn the body during the 20 frames and the angle under
    // test would be lost.
    rb.freezeRotation(true);
    rb.rotation(c.degrees);
    w.RunFrames(20);
    EXPECT_EQ(z.ragdollApplied, c.falls) << c.degrees;
    EXPECT_FALSE(z.isZombieDead) << c.degrees;
    if (!c.falls) {
      EXPECT_TRUE(Moving(z)) << c.degrees;
    }
  }
  EXPECT_EQ(LevelController::zombiesHit, 0);
  EXPECT_EQ(LevelController::zombieCoins, 0);
}

TEST_F(LegacyZombies, OutOfViewTheyStopAndWalkOnWhenSeenAgainButTheDeadAreRemoved) {
  auto& z = Place(LegacyKind::Small, 30);
  EXPECT_TRUE(Moving(z));
  z.OnBecameInvisible();
  // Removes leftover speed, so that movement after the 30 frames could only come from the zombie
  // walking.
  z._rigidbody2D->velocity({0, 0});
  w.RunFrames(30);
  EXPECT_FALSE(Moving(z));
  EXPECT_TRUE(z.gameObject().activeSelf());
  z.OnBecameVisible();
  w.RunFrames(10);
  EXPECT_TRUE(Moving(z));
  z.KillZombie();
  // The same call left the living zombie active above; after KillZombie it switches the object
  // off.
  z.OnBecameInvisible();
  EXPECT_FALSE(z.gameObject().activeSelf());
}

TEST_F(LegacyZombies, AsleepUntilSeenTheyTouchNothing) {
  auto& z = Place(LegacyKind::Small, 30, 0, false);
  EXPECT_FALSE(z._rigidbody2D->simulated());
  EXPECT_FALSE(z.colliders.front()->enabled());
  z.OnBecameVisible();
  EXPECT_TRUE(z._rigidbody2D->simulated());
  EXPECT_TRUE(z.colliders.front()->enabled());
}

TEST_F(LegacyZombies, EachKindPaysItsOwnCoinsWhenKilledByTheCarOrASawOrAFastBox) {
  struct Case {
    LegacyKind kind;
    GameData::ZombieCoinsIndexes coins;
  };
  const Case cases[] = {{LegacyKind::Small, GameData::ZombieCoinsIndexes::SmallZombie},
                        {LegacyKind::Big, GameData::ZombieCoinsIndexes::BigZombie},
                        {LegacyKind::Running, GameData::ZombieCoinsIndexes::RunningZombie},
                        {LegacyKind::Boss, GameData::ZombieCoinsIndexes::BossZombie},
                        {LegacyKind::Flying, GameData::ZombieCoinsIndexes::HangingZombie},
                        {LegacyKind::Hanging, GameData::ZombieCoinsIndexes::HangingZombie}};
  float x = 20;
  int hits = 0;
  for (const Case& c : cases) {
    // Flying and hanging zombies start at height 5, the others on the ground.
    auto& z = Place<Zombie>(c.kind, x += 20, c.kind == LegacyKind::Flying || c.kind == LegacyKind::Hanging ? 5.f : 0.f);
    int before = LevelController::zombieCoins;
    // Speed 0 is enough for the car. Coins are compared as a difference because the total keeps
    // growing through the loop.
    z.Touched(Toucher(Layers::CAR), 0);
    EXPECT_TRUE(z.isZombieDead);
    EXPECT_TRUE(z.ragdoll->applied());
    EXPECT_EQ(LevelController::zombieCoins - before, GameDataManager::GetZombieCoins(c.coins));
    EXPECT_EQ(LevelController::zombiesHit, ++hits);
    // Dead, it counts no more.
    z.Touched(Toucher(Layers::CAR), 0);
    z.HitZombie();
    EXPECT_EQ(LevelController::zombiesHit, hits);
  }
  struct Hit {
    int layer;
    float speed;
    bool kills;
  };
  // The limit for a container lies above 0.2 and at or below 0.25. The layer matters as much as
  // the speed: a saw kills at 0, while an obstacle does not even at 30.
  const Hit hitsBy[] = {{Layers::CIRCULAR, 0, true},      {Layers::CONTAINER, 0.2f, false},
                        {Layers::CONTAINER, 0.25f, true}, {Layers::WRECK, 0.1f, false},
                        {Layers::TREE, 3, true},          {Layers::OBSTACLE, 30, false}};
  for (const Hit& h : hitsBy) {
    auto& z = Place(LegacyKind::Small, x += 20);
    z.Touched(Toucher(h.layer), h.speed);
    EXPECT_EQ(z.isZombieDead, h.kills) << h.layer << " at " << h.speed;
  }
}

TEST_F(LegacyZombies, WaterSetsTheWalkersSwimmingOnceAndDrownsTheRest) {
  struct Case {
    LegacyKind kind;
    bool swims;
  };
  const Case cases[] = {{LegacyKind::Small, true},
                        {LegacyKind::Big, true},
                        {LegacyKind::Running, true},
                        {LegacyKind::Boss, false},
                        {LegacyKind::Flying, false}};
  float x = 20;
  for (const Case& c : cases) {
    auto& z = Place<Zombie>(c.kind, x += 15);
    // The return value says whether the object is a zombie, not whether anything changed, so the
    // repeat also gives true. The first height is kept: after -2 and then -5, waterPosY is still
    // -2.
    EXPECT_TRUE(legacy_water::ZombieInWater(z.gameObject(), -2));
    // The same zombie reported again (another of its colliders) changes nothing.
    EXPECT_TRUE(legacy_water::ZombieInWater(z.gameObject(), -5));
    EXPECT_EQ(z.isSwimming, c.swims) << static_cast<int>(c.kind);
    EXPECT_EQ(z.ragdollApplied, !c.swims) << static_cast<int>(c.kind);
    if (c.swims) {
      EXPECT_FLOAT_EQ(z.waterPosY, -2) << static_cast<int>(c.kind);
    }
  }
  EXPECT_FALSE(legacy_water::ZombieInWater(w.CreateGameObject("stone"), -2));
  EXPECT_EQ(LevelController::zombiesHit, 0);
}

TEST_F(LegacyZombies, AJoinedGeyserKillsAnOlderZombieUncounted) {
  legacy_water::Join();
  auto& z = Place(LegacyKind::Small, 30);
  // Join has to come first, as it fills this hook and the isObstacle one; the assert stops the
  // test before an unset hook is called.
  ASSERT_TRUE(GeyserZombieKill::killLegacyZombie);
  GeyserZombieKill::killLegacyZombie(z.gameObject(), {0, 10000});
  EXPECT_TRUE(z.ragdollApplied);
  EXPECT_EQ(LevelController::zombiesHit, 0);
  ASSERT_TRUE(WaterCarCollider::isObstacle);
  EXPECT_FALSE(WaterCarCollider::isObstacle(z.gameObject()));
}

TEST_F(LegacyZombies, AnUncountedDeathRunsOnce) {
  auto& z = Place(LegacyKind::Small, 30);
  z.KillZombie();
  // A second ragdoll would add parts, so an unchanged number shows that the later kill and hit did
  // nothing.
  const size_t parts = z.ragdoll->ragdoll().parts.size();
  EXPECT_GT(parts, 1u);
  z.KillZombie(Zombie::Force{{0, 100}});
  z.HitZombie();
  EXPECT_EQ(z.ragdoll->ragdoll().parts.size(), parts);
  EXPECT_EQ(LevelController::zombiesHit, 0);
}

TEST_F(LegacyZombies, OnlyTheCarSpendsTheHangingTriggerAndDropsTheZombieOnce) {
  for (int first : {Layers::CAR, Layers::ZOMBIE, Layers::OBSTACLE}) {
    // The layer number spaces the zombies out, so each round has its own place.
    auto& z = Place<HangingZombie>(LegacyKind::Hanging, 40.f + static_cast<float>(first) * 10, 5);
    HangingZombieTrigger* trigger = nullptr;
    // Triggers of earlier rounds are still in the world, so the right one is found by the zombie
    // it points to.
    for (auto* t : engine::FindObjectsOfType<HangingZombieTrigger>()) {
      if (t->hangingZombie.get() == &z) trigger = t;
    }
    ASSERT_NE(trigger, nullptr);
    trigger->OnTriggerEnter2D(*Toucher(first).GetComponent<engine::Collider2D>());
    EXPECT_EQ(trigger->entered, first == Layers::CAR) << first;
    // For the car this is a repeat. For the other two layers it is the first touch that counts,
    // and it drops the zombie only if the ignored touch before it did not use up the trigger.
    trigger->OnTriggerEnter2D(*Toucher(Layers::CAR).GetComponent<engine::Collider2D>());
    w.RunFrames(240);
    EXPECT_TRUE(z.falling) << first;
    EXPECT_EQ(LevelController::zombiesHit, 0);
  }
}

TEST_F(LegacyZombies, ABalloonPopsOnlyOnTheCarATreeTheRoadOrABlast) {
  auto& first = Place<FlyingZombie>(LegacyKind::Flying, 20, 5);
  // All three touches go to one balloon, which shows that the ignored layers leave it ready for
  // the car.
  first.zombieBalloon->OnTriggerEnter2D(*Toucher(Layers::OBSTACLE).GetComponent<engine::Collider2D>());
  first.zombieBalloon->OnTriggerEnter2D(*Toucher(Layers::ZOMBIE).GetComponent<engine::Collider2D>());
  EXPECT_FALSE(first.zombieBalloon->popped());
  first.zombieBalloon->OnTriggerEnter2D(*Toucher(Layers::CAR).GetComponent<engine::Collider2D>());
  EXPECT_TRUE(first.zombieBalloon->popped());
  EXPECT_EQ(LevelController::zombiesHit, 1);

  auto& z = Place<FlyingZombie>(LegacyKind::Flying, 40, 5);
  ZombieBalloon& balloon = *z.zombieBalloon;
  GameObject& holder = w.CreateGameObject("blast");
  holder.transform().position(balloon.transform().position());
  auto& e = holder.AddComponent<Explosion>();
  e.layerMask = Layers::Mask({Layers::OBSTACLE, Layers::ZOMBIE});
  w.RunFrames(1);
  e.Explode();
  EXPECT_TRUE(balloon.popped());
  EXPECT_TRUE(z.isZombieDead || z.ragdollApplied);
  // One hit comes from the first balloon and one from this blast, even though both the balloon and
  // its zombie may be in reach.
  EXPECT_EQ(LevelController::zombiesHit, 2);
}

TEST_F(LegacyZombies, ABlastNeitherPushesNorKillsALegacyZombie) {
  auto& z = Place(LegacyKind::Small, 40);
  // An unseen zombie doesn't walk, so any speed measured after the blast would come from the
  // blast.
  z.OnBecameInvisible();  // standing still
  z._rigidbody2D->velocity({0, 0});
  GameObject& holder = w.CreateGameObject("blast");
  holder.transform().position({38, 0.5f});
  auto& e = holder.AddComponent<Explosion>();
  e.layerMask = Layers::Mask({Layers::ZOMBIE});
  w.RunFrames(1);
  e.Explode();
  w.RunFrames(1);
  EXPECT_FALSE(z.ragdollApplied);
  EXPECT_LT(z._rigidbody2D->velocity().magnitude(), 0.5f);
}

TEST_F(LegacyZombies, TheStagesLookComesByNameAndTheBigOneWearsItsOwnLookFirst) {
  // Set before either zombie is built. The small one gets look 10, which is "Cyberpunk" with
  // lightning; the big one gets 99, past the end of its list.
  Zombie::GetZombieSkinID = [](Zombie::ZombieType t) { return t == Zombie::ZombieType::Small ? 10 : 99; };
  Zombie* small = scenes::BuildLegacyZombie(LegacyKind::Small, {30, 0}, nullptr);
  Zombie* big = scenes::BuildLegacyZombie(LegacyKind::Big, {50, 0}, nullptr);
  w.RunFrames(1);
  EXPECT_EQ(small->skeletonAnimation->skeleton().skinName(), "Cyberpunk");
  EXPECT_TRUE(small->lightning);
  // Out of range: the last look of the rig.
  const auto& skins = big->skeletonAnimation->skeleton().data().skins;
  EXPECT_EQ(big->skeletonAnimation->skeleton().skinName(), skins.back().name);
  EXPECT_EQ(skins.front().name, "1 Big Zombie");
}

}  // namespace
}  // namespace obstacletest
