/*
 * Checks the layer table and the transform pins. The layer test goes through names, numbers and
 * masks, then the names registered with Physics2D. The pin tests move a parent or a target in a
 * headless world, run a frame and read the transform the component wrote.
 */
#include "core/ui/transform_pins.h"

#include <gtest/gtest.h>

#include "core/ui/layers.h"
#include "engine/physics/physics2d.h"
#include "engine/testing/headless_world.h"

namespace {

TEST(Layers, NamesAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("Road"), 9);
  EXPECT_EQ(Layers::NameToLayer("Zombie"), 17);
  EXPECT_EQ(Layers::NameToLayer("Beam"), 20);
  EXPECT_EQ(Layers::NameToLayer("Tree"), 30);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  // Names are matched with their case, and an unknown or empty name gives -1.
  EXPECT_EQ(Layers::NameToLayer("road"), -1);
  EXPECT_EQ(Layers::LayerToName(Layers::CAR), "Car");
  EXPECT_EQ(Layers::Mask({Layers::ROAD, Layers::BEAM}), (1u << 9) | (1u << 20));
  // Layers outside 0 to 31 add no bit to the mask.
  EXPECT_EQ(Layers::Mask({-1, 32}), 0u);
  // Physics2D is asked only after this call, which hands it the game's names.
  Layers::RegisterNames();
  EXPECT_EQ(engine::Physics2D::NameToLayer("Road"), Layers::ROAD);
  EXPECT_EQ(engine::Physics2D::NameToLayer("Beam"), Layers::BEAM);
  EXPECT_EQ(engine::Physics2D::NameToLayer("Zombie"), Layers::ZOMBIE);
  EXPECT_EQ(engine::Physics2D::LayerToName(Layers::GEYSER), "Geyser");
  // Every game layer has a name of its own.
  for (int l = Layers::CAR; l <= Layers::TREE; ++l) {
    EXPECT_FALSE(Layers::LayerToName(l).empty()) << l;
    // The trip from number to name and back would fail if two layers shared a name.
    EXPECT_EQ(Layers::NameToLayer(Layers::LayerToName(l)), l);
  }
}

class PinFixture : public ::testing::Test {
 protected:
  // Declared before `parent`, whose initializer uses it; members are initialized in the order they
  // are declared.
  engine::testing::HeadlessWorld world;
  engine::GameObject& parent = world.CreateGameObject("parent");
};

TEST_F(PinFixture, RotationPinsHoldWhateverTheParentDoes) {
  auto& fixed = world.CreateGameObject("fixed", &parent.transform());
  // Set before the component is added and before the parent turns, so that Awake captures 30.
  fixed.transform().rotation(30);
  fixed.AddComponent<RotationFix>();
  auto& on = world.CreateGameObject("on", &parent.transform());
  on.AddComponent<RotationFixOn>().fixedRotation = 90;
  auto& listener = world.CreateGameObject("listener", &parent.transform());
  listener.AddComponent<AudioListenerRotationKeeper>();
  // Without a pin this turn would carry the first child from 30 to 75 degrees and the others from
  // 0 to 45.
  parent.transform().rotation(45);
  world.RunFrames(1);
  EXPECT_NEAR(fixed.transform().rotation(), 30, 1e-3);
  EXPECT_NEAR(on.transform().rotation(), 90, 1e-3);
  EXPECT_NEAR(listener.transform().rotation(), 0, 1e-3);
}

TEST_F(PinFixture, PositionFollowsTheTargetsLocalPosition) {
  auto& target = world.CreateGameObject("target");
  target.transform().localPosition({4, 5});
  auto& follower = world.CreateGameObject("follower", &parent.transform());
  follower.AddComponent<SetPositionToOtherObject>().target = target;
  world.RunFrames(1);
  EXPECT_EQ(follower.transform().localPosition(), (engine::Vec2{4, 5}));
  // The follower's Ref then yields null, and its LateUpdate leaves the position alone.
  engine::Destroy(target);
  world.RunFrames(2);  // a gone target changes nothing
  EXPECT_EQ(follower.transform().localPosition(), (engine::Vec2{4, 5}));
}

TEST_F(PinFixture, StretchPointsDownAxisAtTheEndPoint) {
  auto& end = world.CreateGameObject("end");
  end.transform().position({3, 4});
  auto& rope = world.CreateGameObject("rope");
  auto& stretch = rope.AddComponent<StretchSpriteToPoint>();
  stretch.endPoint = end;
  stretch.lengthFactorIDk = 2;
  world.RunFrames(1);
  // The distance to (3, 4) is 5, times the factor 2.
  EXPECT_NEAR(rope.transform().localScale().y, 10, 1e-4);
  // Local down taken into world space must be the unit vector toward the end point, (3, 4) / 5.
  engine::Vec2 down = rope.transform().TransformDirection({0, -1});
  EXPECT_NEAR(down.x, 0.6f, 1e-4);
  EXPECT_NEAR(down.y, 0.8f, 1e-4);

  end.transform().position({0, 0});  // on its own position: no length
  world.RunFrames(1);
  EXPECT_NEAR(rope.transform().localScale().y, 0, 1e-6);
}

}  // namespace
