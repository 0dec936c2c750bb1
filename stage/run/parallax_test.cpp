// The backdrops behind and in front of the road, against a stage camera moved by hand.
#include "stage/run/parallax.h"

#include <gtest/gtest.h>

#include "core/data/game_data_manager.h"
#include "core/ui/sprite_helpers.h"
#include "engine/render/camera.h"
#include "engine/render/clip_animator.h"
#include "engine/render/render_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/headless_world.h"
#include "stage/run/camera_follow.h"
#include "stage/run/foreground_object.h"
#include "stage/run/level_controller.h"
#include "stage/run/parallax_rocket.h"
#include "stage/run/single_sprite_parallax.h"

namespace stagetest {
namespace {

using engine::Vec2;
namespace render = engine::render;

// Tests create their bands first and then call StartStage, because the controller's first frame
// initialises the bands that already exist. After that MoveCamera stands in for the drive. cam and
// follow stay null until StartStage has run.
class Backdrop : public ::testing::Test {
 protected:
  void SetUp() override { Screen(1280, 720); }
  // Bands register through a static call on the stage controller, so each test leaves the level
  // before the next one begins.
  void TearDown() override { LevelController::LeftLevel(); }
  void Screen(int w, int h) { render::RenderSystem::Get().UseHeadless(w, h); }
  /// The camera and the stage controller, whose first frame initialises the bands made before it.
  void StartStage() {
    engine::GameObject& camera = world.CreateGameObject("camera");
    cam = &camera.AddComponent<render::Camera>();
    cam->orthographicSize = 5;
    follow = &camera.AddComponent<CameraFollow>();
    follow->gameCamera = cam;
    // Equal to the camera's size, so the zoom ratio starts at 1.
    follow->camOriginalSize = 5;
    world.CreateGameObject("stage").AddComponent<LevelController>().camerafollow = follow;
    world.RunFrames(1);
  }
  // The three tiles are all created at the same spot; Init spreads them out. The speed is set here
  // because Init already uses it for the start offset.
  AnimatedParallax& MeshBand(float speed) {
    engine::GameObject& band = world.CreateGameObject("band");
    auto& p = band.AddComponent<AnimatedParallax>();
    p.parallaxSpeed = {speed, 0, 0};
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& tile = world.CreateGameObject("tile", &band.transform());
      // The box runs from x -10 to 10, which gives the drawn width of 20 that the spacing is
      // measured from.
      const Vec2 box[] = {{-10, -3}, {10, -3}, {10, 0}, {-10, 0}};
      tile.AddComponent<render::ShapeRenderer>().AddPolygon(box, engine::Color::white());
      p.layers.emplace_back(&tile);
    }
    return p;
  }
  // The frame is needed for LateUpdate to react to the new position. A move of {0, 0} simply runs
  // a frame.
  void MoveCamera(Vec2 by) {
    cam->transform().position(cam->transform().position() + by);
    world.RunFrames(1);
  }

  engine::testing::HeadlessWorld world;
  render::Camera* cam = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(Backdrop, ABandFollowsItsShareOfTheCameraAndScalesWithTheZoom) {
  AnimatedParallax& half = MeshBand(0.5f);
  AnimatedParallax& pinned = MeshBand(1);
  StartStage();
  ASSERT_TRUE(half.inited);
  EXPECT_NEAR(half.backgroundWidth, 20 * 0.998f, 1e-3f);
  auto x = [](AnimatedParallax& b, int i) { return b.layers[static_cast<size_t>(i)]->transform().position().x; };
  // Tile 1 starts between the other two, so a first wrap would move tile 0 and leave this
  // measurement alone. Of a camera move of 4, the half-speed band takes 2 and the pinned one all
  // 4.
  float half0 = x(half, 1), pinned0 = x(pinned, 1);
  MoveCamera({4, 3});
  EXPECT_NEAR(x(half, 1) - half0, 2, 1e-3f);
  EXPECT_NEAR(x(pinned, 1) - pinned0, 4, 1e-3f);
  EXPECT_NEAR(half.layers[1]->transform().position().y, 3, 1e-3f);  // at the view's height
  cam->orthographicSize = 7.5f;                                     // zoomed out for altitude
  // Nothing moves, but the frame applies the new size: 7.5 / 5 = 1.5.
  MoveCamera({0, 0});
  EXPECT_NEAR(half.transform().localScale().x, 1.5f, 1e-4f);
}

// At speed 0 the tiles stay put while the camera travels, so the band has to wrap again and again.
// Tile 1 starts with picture b and must take over a from tile 0 when it first wraps.
TEST_F(Backdrop, ATwoTileBandAlternatesAndItsDifferentFirstPictureIsSeenOnce) {
  auto a = render::Sprite::Create(render::Texture::Create(4, 4, std::vector<uint8_t>(64, 255)), "a", 1);
  auto b = render::Sprite::Create(render::Texture::Create(4, 4, std::vector<uint8_t>(64, 128)), "b", 1);
  engine::GameObject& band = world.CreateGameObject("band");
  auto& p = band.AddComponent<Parallax>();
  p.parallaxSpeed = {0, 0, 0};
  p.isFirstDiff = true;
  std::vector<render::SpriteRenderer*> tiles;
  for (auto& sprite : {a, b}) {
    engine::GameObject& tile = world.CreateGameObject("tile", &band.transform());
    auto& sr = tile.AddComponent<render::SpriteRenderer>();
    sr.sprite = sprite;
    auto& stretch = tile.AddComponent<AutoStretchSprite>();
    stretch.spriteRenderer = &sr;
    p.layers.emplace_back(&stretch);
    tiles.push_back(&sr);
  }
  StartStage();
  int wraps = 0;
  // 40 steps of 4 carry the camera 160 units, enough for the four wraps expected below.
  for (int step = 0; step < 40; ++step) {
    int left = p.leftIndex;
    MoveCamera({4, 0});
    // Each wrap moves leftIndex on, and with two tiles it always changes. After two wraps both
    // tiles have been moved once, so tile 1 must show a by then.
    if (p.leftIndex != left) ++wraps;
    if (wraps >= 2) {
      EXPECT_EQ(tiles[1]->sprite, a) << "after tile 1 wrapped once";
    }
  }
  EXPECT_GE(wraps, 4);
  EXPECT_FALSE(p.isFirstDiff);
  EXPECT_LT(std::abs(tiles[0]->transform().position().x - tiles[1]->transform().position().x),
            p.backgroundWidth * 1.01f);  // side by side
}

// The same offsets are tried on two screen shapes. On 1280x720 the picture keeps its offsetY of 3;
// on the narrower 1000x800 its height becomes 0. The x offset of 4 holds on both.
TEST_F(Backdrop, APinnedPictureSitsAtTheViewsCentreHeightOnANarrowScreen) {
  for (auto [w, h, y] : {std::tuple{1280, 720, 3.f}, std::tuple{1000, 800, 0.f}}) {
    // Each shape gets a world of its own, made while that screen size is set, so the picture's
    // set-up starts afresh.
    engine::testing::HeadlessWorld local;
    Screen(w, h);
    engine::GameObject& camera = local.CreateGameObject("camera");
    auto& c = camera.AddComponent<render::Camera>();
    auto& f = camera.AddComponent<CameraFollow>();
    f.gameCamera = &c;
    f.camOriginalSize = c.orthographicSize;
    local.CreateGameObject("stage").AddComponent<LevelController>().camerafollow = &f;
    auto& sun = local.CreateGameObject("sun").AddComponent<SingleSpriteParallax>();
    sun.offsetX = 4;
    sun.offsetY = 3;
    local.RunFrames(1);
    // The picture becomes a child of the camera, so its local position is its place in the view.
    EXPECT_EQ(sun.transform().parent(), &camera.transform());
    EXPECT_EQ(sun.transform().localPosition(), (Vec2{4, y})) << w << "x" << h;
  }
}

// The view climbs 15 × 0.8 = 12 units and comes down by the same amount while moving 15 to the
// right. The height is checked on every step, since a picture that rose and sank back would pass a
// check made only at the end.
TEST_F(Backdrop, AForegroundPictureNeverRisesAboveWhereItWasPlaced) {
  engine::GameObject& bush = world.CreateGameObject("bush");
  bush.transform().position({8, -2});
  auto& sr = bush.AddComponent<render::SpriteRenderer>();
  sr.sprite = render::Sprite::Create(render::Texture::Create(4, 4, std::vector<uint8_t>(64, 255)), "bush", 4);
  auto& fg = bush.AddComponent<ForegroundObject>();
  StartStage();
  follow->camHeight = 10;
  // Called by hand, so the test does not depend on the renderer noticing the bush.
  fg.OnBecameVisible();
  for (int i = 0; i < 30; ++i) {
    MoveCamera({0.5f, i < 15 ? 0.8f : -0.8f});  // the view climbs a hill and comes down again
    EXPECT_LE(bush.transform().position().y, -2 + 1e-4f) << i;
  }
  EXPECT_LT(bush.transform().position().x, 8);  // drifts back faster than the road
}

// Runs twice on the same pad: first the chosen rocket must launch, then it is destroyed during its
// wait. The destroying pass comes last because anims holds plain pointers, which must not be used
// once their rocket is gone.
TEST_F(Backdrop, ARocketLiftsOffShortlyAfterItsPadIsSeenUnlessItIsGoneBy) {
  world.CreateGameObject("record").AddComponent<GameDataManager>();  // hosts the delayed calls
  engine::GameObject& pad = world.CreateGameObject("pad");
  auto& launcher = pad.AddComponent<ParallaxRocket>();
  std::vector<render::ClipAnimator*> anims;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& rocket = world.CreateGameObject("rocket", &pad.transform());
    auto& anim = rocket.AddComponent<render::ClipAnimator>();
    render::AnimationClip clip;
    clip.name = "launch";
    // The clip lasts 5 seconds and the longest wait is 1.5, so the clip should have started and
    // still be playing when it is checked.
    clip.Track().position = {{0, {0, 0}}, {5, {0, 40}}};
    anim.AddClip(clip);
    anims.push_back(&anim);
    (i == 0 ? launcher._rocket1 : launcher._rocket2) = &rocket;
  }
  world.RunFrames(1);
  for (bool destroyFirst : {false, true}) {
    render::ClipAnimator* shown = nullptr;
    // A sighting may choose neither rocket, so it is repeated until one is active. Each call sets
    // both rockets' active state, so at most one is found.
    for (int tries = 0; tries < 50 && !shown; ++tries) {
      launcher.OnBecameVisible();
      for (auto* a : anims) {
        if (a && a->gameObject().activeSelf()) shown = a;
      }
    }
    ASSERT_NE(shown, nullptr);
    if (destroyFirst) {
      // Nothing is asserted in this pass: it succeeds when the pending call finds its rocket gone
      // and does nothing.
      engine::Destroy(shown->gameObject());
      world.RunFrames(100);  // the wait runs out with nothing left to launch
      continue;
    }
    world.RunFrames(100);
    EXPECT_TRUE(shown->IsPlaying("launch"));
  }
}

}  // namespace
}  // namespace stagetest
