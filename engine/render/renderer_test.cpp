/*
 * Draws small scenes offscreen and checks the pixels read back, the number of batches and the
 * number of texture uploads. The shared checker texture has four different quarters, so a wrong
 * texture, tint or orientation shows up as a wrong colour. Several tests read pixels without
 * calling EndFrame, so they also rely on read-back including geometry that is still batched. The
 * RenderSystem tests run frames in a HeadlessWorld and check when a frame is drawn, in which order
 * the screen drawers run and what a screenshot holds.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"

namespace engine::render {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Alpha is fixed at 255, so an exact comparison with this also requires the output pixel to be
// opaque.
Pixel Rgb(int r, int g, int b) {
  return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
}

std::shared_ptr<Texture> Checker2x2() {
  // red, green / blue, white
  return Texture::Create(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255},
                         TextureFilter::Nearest);
}

void TexturedQuad(Renderer& r, const Texture* t, Rect q, Color c = Color::white()) {
  const Vertex v[4] = {{{q.x, q.y}, c, {0, 0}},
                       {{q.xMax(), q.y}, c, {1, 0}},
                       {{q.xMax(), q.yMax()}, c, {1, 1}},
                       {{q.x, q.yMax()}, c, {0, 1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  r.DrawGeometry(t, v, idx);
}

TEST(Renderer, HeadlessDrawsTrianglesRectsTexturesAndClips) {
  auto r = Renderer::CreateHeadless(64, 48);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->width(), 64);
  EXPECT_EQ(r->height(), 48);
  r->BeginFrame();
  // A red triangle over the top-left corner, given without indices.
  const Vertex tri[3] = {{{0, 0}, kRed, {}}, {{20, 0}, kRed, {}}, {{0, 20}, kRed, {}}};
  // The long side runs along x + y = 20, so (3, 3) is red while (18, 18), with a sum of 36, stays
  // black.
  r->DrawGeometry(nullptr, tri);
  r->FillRect({30, 0, 10, 10}, kGreen);
  auto checker = Checker2x2();
  // Each texel covers 10 × 10 pixels: the quarters meet at x = 10, y = 34, well away from the
  // probed points.
  TexturedQuad(*r, checker.get(), {0, 24, 20, 20});
  // Tinted: white texel × blue = blue.
  TexturedQuad(*r, checker.get(), {40, 24, 20, 20}, kBlue);
  // Clipped: only the part inside 44..48 shows.
  r->PushClipRect({44, 0, 4, 48});
  // Spans x 40..60, so the probes at x = 41 and x = 50 lie inside the rectangle but outside the
  // clip.
  r->FillRect({40, 12, 20, 8}, kGreen);
  r->PopClipRect();
  // Lies left of the popped clip, so it would vanish if the clip were still active. Half red over
  // black is 0.5 × 255 = 127.5, hence the expected 128.
  r->FillRect({22, 30, 10, 10}, kRed.WithAlpha(0.5f));

  struct Case {
    int x, y;
    Pixel want;
  } cases[] = {
      {3, 3, Rgb(255, 0, 0)},   {18, 18, Rgb(0, 0, 0)},  {35, 5, Rgb(0, 255, 0)},      {4, 28, Rgb(255, 0, 0)},
      {15, 28, Rgb(0, 255, 0)}, {4, 40, Rgb(0, 0, 255)}, {15, 40, Rgb(255, 255, 255)}, {55, 40, Rgb(0, 0, 255)},
      {45, 15, Rgb(0, 255, 0)}, {41, 15, Rgb(0, 0, 0)},  {50, 15, Rgb(0, 0, 0)},       {26, 34, Rgb(128, 0, 0)},
  };
  for (const Case& c : cases) {
    Pixel p = r->ReadPixel(c.x, c.y);
    EXPECT_NEAR(p.r, c.want.r, 2) << c.x << "," << c.y;
    EXPECT_NEAR(p.g, c.want.g, 2) << c.x << "," << c.y;
    EXPECT_NEAR(p.b, c.want.b, 2) << c.x << "," << c.y;
  }
}

TEST(Renderer, BatchesAndUploadsOnlyWhatChanged) {
  auto r = Renderer::CreateHeadless(32, 32);
  auto t = Checker2x2();
  for (int frame = 0; frame < 3; ++frame) {
    r->BeginFrame();
    for (int i = 0; i < 10; ++i) TexturedQuad(*r, t.get(), {float(i), 0, 4, 4});
    r->FillRect({0, 10, 4, 4}, kRed);
    // Colour is stored per vertex, so two untextured rects of different colours still share a
    // batch. That makes 2 batches per frame, 6 over the three frames.
    r->FillRect({8, 10, 4, 4}, kBlue);
    r->EndFrame();
  }
  EXPECT_EQ(t->uploadCount(), 1);
  EXPECT_EQ(r->geometryCalls(), 6);  // per frame: the textured quads, then the two rects
  t->SetPixels(1, 1, {0, 255, 0, 255});
  r->BeginFrame();
  TexturedQuad(*r, t.get(), {0, 0, 8, 8});
  EXPECT_EQ(r->ReadPixel(4, 4), Rgb(0, 255, 0));
  EXPECT_EQ(t->uploadCount(), 2);
}

TEST(Renderer, AFrameStartsFreshAfterATexturedOne) {
  auto r = Renderer::CreateHeadless(16, 16);
  auto t = Checker2x2();
  r->BeginFrame();
  TexturedQuad(*r, t.get(), {0, 0, 16, 16});
  r->EndFrame();
  r->BeginFrame();
  // Untextured first: it must not pick up the last frame's texture.
  const Vertex tri[3] = {{{0, 0}, kBlue, {}}, {{16, 0}, kBlue, {}}, {{0, 16}, kBlue, {}}};
  r->DrawGeometry(nullptr, tri);
  EXPECT_EQ(r->ReadPixel(1, 1), Rgb(0, 0, 255));
  // Painted over the blue triangle, so (1, 1) must turn green; switching between untextured and
  // textured draws must not disturb their order.
  r->FillRect({0, 0, 8, 8}, kGreen);
  TexturedQuad(*r, t.get(), {8, 8, 8, 8});
  r->FillRect({12, 0, 4, 4}, kRed);
  EXPECT_EQ(r->ReadPixel(1, 1), Rgb(0, 255, 0));
  EXPECT_EQ(r->ReadPixel(9, 9), Rgb(255, 0, 0));
  EXPECT_EQ(r->ReadPixel(14, 2), Rgb(255, 0, 0));
}

TEST(Renderer, BadInputDrawsNothingAndDoesNotCrash) {
  auto r = Renderer::CreateHeadless(16, 16);
  r->BeginFrame();
  const Vertex v[3] = {{{0, 0}, kRed, {}}, {{16, 0}, kRed, {}}, {{0, 16}, kRed, {}}};
  // Only indices 0 to 2 exist, and each triangle has one outside that range: 7 in the first, -1 in
  // the second. Neither may be drawn.
  const int bad[6] = {0, 1, 7, -1, 0, 1};
  r->DrawGeometry(nullptr, v, bad);
  auto empty = Texture::Create(0, 0, {});
  TexturedQuad(*r, empty.get(), {0, 0, 16, 16});
  r->PushClipRect({100, 100, 5, 5});  // outside: everything clipped
  r->FillRect({0, 0, 16, 16}, kRed);
  r->PopClipRect();
  r->PopClipRect();  // one too many: logged, ignored
  EXPECT_EQ(r->ReadPixel(2, 2), Rgb(0, 0, 0));
  // A read outside the output gives the default pixel, whose alpha of 0 tells it apart from opaque
  // black.
  EXPECT_EQ(r->ReadPixel(99, 2), Pixel{});
}

// The discarding back end must see exactly the batches a drawing one does
// (a benchmark on it stands for the real frame) and leave the output untouched.
TEST(Renderer, DiscardingTakesTheSameBatchesAndDrawsNothing) {
  auto drawing = Renderer::CreateHeadless(32, 32);
  auto discarding = Renderer::CreateDiscarding(32, 32);
  ASSERT_TRUE(drawing && discarding);
  EXPECT_FALSE(drawing->discards());
  EXPECT_TRUE(discarding->discards());
  auto t1 = Checker2x2(), t2 = Checker2x2();
  for (Renderer* r : {drawing.get(), discarding.get()}) {
    for (int frame = 0; frame < 2; ++frame) {
      r->BeginFrame();
      // Each frame makes three batches: both t1 quads together, the clipped rectangle, then the t2
      // quad. Two frames give the 6 calls expected below.
      TexturedQuad(*r, t1.get(), {0, 0, 16, 16});
      TexturedQuad(*r, t1.get(), {16, 0, 16, 16}, kBlue);
      r->PushClipRect({0, 16, 32, 16});
      r->FillRect({0, 16, 32, 16}, kGreen);
      r->PopClipRect();
      TexturedQuad(*r, t2.get(), {0, 16, 8, 8});
      r->EndFrame();
    }
  }
  EXPECT_EQ(discarding->geometryCalls(), drawing->geometryCalls());
  EXPECT_EQ(discarding->trianglesDrawn(), drawing->trianglesDrawn());
  EXPECT_EQ(drawing->geometryCalls(), 6);
  EXPECT_EQ(t1->uploadCount(), 2);  // once per back end
  EXPECT_EQ(drawing->ReadPixel(4, 4), Rgb(255, 0, 0));
  for (auto [x, y] : {std::pair{4, 4}, {20, 4}, {20, 20}, {2, 18}}) {
    Pixel p = discarding->ReadPixel(x, y);
    EXPECT_EQ(p.r + p.g + p.b, 0) << x << "," << y;
  }
}

TEST(Renderer, LetterboxKeepsTheAspect) {
  struct Case {
    int w, h;
    Rect want;
  } cases[] = {
      {1280, 720, {0, 0, 1280, 720}},
      {1000, 1000, {0, 218, 1000, 563}},
      {2000, 720, {360, 0, 1280, 720}},
      {0, 720, {0, 0, 0, 0}},
  };
  // At 1000 × 1000 the 16:9 height is 562.5, which becomes 563, starting at y = 218. At 2000 × 720
  // the width is 1280, leaving 360 on each side. A zero width must give an empty rectangle.
  for (const Case& c : cases) EXPECT_EQ(LetterboxRect(c.w, c.h, 16.f / 9.f), c.want) << c.w << "x" << c.h;
}

// Every instance fills the same square, so both the log and the colour left on top reveal the
// drawing order. The log is borrowed and must outlive the drawer.
struct RectDrawer : ScreenDrawer {
  int order;
  Color color;
  std::vector<int>* log;
  RectDrawer(int o, Color c, std::vector<int>* l) : order(o), color(c), log(l) {}
  int screenOrder() const override { return order; }
  void DrawScreen(Renderer& r) override {
    log->push_back(order);
    r.FillRect({0, 0, 10, 10}, color);
  }
};

TEST(RenderSystem, HeadlessDrawsOnlyCapturedFramesWithScreenDrawersInOrder) {
  testing::HeadlessWorld world;
  auto& rs = RenderSystem::Get();
  rs.UseHeadless(40, 30);
  std::vector<int> log;
  RectDrawer top(10, kGreen, &log), bottom(-5, kRed, &log), middle(0, kBlue, &log);
  rs.AddScreenDrawer(top);
  rs.AddScreenDrawer(bottom);
  rs.AddScreenDrawer(middle);
  world.RunFrames(5);
  EXPECT_EQ(rs.framesDrawn(), 0);
  EXPECT_TRUE(log.empty());

  auto path = world.dataDir() / "shot.png";
  rs.RequestScreenshot(path.string());
  // Two frames run but only one is drawn, because the first capture uses up the request.
  world.RunFrames(2);
  EXPECT_EQ(rs.framesDrawn(), 1);
  EXPECT_EQ(log, (std::vector<int>{-5, 0, 10}));
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels fixes the layout as RGBA, so the green byte at (5, 5) is (5 × 40 + 5) ×
  // 4 + 1 = 821.
  unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(png[(5 * 40 + 5) * 4 + 1], 255);    // green on top
  EXPECT_EQ(png[(20 * 40 + 20) * 4 + 0], 0);    // black elsewhere
  EXPECT_EQ(png[(20 * 40 + 20) * 4 + 3], 255);  // opaque
  stbi_image_free(png);

  rs.RemoveScreenDrawer(top);
  log.clear();
  // Called directly, this draws without a screenshot request; with green removed, blue covers red.
  rs.DrawFrame();
  EXPECT_EQ(log, (std::vector<int>{-5, 0}));
  EXPECT_EQ(rs.renderer().ReadPixel(5, 5), Rgb(0, 0, 255));
}

TEST(RenderSystem, ScreenshotToAMissingFolderIsLoggedNotFatal) {
  testing::HeadlessWorld world;
  auto& rs = RenderSystem::Get();
  rs.RequestScreenshot((world.dataDir() / "no/such/dir/shot.png").string());
  world.RunFrames(1);
  // A failed save must still clear the request, or it would stay pending in later frames.
  EXPECT_FALSE(rs.screenshotPending());
  EXPECT_FALSE(std::filesystem::exists(world.dataDir() / "no/such/dir/shot.png"));
}

}  // namespace
}  // namespace engine::render
