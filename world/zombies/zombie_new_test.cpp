/*
 * Puts zombies through the stage's reports (spawner, car, bullet, blast, hold, collector) and
 * checks what is left: torn bones, kills, coins, cards, quest progress, effects lent by the pools
 * and sleeping bodies. A typical test places a zombie, calls a report or drives the car into it,
 * runs frames and reads the totals. Frame counts are worked out at 60 per second. Totals build up
 * over the cases of a loop, so sums checked after it depend on the number of cases.
 */
#include "world/zombies/zombie_new.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/data/game_data_manager.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/testing/log_capture.h"
#include "world/testing/zombie_world.h"
#include "world/zombies/zombie_bone.h"
#include "world/zombies/zombie_feature.h"
#include "world/zombies/zombie_hand.h"

namespace zombietest {
namespace {

using Kind = ZombiePlacement::Kind;

class ZombieFixture : public ::testing::Test, public ZombieWorld {
 protected:
  int smallCoins() const { return GameDataManager::GetZombieCoins(GameData::ZombieCoinsIndexes::SmallZombie); }
  int Bones(ZombieNew& z) const { return static_cast<int>(z.bones.size()); }
};

TEST_F(ZombieFixture, RunOverTearsABonePerTwelveAndAHalfUnitsOfCarSpeed) {
  struct Case {
    float carSpeed;
    int torn;
  };
  // Reversing kills too, but tears nothing; 30 units/s tears two.
  const Case cases[] = {{30, 2}, {12, 0}, {13, 1}, {-10, 0}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carSpeed);
    // Each case gets a fresh stretch of road 60 units on, with the car stopped and given two
    // frames to settle, so the previous zombie is out of the way.
    x += 60;
    m.body().position({x, 0.8f});
    m.body().velocity({});
    w.RunFrames(2);
    // The zombie stands on the side the car will drive toward: 3.5 units ahead, or behind for the
    // reversing case.
    float side = c.carSpeed > 0 ? 3.5f : -3.5f;
    auto& z = Place(Kind::Small, x + side, 0, 2, "idle");
    // The total is static and carries over between cases, so each case compares with the value
    // before it.
    int before = LevelController::zombiesHit;
    ASSERT_TRUE(DriveUntil({c.carSpeed, 0}, [&] { return z.IsDead(); }));
    // Forward speed divided by 12.5, rounded down: 30 gives 2.4 and two bones, 12 gives 0.96 and
    // none, 13 gives 1.04 and one.
    EXPECT_EQ(Bones(z), z.bonesCount - c.torn);
    EXPECT_EQ(LevelController::zombiesHit, before + 1);
    // The main body flies off right and up, whichever way the car went.
    w.RunFrames(2);
    EXPECT_GT(z.bones[0]->velocity().x, 0);
  }
  EXPECT_EQ(LevelController::zombieCoins, 4 * smallCoins());
  EXPECT_EQ(Card(0, "CircularSaw"), 4);
}

TEST_F(ZombieFixture, EveryKindPaysTheSmallZombiesCoinsAndItsOwnCard) {
  struct Case {
    Kind kind;
    int type;
    int skin;
    const char* look;
  };
  const Case cases[] = {{Kind::Big, 1, 5, "Yeti"}, {Kind::Large, 2, 3, "Toxic"}, {Kind::Boss, 3, 3, "Astronaut"}};
  float x = 10;
  for (const Case& c : cases) {
    auto& z = Place<ZombieNew>(c.kind, x += 10, 0, c.skin, "");
    z.ReportExplosionWaveCollision(z.transform().position());
    EXPECT_TRUE(z.IsDead());
    EXPECT_EQ(Card(c.type, c.look), 1) << c.look;
  }
  EXPECT_EQ(LevelController::zombieCoins, 3 * smallCoins());
  // Slot 0 belongs to the small type, which this test does not place; the three others were killed
  // once each.
  EXPECT_EQ(m.level->zombiesHitCounter, (std::vector<int>{0, 1, 1, 1}));
}

TEST_F(ZombieFixture, AFallOntoTheRoadIsARagdollThatCountsNothing) {
  auto& z = Place(Kind::Small, 20, 3, 1, "idle");
  z.ReportFall();
  EXPECT_TRUE(z.falling);
  ASSERT_TRUE(w.RunUntil([&] { return z.IsDead(); }, 120));
  EXPECT_EQ(LevelController::zombiesHit, 0);
  EXPECT_EQ(LevelController::zombieCoins, 0);
  EXPECT_EQ(Card(0, "Green"), 0);
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("Collection_1_0_Green"));
  // Landing swaps the body: the single box of the living zombie goes off and the ragdoll root,
  // hidden since Awake, comes on.
  EXPECT_FALSE(z.skeletonCollider->enabled());
  EXPECT_TRUE(z.skeletonRoot->activeSelf());
}

TEST_F(ZombieFixture, ShotsCountForTheQuestsUnlessTheZombieAttacksOrHolds) {
  using Types = QuestManager::QuestTypes;
  Quests({Types::Zombies_shoot, Types::Boss_shoot, Types::Zombies_all});
  auto& attacker = Place(Kind::Small, 20, 3, 1, "idle");
  // The fall must come first: ReportAttackDetected returns at once unless the zombie is falling.
  attacker.ReportFall();
  attacker.ReportAttackDetected();
  ASSERT_TRUE(attacker.attacking);
  attacker.ReportBulletCollision({1000, 0});
  EXPECT_FALSE(attacker.IsDead());
  EXPECT_EQ(QuestProgress(0), 0);
  EXPECT_EQ(QuestProgress(2), 0);

  auto& boss = Place<BossZombieNew>(Kind::Boss, 30, 0, 0, "idle");
  float mass = boss.GetMass();
  boss.ReportBulletCollision({mass * 10, 0});
  EXPECT_TRUE(boss.IsDead());
  EXPECT_EQ(static_cast<int>(boss.bones.size()), boss.bonesCount - 1);
  auto& small = Place(Kind::Small, 40, 0, 1, "idle");
  small.ReportBulletCollision({10, 0});
  EXPECT_EQ(QuestProgress(0), 2);  // shots
  EXPECT_EQ(QuestProgress(1), 1);  // shots at the boss
  EXPECT_EQ(QuestProgress(2), 2);  // kills, through the stage controller
}

TEST_F(ZombieFixture, ABlastThroughRootBoneAndHandActsOnceAndSetsBonesBurning) {
  auto& z = Place(Kind::Small, 20, 0, 1, "idle");
  Vec2 blast = z.transform().position() + Vec2{-1, 0};
  z.ReportExplosionWaveCollision(blast);
  // The same blast arrives through the zombie, a bone and a hand; the kill must count once though
  // three objects report it.
  Bone(z, "chest")->GetComponent<ZombieBone>()->ReportExplosionWaveCollision(blast);
  Bone(z, "hand_R")->GetComponent<ZombieHand>()->ReportExplosionWaveCollision(blast);
  EXPECT_EQ(LevelController::zombiesHit, 1);
  EXPECT_TRUE(z.bones.empty());
  EXPECT_FLOAT_EQ(z.GetMass(), 0);
  // The pools lent fire to the burning bones and blood to the bleeding ones.
  EXPECT_LT(m.level->firePool->freeCount(), 4);
  EXPECT_NE(Bone(z, "head")->GetComponent<ZombieBurning>()->GetInstance(), nullptr);
  w.RunFrames(2);
  Vec2 head = Bone(z, "head")->GetComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_GT(head.x, 0);  // right of the blast: thrown right and up
  EXPECT_GT(head.y, 0);
  // A dead zombie's bones still take the first blast, but nothing is counted.
  auto& dead = Place(Kind::Small, 40, 0, 1, "idle");
  // The shot makes the kill, the second in total; the blast then empties bones without adding a
  // third.
  dead.ReportBulletCollision({10, 0});
  dead.ReportExplosionWaveCollision(dead.transform().position());
  EXPECT_TRUE(dead.bones.empty());
  EXPECT_EQ(LevelController::zombiesHit, 2);
}

TEST_F(ZombieFixture, AGrabCountsOnceHangsOnUntilTheHandLetsGoThenFades) {
  auto& z = Place(Kind::Small, 20, 3, 1, "idle");
  z.ReportFall();
  z.ReportAttackDetected();
  ZombieHand& hand = *Bone(z, "hand_R")->GetComponent<ZombieHand>();
  z.ReportHolderCollision(hand);
  z.ReportHolderCollision(hand);
  EXPECT_TRUE(z.holding);
  EXPECT_EQ(LevelController::zombiesHit, 1);
  ASSERT_TRUE(hand.joint);
  EXPECT_EQ(hand.joint->connectedBody(), &m.body());
  hand.Attach(m.body());  // a second attach keeps the one joint
  EXPECT_EQ(hand.gameObject().GetComponents<engine::FixedJoint2D>().size(), 1u);
  // Long past a normal fade it still hangs on, tearing bones off now and then.
  w.RunFrames(60 * 5);
  EXPECT_TRUE(z.gameObject().activeSelf());
  EXPECT_LT(static_cast<int>(z.bones.size()), z.bonesCount);
  // Waits up to 3600 frames, one minute, for the joint to go, then up to three seconds for the
  // zombie to be switched off. The fade must not finish while the hand still holds.
  ASSERT_TRUE(w.RunUntil([&] { return !hand.joint; }, 60 * 60));
  // The hand weighs what is left, never nothing.
  EXPECT_GE(hand.GetComponent<engine::Rigidbody2D>()->mass(), ZombieNew::kMinMass);
  EXPECT_TRUE(w.RunUntil([&] { return !z.gameObject().activeSelf(); }, 60 * 3));
  EXPECT_EQ(LevelController::zombiesHit, 1);
  hand.Detach();  // again, with no joint: nothing
}

TEST_F(ZombieFixture, TheCollectorPutsTheZombieAwayOnceItPassedEveryBone) {
  auto& z = Place(Kind::Small, 20, 0, 1, "idle");
  z.ReportBulletCollision({10, 0});
  std::vector<std::string> names;
  for (auto* b : z.skeletonRoot->GetComponentsInChildren<ZombieBone>(true)) names.push_back(b->gameObject().name());
  ASSERT_EQ(static_cast<int>(names.size()), z.bonesCount);
  // Stops one short, so the zombie must still be active with one bone left. Writing i + 1 < size
  // rather than i < size - 1 avoids unsigned wrap-around on an empty list.
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    z.ReportCollectorCollision(names[i]);
    z.ReportCollectorCollision(names[i]);  // the same bone twice counts once
  }
  EXPECT_TRUE(z.gameObject().activeSelf());
  // The last name goes through the bone's own component, which has to pass it on to the zombie.
  Bone(z, names.back())->GetComponent<ZombieBone>()->ReportCollectorCollision(names.back());
  EXPECT_FALSE(z.gameObject().activeSelf());
  // The pools have their effects back.
  EXPECT_EQ(m.level->bloodPool->freeCount(), m.level->bloodPool->size());
}

TEST_F(ZombieFixture, SkinIdsPickTheLookAndOnePastTheEndGivesTheLast) {
  struct Case {
    Kind kind;
    int id;
    const char* look;
  };
  // Small ids are shifted by one: 18 becomes skin 19, the last, and 19 becomes 20, which is
  // clamped back to it. Big and boss ids are used as they are, and 99 and 4 run past the end.
  const Case cases[] = {{Kind::Small, 0, "Green"},   {Kind::Small, 18, "Cowboy"}, {Kind::Small, 19, "Cowboy"},
                        {Kind::Big, 1, "TwoHeaded"}, {Kind::Big, 99, "Beach"},    {Kind::Boss, 4, "Astronaut"}};
  float x = 10;
  for (const Case& c : cases) {
    // Set before Place because the skin is chosen when the zombie starts. The id is captured by
    // copy, since this static function outlives the loop.
    ZombieNew::GetZombieSkinID = [id = c.id](ZombieType) { return id; };
    auto& z = Place<ZombieNew>(c.kind, x += 6, 0, -1, "");
    EXPECT_EQ(z.SkinName(), c.look) << c.id;
  }
}

TEST_F(ZombieFixture, AWalkerStepsForwardAlongTheRoadKeepingItsFall) {
  auto& z = Place<BigZombieNew>(Kind::Big, 20, 0, 0, "walk");
  // Movement starts with this report; until then the body is kinematic and asleep.
  z.ReportSpawnerCollision();
  w.RunFrames(60);
  EXPECT_TRUE(z.IsInited());
  // Forward is negative x, so after one second the zombie must be left of 20; the limit leaves
  // room for the speed to build up.
  EXPECT_LT(z.transform().position().x, 19.6f);
  EXPECT_NEAR(z.transform().position().y, 0, 0.1f);
  EXPECT_NEAR(z.skeletonRb->velocity().x, -z.walkSpeed, 0.15f);
  // Thrown upward mid-walk, it keeps that speed instead of being held level.
  z.skeletonRb->velocity({z.skeletonRb->velocity().x, 4});
  w.RunFrames(1);
  EXPECT_GT(z.skeletonRb->velocity().y, 3);
}

TEST_F(ZombieFixture, ADeadZombieStopsTouchingTheCarAfterTheRemoteDelay) {
  struct Case {
    const char* remote;
    float seconds;
    bool logged;
  };
  // A missing, negative or non-numeric value falls back to 0.7 s; the last two also leave a log
  // entry that names the key.
  const Case cases[] = {{R"({})", 0.7f, false},
                        {R"({"ZombieDisableColliderDelay": 0.2})", 0.2f, false},
                        {R"({"ZombieDisableColliderDelay": -1})", 0.7f, true},
                        {R"({"ZombieDisableColliderDelay": "soon"})", 0.7f, true}};
  float x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote);
    SetRemote(c.remote);
    engine::testing::LogCapture log;
    auto& z = Place(Kind::Small, x += 8, 0, 1, "idle");
    z.ReportBulletCollision({10, 0});
    auto* bone = Bone(z, "head")->GetComponent<engine::Collider2D>();
    ASSERT_FALSE(m.car->carColliders.empty());
    auto& carCollider = *m.car->carColliders[0];
    // The window is two frames either side of the delay: for 0.7 s, which is 42 frames, contact
    // must still be on after 40 and off after 44.
    w.RunFrames(static_cast<int>(c.seconds * 60) - 2);
    EXPECT_FALSE(engine::Physics2D::GetIgnoreCollision(*bone, carCollider));
    w.RunFrames(4);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(*bone, carCollider));
    EXPECT_EQ(log.Contains("ZombieDisableColliderDelay"), c.logged);
  }
}

TEST_F(ZombieFixture, ADamagedRigIsLoggedAndTheStagePlaysOnWithoutIt) {
  auto folder = w.dataDir() / "assets";
  std::filesystem::create_directories(folder / "rigs");
  std::ofstream(folder / "rigs/small_zombie.rig.json") << R"({"bones": [{"name": "root"}, {"name": "hip"}]})";
  auto saved = engine::platform::AssetsFolder();
  engine::platform::SetAssetsFolder(folder);
  // An already loaded rig would hide the damaged file, so the cache is emptied here, and again at
  // the end so that the failure does not reach other tests.
  engine::anim::ClearRigCache();
  engine::testing::LogCapture log;
  ZombiePlacement p;
  // Built twice with one log line expected: the second failure is not reported again. These are
  // EXPECT checks, so a failed one still reaches the lines that restore the assets folder.
  EXPECT_EQ(BuildZombie(p), nullptr);
  EXPECT_EQ(BuildZombie(p), nullptr);
  EXPECT_EQ(log.Count("rigs/small_zombie.rig.json.bones[1]: only the first bone has no parent"), 1u);
  engine::platform::SetAssetsFolder(saved);
  engine::anim::ClearRigCache();
  w.RunFrames(5);
}

TEST_F(ZombieFixture, TornBonesBleedFromThePoolAndGiveTheDropsBackAfterTwoSeconds) {
  auto& z = Place(Kind::Small, 20, 0, 1, "idle");
  z.ReportBulletCollision({10, 0});
  auto* pool = m.level->bloodPool.get();
  int lent = pool->size() - pool->freeCount();
  EXPECT_EQ(lent, 1);
  // 130 frames are about 2.17 s, just past the two seconds after which the drops go back.
  w.RunFrames(130);
  EXPECT_EQ(pool->size() - pool->freeCount(), 0);
  // A feature shows its one instance again instead of taking another.
  ZombieBleeding* bleeding = nullptr;
  for (auto* b : z.skeletonRoot->GetComponentsInChildren<ZombieBleeding>(true))
    if (b->GetInstance()) bleeding = b;
  ASSERT_NE(bleeding, nullptr);
  // The feature keeps its instance after the pool has it back, and showing the effect again must
  // reuse it, leaving the pool at four.
  engine::Transform* first = bleeding->GetInstance();
  bleeding->OnToggle(true);
  EXPECT_EQ(bleeding->GetInstance(), first);
  EXPECT_EQ(pool->size(), 4);
}

TEST_F(ZombieFixture, RagdollsOutOfSightSleepUntilACameraSeesThemAgain) {
  auto& camera = w.CreateGameObject("camera");
  camera.AddComponent<engine::render::Camera>().orthographicSize = 5;
  camera.transform().position({20, 2});
  // Sixty units apart with the camera over the first, so one ragdoll is in view and the other far
  // outside it.
  auto& seen = Place(Kind::Small, 20, 0, 1, "idle");
  auto& far = Place(Kind::Small, 80, 0, 1, "idle");
  seen.ReportExplosionWaveCollision({19, 0});
  far.ReportExplosionWaveCollision({79, 0});
  auto* seenHead = Bone(seen, "head")->GetComponent<engine::Rigidbody2D>();
  auto* farHead = Bone(far, "head")->GetComponent<engine::Rigidbody2D>();
  w.RunFrames(20);
  EXPECT_TRUE(seenHead->IsAwake());
  EXPECT_FALSE(farHead->IsAwake());
  camera.transform().position({80, 2});
  w.RunFrames(2);
  EXPECT_TRUE(farHead->IsAwake());
}

}  // namespace
}  // namespace zombietest
