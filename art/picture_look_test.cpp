// The scanline polygon fill keeps the look of the distance fill it replaced:
// the logo, both backdrops, every car's atlas and the UI kit are painted both
// ways from the same drawing and compared pixel by pixel.
//
// Tolerance, in premultiplied 8-bit colour and alpha: no pixel is off by more
// than 80 of 255 (the tips of thin spikes, which the distance fill drew too
// thick), at most 1 % of a picture's pixels are off by more than 8, and the
// mean difference stays under 0.5.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art/backdrops.h"
#include "art/cars/car_art.h"
#include "core/data/car_data.h"
#include "core/data/car_ids.h"
#include "art/kit/kit.h"
#include "art/logo.h"
#include "engine/render/png.h"

namespace art {
namespace {

constexpr int kWorstAllowed = 80;
constexpr int kClose = 8;
constexpr double kFarShareAllowed = 0.01;
constexpr double kMeanAllowed = 0.5;

struct Picture {
  std::string name;
  Canvas canvas;
};

std::vector<Picture> Items(const std::string& prefix, const std::vector<ArtItem>& items) {
  std::vector<Picture> out;
  for (const ArtItem& item : items) {
    out.push_back({prefix + item.name, Canvas(item.width, item.height)});
    if (item.draw) item.draw(out.back().canvas);
  }
  return out;
}

std::vector<Picture> Group(const std::string& group) {
  std::vector<Picture> out;
  if (group == "logo") {
    out.push_back({"logo", Canvas(kLogoWidth, kLogoHeight)});
    DrawLogo(out.back().canvas);
  } else if (group == "backdrop_day" || group == "backdrop_dusk") {
    out.push_back({group, Canvas(kBackdropWidth, kBackdropHeight)});
    DrawBackdrop(out.back().canvas, group == "backdrop_day" ? BackdropTime::Day : BackdropTime::Dusk);
  } else if (group == "cars") {
    for (int car = 0; car < kCarCount; ++car) {
      auto more = Items("car" + std::to_string(car) + "_", cars::AtlasItems(CarData::Get(car)));
      std::move(more.begin(), more.end(), std::back_inserter(out));
    }
  } else if (group == "kit") {
    for (auto part : {kit::IconItems, kit::UiSkinItems, kit::VehicleItems, kit::TerrainItems}) {
      auto more = Items("kit_", part());
      std::move(more.begin(), more.end(), std::back_inserter(out));
    }
  }
  return out;
}

// The larger of the premultiplied colour and alpha differences of two RGBA8 pixels, 0..255.
int Difference(const uint8_t* a, const uint8_t* b) {
  int d = std::abs(a[3] - b[3]);
  for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] * a[3] - b[k] * b[3]) / 255);
  return d;
}

void Keep(const std::string& name, const Canvas& c, const std::vector<uint8_t>& px) {
  if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
    engine::render::WritePng((std::filesystem::path(keep) / (name + ".png")).string(), c.width(), c.height(),
                             px.data());
  }
}

class PictureLook : public ::testing::TestWithParam<std::string> {};

TEST_P(PictureLook, TheScanlineFillPaintsWhatTheDistanceFillPainted) {
  auto pictures = Group(GetParam());
  ASSERT_FALSE(pictures.empty());
  for (const Picture& p : pictures) {
    auto now = p.canvas.ToRGBA8();
    auto before = p.canvas.ToRGBA8(PolygonFill::Distance);
    ASSERT_EQ(now.size(), before.size()) << p.name;
    const size_t count = now.size() / 4;
    int worst = 0;
    size_t far = 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
      int d = Difference(&now[i * 4], &before[i * 4]);
      worst = std::max(worst, d);
      far += d > kClose ? 1 : 0;
      sum += d;
    }
    EXPECT_LE(worst, kWorstAllowed) << p.name;
    EXPECT_LE(static_cast<double>(far) / count, kFarShareAllowed) << p.name << ": " << far << " pixels off";
    EXPECT_LT(sum / count, kMeanAllowed) << p.name;
    Keep(p.name + "_scanline", p.canvas, now);
    Keep(p.name + "_distance", p.canvas, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureLook,
                         ::testing::Values("logo", "backdrop_day", "backdrop_dusk", "cars", "kit"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace art
