// The development stage replayed headless under the autoplay bot ends in a
// known state, bit for bit. A change of physics or car tuning changes these
// hashes: update them on purpose, in the same commit, with the values the
// failure prints.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/scene_registry.h"
#include "stage/car/car_controller.h"

namespace {

class StateHash {
 public:
  void Add(float v) {
    uint32_t bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
      hash_ ^= (bits >> (8 * i)) & 0xff;
      hash_ *= 0x100000001b3ull;  // FNV-1a
    }
  }
  void Add(const engine::Rigidbody2D& body) {
    Add(body.position().x);
    Add(body.position().y);
    Add(body.rotation());
    Add(body.velocity().x);
    Add(body.velocity().y);
    Add(body.angularVelocity());
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

struct Replay {
  int car;
  bool fullUpgrades;
  int frames;
  uint64_t expected;
};

// Car 0 with nothing fitted is what `--scene lvl_test --autoplay` drives; the
// two trucks bring three and four wheels, turbo, armour and guns into it.
const Replay kReplays[] = {
    {0, false, 1200, 0x2f816ce0c4a687e7ull},
    {5, true, 900, 0x7514701b991cc98aull},
    {12, true, 900, 0xc5eb0584a86d8c18ull},
};

uint64_t Replayed(const Replay& r) {
  engine::testing::HeadlessWorld world;
  engine::render::RenderSystem::Get().UseHeadless(320, 180);
  Layers::RegisterNames();
  auto& record = world.CreateGameObject("record").AddComponent<GameDataManager>();
  record.CarID(r.car);
  auto& levels = record.upgradeLevels[static_cast<size_t>(r.car)];
  for (size_t u = 0; u < levels.size(); ++u) levels[u] = r.fullUpgrades ? record.maxUpdateLevels[u] : 0;
  scenes::SetAutoplay(true);
  scenes::RegisterAll(world.scenes());
  world.LoadScene("lvl_test");
  world.RunFrames(r.frames);
  scenes::SetAutoplay(false);
  CarController& car = *CarController::I;
  // A car stuck at the start would make a weak check.
  EXPECT_GT(car.transform().position().x, 100) << "car " << r.car;
  StateHash h;
  h.Add(*car._rigidbody2D);
  for (auto& wheel : car.wheelRigidbodies) h.Add(*wheel);
  h.Add(car.FuelAmount);
  h.Add(car.TurboAmount);
  h.Add(car.power);
  return h.value();
}

TEST(Determinism, AutoplayReplaysOfTheDevelopmentStageEndInTheirRecordedState) {
  for (const Replay& r : kReplays) {
    uint64_t got = Replayed(r);
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(got));
    EXPECT_EQ(got, r.expected) << "car " << r.car << (r.fullUpgrades ? " fully upgraded" : " with no upgrades")
                               << " after " << r.frames << " frames now ends in " << text;
  }
}

}  // namespace
