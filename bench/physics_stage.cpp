// A stage-sized physics world: a 2000 m chain road, a car on two wheel joints,
// 300 crates and 50 ragdolls of 10 bodies, stepped 600 times, through the
// engine (components, layer filter, transform exchange, buffered contacts)
// against the same scene built straight on Box2D. Goal: at most 1.15 times
// the raw step time. BM_Ratio alternates the two so machine noise hits both.
//
// BM_RestingRatio is a stage as it plays: 50 ragdolls of ten bones on hinge
// joints and 80 crates that have come to rest on the road, those near the
// camera knocked about every half second, those further on asleep, those far
// away switched off as the stage's spawner does. It reports the mean and the
// 99th percentile of one step, ours and raw. Goals: ours within 1.15 times
// raw, mean at most 0.5 ms, 99th percentile at most 1 ms.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/testing/headless_world.h"

namespace {

// The road is 40 chunks of 50 m with a point every half metre, so each chunk has 101 points and
// 100 edges, and the whole road 4000 edges.
constexpr float kRoadLength = 2000, kChunk = 50, kSpacing = 0.5f;
// 600 steps of 1/60 s are ten seconds of simulated time.
constexpr int kCrates = 300, kRagdolls = 50, kSteps = 600;
constexpr float kDt = 1 / 60.f;

// Both stages and all the placement functions read this one height function, so the road and the
// heights pieces start at agree between the engine and raw Box2D.
float Hills(float x) { return 2.f * std::sin(x * 0.07f) + 0.8f * std::sin(x * 0.31f); }

// One ragdoll's parts: box half sizes, offsets from the pelvis, and the part each hangs from.
struct Part {
  float hx, hy, x, y;
  // An index into the same table, or -1 for the root. A parent has to come before its children,
  // because the builders look up the parent's body while creating the child.
  int parent;
};
constexpr Part kRagdoll[10] = {
    {0.15f, 0.12f, 0, 0, -1},                                            // pelvis
    {0.17f, 0.25f, 0, 0.37f, 0},                                         // chest
    {0.12f, 0.12f, 0, 0.78f, 1},                                         // head
    {0.06f, 0.16f, -0.25f, 0.45f, 1},                                    // upper arms
    {0.06f, 0.16f, 0.25f, 0.45f, 1},  {0.05f, 0.15f, -0.25f, 0.13f, 3},  // lower arms
    {0.05f, 0.15f, 0.25f, 0.13f, 4},  {0.07f, 0.2f, -0.09f, -0.32f, 0},  // upper legs
    {0.07f, 0.2f, 0.09f, -0.32f, 0},  {0.06f, 0.2f, -0.09f, -0.72f, 7},
};

// Hands each stretch of road to f as a fresh vector f may move from, followed by the neighbour
// points before and after it. Both stages build their ground through this, so they get identical
// edges.
template <class F>
void ForEachChunk(F&& f) {
  for (float x0 = 0; x0 < kRoadLength; x0 += kChunk) {
    std::vector<engine::Vec2> pts;
    // The points run from right to left: Box2D chains collide on one side only, to the right of
    // their direction, which here is up. The other order would let everything fall through. The
    // 0.01 keeps the chunk's left end in despite rounding; for x0 = 50 the points go from 100 down
    // to 50.
    for (float x = x0 + kChunk; x >= x0 - 0.01f; x -= kSpacing) pts.push_back({x, Hills(x)});
    // Since the points run leftwards, the point before the first lies to the right of the chunk
    // and the point after the last to its left. For x0 = 50 they are at 100.5 and 49.5. They tell
    // the collision how the surface goes on past the seam, so wheels and crates don't catch on it.
    f(pts, engine::Vec2{x0 + kChunk + kSpacing, Hills(x0 + kChunk + kSpacing)},
      engine::Vec2{x0 - kSpacing, Hills(x0 - kSpacing)});
  }
}

engine::Vec2 CrateAt(int i) {
  // Crates stand about 6.53 m apart, from 20 m to about 1973 m, which keeps them on the road. The
  // product is a float, so no spacing is lost to integer division.
  float x = 20 + i * (kRoadLength - 40) / kCrates;
  // The start height cycles through 0.6, 1.3 and 2.0 m above the road, so the crates land at
  // different times rather than all in one step.
  return {x, Hills(x) + 0.6f + (i % 3) * 0.7f};
}

engine::Vec2 RagdollAt(int i) {
  float x = 35 + i * (kRoadLength - 70) / kRagdolls;
  // The height is the pelvis's. The lowest part reaches 0.72 + 0.2 = 0.92 m below it, so the
  // ragdoll starts about 1.6 m clear of the road and falls.
  return {x, Hills(x) + 2.5f};
}

// ---- through the engine ----

struct EngineStage {
  engine::testing::HeadlessWorld world;
  engine::physics::PhysicsWorld* physics = nullptr;

  EngineStage() {
    using namespace engine;
    ForEachChunk([&](std::vector<Vec2>& pts, Vec2 before, Vec2 after) {
      auto& o = world.CreateGameObject("road");
      o.layer = 9;
      auto& e = o.AddComponent<EdgeCollider2D>();
      e.adjacentStartPoint(before);
      e.adjacentEndPoint(after);
      e.points(std::move(pts));
    });
    for (int i = 0; i < kCrates; ++i) {
      auto& o = world.CreateGameObject("crate");
      o.layer = 11;
      o.transform().position(CrateAt(i));
      o.AddComponent<Rigidbody2D>();
      o.AddComponent<BoxCollider2D>().size({0.6f, 0.6f});
    }
    for (int r = 0; r < kRagdolls; ++r) {
      Vec2 at = RagdollAt(r);
      Rigidbody2D* parts[10];
      for (int p = 0; p < 10; ++p) {
        const Part& d = kRagdoll[p];
        auto& o = world.CreateGameObject("bone");
        o.layer = 17;
        o.transform().position(at + Vec2{d.x, d.y});
        parts[p] = &o.AddComponent<Rigidbody2D>();
        // The box's area times 50: the pelvis, 0.3 by 0.24 m, weighs 3.6. The raw stage uses the
        // same formula, and the two must change together.
        parts[p]->mass(4 * d.hx * d.hy * 50);
        o.AddComponent<BoxCollider2D>().size({2 * d.hx, 2 * d.hy});
        if (d.parent >= 0) {
          auto& hinge = o.AddComponent<HingeJoint2D>();
          hinge.useLimits(true);
          hinge.limits({-45, 45});
          Vec2 top = Vec2{0, d.hy};
          // Each part hangs from the middle of its own top edge, in its local coordinates; the raw
          // stage turns the same point into world space.
          hinge.anchor(top);
          hinge.connectedBody(parts[d.parent]);
        }
      }
    }
    auto& car = world.CreateGameObject("car");
    car.layer = 8;
    car.transform().position({5, Hills(5) + 1.5f});
    auto& body = car.AddComponent<Rigidbody2D>();
    body.mass(800);
    car.AddComponent<BoxCollider2D>().size({3, 0.8f});
    for (float wx : {-1.1f, 1.1f}) {
      auto& w = world.CreateGameObject("wheel");
      w.layer = 8;
      // The wheel's centre is 0.5 m below the car's, just where the joint's anchor of -0.5 puts
      // it, so the suspension starts without a sideways or vertical offset.
      w.transform().position({5 + wx, Hills(5) + 1.0f});
      auto& wb = w.AddComponent<Rigidbody2D>();
      wb.mass(30);
      w.AddComponent<CircleCollider2D>().radius(0.4f);
      auto& j = car.AddComponent<WheelJoint2D>();
      j.anchor({wx, -0.5f});
      // These are the values the raw stage gives as a damping ratio of 0.7, a frequency of 4 Hz
      // and an upright axis.
      j.suspension({0.7f, 4, 90});
      j.motor({-1500, 3000});
      j.useMotor(true);
      j.connectedBody(&wb);
    }
    physics = &physics::PhysicsWorld::Get();
  }
  // Steps physics alone, without running a frame of the world, so rendering and component updates
  // stay out of the measured time.
  void Step() { physics->FixedStep(kDt); }
};

// ---- straight on Box2D ----

struct RawStage {
  b2World world{b2Vec2(0, -9.81f)};

  // Makes a dynamic box with a chosen mass. It is also used by the resting stage, so a change here
  // alters both raw baselines.
  b2Body* Box(engine::Vec2 at, float hx, float hy, float mass) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.angularDamping = 0.05f;
    b2Body* b = world.CreateBody(&def);
    b2PolygonShape s;
    s.SetAsBox(hx, hy);
    // A density of 1 gives the body a mass equal to its area, which must not be zero because the
    // scale below divides by it.
    b->CreateFixture(&s, 1)->SetFriction(0.4f);
    b2MassData md;
    b->GetMassData(&md);
    // Rotational inertia is scaled with the mass, so the box turns like a solid one of that
    // weight. A crate's area is 0.36, so for a mass of 1 both grow by about 2.78.
    float k = mass / md.mass;
    md.mass = mass;
    md.I *= k;
    b->SetMassData(&md);
    return b;
  }

  // With false only the road is built, which lets the resting stage place its own pieces on it.
  explicit RawStage(bool withPieces = true) {
    ForEachChunk([&](std::vector<engine::Vec2>& pts, engine::Vec2 before, engine::Vec2 after) {
      b2BodyDef def;
      b2Body* ground = world.CreateBody(&def);
      std::vector<b2Vec2> v;
      for (auto p : pts) v.emplace_back(p.x, p.y);
      b2ChainShape chain;
      // The chain copies the points and the fixture clones the shape, so both locals may go out of
      // scope after this.
      chain.CreateChain(v.data(), static_cast<int32>(v.size()), b2Vec2(before.x, before.y), b2Vec2(after.x, after.y));
      ground->CreateFixture(&chain, 0);
    });
    if (withPieces) AddPiecesAndCar();
  }

  void AddPiecesAndCar() {
    for (int i = 0; i < kCrates; ++i) Box(CrateAt(i), 0.3f, 0.3f, 1);
    for (int r = 0; r < kRagdolls; ++r) {
      b2Body* parts[10];
      for (int p = 0; p < 10; ++p) {
        const Part& d = kRagdoll[p];
        parts[p] = Box(RagdollAt(r) + engine::Vec2{d.x, d.y}, d.hx, d.hy, 4 * d.hx * d.hy * 50);
        if (d.parent < 0) continue;
        b2RevoluteJointDef j;
        // Takes the local anchors and the reference angle from where the bodies are now, so both
        // must already be in their starting pose.
        j.Initialize(parts[p], parts[d.parent], parts[p]->GetWorldPoint(b2Vec2(0, d.hy)));
        j.bodyA = parts[p];
        j.bodyB = parts[d.parent];
        j.enableLimit = true;
        // 0.785 radians is 45 degrees, the limit the engine's hinges are given in degrees.
        j.lowerAngle = -0.785f;
        j.upperAngle = 0.785f;
        world.CreateJoint(&j);
      }
    }
    b2Body* car = Box({5, Hills(5) + 1.5f}, 1.5f, 0.4f, 800);
    for (float wx : {-1.1f, 1.1f}) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(5 + wx, Hills(5) + 1.0f);
      b2Body* w = world.CreateBody(&def);
      b2CircleShape c;
      c.m_radius = 0.4f;
      w->CreateFixture(&c, 1)->SetFriction(0.4f);
      b2MassData md;
      w->GetMassData(&md);
      // The inertia has to be scaled before the mass is overwritten, since the factor is computed
      // from the old mass: about 0.5 for this circle, so roughly 60.
      md.I *= 30 / md.mass;
      md.mass = 30;
      w->SetMassData(&md);
      b2WheelJointDef j;
      j.Initialize(car, w, car->GetWorldPoint(b2Vec2(wx, -0.5f)), b2Vec2(0, 1));
      // Turns the frequency and damping ratio into the stiffness and damping the joint wants. The
      // result depends on the masses of both bodies, so it must come after the wheel's mass is
      // set.
      b2LinearStiffness(j.stiffness, j.damping, 4, 0.7f, car, w);
      j.enableMotor = true;
      // Degrees per second to radians: about -26.2. Negative is clockwise, which rolls the car
      // towards larger x, at about 10.5 m/s for a 0.4 m wheel without slip.
      j.motorSpeed = -1500 * 0.0174533f;
      j.maxMotorTorque = 3000;
      world.CreateJoint(&j);
    }
  }
  // Eight velocity and three position iterations in one undivided step.
  void Step() { world.Step(kDt, 8, 3); }
};

template <class Stage>
double TimeSteps(Stage& s) {
  // The stage is built before the call and destroyed after it, so neither is in the time.
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) s.Step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_EngineStage(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  for (auto _ : state) {
    state.PauseTiming();
    auto stage = std::make_unique<EngineStage>();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) stage->Step();
    state.PauseTiming();
    // Destroyed while the clock is stopped; left to the end of the scope, the teardown would be
    // timed. Timing must be running again when the iteration ends.
    stage.reset();
    state.ResumeTiming();
  }
  // An inverted rate: the measured time divided by 600 steps times the iterations. Three
  // iterations taking 1.8 s together give 0.001 s per step.
  state.counters["ms/step"] =
      benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineStage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RawBox2DStage(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto stage = std::make_unique<RawStage>();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) stage->Step();
    state.PauseTiming();
    stage.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RawBox2DStage)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- the resting stage ----

constexpr int kRestingRagdolls = 50, kRestingCrates = 80;
// The camera stands at 60 m, so pieces from 30 to 90 m count as in view and those beyond 200 m are
// switched off.
constexpr float kCamera = 60, kInView = 30, kAwake = 140;  // metres along the road
constexpr int kSettleSteps = 300, kKnockEvery = 30;

engine::Vec2 RestingRagdollAt(int i) {
  // Pelvises lie every 10 m from 20 to 510 m. Seven of them, at 30 to 90 m, start in view.
  float x = 20 + i * 10.f;
  return {x, Hills(x) + 1.2f};
}

engine::Vec2 RestingCrateAt(int i) {
  // Crates run from 15 m to about 520 m, nine of them in view at the start.
  float x = 15 + i * 6.4f;
  return {x, Hills(x) + 0.5f};
}

bool InView(float x) { return std::fabs(x - kCamera) <= kInView; }
bool SwitchedOff(float x) { return x > kCamera + kAwake; }

// Mean and 99th percentile of one step, in milliseconds.
struct StepTimes {
  double mean = 0, p99 = 0;
};

template <class Stage>
StepTimes TimeEachStep(Stage& s) {
  std::vector<double> ms;
  ms.reserve(kSteps);
  for (int i = 0; i < kSteps; ++i) {
    // Knocking happens outside the timed span, before steps 0, 30, 60 and so on: 20 times in a
    // run. Its cost shows only in the steps that follow, as woken bodies and new contacts.
    if (i % kKnockEvery == 0) s.Knock();
    auto t0 = std::chrono::steady_clock::now();
    s.Step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  StepTimes t;
  for (double v : ms) t.mean += v / kSteps;
  std::sort(ms.begin(), ms.end());
  // Index 594 of the 600 sorted times, so five steps were at least as slow. The index is valid
  // only after the sort.
  t.p99 = ms[static_cast<size_t>(kSteps * 0.99)];
  return t;
}

struct RestingEngineStage {
  engine::testing::HeadlessWorld world;
  engine::physics::PhysicsWorld* physics = nullptr;
  std::vector<engine::GameObject*> pieces;  // crates and ragdoll bones
  std::vector<engine::Rigidbody2D*> knocked;

  RestingEngineStage() {
    using namespace engine;
    ForEachChunk([&](std::vector<Vec2>& pts, Vec2 before, Vec2 after) {
      auto& o = world.CreateGameObject("road");
      o.layer = 9;
      auto& e = o.AddComponent<EdgeCollider2D>();
      e.adjacentStartPoint(before);
      e.adjacentEndPoint(after);
      e.points(std::move(pts));
    });
    for (int i = 0; i < kRestingCrates; ++i) {
      auto& o = world.CreateGameObject("crate");
      o.layer = 11;
      o.transform().position(RestingCrateAt(i));
      auto& rb = o.AddComponent<Rigidbody2D>();
      o.AddComponent<BoxCollider2D>().size({0.6f, 0.6f});
      pieces.push_back(&o);
      if (InView(RestingCrateAt(i).x)) knocked.push_back(&rb);
    }
    for (int r = 0; r < kRestingRagdolls; ++r) {
      Vec2 at = RestingRagdollAt(r);
      Rigidbody2D* parts[10];
      for (int p = 0; p < 10; ++p) {
        const Part& d = kRagdoll[p];
        auto& o = world.CreateGameObject("bone");
        o.layer = 17;
        // Lying down: the ragdoll's height runs along the road.
        o.transform().position(at + Vec2{d.y, -d.x});
        o.transform().rotation(-90);
        parts[p] = &o.AddComponent<Rigidbody2D>();
        parts[p]->mass(4 * d.hx * d.hy * 50);
        o.AddComponent<BoxCollider2D>().size({2 * d.hx, 2 * d.hy});
        pieces.push_back(&o);
        if (d.parent >= 0) {
          auto& hinge = o.AddComponent<HingeJoint2D>();
          hinge.useLimits(true);
          hinge.limits({-45, 45});
          hinge.anchor(Vec2{0, d.hy});
          hinge.connectedBody(parts[d.parent]);
        }
      }
      // Only the pelvis is pushed; the hinges pull the other bones along. The choice is made by
      // starting position, so the same pieces are knocked in both stages.
      if (InView(at.x)) knocked.push_back(parts[0]);
    }
    // Has to be set before the settling loop, which steps through this pointer.
    physics = &physics::PhysicsWorld::Get();
    for (int i = 0; i < kSettleSteps; ++i) Step();
    // Pieces are switched off only after settling, so they are already lying on the road, and by
    // where each one came to rest. Bones are judged singly, so a ragdoll lying across the 200 m
    // mark can be partly off.
    for (GameObject* o : pieces) {
      if (SwitchedOff(o->transform().position().x)) o->SetActive(false);
    }
  }
  void Knock() {
    for (engine::Rigidbody2D* rb : knocked) rb->AddForce({2, 3}, engine::ForceMode2D::Impulse);
  }
  void Step() { physics->FixedStep(kDt); }
};

struct RestingRawStage {
  RawStage stage{false};
  std::vector<b2Body*> pieces, knocked;

  RestingRawStage() {
    for (int i = 0; i < kRestingCrates; ++i) {
      pieces.push_back(stage.Box(RestingCrateAt(i), 0.3f, 0.3f, 1));
      if (InView(RestingCrateAt(i).x)) knocked.push_back(pieces.back());
    }
    for (int r = 0; r < kRestingRagdolls; ++r) {
      engine::Vec2 at = RestingRagdollAt(r);
      b2Body* parts[10];
      for (int p = 0; p < 10; ++p) {
        const Part& d = kRagdoll[p];
        parts[p] = stage.Box(at + engine::Vec2{d.y, -d.x}, d.hx, d.hy, 4 * d.hx * d.hy * 50);
        // The turn must come before the joint is made: its anchors and reference angle are read
        // from the current pose. The parent was turned in an earlier pass.
        parts[p]->SetTransform(parts[p]->GetPosition(), -1.5707963f);
        pieces.push_back(parts[p]);
        if (d.parent < 0) continue;
        b2RevoluteJointDef j;
        j.Initialize(parts[p], parts[d.parent], parts[p]->GetWorldPoint(b2Vec2(0, d.hy)));
        j.enableLimit = true;
        j.lowerAngle = -0.785f;
        j.upperAngle = 0.785f;
        stage.world.CreateJoint(&j);
      }
      if (InView(at.x)) knocked.push_back(parts[0]);
    }
    for (int i = 0; i < kSettleSteps; ++i) Step();
    for (b2Body* b : pieces) {
      // A disabled body leaves collision and solving, and Box2D also skips the joints attached to
      // it.
      if (SwitchedOff(b->GetPosition().x)) b->SetEnabled(false);
    }
  }
  void Knock() {
    // The final true wakes a sleeping body; without it the impulse would be dropped. A crate of
    // mass 1 gains 2 m/s along the road and 3 m/s upwards.
    for (b2Body* b : knocked) b->ApplyLinearImpulseToCenter(b2Vec2(2, 3), true);
  }
  void Step() { stage.Step(); }
};

// Ours over raw on the resting stage, each the best of several alternating runs.
void BM_RestingRatio(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  // Starts far above any real time, so the first run replaces it. The mean and the percentile are
  // minimised separately and may come from different runs.
  StepTimes ours{1e9, 1e9}, raw{1e9, 1e9};
  int awake = 0, subSteps = 0;
  for (auto _ : state) {
    {
      RestingRawStage r;
      StepTimes t = TimeEachStep(r);
      raw = {std::min(raw.mean, t.mean), std::min(raw.p99, t.p99)};
    }
    {
      RestingEngineStage e;
      StepTimes t = TimeEachStep(e);
      ours = {std::min(ours.mean, t.mean), std::min(ours.p99, t.p99)};
      subSteps = std::max(subSteps, e.physics->lastSubSteps());
      // Cleared in each iteration, so the reported count is that of the last run alone, taken 30
      // steps after its final knock. The sub-step figure is instead the largest over the runs,
      // each read after its last step.
      awake = 0;
      for (const b2Body* b = e.physics->world().GetBodyList(); b; b = b->GetNext()) {
        awake += b->GetType() == b2_dynamicBody && b->IsEnabled() && b->IsAwake() ? 1 : 0;
      }
    }
  }
  state.counters["ours_mean_ms"] = ours.mean;
  state.counters["ours_p99_ms"] = ours.p99;
  state.counters["raw_mean_ms"] = raw.mean;
  state.counters["raw_p99_ms"] = raw.p99;
  state.counters["ratio"] = ours.mean / raw.mean;
  state.counters["awake_bodies"] = awake;
  state.counters["last_sub_steps"] = subSteps;
}
BENCHMARK(BM_RestingRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// Ours over raw, each the best of several alternating runs.
void BM_Ratio(benchmark::State& state) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  double ours = 1e9, raw = 1e9;
  int subSteps = 0;
  for (auto _ : state) {
    {
      RawStage r;
      // Each stage lives in its own block, so the raw one is gone before the engine's is built and
      // they don't compete for memory or cache.
      raw = std::min(raw, TimeSteps(r));
    }
    {
      EngineStage e;
      ours = std::min(ours, TimeSteps(e));
      subSteps = std::max(subSteps, e.physics->lastSubSteps());
    }
  }
  // Seconds for a whole run to milliseconds per step: a best run of 0.6 s gives 1 ms.
  state.counters["ours_ms_per_step"] = ours * 1000 / kSteps;
  state.counters["raw_ms_per_step"] = raw * 1000 / kSteps;
  state.counters["ratio"] = ours / raw;
  state.counters["last_sub_steps"] = subSteps;
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
