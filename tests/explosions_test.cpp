#include <gtest/gtest.h>

#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "tests/obstacle_world.h"
#include "world/obstacles/mine.h"

namespace obstacletest {
namespace {

using QT = QuestManager::QuestTypes;

class Explosions : public ::testing::Test, public ObstacleWorld {
 public:
  ::Barrel& RoadBarrel(Vec2 at) {
    GameObject& o = Make(
        at, [](engine::Transform& t) -> GameObject& { return prefabs::Barrel(t, BarrelID::BarrelType::Red, false); });
    return *o.GetComponent<::Barrel>();
  }
  ::FlyingBarrel& Flying(Vec2 at) {
    GameObject& o = Make(at, [](engine::Transform& t) -> GameObject& {
      return prefabs::FlyingBarrel(t, BarrelID::BarrelType::Green, false);
    });
    return *o.GetComponentInChildren<::FlyingBarrel>();
  }
  /// A free body on `layer` with `colliders` boxes, floating where no gravity pulls it.
  engine::Rigidbody2D& Loose(Vec2 at, int layer = Layers::OBSTACLE, int colliders = 1) {
    GameObject& o = w.CreateGameObject("loose");
    o.layer = layer;
    o.transform().position(at);
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.gravityScale(0);
    for (int i = 0; i < colliders; ++i) {
      auto& box = o.AddComponent<engine::BoxCollider2D>();
      box.size({0.4f, 0.4f});
      box.offset({0.1f * static_cast<float>(i), 0});
    }
    return body;
  }
  /// The car lifted into still air, so only the blast moves it.
  engine::Rigidbody2D& FloatingCar(Vec2 at) {
    engine::Physics2D::gravity({0, 0});
    m.body().position(at);
    m.body().velocity({0, 0});
    for (auto& wheel : m.car->wheelRigidbodies) {
      wheel->velocity({0, 0});
      wheel->gravityScale(0);
    }
    return m.body();
  }
};

TEST_F(Explosions, ABarrelHoldsAtSixAndBlowsAboveItOrAtTheSaw) {
  Quests({QT::Barrels});
  struct Case {
    int layer;
    float speed;
    bool blows;
  };
  const Case cases[] = {{Layers::CAR, 6, false}, {Layers::CAR, 6.01f, true}, {Layers::CIRCULAR, 0, true}};
  float x = 30;
  int blown = 0;
  for (const Case& c : cases) {
    ::Barrel& b = RoadBarrel({x += 30, 40});
    b.Hit(Toucher(c.layer), {c.speed, 0});
    EXPECT_EQ(!b.doExplosion, c.blows) << c.layer << " at " << c.speed;
    blown += c.blows;
  }
  EXPECT_EQ(QuestProgress(0), blown);
}

TEST_F(Explosions, ABlownBarrelGoesBackToItsPoolArmed) {
  ::Barrel& b = RoadBarrel({40, 40});
  b.Hit(Toucher(Layers::CIRCULAR), {});
  w.RunFrames(2);
  EXPECT_TRUE(b.explosionParticles->isPlaying());
  EXPECT_FALSE(b.boxCollider2D->enabled());
  w.RunFrames(static_cast<int>(b.explosionParticles->duration * 60) + 2);
  EXPECT_FALSE(b.gameObject().activeSelf());
  b.gameObject().SetActive(true);
  EXPECT_TRUE(b.doExplosion);
  EXPECT_TRUE(b.boxCollider2D->enabled());
  EXPECT_TRUE(b.rigidBody->simulated());
}

TEST_F(Explosions, AnUnseenFlyingBarrelIgnoresTouchesButABlastSetsItOff) {
  Quests({QT::Barrels, QT::Balloons});
  // Far above the camera's view: never seen.
  ::FlyingBarrel& unseen = Flying({20, 80});
  unseen.Touched();
  EXPECT_FALSE(unseen.blown());
  EXPECT_FALSE(unseen.boxCollider2D->enabled());
  ::Barrel& b = RoadBarrel({22, 80});
  b.Hit(Toucher(Layers::CIRCULAR), {});
  EXPECT_TRUE(unseen.blown());
  EXPECT_TRUE(unseen.barrelBalloon->destroyed);
  // The road barrel counts; the one set off through its balloon does not, its balloon does.
  EXPECT_EQ(QuestProgress(0), 1);
  EXPECT_EQ(QuestProgress(1), 1);
}

TEST_F(Explosions, BalloonsChainBlastsAlongARowOfFlyingBarrels) {
  std::vector<::FlyingBarrel*> row;
  for (int i = 0; i < 5; ++i) row.push_back(&Flying({100.f + 8.f * static_cast<float>(i), 60}));
  // One beyond the reach of the last.
  ::FlyingBarrel& far = Flying({100 + 4 * 8 + 20, 60});
  row.front()->InitExplosion();
  for (auto* b : row) EXPECT_TRUE(b->blown());
  EXPECT_FALSE(far.blown());
}

TEST_F(Explosions, TheCarsPushIsTheForceTimesItsArmourUpTo700) {
  // Below the car by more than a metre: no uplift, the push is the force along
  // the line from the blast, so the car and its wheels gain push × step of momentum.
  struct Case {
    float armour;
    float push;
  };
  const Case cases[] = {{0.5f, 400}, {0.8f, 640}, {0.875f, 700}, {1, 700}, {2, 700}, {-1, 0}};
  for (const Case& c : cases) {
    FloatingCar({0, 40});
    m.car->ArmorCoef = c.armour;
    GameObject& holder = w.CreateGameObject("blast");
    holder.transform().position({-3, 36});
    auto& e = holder.AddComponent<Explosion>();
    e.layerMask = Layers::Mask({Layers::CAR});
    w.RunFrames(1);
    FloatingCar({0, 40});
    e.Explode();
    w.RunFrames(1);
    Vec2 momentum = m.body().velocity() * m.body().mass();
    for (auto& wheel : m.car->wheelRigidbodies) momentum = momentum + wheel->velocity() * wheel->mass();
    EXPECT_NEAR(momentum.magnitude(), c.push / 60, 0.05f) << "armour " << c.armour;
    engine::Destroy(holder);
  }
  m.car->ArmorCoef = 1;
}

TEST_F(Explosions, EachBodyIsPushedOnceHoweverManyCollidersItHas) {
  engine::Physics2D::gravity({0, 0});
  auto& one = Loose({3, 40.5f});
  auto& three = Loose({-3, 40.5f}, Layers::OBSTACLE, 3);
  GameObject& holder = w.CreateGameObject("blast");
  holder.transform().position({0, 40});
  auto& e = holder.AddComponent<Explosion>();
  e.layerMask = Layers::Mask({Layers::OBSTACLE});
  w.RunFrames(1);
  e.Explode();
  w.RunFrames(1);
  EXPECT_GT(one.velocity().magnitude(), 1);
  EXPECT_NEAR(three.velocity().magnitude(), one.velocity().magnitude(), 0.01f);
  EXPECT_LE(one.angularVelocity(), e._rotateForceLimit + 0.01f);
}

TEST_F(Explosions, ACrowdedBlastStillPushesTheCar) {
  // A dead zombie's bones and a crate group around the car: far more colliders
  // than a small buffer holds, and the car's among the last the query finds.
  engine::Rigidbody2D& car = FloatingCar({0, 40});
  for (int i = 0; i < 40; ++i) Loose({-4.f + 0.2f * static_cast<float>(i % 20), 37.f + static_cast<float>(i / 20)});
  GameObject& holder = w.CreateGameObject("blast");
  holder.transform().position({-2, 36});
  auto& e = holder.AddComponent<Explosion>();
  e.layerMask = Layers::Mask({Layers::CAR, Layers::OBSTACLE});
  w.RunFrames(1);
  car.velocity({0, 0});
  e.Explode();
  w.RunFrames(1);
  EXPECT_GT(car.velocity().magnitude(), 1);
}

TEST_F(Explosions, AMineThrowsTheCarAwayFromItsHeadAndIsGoneForTheRun) {
  // The lightest car, the test car's own weight and the heaviest: each is thrown
  // clear, none fast enough to leave the stage over its finish line.
  float x = 0;
  for (float mass : {6.f, 12.f, 32.f}) {
    GameObject& mine =
        Make({x += 40, 0}, [](engine::Transform& t) -> GameObject& { return prefabs::Mine(t, 4, false); });
    auto& m2 = *mine.GetComponent<Mine>();
    m2.Collided(Toucher(Layers::CAR), {3, 0});
    EXPECT_TRUE(m2.explosion->doExplosion) << "a touch at 3 holds";
    engine::Rigidbody2D& car = FloatingCar({x - 4, 4});
    car.mass(mass);
    m2.Collided(m.car->gameObject(), {8, 0});
    EXPECT_FALSE(m2.explosion->doExplosion);
    EXPECT_FALSE(m2.mine->activeSelf());
    w.RunFrames(1);
    // The head is level with the car and to its right.
    EXPECT_LT(car.velocity().x, -0.8f * Mine::kMostCarThrow) << mass;
    EXPECT_LT(car.velocity().magnitude(), 2 * Mine::kMostCarThrow) << mass;
    w.RunFrames(3 * 60 + 2);
    EXPECT_FALSE(mine.activeSelf());
  }
}

}  // namespace
}  // namespace obstacletest

namespace obstacletest {
namespace {

TEST_F(Explosions, AWaitingZombieIsNotReachedThroughItsRootButAWalkingOneIs) {
  ZombieNew& waiting = Place<ZombieNew>(ZombiePlacement::Kind::Small, 40, 0, 1, "idle");
  ZombieNew& walking = Place<ZombieNew>(ZombiePlacement::Kind::Small, 60, 0, 1, "walk");
  walking.ReportSpawnerCollision();
  w.RunFrames(2);
  ASSERT_FALSE(waiting.IsInited());
  ASSERT_TRUE(walking.IsInited());
  for (float x : {41.f, 61.f}) {
    GameObject& holder = w.CreateGameObject("blast");
    holder.transform().position({x, 0.5f});
    auto& e = holder.AddComponent<Explosion>();
    e.layerMask = Layers::Mask({Layers::ZOMBIE});
    w.RunFrames(1);
    e.Explode();
  }
  w.RunFrames(2);
  EXPECT_FALSE(waiting.IsDead());
  EXPECT_TRUE(walking.IsDead());
}

}  // namespace
}  // namespace obstacletest
