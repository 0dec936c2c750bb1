/*
 * Checks the art cache and the stepwise making of kept pictures against real files in a temporary
 * folder. Each test starts with an empty cache folder and zeroed counters, then tells from the
 * counters whether pixels were painted or read back. The damage test rewrites a kept file byte by
 * byte, and the last one follows a picture through a first run, a read-back run and an interrupted
 * cold run.
 */
#include "art/raster/art_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "art/raster/kept.h"
#include "art/raster/kept_picture.h"
#include "engine/platform/platform.h"
#include "engine/testing/log_capture.h"

namespace art {
namespace {

namespace fs = std::filesystem;

constexpr Color kRed{1, 0, 0, 1};

// An art cache folder of the test's own.
class ArtCacheTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep test runs in parallel out of each other's folder.
  // Anything left there is removed first, and the counters, being process-wide, are reset so that
  // each test can expect exact numbers.
  void SetUp() override {
    folder = fs::temp_directory_path() / ("hillhorde-art-cache-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    before = engine::platform::CacheFolder();
    engine::platform::SetCacheFolder(folder);
    ArtCache::ResetCounts();
  }
  void TearDown() override {
    engine::platform::SetCacheFolder(before);
    fs::remove_all(folder);
  }
  // Gives the same shapes on every call, so two calls stand for two starts of the program; another
  // radius makes a different picture of the same size.
  static Canvas Drawing(float radius = 9) {
    Canvas c(24, 20);
    const Vec2 wedge[] = {{2, 18}, {22, 12}, {6, 2}};
    c.Polygon(wedge, Fill::Vertical(2, kRed, 18, Color::white()), 2);
    c.Circle({12, 10}, radius, Fill(Color{0, 0, 1, 0.5f}));
    return c;
  }
  static std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  fs::path folder, before;
};

TEST_F(ArtCacheTest, APictureIsPaintedOnceThenReadBackExactly) {
  Canvas first = Drawing();
  auto painted = ArtCache::Pixels(first);
  EXPECT_EQ(painted, first.ToRGBA8());
  EXPECT_TRUE(fs::exists(ArtCache::FileOf(first.Key())));
  Canvas again = Drawing();  // a later start draws the same shapes
  auto read = ArtCache::Pixels(again);
  EXPECT_EQ(read, painted);
  EXPECT_EQ(ArtCache::paintedCount(), 1);
  EXPECT_EQ(ArtCache::loadedCount(), 1);
}

// Each check varies one thing only, so a key that left that thing out would fail on its own line.
TEST_F(ArtCacheTest, TheKeyNamesExactlyTheDrawing) {
  const ArtKey key = Drawing().Key();
  EXPECT_EQ(Drawing().Key(), key);
  EXPECT_NE(Drawing(9.001f).Key(), key) << "a shape changed a little";
  Canvas wider(25, 20);
  EXPECT_NE(wider.Key(), Canvas(24, 20).Key()) << "another size";
  Canvas more = Drawing();
  more.Line({1, 1}, {3, 3}, 1, Fill(kRed));
  EXPECT_NE(more.Key(), key) << "one more shape";
  // Both circles are alike in place, size and fill, leaving the blend as the only difference.
  Canvas erased = Drawing();
  erased.Circle({1, 1}, 1, Fill(kRed), 0, Blend::Erase);
  Canvas over = Drawing();
  over.Circle({1, 1}, 1, Fill(kRed), 0, Blend::Over);
  EXPECT_NE(erased.Key(), over.Key()) << "another blend";
}

TEST_F(ArtCacheTest, ADamagedOrForeignFileIsIgnoredAndRepainted) {
  const Canvas c = Drawing();
  const fs::path file = ArtCache::FileOf(c.Key());
  const auto good = ArtCache::Pixels(c);
  const std::string kept = Bytes(file);
  ASSERT_FALSE(kept.empty());
  // Another picture's file under this picture's name.
  Canvas other = Drawing(5);
  (void)ArtCache::Pixels(other);
  // Same size, right magic and a checksum that fits its own pixels: only the key in the header
  // gives this file away.
  const std::string foreign = Bytes(ArtCache::FileOf(other.Key()));

  auto flipped = kept;
  // The file is 48 + 1920 = 1968 bytes, so the middle is byte 984, well past the header. One bit
  // changes there, which the checksum alone can notice.
  flipped[flipped.size() / 2] ^= 0x40;
  auto wrongMagic = kept;
  wrongMagic[0] = 'X';
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a pixel flipped", flipped},
      {"cut short", kept.substr(0, kept.size() - 7)},
      {"cut inside the header", kept.substr(0, 20)},
      {"empty", ""},
      {"longer than the picture", kept + "xyz"},
      {"another picture's file", foreign},
      {"not a picture file", wrongMagic},
  };
  for (const Case& k : cases) {
    Overwrite(file, k.bytes);
    ArtCache::ResetCounts();
    engine::testing::LogCapture log;
    EXPECT_EQ(ArtCache::Pixels(c), good) << k.what;
    EXPECT_EQ(ArtCache::paintedCount(), 1) << k.what;
    EXPECT_TRUE(log.Contains("painting it anew")) << k.what;
    // The header holds nothing that varies between runs, so the repaired file must equal the first
    // one byte for byte.
    EXPECT_EQ(Bytes(file), kept) << k.what << ": written anew";
  }
}

TEST_F(ArtCacheTest, ACacheFolderThatCannotBeWrittenOnlyCostsRepainting) {
  // With a plain file in the folder's place, neither the "art" folder nor a picture in it can be
  // created. Both calls therefore paint, which makes the count 2.
  Overwrite(folder, "a file where the folder should be");
  const Canvas c = Drawing();
  EXPECT_EQ(ArtCache::Pixels(c), c.ToRGBA8());
  EXPECT_EQ(ArtCache::Pixels(c), c.ToRGBA8());
  EXPECT_EQ(ArtCache::paintedCount(), 2);
  fs::remove(folder);
}

// A picture made over preparation steps is the one its getter gives, kept and
// cached once: wanted half way, it goes on from what the steps painted; steps
// run when it is kept already, or from the cache, paint nothing.
TEST_F(ArtCacheTest, APictureMadeOverStepsIsDrawnKeptAndPaintedOnce) {
  Kept::Forget();
  // Counts calls of the recipe's drawing code, which is separate from the painting that
  // paintedCount follows.
  int draws = 0;
  PictureRecipe recipe{"test_picture", 24, 20, [&](Canvas& c) {
                         ++draws;
                         c.Circle({12, 10}, 8, Fill(kRed));
                         c.Circle({4, 4}, 3, Fill(kRed));
                       }};
  auto steps = KeptPictureSteps(recipe, 2);
  ASSERT_EQ(steps.size(), 3u) << "two shares of the painting, then the texture";
  for (auto& step : steps) {
    // Checked before each step, the last included, so the picture may appear only once the final
    // step has run.
    EXPECT_FALSE(Kept::Has("test_picture"));
    step();
  }
  ASSERT_TRUE(Kept::Has("test_picture"));
  auto sprite = KeptPicture(recipe);
  EXPECT_EQ(KeptPicture(recipe), sprite);
  // The red byte at column 12, row 10, the centre of the larger circle: (10 * 24 + 12) * 4 = 1008.
  EXPECT_EQ(sprite->texture->pixels()[(10 * 24 + 12) * 4], 255);
  EXPECT_EQ(ArtCache::paintedCount(), 1);
  EXPECT_EQ(draws, 1);
  for (auto& step : KeptPictureSteps(recipe)) step();  // kept already: nothing to do
  EXPECT_EQ(draws, 1);

  Kept::Forget();  // a new run: read back from the cache, painted by no step
  for (auto& step : KeptPictureSteps(recipe)) step();
  // The counters weren't reset since the first run, so the 1 is still that run's painting.
  EXPECT_EQ(ArtCache::paintedCount(), 1);
  EXPECT_EQ(ArtCache::loadedCount(), 1);
  EXPECT_EQ(KeptPicture(recipe)->texture->pixels(), sprite->texture->pixels());

  // Wanted after the first step of a cold run: no second drawing.
  Kept::Forget();
  // Without the cached file the steps have to paint again.
  std::filesystem::remove_all(folder);
  auto cold = KeptPictureSteps(recipe, 2);
  cold[0]();
  EXPECT_EQ(KeptPicture(recipe)->texture->pixels(), sprite->texture->pixels());
  // One drawing for each of the three runs. The read-back run draws too, as the key comes from the
  // drawn shapes, but it paints no pixels.
  EXPECT_EQ(draws, 3);
  for (size_t i = 1; i < cold.size(); ++i) cold[i]();  // left over: nothing more to do
  EXPECT_EQ(draws, 3);
  Kept::Forget();
}

}  // namespace
}  // namespace art
