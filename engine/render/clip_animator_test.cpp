/*
 * Checks clip playback over a small object tree and key sampling on its own. The fixture puts an
 * animator holding one clip on a root, with a body and a lamp beneath it, and collects the names
 * of finished clips in done. Its tests start a clip, run frames of 1/60 s and read back the pose
 * and colour. The last test needs no world and calls SampleKeys directly.
 */
#include "engine/render/clip_animator.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/headless_world.h"

namespace engine::render {
namespace {

AnimationClip Bob() {
  AnimationClip clip;
  clip.name = "bob";
  auto& self = clip.Track();
  self.position = {{0, {0, 0}}, {1, {0, 2}}};
  self.rotation = {{0, 0}, {0.5f, 90}};
  // The path runs down from the animator's own object by child names, so it must match the tree
  // built in SetUp.
  auto& lamp = clip.Track("body/lamp");
  lamp.color = {{0, Color{1, 1, 1, 1}}, {1, Color{1, 0, 0, 0}}};
  lamp.scale = {{0, {1, 1}}, {1, {3, 3}}};
  return clip;
}

struct ClipFixture : ::testing::Test {
  testing::HeadlessWorld world;
  GameObject* root = nullptr;
  GameObject* lamp = nullptr;
  ClipAnimator* anim = nullptr;
  std::vector<std::string> done;
  void SetUp() override {
    root = &world.CreateGameObject("root");
    auto& body = world.CreateGameObject("body", &root->transform());
    lamp = &world.CreateGameObject("lamp", &body.transform());
    lamp->AddComponent<SpriteRenderer>();
    anim = &root->AddComponent<ClipAnimator>();
    anim->AddClip(Bob());
    anim->onComplete = [this](const std::string& n) { done.push_back(n); };
  }
};

TEST_F(ClipFixture, SamplesKeysOnSelfAndChildrenAndEnds) {
  ASSERT_TRUE(anim->Play("bob"));
  world.RunFrames(30);  // 0.5 s
  EXPECT_NEAR(root->transform().localPosition().y, 1, 1e-3f);
  EXPECT_NEAR(root->transform().localRotation(), 90, 1e-3f);
  EXPECT_NEAR(lamp->transform().localScale().x, 2, 1e-3f);
  Color c = lamp->GetComponent<SpriteRenderer>()->color;
  EXPECT_NEAR(c.g, 0.5f, 1e-3f);
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  EXPECT_TRUE(anim->IsPlaying("bob"));
  // That makes 70 frames, about 1.17 s, which is past the last keys at 1 s.
  world.RunFrames(40);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(done, std::vector<std::string>{"bob"});
  EXPECT_NEAR(root->transform().localPosition().y, 2, 1e-5f);  // holds the last key
  // More frames after the end must not report the clip a second time.
  world.RunFrames(5);
  EXPECT_EQ(done.size(), 1u);
}

TEST_F(ClipFixture, LoopsWrapAndBadNamesAreRefused) {
  AnimationClip spin;
  spin.name = "spin";
  spin.loop = true;
  spin.Track().rotation = {{0, 0}, {1, 360}};
  anim->AddClip(spin);
  EXPECT_FALSE(anim->Play("nope"));
  EXPECT_FALSE(anim->isPlaying());
  ASSERT_TRUE(anim->Play("spin"));
  world.RunFrames(75);  // 1.25 s: a quarter into the second turn
  EXPECT_NEAR(anim->time(), 0.25f, 1e-3f);
  // At 360 degrees a second a timing error of 0.0001 s already turns it by 0.036 degrees, hence
  // the wider tolerance.
  EXPECT_NEAR(root->transform().localRotation(), 90, 0.1f);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_TRUE(done.empty());
  anim->Stop();
  world.RunFrames(10);
  EXPECT_NEAR(root->transform().localRotation(), 90, 0.1f);
}

TEST(AnimationClip, InterpolationModes) {
  // The gaps are uneven so that a sample must use its own segment's length: t = 2 is halfway from
  // 1 to 3 and gives 20. Smooth at 0.25 is 3t² - 2t³ = 0.15625 of the way to 10.
  std::vector<Keyframe<float>> keys{{0, 0}, {1, 10}, {3, 30}};
  struct Case {
    KeyInterpolation mode;
    float t, want;
  } cases[] = {{KeyInterpolation::Linear, -1, 0},
               {KeyInterpolation::Linear, 0.5f, 5},
               {KeyInterpolation::Linear, 2, 20},
               {KeyInterpolation::Linear, 9, 30},
               {KeyInterpolation::Step, 0.9f, 0},
               {KeyInterpolation::Step, 1, 10},
               {KeyInterpolation::Smooth, 0.25f, 10 * 0.15625f}};
  for (auto& c : cases) EXPECT_NEAR(SampleKeys(keys, c.t, c.mode), c.want, 1e-4f) << c.t;
  EXPECT_EQ(SampleKeys(std::vector<Keyframe<float>>{}, 1, KeyInterpolation::Linear), 0);
}

}  // namespace
}  // namespace engine::render
