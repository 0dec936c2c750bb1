// The stage files' geysers and magnets as a stage builds them: one of each per
// entry, each with its loop, the geyser's jet where the car and the object
// collector meet it.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "stage/run/stage_file.h"
#include "tests/stage_rig.h"
#include "world/obstacles/geyser.h"

namespace stagetest {
namespace {

// Checks geysers and magnets by comparing the stage file with the scene built from it. The entries
// are counted straight from the file, which gives an expected number that doesn't depend on the
// builder, and the built objects are then searched for and inspected. A second stage moves a
// geyser onto the car and away again to see the car's state follow. A file that fails to load
// counts as -1, which the tests' greater-than-zero checks turn into a failure.
int PropsOfType(const std::string& scene, const std::string& type) {
  StageLoad load = StageFile::Load(scene);
  if (!load.file) return -1;
  int n = 0;
  for (const StageEntity& e : load.file->entities) n += e.kind == "prop" && e.fields.value("type", "") == type;
  return n;
}

// A missing source and a missing clip both give an empty name, so the comparison fails with a
// message instead of a crash.
std::string ClipOf(const engine::AudioSource* source) { return source && source->clip ? source->clip->name : ""; }

TEST(StageProps, EveryGeyserAndMagnetOfTheFileIsBuiltWithItsLoopAndJet) {
  const std::string scene = "lvl_15_1";
  const int geysers = PropsOfType(scene, "geyser"), magnets = PropsOfType(scene, "magnet");
  ASSERT_GT(geysers, 0);
  ASSERT_GT(magnets, 0);
  // Pictures are on because the drops checked below belong to drawn stages; the bot is off, so
  // nobody drives toward a geyser.
  StageRig rig(scene, true, true, false);
  rig.world.RunFrames(1);
  auto built = engine::FindObjectsOfType<Geyser>(true);
  ASSERT_EQ(static_cast<int>(built.size()), geysers);
  for (Geyser* g : built) {
    engine::GameObject& o = g->gameObject();
    EXPECT_EQ(o.layer, Layers::GEYSER) << "the object collector retires it by its layer";
    auto* jet = o.GetComponent<engine::Collider2D>();
    ASSERT_NE(jet, nullptr);
    EXPECT_TRUE(jet->isTrigger());
    EXPECT_NE(o.GetComponent<GeyserCollider>(), nullptr);
    EXPECT_EQ(o.GetComponentsInChildren<GeyserZombieKill>().size(), 1u);
    EXPECT_EQ(ClipOf(g->audioSource.get()), "geyser_loop");
    EXPECT_TRUE(g->particles) << "drawn stages have the jet's drops";
    EXPECT_FALSE(g->isPlaying) << "nothing plays before it is seen";
  }
  auto hums = engine::FindObjectsOfType<Magnet>(true);
  ASSERT_EQ(static_cast<int>(hums.size()), magnets);
  for (Magnet* m : hums) EXPECT_EQ(ClipOf(m->audioSource.get()), "magnet_loop");
}

TEST(StageProps, TheCarInAGeysersJetIsInTheGeyserUntilItLeaves) {
  // Without the bot nobody drives the car, so entering and leaving come from moving the geyser.
  StageRig rig("lvl_15_1", false, false, false);
  rig.world.RunFrames(2);
  auto built = engine::FindObjectsOfType<Geyser>(true);
  ASSERT_FALSE(built.empty());
  CarController* car = rig.car();
  ASSERT_NE(car, nullptr);
  engine::Transform& jet = built.front()->transform();
  // Kept as a copy before the move, since the jet must go back there to release the car.
  const engine::Vec2 away = jet.position();
  // The geyser's base goes 1.5 below the car, which puts the car inside the jet above it.
  jet.position(car->transform().position() + engine::Vec2{0, -1.5f});
  // Contact is noticed by physics steps and not by setting a position, so a few frames must pass
  // before inGeyser can change; the same holds after the jet leaves.
  rig.world.RunFrames(3);
  EXPECT_TRUE(car->inGeyser);
  jet.position(away);
  rig.world.RunFrames(3);
  EXPECT_FALSE(car->inGeyser);
}

}  // namespace
}  // namespace stagetest
