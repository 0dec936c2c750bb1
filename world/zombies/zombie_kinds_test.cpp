/*
 * Checks the zombie kinds in a simulated world and the rigs they draw on. Most tests place a
 * zombie through the fixture, drive it by calling its report methods or running frames, and then
 * read its state, the quest progress and the static counters. The last test needs no world: it
 * loads the rigs themselves and looks for the animations, skins and events that the kinds use by
 * name.
 */
#include "world/zombies/zombie_kinds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "art/rigs/rig_set.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/physics/box_collider2d.h"
#include "world/obstacles/levitate_on_y.h"
#include "world/testing/zombie_world.h"
#include "world/zombies/zombie_balloon_new.h"
#include "world/zombies/zombie_triggers.h"

namespace zombietest {
namespace {

using Kind = ZombiePlacement::Kind;
using engine::anim::Animation;
using engine::anim::SkeletonData;

// Joins the shared zombie world to the test framework; w, m, Place, Quests and the other helpers
// used below come from ZombieWorld.
class KindsFixture : public ::testing::Test, public ZombieWorld {};

TEST_F(KindsFixture, FlyingAndHangingZombiesFallByChanceOnlyWhenAskedTo) {
  struct Case {
    Kind kind;
    bool randomFall;
    int minFalls, maxFalls;  // of 36
  };
  // Off: flying ones never fall, hanging ones always. On: 1 in 9 and 8 in 9.
  const Case cases[] = {{Kind::Flying, false, 0, 0},
                        {Kind::Hanging, false, 36, 36},
                        {Kind::Flying, true, 1, 10},
                        {Kind::Hanging, true, 26, 35}};
  float x = 10;
  for (const Case& c : cases) {
    int falls = 0;
    for (int i = 0; i < 36; ++i) {
      // A fresh zombie for each draw, 3 units further on, because one that has fallen keeps its
      // falling flag and would spoil the count.
      auto& z = Place<ZombieNew>(c.kind, x += 3, 4, 1, "");
      z.randomFall = c.randomFall;
      z.ReportFall();
      falls += z.falling ? 1 : 0;
    }
    // In 36 draws the averages are 4 falls for flying zombies and 32 for hanging ones; the limits
    // of 1 to 10 and 26 to 35 leave room for chance.
    EXPECT_GE(falls, c.minFalls) << static_cast<int>(c.kind) << c.randomFall;
    EXPECT_LE(falls, c.maxFalls) << static_cast<int>(c.kind) << c.randomFall;
  }
}

TEST_F(KindsFixture, TheFallTriggerIsSpentByTheCarAlone) {
  auto& z = Place<HangingZombieNew>(Kind::Hanging, 15, 3.5f, 1, "");
  EXPECT_FLOAT_EQ(z.skeletonRb->gravityScale(), 0);
  auto* trigger = w.scene().FindObjectOfType<ZombieTriggerFall>();
  ASSERT_NE(trigger, nullptr);
  auto& crate = w.CreateGameObject("crate");
  crate.layer = Layers::OBSTACLE;
  auto& box = crate.AddComponent<engine::BoxCollider2D>();
  // Called directly, so the refusal depends on the crate's layer and not on where it stands.
  trigger->OnTriggerEnter2D(box);
  EXPECT_FALSE(trigger->entered);
  EXPECT_FALSE(z.falling);
  // The car drives under it: it drops, lands in the car's trigger and attacks.
  ASSERT_TRUE(DriveUntil(
      {8, 0}, [&] { return trigger->entered; }, 200));
  // The frame that trips the trigger may already carry the zombie beyond falling, so any of the
  // three states will do.
  EXPECT_TRUE(z.falling || z.attacking || z.IsDead());
  EXPECT_TRUE(w.RunUntil([&] { return z.IsDead(); }, 240));
}

TEST_F(KindsFixture, ABalloonPopsOnceAndCountsItsZombieOnlyIfStillAlive) {
  using Types = QuestManager::QuestTypes;
  // The order sets the indexes read below: 0 is the balloon quest, 1 the shooting quest.
  Quests({Types::Balloons, Types::Zombies_shoot});
  auto& z = Place<FlyingZombieNew>(Kind::Flying, 20, 3, 1, "");
  ASSERT_TRUE(z.zombieBalloon);
  ZombieBalloonNew& balloon = *z.zombieBalloon;
  z.ReportSpawnerCollision();
  float y0 = z.transform().position().y;
  w.RunFrames(20);
  EXPECT_GT(z.transform().position().y, y0 + 0.01f);  // bobbing
  auto* carCollider = m.car->carColliders[0].get();
  balloon.OnTriggerEnter2D(*carCollider);
  balloon.OnTriggerEnter2D(*carCollider);
  // The third attempt at popping it, after two contacts with the car; the counts below must still
  // be one.
  balloon.DestroyBalloon();
  EXPECT_EQ(QuestProgress(0), 1);
  EXPECT_TRUE(z.IsDead());
  EXPECT_EQ(LevelController::zombiesHit, 1);
  float y1 = z.transform().position().y;
  w.RunFrames(10);
  // Compares with the height taken just after the pop, not with the starting height, since the bob
  // had already moved it.
  EXPECT_FLOAT_EQ(z.transform().position().y, y1);  // the bob stopped with the pop
  EXPECT_FALSE(balloon.meshRenderer->enabled());

  // Run over first: the balloon rises away and still pops, counting the quest only.
  auto& other = Place<FlyingZombieNew>(Kind::Flying, 40, 3, 1, "");
  other.ReportBulletCollision({10, 0});
  // The shot kills the zombie, and its HitZombie lets the balloon go; a negative gravity scale
  // makes it rise.
  EXPECT_FLOAT_EQ(other.zombieBalloon->skeletonRb->gravityScale(), -1.7f);
  w.RunFrames(10);
  EXPECT_GT(other.zombieBalloon->transform().position().y, 3.f);
  other.zombieBalloon->OnTriggerEnter2D(*carCollider);
  EXPECT_EQ(QuestProgress(0), 2);  // both pops
  EXPECT_EQ(QuestProgress(1), 1);  // the shot
  // One hit from the first balloon's pop and one from the shot. Popping the second balloon adds
  // none, as its zombie was already dead.
  EXPECT_EQ(LevelController::zombiesHit, 2);
  // It floats on by itself after its zombie has faded, for 3 s.
  w.RunFrames(140);  // 2.5 s after the kill
  // The fade takes 2 + 0.4 = 2.4 s, so 150 frames at 60 a second are just enough.
  EXPECT_FALSE(other.gameObject().activeSelf());
  EXPECT_TRUE(other.zombieBalloon->gameObject().activeInHierarchy());
  // Makes 190 frames since the shot, about 3.2 s, just past the balloon's 3 s.
  w.RunFrames(40);
  EXPECT_FALSE(other.zombieBalloon->gameObject().activeInHierarchy());
}

TEST_F(KindsFixture, GrindingTheBossTakesLegWeightDownToTheFloorAndNoFurther) {
  auto& boss = Place<BossZombieNew>(Kind::Boss, 20, 0, 0, "idle");
  ASSERT_EQ(boss.legs.size(), 4u);
  // The shot can tear a bone itself, so the leg masses and the bone count are set and read after
  // it.
  boss.ReportBulletCollision({1, 0});
  for (auto& leg : boss.legs) leg->mass(30);
  boss.legs[3]->mass(16);
  int bones = static_cast<int>(boss.bones.size());
  for (int step = 0; step < 3; ++step) {
    // One full round of contacts tears one bone and lightens the legs once, so three rounds take
    // three bones.
    for (int i = 0; i < boss.maxCollisionsToAction; ++i) boss.ReportCarCollision();
  }
  EXPECT_EQ(static_cast<int>(boss.bones.size()), bones - 3);
  // The first round takes 30 to 10. That is under the minimum of 15, so the next two leave it
  // alone.
  EXPECT_FLOAT_EQ(boss.legs[0]->mass(), 10);
  // 16 - 20 would be -4, so the mass stops at the floor.
  EXPECT_FLOAT_EQ(boss.legs[3]->mass(), ZombieNew::kMinMass);
  // One contact short of the count tears nothing.
  for (int i = 0; i < boss.maxCollisionsToAction - 1; ++i) boss.ReportCarCollision();
  EXPECT_EQ(static_cast<int>(boss.bones.size()), bones - 3);
}

TEST_F(KindsFixture, TheSmallWalkAdvancesOnlyBetweenFootfallAndLift) {
  auto& z = Place(Kind::Small, 20, 0, 1, "walk");
  z.ReportSpawnerCollision();
  int still = 0, moving = 0;
  bool before = z.canMove;
  for (int i = 0; i < 150; ++i) {
    w.RunFrames(1);
    (z.canMove ? moving : still) += 1;
    // The events come after the frame's steering: a whole frame off stands still.
    if (!before && !z.canMove) {
      EXPECT_NEAR(z.skeletonRb->velocity().x, 0, 1e-3);
    }
    before = z.canMove;
  }
  // The 150 frames are 2.5 s of walking; more than 30 in each state shows that it really
  // alternates.
  EXPECT_GT(moving, 30);
  EXPECT_GT(still, 30);
  // It walks to the left, from 20, and must have covered more than 0.3.
  EXPECT_LT(z.transform().position().x, 19.7f);
}

TEST_F(KindsFixture, BigZombiesWithoutAnAnimationWalkWithTheirBoxForward) {
  auto& big = Place<BigZombieNew>(Kind::Big, 20, 0, 0, "");
  // An empty name turns into "walk", which resolves to the folder this rig uses.
  EXPECT_EQ(big.skeletonAnimation->AnimationName, "1 Basic/walk");
  EXPECT_FLOAT_EQ(big.skeletonCollider->offset().x, -0.3f);
  auto& runner = Place<BigZombieNew>(Kind::Big, 30, 0, 0, "run");
  EXPECT_FLOAT_EQ(runner.skeletonCollider->offset().x, -0.5f);
}

// A rig with only the names given, for the name resolution.
std::shared_ptr<SkeletonData> NamesRig(std::initializer_list<const char*> animations) {
  auto d = std::make_shared<SkeletonData>();
  d->bones = {{"root", -1, {}, 0, {1, 1}, 0, {}}};
  // The only skin is "Green", so "Green/" is the folder a lookup tries first.
  d->skins = {{"Green", {}}};
  for (const char* a : animations) d->animations.push_back(Animation{a, 1, {}, {}, {}, {}});
  d->Index();
  return d;
}

TEST_F(KindsFixture, AnimationNamesResolveUnderTheSkinThenTheCommonFolderWithEqualVariants) {
  struct Case {
    ZombieType type;
    std::initializer_list<const char*> rig;
    const char* asked;
    std::set<std::string> expected;
  };
  // The cases cover gaps in the variant numbers, where walk_4 is found without walk_3; a skin
  // folder that hides the common one, with no mixing of the two; and names found nowhere, which
  // come back bare.
  const Case cases[] = {
      {ZombieType::Small,
       {"Basic/walk", "Basic/walk_2", "Basic/walk_4"},
       "walk",
       {"Basic/walk", "Basic/walk_2", "Basic/walk_4"}},
      {ZombieType::Small, {"Green/walk", "Basic/walk_2"}, "walk", {"Green/walk"}},
      {ZombieType::Small, {"Basic/idle"}, "walk", {"walk"}},
      {ZombieType::Small, {"Basic/Run", "Basic/runing_2"}, "Run", {"Basic/Run", "Basic/runing_2"}},
      {ZombieType::Big, {"1 Basic/walk", "Basic/walk"}, "walk", {"1 Basic/walk"}},
      {ZombieType::Large, {"Basic/fall"}, "Swim", {"Swim"}},
  };
  auto& z = Place(Kind::Small, 20, 0, 1, "idle");
  for (const Case& c : cases) {
    z.type = c.type;
    // The same zombie serves every case: its type and rig are swapped, and Initialize and SetSkin
    // make the new skeleton current.
    z.skeletonAnimation->skeletonData = NamesRig(c.rig);
    z.skeletonAnimation->Initialize(true);
    z.skeletonAnimation->skeleton().SetSkin(0);
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[z.GetAnimation(c.asked)];
    std::set<std::string> names;
    for (auto& [n, count] : seen) {
      names.insert(n);
      // Each variant must reach more than half of its fair share: with three variants that is over
      // 50 of 300 draws, with one over 150.
      EXPECT_GT(count, 300 / static_cast<int>(c.expected.size()) / 2) << n;  // about equally often
    }
    EXPECT_EQ(names, c.expected) << c.asked;
  }
}

TEST_F(KindsFixture, EveryStageZombieKindBuildsItsKindInTheStagesSkins) {
  // Fixes the skin choice, so the expected looks do not depend on what a player has selected.
  ZombieNew::GetZombieSkinID = [](ZombieType t) { return t == ZombieType::Small ? 4 : 1; };
  const std::pair<const char*, const char*> expected[] = {
      {"zombie_small", "GreyPilot"}, {"zombie_big", "TwoHeaded"},    {"zombie_large", "BlueWithBarrel"},
      {"zombie_boss", "Indian"},     {"zombie_flying", "GreyPilot"}, {"zombie_hanging", "GreyPilot"}};
  // A stage kind added without a row in this table fails here rather than going untested.
  ASSERT_EQ(StageZombieKinds().size(), std::size(expected));
  float x = 10;
  for (auto [kind, look] : expected) {
    auto p = PlacementOfStageEntity(kind, {x += 6, 0});
    ASSERT_TRUE(p) << kind;
    ZombieNew* z = BuildZombie(*p);
    ASSERT_NE(z, nullptr);
    // One frame lets the zombie's start-up run before its skin is read.
    w.RunFrames(1);
    EXPECT_EQ(z->SkinName(), look) << kind;
  }
  EXPECT_FALSE(PlacementOfStageEntity("crate", {0, 0}));
}

TEST(ZombieRigs, HoldEveryAnimationSkinAndEventTheKindsAskFor) {
  // Cleared here so that the rigs are loaded anew, and again at the end so that none stay cached
  // for other tests.
  engine::anim::ClearRigCache();
  struct Case {
    const char* rig;
    const char* folder;
    std::vector<const char*> animations;
    int skins;
  };
  const Case cases[] = {
      {art::rigs::kSmallZombieRig,
       "Basic/",
       {"Run", "runing_2", "runing_3", "walk", "walk_2", "walk_3", "idle", "Swim", "Fly", "Hang", "Hang w Attack"},
       20},
      {art::rigs::kBigZombieRig, "1 Basic/", {"walk", "run", "idle", "fall", "fall_2", "Swim"}, 7},
      {art::rigs::kLargeZombieRig, "Basic/", {"Run 3", "Run 4", "fall", "Swim"}, 4},
      {art::rigs::kBossZombieRig, "Basic/", {"idle", "Swim"}, 4},
      {art::rigs::kBalloonRig, "Basic/", {"float"}, 4},
  };
  for (const Case& c : cases) {
    auto rig = engine::anim::LoadRig(c.rig);
    ASSERT_TRUE(rig) << c.rig;
    // The folder is part of the name looked up: "Basic/" + "walk" must exist as "Basic/walk",
    // while the big rig uses "1 Basic/".
    for (const char* a : c.animations) EXPECT_TRUE(rig->FindAnimation(std::string(c.folder) + a)) << c.rig << " " << a;
    EXPECT_EQ(static_cast<int>(rig->skins.size()), c.skins) << c.rig;
  }
  // Every small walk carries its footfalls; the runs have none to wait for.
  auto small = engine::anim::LoadRig(art::rigs::kSmallZombieRig);
  for (const auto& a : small->animations) {
    bool walk = a.name.find("walk") != std::string::npos;
    int plants = 0, lifts = 0;
    for (const auto& e : a.events) {
      const std::string& n = small->events[static_cast<size_t>(e.event)].name;
      plants += n == "nohadole";
      lifts += n == "nohahore";
    }
    // SmallWalk moves between these events: with no landing it would stand for ever, and with no
    // lift it would not pause again.
    EXPECT_EQ(plants, walk ? 2 : 0) << a.name;
    EXPECT_EQ(lifts, walk ? 2 : 0) << a.name;
  }
  engine::anim::ClearRigCache();
}

}  // namespace
}  // namespace zombietest
