/*
 * Builds the list of rigs that goes into the asset files and turns a rig into file text. AllRigs
 * pairs each rig with its path; the legacy ones start from a zombie build and gain copies of skins
 * or animations under other names. The seeds are fixed offsets from one constant, so a repeated
 * run gives the same data. RigText then writes a rig as JSON whose exact layout matters, because
 * the tests compare it with the file on disk character by character.
 */
#include "art/rigs/rig_set.h"

#include <cctype>
#include <cmath>

#include "art/palette.h"
#include "art/rigs/survivor_rig.h"
#include "art/rigs/zombie_rig.h"
#include "engine/anim/rig_file.h"

namespace art::rigs {
namespace {

using engine::Color;
using engine::Vec2;
using engine::anim::Polygon;
using engine::anim::SkeletonData;

// The zombie seeds are this plus 0, 100, 200 and so on up to 600. A new value changes the tatters,
// so the rig files have to be generated again.
constexpr uint64_t kSeed = 19;

// Four decimals, so 0.123456 becomes 0.1235. This hides most last-digit differences between maths
// libraries and keeps the file text short.
float R4(float v) { return std::round(v * 10000.f) / 10000.f; }

// The end point is not repeated, since the polygon closes itself: n = 18 gives points at 0, 20, up
// to 340 degrees.
std::vector<Vec2> Oval(Vec2 c, float rx, float ry, int n) {
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({R4(c.x + rx * std::cos(a)), R4(c.y + ry * std::sin(a))});
  }
  return pts;
}

}  // namespace

// The string bone is turned 90 degrees, so in the shapes x runs up the string and y to the left.
// The balloon bone starts at x = 1.3, the string's length, and swings with it. The numbers in the
// attachment keys are slot indices in the order of d.slots.
SkeletonData MakeBalloonRig() {
  SkeletonData d;
  d.name = "balloon";
  // Bones point up: the string from the zombie's hand, the balloon on its top.
  d.bones = {{"root", -1, {}, 0, {1, 1}, 0, {}},
             {"string", 0, {}, 90, {1, 1}, 1.3f, {}},
             {"balloon", 1, {1.3f, 0}, 0, {1, 1}, 1.0f, {}}};
  d.Index();
  d.slots = {{"string", 1, "string", Color::white()},
             {"knot", 2, "knot", Color::white()},
             {"balloon", 2, "balloon", Color::white()}};
  d.Index();
  d.defaultSkin.attachments[{0, "string"}].polygons = {
      Polygon{{{0, -0.02f}, {1.3f, -0.02f}, {1.3f, 0.02f}, {0, 0.02f}}, palette::ink, {}}};
  const std::pair<const char*, Color> colours[] = {
      {"Red", palette::red}, {"Blue", palette::blue}, {"Yellow", palette::gold}, {"Green", palette::green}};
  for (auto [name, c] : colours) {
    engine::anim::Skin s{name, {}};
    Color deep{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1};
    // The ink oval is 0.05 larger on both radii than the coloured one, which leaves a rim. It
    // starts at 0.48 - 0.55 = -0.07, so it overlaps the knot.
    s.attachments[{2, "balloon"}].polygons = {
        Polygon{Oval({0.48f, 0}, 0.55f, 0.46f, 18), palette::ink, {}},
        Polygon{Oval({0.48f, 0}, 0.5f, 0.41f, 18), c, {}},
        Polygon{Oval({0.38f, 0.05f}, 0.36f, 0.28f, 14), Color{deep.r, deep.g, deep.b, 0.45f}, {}},
        Polygon{Oval({0.72f, -0.16f}, 0.12f, 0.07f, 8), palette::shine, {}}};
    s.attachments[{1, "knot"}].polygons = {Polygon{{{-0.05f, -0.06f}, {0.04f, 0}, {-0.05f, 0.06f}}, deep, {}}};
    d.skins.push_back(std::move(s));
  }
  engine::anim::Animation sway{"Basic/float", 2.4f, {}, {}, {}, {}};
  engine::anim::BoneTimeline string{1, {}, {}, {}}, balloon{2, {}, {}, {}};
  // Nine keys 0.3 s apart. The first and last hold the same pose, one full sine turn apart, so the
  // loop has no jump.
  for (int i = 0; i <= 8; ++i) {
    float p = static_cast<float>(i) / 8.f, t = R4(p * 2.4f);
    string.rotate.push_back({t, R4(4 * std::sin(6.2831853f * p)), false});
    balloon.rotate.push_back({t, R4(-7 * std::sin(6.2831853f * (p + 0.15f))), false});
    // Two pulses per sway: the keys run 1, 1.03, 1, 0.97 and back to 1 by half time.
    balloon.scale.push_back({t, {R4(1 + 0.03f * std::sin(6.2831853f * 2 * p)), 1}, false});
  }
  sway.bones = {string, balloon};
  d.animations.push_back(std::move(sway));
  d.Index();
  return d;
}

namespace {

// The older family wears the current builds under the names its stages ask
// for: a big zombie's own look, the cyber boss, and the running kind's two runs.
void CopySkin(SkeletonData& d, std::string_view from, std::string name, bool first) {
  // A missing source skin leaves the rig unchanged, with no error.
  int i = d.FindSkin(from);
  if (i < 0) return;
  engine::anim::Skin copy = d.skins[static_cast<size_t>(i)];
  copy.name = std::move(name);
  // Inserting at the front moves the other skins up by one, so indices taken before this call, i
  // included, no longer hold.
  d.skins.insert(first ? d.skins.begin() : d.skins.end(), std::move(copy));
  d.Index();
}

void CopyAnimation(SkeletonData& d, std::string_view from, std::string name) {
  const engine::anim::Animation* a = d.FindAnimation(from);
  if (!a) return;
  // Copied before the push_back, which may move the animations and leave the pointer dangling.
  engine::anim::Animation copy = *a;
  copy.name = std::move(name);
  d.animations.push_back(std::move(copy));
  d.Index();
}

}  // namespace

SkeletonData MakeLegacyRig(ZombieBuild build) {
  switch (build) {
    case ZombieBuild::Big: {
      SkeletonData d = MakeZombieRig(ZombieBuild::Big, kSeed + 400);
      d.name = "legacy_big_zombie";
      CopySkin(d, "Green", "1 Big Zombie", true);
      return d;
    }
    case ZombieBuild::Large: {
      SkeletonData d = MakeZombieRig(ZombieBuild::Large, kSeed + 500);
      d.name = "legacy_running_zombie";
      CopyAnimation(d, "Basic/Run 3", "Basic/Run");
      CopyAnimation(d, "Basic/Run 4", "Basic/Run 2");
      return d;
    }
    case ZombieBuild::Boss: {
      SkeletonData d = MakeZombieRig(ZombieBuild::Boss, kSeed + 600);
      d.name = "legacy_boss_zombie";
      CopySkin(d, "Electric", "Cyber Big Boss", false);
      return d;
    }
    case ZombieBuild::Small:
      break;
  }
  // The small build keeps the plain seed and its own name, so it equals the rig AllRigs files
  // under kSmallZombieRig.
  return MakeZombieRig(ZombieBuild::Small, kSeed);
}

std::vector<RigAsset> AllRigs() {
  std::vector<RigAsset> rigs;
  rigs.push_back({kSmallZombieRig, MakeZombieRig(ZombieBuild::Small, kSeed)});
  rigs.push_back({kBigZombieRig, MakeZombieRig(ZombieBuild::Big, kSeed + 100)});
  rigs.push_back({kLargeZombieRig, MakeZombieRig(ZombieBuild::Large, kSeed + 200)});
  rigs.push_back({kBossZombieRig, MakeZombieRig(ZombieBuild::Boss, kSeed + 300)});
  rigs.push_back({kBalloonRig, MakeBalloonRig()});
  rigs.push_back({kLegacyBigZombieRig, MakeLegacyRig(ZombieBuild::Big)});
  rigs.push_back({kLegacyRunningZombieRig, MakeLegacyRig(ZombieBuild::Large)});
  rigs.push_back({kLegacyBossZombieRig, MakeLegacyRig(ZombieBuild::Boss)});
  rigs.push_back({kSurvivorRig, MakeSurvivorRig()});
  return rigs;
}

// Indented JSON, with lists of plain numbers kept on one line so a polygon reads as one row.
std::string RigText(const SkeletonData& data) {
  std::string in = engine::anim::WriteRig(data).dump(1);
  std::string out;
  out.reserve(in.size());
  // Looks ahead from each '[' for a closing bracket with nothing but number characters between. A
  // nested list fails at its inner '[', is copied as it stands, and the inner list gets its own
  // try.
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '[') {
      size_t j = i + 1;
      bool numbers = true, any = false;
      while (j < in.size() && in[j] != ']') {
        char c = in[j];
        if (std::isdigit(static_cast<unsigned char>(c))) any = true;
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == ',' || c == 'e' || c == '+' ||
              std::isspace(static_cast<unsigned char>(c)))) {
          numbers = false;
          break;
        }
        ++j;
      }
      // An empty list has no digit and passes through unchanged.
      if (numbers && any && j < in.size()) {
        out += '[';
        for (size_t k = i + 1; k < j; ++k) {
          // Drops the line breaks and indents and puts one space after each comma, so 0.5 and -1
          // on separate lines become [0.5, -1].
          if (!std::isspace(static_cast<unsigned char>(in[k]))) out += in[k];
          if (in[k] == ',') out += ' ';
        }
        out += ']';
        // Lands on the ']' already written; the loop's own step then moves past it.
        i = j;
        continue;
      }
    }
    out += in[i];
  }
  return out + "\n";
}

}  // namespace art::rigs
