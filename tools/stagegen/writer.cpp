// Stage files are written by hand-rolled layout over the JSON library's own
// number and string printing: one entity per line and a few road points per
// line keep a file short enough to read and diff.
#include <sstream>

#include "tools/stagegen/draft.h"

namespace stagegen {
namespace {

using nlohmann::ordered_json;

constexpr int kPointsPerLine = 6;

// Round works in double, so the text keeps at most two decimals: 0.1f widened as it is would print
// as 0.10000000149011612, while Round turns it into the double 0.1.
std::string Number(float v) { return ordered_json(Round(v)).dump(); }

std::string Ints(const std::vector<int>& list) { return ordered_json(list).dump(); }

// The ordered JSON type keeps keys in the order they are assigned, so moving a line here moves the
// key in each written file. Without a theme plan, snow is false and the dust falls back to a
// single grey.
std::string LevelData(const Draft& d) {
  ordered_json data;
  data["smallZombieSkins"] = d.skins.small;
  data["bigZombieSkins"] = d.skins.big;
  data["bigRunningZombieSkins"] = d.skins.large;
  data["bossZombieSkins"] = d.skins.boss;
  data["enableSnow"] = d.themePlan && d.themePlan->snow;
  data["groundParticles"] = d.themePlan ? d.themePlan->dust : std::vector<std::string>{"#a0a0a0"};
  return data.dump();
}

}  // namespace

std::string WriteStage(const Draft& d) {
  std::ostringstream out;
  out << "{\n";
  out << "  \"version\": 1,\n";
  out << "  \"seed\": " << d.seed << ",\n";
  out << "  \"level\": " << d.level << ",\n";
  out << "  \"section\": " << d.section << ",\n";
  // Goes through the JSON printer for its quotes and escaping, unlike the plain integers above.
  out << "  \"theme\": " << ordered_json(d.theme).dump() << ",\n";
  out << "  \"start\": " << Number(d.start) << ",\n";
  out << "  \"finish\": " << Number(d.finish) << ",\n";
  out << "  \"end\": " << Number(d.end) << ",\n";
  // An unset trigger leaves the key out altogether; no null is written.
  if (d.turboTrigger) out << "  \"turboTrigger\": " << Number(*d.turboTrigger) << ",\n";
  out << "  \"surface\": {\n    \"friction\": 0.9,\n    \"points\": [";
  for (size_t i = 0; i < d.points.size(); ++i) {
    // Points 0, 6, 12 and so on open a new line. The comma follows a point only while another
    // comes after it, since JSON allows no trailing comma.
    out << (i % kPointsPerLine == 0 ? "\n      " : " ");
    out << "[" << Number(d.points[i].x) << ", " << Number(d.points[i].y) << "]" << (i + 1 < d.points.size() ? "," : "");
  }
  out << "\n    ]\n  },\n";
  out << "  \"levelData\": " << LevelData(d) << ",\n";
  out << "  \"crateIds\": " << Ints(d.crateIds) << ",\n";
  out << "  \"entities\": [";
  for (size_t i = 0; i < d.entities.size(); ++i) {
    out << "\n    " << d.entities[i].dump() << (i + 1 < d.entities.size() ? "," : "");
  }
  // With no entities the bracket closes on the same line, giving "[]".
  out << (d.entities.empty() ? "]\n" : "\n  ]\n");
  out << "}\n";
  return out.str();
}

}  // namespace stagegen
