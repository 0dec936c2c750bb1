/*
 * Runs ParticleSystem components in a headless world and checks how many particles are alive, when
 * a system counts as playing or emitting, and how particles move. The tests build their own
 * worlds, set fields on the system from MakeSystem before the frames that should see them, advance
 * with RunFrames and then read the result. A frame is taken as a sixtieth of a second, so expected
 * counts are rates times frames over 60.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"

namespace engine::render {
namespace {

ParticleSystem& MakeSystem(testing::HeadlessWorld& world) {
  auto& ps = world.CreateGameObject("fx").AddComponent<ParticleSystem>();
  ps.startLifetime = 100;  // nothing dies while counting
  ps.rateOverTime = 0;
  return ps;
}

TEST(ParticleSystem, EmissionCountsByTimeDistanceAndBursts) {
  struct Case {
    const char* what;
    float rateOverTime, rateOverDistance;
    std::vector<ParticleBurst> bursts;
    float duration;
    bool loop;
    Vec2 velocity;  // of the emitter, units per second
    int frames;
    int want;
  } cases[] = {
      {"10 per second for a second", 10, 0, {}, 5, true, {}, 60, 10},
      {"10 per second for half a second", 10, 0, {}, 5, true, {}, 30, 5},
      {"standing still emits nothing by distance", 0, 4, {}, 5, true, {}, 60, 0},
      {"4 per unit over 3 units", 0, 4, {}, 5, true, {3, 0}, 60, 12},
      {"burst at 0", 0, 0, {{0, 25, 1, 0.1f}}, 5, true, {}, 10, 25},
      {"burst of 3 cycles every 0.25 s", 0, 0, {{0.1f, 5, 3, 0.25f}}, 5, true, {}, 60, 15},
      {"burst not yet due", 0, 0, {{0.5f, 7, 1, 0.1f}}, 5, true, {}, 29, 0},
      {"looping repeats the burst each cycle", 0, 0, {{0, 4, 1, 0.1f}}, 0.5f, true, {}, 61, 12},
      {"a single cycle emits once and stops", 10, 0, {{0, 4, 1, 0.1f}}, 0.5f, false, {}, 120, 9},
  };
  // Frame counts sit close to an edge: 29 frames are 0.483 s, short of the burst at 0.5, while 61
  // frames pass the cycle starts at 0, 0.5 and 1 s, giving 3 × 4 = 12. The single cycle gives 10 ×
  // 0.5 + 4 = 9 and nothing in its remaining frames.
  for (const Case& c : cases) {
    testing::HeadlessWorld world;
    auto& ps = MakeSystem(world);
    ps.rateOverTime = c.rateOverTime;
    ps.rateOverDistance = c.rateOverDistance;
    ps.bursts = c.bursts;
    ps.duration = c.duration;
    ps.loop = c.loop;
    ps.playOnAwake = false;
    // One frame runs before Play, so the object's first frame is not among those counted.
    world.RunFrames(1);
    ps.Play();
    for (int i = 0; i < c.frames; ++i) {
      // Moving 3 / 60 = 0.05 units a frame covers 3 units in 60 frames, so 4 per unit makes 12.
      ps.transform().Translate(c.velocity / 60.f);
      world.RunFrames(1);
    }
    EXPECT_EQ(ps.particleCount(), c.want) << c.what;
  }
}

TEST(ParticleSystem, PlayStopClearAndLifetimes) {
  testing::HeadlessWorld world;
  auto& ps = MakeSystem(world);
  ps.playOnAwake = false;
  ps.startLifetime = 0.5f;
  ps.rateOverTime = 20;
  world.RunFrames(10);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Play();
  world.RunFrames(60);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_NEAR(ps.particleCount(), 10, 1);  // half a second's worth alive at a time
  ps.Stop();
  EXPECT_TRUE(ps.isPlaying());  // still showing the particles alive
  EXPECT_FALSE(ps.isEmitting());
  // 31 frames are 0.517 s, longer than the 0.5 s lifetime, so even a particle born just before
  // Stop is gone.
  world.RunFrames(31);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  ps.Play();
  world.RunFrames(6);
  // Six frames are 0.1 s, and 20 per second over that makes 2.
  EXPECT_EQ(ps.particleCount(), 2);
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  // Emit adds its particles at once, with no frame in between and without Play.
  ps.Emit(3);
  EXPECT_EQ(ps.particleCount(), 3);
}

TEST(ParticleSystem, ComingBackOnReplaysAPooledEffect) {
  testing::HeadlessWorld world;
  auto& ps = MakeSystem(world);
  ps.loop = false;
  ps.duration = 0.5f;
  ps.bursts = {{0, 8, 1, 0.1f}};
  // 40 frames outlast the 0.5 s duration, so emission has ended while the long-lived burst is
  // still there.
  world.RunFrames(40);
  EXPECT_EQ(ps.particleCount(), 8);
  EXPECT_FALSE(ps.isEmitting());
  ps.gameObject().SetActive(false);
  ps.gameObject().SetActive(true);
  EXPECT_TRUE(ps.isEmitting());
  EXPECT_EQ(ps.particleCount(), 0);
  world.RunFrames(1);
  EXPECT_EQ(ps.particleCount(), 8);
  // One that does not play on awake stays as it is.
  ps.playOnAwake = false;
  ps.Stop(true);
  ps.gameObject().SetActive(false);
  ps.gameObject().SetActive(true);
  world.RunFrames(1);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, MotionGravitySpeedAndColourAreDeterministic) {
  auto run = [](uint64_t seed) {
    testing::HeadlessWorld world({.seed = seed});
    auto& ps = MakeSystem(world);
    ps.simulationSpace = ParticleSpace::World;
    ps.startSpeed = {2, 6};
    ps.gravityModifier = 1;
    ps.simulationSpeed = 2;
    ps.startColor = Gradient(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    ps.bursts = {{0, 50, 1, 0.1f}};
    world.RunFrames(31);  // half a second of frames at double speed: a second of particle time
    std::vector<Particle> out = ps.particles();
    return out;
  };
  // The same seed must repeat positions and colours exactly; the other seed needs only one
  // differing position.
  auto a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), 50u);
  ASSERT_EQ(b.size(), a.size());
  bool allSame = true, anyDifferent = false;
  for (size_t i = 0; i < a.size(); ++i) {
    allSame = allSame && a[i].position == b[i].position && a[i].color == b[i].color;
    anyDifferent = anyDifferent || !(a[i].position == c[i].position);
    // 31 frames at double speed are 31 × 2 / 60 = 1.033 s, within the 0.04 allowed.
    EXPECT_NEAR(a[i].age, 1.0f, 0.04f);
    // Launched within 25° of up at 2..6 units/s, then a second of gravity pulls them down.
    EXPECT_LT(a[i].velocity.y, 6 - 9.81f + 0.2f);
    // The slowest, most tilted launch starts with 2 × cos 25° = 1.81 upward, so the floor is about
    // -8.2 with the slack.
    EXPECT_GT(a[i].velocity.y, 2 * std::cos(25 * Mathf::Deg2Rad) - 9.81f - 0.2f);
    EXPECT_GE(a[i].color.r + a[i].color.b, 0.99f);  // a colour from the gradient
    EXPECT_EQ(a[i].color.g, 0);
  }
  EXPECT_TRUE(allSame);
  EXPECT_TRUE(anyDifferent);
}

TEST(ParticleSystem, AVelocityOverLifetimeDriftsParticlesWithoutChangingTheirOwnSpeed) {
  testing::HeadlessWorld world;
  auto& ps = MakeSystem(world);
  ps.simulationSpace = ParticleSpace::World;
  ps.startSpeed = 1;
  ps.shapeAngle = 0;  // straight up
  ps.velocityOverLifetimeX = -1.8f;
  ps.bursts = {{0, 5, 1, 0.1f}};
  world.RunFrames(61);
  ASSERT_EQ(ps.particleCount(), 5);
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.position.x, -1.8f * p.age, 0.01f);
    EXPECT_NEAR(p.position.y, p.age, 0.01f);
    EXPECT_NEAR(p.velocity.x, 0, 1e-5f);  // a drift, not a push that builds up
  }
}

}  // namespace
}  // namespace engine::render
