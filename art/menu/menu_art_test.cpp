/*
 * Checks the finished atlas rather than the drawing functions: promised names exist, pictures do
 * not overlap, and chosen pixels of the flags have the right colours. The tests fetch pictures by
 * name as the menu does, and a helper turns a position inside a picture into a position in the
 * shared texture. The first lookup builds the atlas, which the later ones then reuse.
 */
#include "art/menu/menu_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/png.h"

namespace art::menu {
namespace {

// The atlas's pixel of a picture at (x, y) from its top left.
engine::Color Pixel(const char* name, int x, int y) {
  // The name must exist, as the result is used without a null check. Coordinates are not clamped
  // either: a position outside the picture reads whatever lies next to it in the atlas.
  auto s = Sprite(name);
  auto& tex = *s->texture;
  // Four bytes a pixel, row after row. For a picture at (100, 50) in a texture 1024 wide, its
  // pixel (1, 2) starts at byte (52 * 1024 + 101) * 4 = 213396.
  const uint8_t* p = &tex.pixels()[(static_cast<size_t>(s->rect.y + y) * tex.width() + s->rect.x + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

TEST(MenuArt, EveryPictureTheMenuNamesIsDrawnWithoutOverlaps) {
  const auto names = Names();
  for (const char* promised : {"garage_room",
                               "car_stand",
                               "hanging_board",
                               "chain",
                               "window_header",
                               "banner_red",
                               "pill",
                               "pill_plus",
                               "round_blue",
                               "round_yellow",
                               "round_green",
                               "round_orange",
                               "round_red",
                               "round_steel",
                               "button_play",
                               "button_red",
                               "stage_bar_bg",
                               "stage_bar_green",
                               "stage_bar_yellow",
                               "slider_track",
                               "slider_fill",
                               "slider_knob",
                               "badge_red",
                               "icon_map",
                               "icon_quests",
                               "icon_shop",
                               "icon_music",
                               "icon_sound",
                               "icon_off",
                               "icon_check",
                               "icon_survivor",
                               "icon_no_wifi",
                               "icon_plus",
                               "icon_door",
                               "icon_warning"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), promised), names.end()) << promised;
  }
  for (size_t i = 0; i < names.size(); ++i) {
    auto s = Sprite(names[i]);
    // Has to stop the test on failure, because the next lines read through the sprite.
    ASSERT_TRUE(s) << names[i];
    // Something is drawn through the picture's middle.
    const int y = static_cast<int>(s->rect.height / 2);
    bool drawn = false;
    // One pixel over 0.8 opacity anywhere on the middle row is enough, and the scan ends there.
    for (int x = 0; x < static_cast<int>(s->rect.width) && !drawn; ++x) drawn = Pixel(names[i].c_str(), x, y).a > 0.8f;
    EXPECT_TRUE(drawn) << names[i];
    // Starting after i compares each pair once and never a picture with itself.
    for (size_t j = i + 1; j < names.size(); ++j) {
      EXPECT_FALSE(s->rect.Overlaps(Sprite(names[j])->rect)) << names[i] << " " << names[j];
    }
  }
  EXPECT_EQ(Sprite("no such picture"), nullptr);
  ASSERT_EQ(LanguageFlags().size(), 8u);
  for (auto& flag : LanguageFlags()) EXPECT_TRUE(flag);
  // Only when the variable names a folder: saves the whole texture that holds the pill, not just
  // the pill.
  if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
    auto& tex = *Sprite("pill")->texture;
    engine::render::WritePng((std::filesystem::path(keep) / "menu_atlas.png").string(), tex.width(), tex.height(),
                             tex.pixels().data());
  }
}

TEST(MenuArt, FlagsKeepTheirRoundedCornersAndColours) {
  // Outside the rounded corner is clear, the outline is ink, the bands are their colours.
  EXPECT_EQ(Pixel("flag_de", 1, 1).a, 0);
  engine::Color rim = Pixel("flag_de", 96, 7);
  // The channel sum stands in for brightness: the palette's ink gives (29 + 26 + 43) / 255, about
  // 0.38.
  EXPECT_LT(rim.r + rim.g + rim.b, 0.6f);
  engine::Color red = Pixel("flag_de", 96, 64), gold = Pixel("flag_de", 96, 104);
  EXPECT_GT(red.r, 0.8f);
  EXPECT_LT(red.g, 0.3f);
  EXPECT_GT(gold.g, 0.7f);
  engine::Color blue = Pixel("flag_fr", 30, 64), white = Pixel("flag_fr", 96, 64);
  EXPECT_GT(blue.b, 0.6f);
  // Pure white sums to 3, so this allows only a slight tint.
  EXPECT_GT(white.r + white.g + white.b, 2.8f);
}

}  // namespace
}  // namespace art::menu
