// The survivors: small figures in everyday clothes, waving from a tower.
#include "art/rigs/survivor_rig.h"

#include <cmath>

#include "art/palette.h"

namespace art::rigs {
namespace {

using engine::Color;
using engine::Vec2;
using engine::anim::Polygon;
using engine::anim::SkeletonData;
using Hair = SurvivorLook::Hair;
namespace pal = palette;

// These are indices into d.bones in MakeSurvivorRig, used as parents and by the timelines, so both
// lists must keep the same order.
enum Bone { kRoot, kHip, kTorso, kHead, kArmBack, kArmFront, kLegBack, kLegFront };
// The same order is repeated in the slots, bones and prefix arrays of MakeSurvivorRig; a new slot
// has to go into all of them, and into the list in Wave.
enum Slot { sArmBack, sLegBack, sLegFront, sTorso, sHead, sHair, sArmFront };

// Rounds to four decimals, so 0.123456 becomes 0.1235 and the written rig stays short and
// repeatable.
float R4(float v) { return std::round(v * 10000.f) / 10000.f; }

// Goes round from the (x0, y0) corner without sorting, so callers pass the smaller value first.
std::vector<Vec2> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

std::vector<Vec2> Oval(Vec2 c, float rx, float ry, int n = 16) {
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({R4(c.x + rx * std::cos(a)), R4(c.y + ry * std::sin(a))});
  }
  return pts;
}

// Alpha is set to 1 whatever the colour passed in had.
Color Deep(Color c) { return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, 1}; }

constexpr Color kInk = pal::ink;

// Hangs from the joint at the origin towards negative y. An arm of length 0.5 has cloth down to
// -0.375 and the hand from there to -0.5; the ink behind sticks out 0.025 at the sides and 0.03 at
// the ends.
std::vector<Polygon> Limb(float length, float width, Color cloth, Color end) {
  const float w = width / 2;
  return {Polygon{Box(-w - 0.025f, -length - 0.03f, w + 0.025f, 0.03f), kInk, {}},
          Polygon{Box(-w, -length * 0.75f, w, 0), cloth, {}}, Polygon{Box(-w, -length, w, -length * 0.75f), end, {}}};
}

// Adds one attachment per slot, named by a prefix and the look's number. Back and front limbs can
// share a name such as "arm_3" because the slot is part of the key. Wave and MakeSurvivorRig build
// the same names again, so a changed prefix must change there too.
void Dress(SkeletonData& d, const SurvivorLook& look, int n) {
  const std::string id = std::to_string(n);
  auto& a = d.defaultSkin.attachments;
  a[{sTorso, "shirt_" + id}].polygons = {Polygon{Box(-0.2f, -0.05f, 0.2f, 0.6f), kInk, {}},
                                         Polygon{Box(-0.17f, -0.02f, 0.17f, 0.57f), look.shirt, {}},
                                         Polygon{Box(-0.17f, -0.02f, 0.17f, 0.08f), Deep(look.shirt), {}}};
  // The back limbs take the darker cloth, which sets them apart from the front ones.
  a[{sArmBack, "arm_" + id}].polygons = Limb(0.5f, 0.1f, Deep(look.shirt), look.skin);
  a[{sArmFront, "arm_" + id}].polygons = Limb(0.5f, 0.1f, look.shirt, look.skin);
  a[{sLegBack, "leg_" + id}].polygons = Limb(0.8f, 0.13f, Deep(look.pants), pal::tyre);
  a[{sLegFront, "leg_" + id}].polygons = Limb(0.8f, 0.13f, look.pants, pal::tyre);
  // The eye and nose sit on the side the look faces.
  const float side = look.facesLeft ? -1.f : 1.f;
  a[{sHead, "head_" + id}].polygons = {Polygon{Oval({0, 0.18f}, 0.2f, 0.21f), kInk, {}},
                                       Polygon{Oval({0, 0.18f}, 0.17f, 0.18f), look.skin, {}},
                                       Polygon{Oval({side * 0.08f, 0.21f}, 0.025f, 0.035f, 8), kInk, {}},
                                       Polygon{Oval({side * 0.165f, 0.15f}, 0.035f, 0.03f, 8), Deep(look.skin), {}}};
  std::vector<Polygon> hair;
  switch (look.hairStyle) {
    case Hair::Short:
      hair = {Polygon{{{-0.18f, 0.2f}, {-0.12f, 0.37f}, {0.12f, 0.4f}, {0.19f, 0.24f}, {0.05f, 0.3f}}, look.hair, {}}};
      break;
    case Hair::Long:
      // Multiplying x by side mirrors the shape: the long strand falls to y = 0 behind the head,
      // and the face side stops at 0.3.
      hair = {Polygon{{{-side * 0.2f, 0.0f},
                       {-side * 0.19f, 0.3f},
                       {0, 0.41f},
                       {side * 0.19f, 0.3f},
                       {side * 0.05f, 0.3f},
                       {-side * 0.08f, 0.2f},
                       {-side * 0.1f, 0.0f}},
                      look.hair,
                      {}}};
      break;
    case Hair::Cap:
      // The peak runs from 0.1 to 0.32 facing right and from -0.32 to -0.1 facing left. The ends
      // are chosen per side rather than multiplied, which keeps Box's smaller x first.
      hair = {Polygon{Box(-0.19f, 0.27f, 0.19f, 0.4f), kInk, {}},
              Polygon{Box(-0.17f, 0.29f, 0.17f, 0.38f), look.hair, {}},
              Polygon{Box(side > 0 ? 0.1f : -0.32f, 0.27f, side > 0 ? 0.32f : -0.1f, 0.31f), Deep(look.hair), {}}};
      break;
    case Hair::Bald:
      hair = {Polygon{Oval({-side * 0.05f, 0.33f}, 0.06f, 0.025f, 8), pal::shine, {}}};
      break;
  }
  a[{sHair, "hair_" + id}].polygons = std::move(hair);
}

// Dressed at the first key; the front arm waves over the head, the body bobs.
engine::anim::Animation Wave(const SurvivorLook& look, int n, float phase) {
  const std::string id = std::to_string(n);
  constexpr float kLength = 1.2f;
  engine::anim::Animation anim{look.name, kLength, {}, {}, {}, {}};
  const std::pair<int, std::string> dressed[] = {{sArmBack, "arm_"}, {sLegBack, "leg_"}, {sLegFront, "leg_"},
                                                 {sTorso, "shirt_"}, {sHead, "head_"},   {sHair, "hair_"},
                                                 {sArmFront, "arm_"}};
  // One key at time 0 for each of the seven slots, so starting this animation replaces the whole
  // outfit of the look shown before.
  for (const auto& [slot, prefix] : dressed) anim.attachments.push_back({slot, {{0, prefix + id, true}}});
  engine::anim::BoneTimeline front{kArmFront, {}, {}, {}}, back{kArmBack, {}, {}, {}}, hip{kHip, {}, {}, {}};
  const float side = look.facesLeft ? -1.f : 1.f;
  // Seven keys 0.2 s apart. The sine makes one full turn, so the last key repeats the first and
  // the wave loops smoothly for any phase.
  for (int i = 0; i <= 6; ++i) {
    const float p = static_cast<float>(i) / 6.f, t = R4(p * kLength);
    const float s = std::sin(6.2831853f * (p + phase));
    // An arm at 0 hangs straight down, so about 150 degrees lifts it over the head on the side the
    // look faces. With phase 0 the second key has s = 0.866 and turns the arm by 150 + 19.05 =
    // 169.05 degrees.
    front.rotate.push_back({t, R4(side * (150 + 22 * s)), false});
    back.rotate.push_back({t, R4(-side * (20 + 8 * s)), false});
    // The absolute value keeps the bob at or above the rest height, with two rises per wave. The
    // legs hang from the hip and rise with it.
    hip.translate.push_back({t, {0, R4(0.03f * std::abs(s))}, false});
  }
  anim.bones = {front, back, hip};
  return anim;
}

}  // namespace

const std::vector<SurvivorLook>& SurvivorLooksDrawn() {
  using C = Color;
  const C light = C::FromRGB(0xf4c9a0), tan = C::FromRGB(0xd99b6c), brown = C::FromRGB(0x9a6440),
          dark = C::FromRGB(0x6b4229);
  // Built on the first call and shared by reference afterwards. A look's position gives its
  // attachment number, index 0 being "shirt_1", while the animation takes its name from the entry;
  // keep the two in step when adding or moving looks.
  static const std::vector<SurvivorLook> looks = {
      {"survivor_1", light, pal::blue, C::FromRGB(0x3a4a6c), C::FromRGB(0x5a3a1a), Hair::Short, true},
      {"survivor_2", tan, pal::red, C::FromRGB(0x2e3440), C::FromRGB(0x1d1a2b), Hair::Long, true},
      {"survivor_3", brown, pal::orange, C::FromRGB(0x4a5a3a), C::FromRGB(0x1d1a2b), Hair::Cap, true},
      {"survivor_4", light, pal::green, C::FromRGB(0x5a4030), pal::gold, Hair::Long, false},
      {"survivor_5", dark, pal::gold, C::FromRGB(0x2e3a5c), C::FromRGB(0x1d1a2b), Hair::Short, true},
      {"survivor_6", tan, pal::purple, C::FromRGB(0x3a3a3a), C::FromRGB(0x8a3a1a), Hair::Long, true},
      {"survivor_7", light, pal::steel, C::FromRGB(0x6a4a2a), pal::red, Hair::Cap, false},
      {"survivor_8", brown, pal::blueDeep, C::FromRGB(0x7a6a4a), C::FromRGB(0x2a1a10), Hair::Bald, true},
      {"survivor_9", dark, pal::redDeep, C::FromRGB(0x2a2a3a), C::FromRGB(0x1d1a2b), Hair::Short, false},
      {"survivor_10", light, pal::grassLight, C::FromRGB(0x3a4a6c), C::FromRGB(0xc08040), Hair::Long, false},
      {"survivor_11", tan, pal::navy, C::FromRGB(0x5a5a5a), pal::green, Hair::Cap, true},
      {"survivor_12", brown, pal::cream, C::FromRGB(0x3a2a1a), C::FromRGB(0x1d1a2b), Hair::Short, false},
      {"survivor_13", light, pal::orangeDeep, C::FromRGB(0x2e3440), C::FromRGB(0x6a4a2a), Hair::Bald, true},
      {"survivor_14", dark, pal::gem, C::FromRGB(0x4a3a5a), C::FromRGB(0x1d1a2b), Hair::Long, true},
      {"survivor_15", tan, pal::wood, C::FromRGB(0x2a3a2a), pal::blue, Hair::Cap, true},
      {"survivor_16", light, pal::purpleDeep, C::FromRGB(0x6a6a7a), C::FromRGB(0xe0b060), Hair::Short, true},
      {"survivor_17", brown, pal::greenDeep, C::FromRGB(0x4a3a2a), C::FromRGB(0x3a2a1a), Hair::Long, true},
  };
  return looks;
}

SkeletonData MakeSurvivorRig() {
  SkeletonData d;
  d.name = "survivor";
  // Offsets are from the parent bone, so the head joint is 0.8 + 0.6 = 1.4 above the root. A leg
  // starts at 0.82 and is 0.8 long, which puts the shoe 0.02 above the root and its ink 0.01
  // below.
  d.bones = {{"root", -1, {}, 0, {1, 1}, 0, {}},
             {"hip", kRoot, {0, 0.8f}, 0, {1, 1}, 0.1f, {}},
             {"torso", kHip, {}, 0, {1, 1}, 0.6f, {}},
             {"head", kTorso, {0, 0.6f}, 0, {1, 1}, 0.4f, {}},
             {"arm_back", kTorso, {-0.12f, 0.52f}, 0, {1, 1}, 0.5f, {}},
             {"arm_front", kTorso, {0.12f, 0.52f}, 0, {1, 1}, 0.5f, {}},
             {"leg_back", kHip, {-0.08f, 0.02f}, 0, {1, 1}, 0.8f, {}},
             {"leg_front", kHip, {0.08f, 0.02f}, 0, {1, 1}, 0.8f, {}}};
  d.Index();
  const char* slots[] = {"arm_back", "leg_back", "leg_front", "torso", "head", "hair", "arm_front"};
  // The hair slot shares the head's bone, so the two move as one.
  const int bones[] = {kArmBack, kLegBack, kLegFront, kTorso, kHead, kHead, kArmFront};
  for (int i = 0; i < 7; ++i) d.slots.push_back({slots[i], bones[i], "", Color::white()});
  const auto& looks = SurvivorLooksDrawn();
  for (size_t i = 0; i < looks.size(); ++i) {
    // Numbers count from 1, to match the looks' names.
    const int n = static_cast<int>(i) + 1;
    Dress(d, looks[i], n);
    // The phase steps through 0, 0.2, 0.4, 0.6 and 0.8, so neighbouring looks do not wave in time;
    // looks 1 and 6 do.
    d.animations.push_back(Wave(looks[i], n, static_cast<float>(i % 5) / 5.f));
  }
  // The set-up pose wears the first look, so a figure with no animation still shows.
  for (int s = 0; s < 7; ++s) {
    const char* prefix[] = {"arm_", "leg_", "leg_", "shirt_", "head_", "hair_", "arm_"};
    // Gives "arm_1", "leg_1" and so on, the names Dress used for the first look.
    d.slots[static_cast<size_t>(s)].attachment = std::string(prefix[s]) + "1";
  }
  d.Index();
  return d;
}

}  // namespace art::rigs
