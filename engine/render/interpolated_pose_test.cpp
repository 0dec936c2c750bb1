#include "engine/render/interpolated_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/core.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"

namespace engine::render {
namespace {

// A body gliding at 6 m/s with nothing to stop it.
Rigidbody2D& Glider(testing::HeadlessWorld& w) {
  GameObject& o = w.CreateGameObject("glider");
  auto& rb = o.AddComponent<Rigidbody2D>();
  o.AddComponent<CircleCollider2D>().radius(0.5f);
  rb.gravityScale(0);
  rb.drag(0);
  rb.interpolation(RigidbodyInterpolation2D::Interpolate);
  rb.velocity({6, 0});
  return rb;
}

// Slow motion moves the raw pose only every few frames; what is drawn (and
// what a camera follows) must still move every frame, and evenly.
TEST(InterpolatedPose, TheDrawnPoseMovesEveryFrameInSlowMotion) {
  for (float scale : {0.15f, 0.5f}) {
    testing::HeadlessWorld w;
    Rigidbody2D& rb = Glider(w);
    w.RunFrames(3);
    w.time().timeScale = scale;
    float last = InterpolatedPose::DrawnPosition(rb.transform()).x;
    float rawSteps = 0;
    float rawLast = rb.transform().position().x;
    for (int i = 0; i < 40; ++i) {
      w.RunFrames(1);
      float drawn = InterpolatedPose::DrawnPosition(rb.transform()).x;
      // 6 m/s of game time is 0.1 m a frame at full speed.
      EXPECT_NEAR(drawn - last, 0.1f * scale, 0.002f) << "time scale " << scale << ", frame " << i;
      last = drawn;
      rawSteps += rb.transform().position().x != rawLast ? 1.f : 0.f;
      rawLast = rb.transform().position().x;
    }
    EXPECT_LT(rawSteps, 40 * scale + 2) << "the raw pose moves only at physics steps";
  }
}

// Where the drawn pose sits between two steps is exact after an hour of play
// (float seconds are only good to a quarter of a millisecond by then).
TEST(InterpolatedPose, TheStepFractionStaysExactAfterAnHourOfPlay) {
  testing::HeadlessWorld w;
  Engine engine(std::make_unique<FixedFrameClock>(0.3));  // long frames: an hour in 12000
  engine.RunFrames(12000);
  engine.time().timeScale = 0.15f;
  const double step = engine.time().fixedDeltaTime;
  for (int i = 0; i < 20; ++i) {
    engine.RunFrame();
    double exact = (engine.gameTime() - static_cast<double>(engine.physicsSteps()) * step) / step;
    EXPECT_NEAR(RenderSystem::Get().interpolationAlpha(), exact, 1e-4) << i;
  }
}

}  // namespace
}  // namespace engine::render
