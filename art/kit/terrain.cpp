// Ground pieces: the strip drawn along a road's surface.
#include "art/kit/kit.h"
#include "art/palette.h"

namespace art::kit {
namespace {

namespace pal = palette;

// 64 rows across the strip; the surface line runs along row 32. A grass lip
// stands above it, a dark edge below, then a soft shadow into the dirt.
void RoadEdge(Canvas& c) {
  float w = static_cast<float>(c.width());
  c.RoundedRect({-4, 14, w + 8, 10}, 0, Fill(pal::grassLight));
  c.RoundedRect({-4, 22, w + 8, 18}, 0, Fill(pal::grass));
  c.RoundedRect({-4, 40, w + 8, 6}, 0, Fill(pal::grassDeep));
  c.RoundedRect({-4, 46, w + 8, 14}, 0,
                Fill::Vertical(46, pal::dirtDeep.WithAlpha(0.6f), 60, pal::dirtDeep.WithAlpha(0)));
}

}  // namespace

std::vector<ArtItem> TerrainItems() {
  ArtItem edge{"road_edge", 16, 64, {0.5f, 0.5f}, 100, {}, RoadEdge};
  return {edge};
}

}  // namespace art::kit
