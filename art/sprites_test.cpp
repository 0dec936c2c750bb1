#include "art/sprites.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "art/palette.h"
#include "art/raster/kept.h"
#include "engine/platform/platform.h"
#include "engine/render/png.h"

namespace art {
namespace {

using engine::Color;

TEST(ArtSprites, EveryKitPictureExistsDrawnAndPacked) {
  const char* names[] = {"icon_coin",    "icon_gem",        "icon_fuel",        "icon_turbo",    "icon_lock",
                         "icon_star",    "icon_chest",      "icon_box",         "icon_settings", "icon_pause",
                         "icon_close",   "icon_arrow_left", "icon_arrow_right", "panel",         "panel_dark",
                         "button_green", "button_orange",   "button_blue",      "progress_bg",   "progress_fill",
                         "dimmer",       "white",           "car_body",         "car_wheel",     "road_edge",
                         "particle_dot"};
  auto atlas = Sprites::atlas();
  ASSERT_TRUE(atlas);
  const auto& px = atlas->pixels();
  for (const char* name : names) {
    auto s = Sprites::Get(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->texture, atlas) << name;
    EXPECT_LE(s->rect.xMax(), atlas->width()) << name;
    EXPECT_LE(s->rect.yMax(), atlas->height()) << name;
    // Something is drawn: the centre row has opaque pixels.
    int y = static_cast<int>(s->rect.y + s->rect.height / 2);
    bool opaque = false;
    for (int x = static_cast<int>(s->rect.x); x < static_cast<int>(s->rect.xMax()); ++x) {
      opaque = opaque || px[(static_cast<size_t>(y) * atlas->width() + x) * 4 + 3] > 200;
    }
    EXPECT_TRUE(opaque || std::string(name) == "particle_dot" || std::string(name) == "road_edge") << name;
  }
  EXPECT_EQ(Sprites::Get("nope"), nullptr);
  EXPECT_FALSE(Sprites::Has("nope"));
  EXPECT_FALSE(Sprites::Get("panel")->border.empty());
  // Sprites never overlap in the atlas.
  auto all = Sprites::Names();
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_FALSE(Sprites::Get(all[i])->rect.Overlaps(Sprites::Get(all[j])->rect)) << all[i] << " " << all[j];
    }
  }
  // HILLHORDE_KEEP_SHOTS=DIR keeps the atlas for a person to look at.
  if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
    engine::render::WritePng((std::filesystem::path(keep) / "atlas.png").string(), atlas->width(), atlas->height(),
                             px.data());
  }
}

TEST(ArtSprites, KnownColoursAtKnownPlaces) {
  auto atlas = Sprites::atlas();
  auto pixel = [&](const char* name, int x, int y) {
    auto s = Sprites::Get(name);
    const uint8_t* p = &atlas->pixels()[(static_cast<size_t>(s->rect.y + y) * atlas->width() + s->rect.x + x) * 4];
    return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
  };
  // The coin is gold inside an ink ring, on a transparent corner.
  Color coinFace = pixel("icon_coin", 64, 20);
  EXPECT_GT(coinFace.r, 0.9f);
  EXPECT_GT(coinFace.g, 0.7f);
  EXPECT_LT(coinFace.b, 0.4f);
  Color rim = pixel("icon_coin", 64, 9);
  EXPECT_LT(rim.r + rim.g + rim.b, 0.6f);
  EXPECT_EQ(pixel("icon_coin", 2, 2).a, 0);
  // The settings cog has a hole through it.
  EXPECT_EQ(pixel("icon_settings", 64, 64).a, 0);
  EXPECT_GT(pixel("icon_settings", 64, 36).a, 0.99f);
  // The dimmer is opaque black, the white square white.
  Color dim = pixel("dimmer", 4, 4);
  EXPECT_EQ(dim.r + dim.g + dim.b, 0);
  EXPECT_EQ(dim.a, 1);
  EXPECT_EQ(pixel("white", 4, 4).g, 1);
  // The green button is green above its darker lip.
  Color face = pixel("button_green", 112, 60), lip = pixel("button_green", 112, 98);
  EXPECT_GT(face.g, face.r);
  EXPECT_GT(face.g, lip.g);
}

// The atlas made over preparation steps, a share of its pictures a step, is
// the atlas itself; once it is made there are no steps left.
TEST(ArtSprites, ThePreparedAtlasIsTheAtlas) {
  // A cache of its own, so the steps paint.
  const auto before = engine::platform::CacheFolder();
  const auto folder = std::filesystem::temp_directory_path() / ("hillhorde-kit-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::platform::SetCacheFolder(folder);
  Kept::Forget();
  auto steps = Sprites::PreparationSteps();
  EXPECT_GE(steps.size(), 3u) << "painted in parts, then packed";
  for (auto& step : steps) step();
  auto prepared = Sprites::atlas();
  EXPECT_TRUE(Sprites::PreparationSteps().empty());
  Kept::Forget();
  auto made = Sprites::atlas();
  ASSERT_NE(prepared, made);
  EXPECT_EQ(prepared->width(), made->width());
  EXPECT_EQ(prepared->pixels(), made->pixels());
  engine::platform::SetCacheFolder(before);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace art
