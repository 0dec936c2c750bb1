// A stage's bridge as the bot drives over it: whole until the car comes near,
// then laid in pooled pieces that fall as the car touches them, and the stage
// is still finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text/text_manager.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "stage_rig.h"
#include "world/obstacles/beam.h"
#include "world/obstacles/beam_piece.h"
#include "world/obstacles/object_pooler.h"

namespace {

using stagetest::StageRig;

BrokenBeam* TheBridge(StageRig& rig) {
  auto* bridge = rig.world.scene().FindObjectOfType<Bridge>(true);
  return bridge ? bridge->gameObject().GetComponent<BrokenBeam>() : nullptr;
}

int Falling(const BrokenBeam& beam) {
  int n = 0;
  for (const auto& piece : beam.pieces())
    n += piece && piece->rb2D && piece->rb2D->bodyType() == engine::RigidbodyType2D::Dynamic;
  return n;
}

// Falling, or already shattered by a hard knock (a zombie on the deck, a wreck).
int Touched(const BrokenBeam& beam) {
  int n = 0;
  for (const auto& piece : beam.pieces()) {
    n += piece && (piece->isActivated || piece->shattered() ||
                   (piece->rb2D && piece->rb2D->bodyType() == engine::RigidbodyType2D::Dynamic));
  }
  return n;
}

struct Crossing {
  const char* scene;
  bool pictures;
  int language;
  const char* shot;
};

// The bridge of 5-1 is a steel deck, the one of 7-3 planks.
TEST(BeamStage, TheBridgeCollapsesUnderTheCarAndTheBotStillFinishes) {
  const Crossing crossings[] = {{"lvl_5_1", true, 0, "bridge_collapse_en.png"},
                                {"lvl_7_3", true, 1, "bridge_collapse_de.png"}};
  for (const Crossing& c : crossings) {
    SCOPED_TRACE(c.scene);
    TextManager::ChangeLanguage(c.language);
    StageRig rig(c.scene, true, c.pictures);
    rig.world.RunFrames(1);
    BrokenBeam* beam = TheBridge(rig);
    ASSERT_NE(beam, nullptr);
    const float left = beam->transform().position().x - beam->boxCollider2D->size().x / 2;
    EXPECT_TRUE(beam->pieces().empty()) << "whole while the car is far away";
    ASSERT_TRUE(rig.world.RunUntil([&] { return !beam->pieces().empty(); }, 120 * 60));
    ASSERT_NE(rig.car(), nullptr);
    EXPECT_LT(rig.car()->transform().position().x, left) << "laid before the car is on it";
    EXPECT_EQ(static_cast<int>(beam->pieces().size()), beam->beamParts);
    EXPECT_FALSE(beam->boxCollider2D->enabled());
    EXPECT_EQ(Falling(*beam), 0) << "the pieces rest until the car touches them";
    // On the bridge: the pieces behind and under the car are falling, those ahead still rest.
    ASSERT_TRUE(rig.world.RunUntil([&] { return rig.car()->transform().position().x > left + 4; }, 60 * 60));
    ASSERT_TRUE(std::filesystem::exists(rig.Shot(c.shot)));
    const int touched = Touched(*beam);
    EXPECT_GT(touched, 0);
    EXPECT_LT(touched, beam->beamParts);
    for (const auto& piece : beam->pieces()) {
      if (piece->transform().position().x > rig.car()->transform().position().x + 3) {
        EXPECT_FALSE(piece->isActivated) << "a piece ahead of the car";
      }
    }
    EXPECT_EQ(rig.Drive(300), StageRig::Outcome::Finished);
  }
  TextManager::ChangeLanguage(0);
}

}  // namespace
