/*
 * Builds a complete zombie rig for one build: bones, physics hints, draw slots, a skin for each
 * look and the animations. MakeZombieRig runs the stages in a fixed order, because physics and
 * slots find bones by name, the painter finds slots by name, and the animations look up bones
 * again. The body is described once at unit size, and the scale and girth from ShapeOf stretch its
 * pose, physics boxes and drawing together. Each skin is made of flat polygons laid over one
 * another, with tears and flames varied by a seeded random generator.
 */
#include "art/rigs/zombie_rig.h"

#include <cmath>
#include <functional>

#include "art/palette.h"
#include "art/rigs/zombie_looks.h"
#include "engine/core/random.h"

namespace art::rigs {
namespace {

using engine::Color;
using engine::Vec2;
using engine::anim::Attachment;
using engine::anim::BoneData;
using engine::anim::PhysicsHints;
using engine::anim::Polygon;
using engine::anim::SkeletonData;
using engine::anim::Skin;
using engine::anim::SlotData;
namespace Mathf = engine::Mathf;

constexpr Color kInk = palette::ink;

Color Darker(Color c, float f = 0.72f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
float Round4(float v) { return std::round(v * 10000.f) / 10000.f; }
Vec2 Round4(Vec2 v) { return {Round4(v.x), Round4(v.y)}; }

// A bone of the set-up pose in world terms (metres from the feet, degrees).
struct Pose {
  const char* name;
  const char* parent;
  // World position; a zero value on a bone with a parent stands for the parent's far end.
  Vec2 at;
  float angle;
  float length;
};

// Parents must come before their children, since AddBones reads the parent's world pose as it
// goes. The figure faces -x: its feet point to 180 degrees, and +y in the space of an upright bone
// is forward.
std::vector<Pose> SetupPose(const BuildShape& s) {
  float k = s.scale, w = s.girth;
  // Height grows with scale alone, while width also takes 30 percent of the girth: at scale 1.3
  // and girth 1.55, x = 0.05 becomes 0.05 * 1.3 * 1.165, about 0.076. Joints thus spread less than
  // limb thickness, which takes the full girth.
  auto P = [&](float x, float y) { return Vec2{x * k * (0.7f + 0.3f * w), y * k}; };
  return {
      {"root", nullptr, {0, 0}, 0, 0},
      {"hip", "root", P(0, 0.92f), 90, 0.18f * k},
      {"torso", "hip", P(0, 1.10f), 90, 0.2f * k},
      {"chest", "torso", P(0, 1.30f), 90, 0.22f * k},
      {"neck", "chest", P(-0.01f, 1.52f), 92, 0.08f * k},
      {"head", "neck", P(-0.02f, 1.60f), 90, 0.32f * k},
      {"upperArm_L", "chest", P(0.05f, 1.47f), 205, 0.30f * k},
      {"foreArm_L", "upperArm_L", {}, 192, 0.27f * k},
      {"hand_L", "foreArm_L", {}, 186, 0.12f * k},
      {"thigh_L", "hip", P(0.05f, 0.92f), 268, 0.44f * k},
      {"shin_L", "thigh_L", {}, 272, 0.40f * k},
      {"foot_L", "shin_L", {}, 180, 0.16f * k},
      {"thigh_R", "hip", P(-0.05f, 0.92f), 272, 0.44f * k},
      {"shin_R", "thigh_R", {}, 268, 0.40f * k},
      {"foot_R", "shin_R", {}, 180, 0.16f * k},
      {"upperArm_R", "chest", P(-0.03f, 1.47f), 198, 0.30f * k},
      {"foreArm_R", "upperArm_R", {}, 186, 0.27f * k},
      {"hand_R", "foreArm_R", {}, 182, 0.12f * k},
  };
}

Vec2 Dir(float deg) { return {std::cos(deg * Mathf::Deg2Rad), std::sin(deg * Mathf::Deg2Rad)}; }
Vec2 Rotate(Vec2 v, float deg) {
  float c = std::cos(deg * Mathf::Deg2Rad), s = std::sin(deg * Mathf::Deg2Rad);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// World set-up poses become parent-relative bones; a bone without a position starts at its parent's end.
void AddBones(SkeletonData& d, const std::vector<Pose>& poses) {
  // Both lists run in step with d.bones and are indexed by bone number, which relies on d having
  // no bones at the start.
  std::vector<Vec2> worldAt;
  std::vector<float> worldAngle;
  for (const Pose& p : poses) {
    BoneData b;
    b.name = p.name;
    b.length = Round4(p.length);
    Vec2 at = p.at;
    float parentAngle = 0;
    Vec2 parentAt;
    if (p.parent) {
      b.parent = d.FindBone(p.parent);
      parentAt = worldAt[static_cast<size_t>(b.parent)];
      parentAngle = worldAngle[static_cast<size_t>(b.parent)];
      // For the left forearm at scale and girth 1 this gives (0.05, 1.47) plus 0.3 along 205
      // degrees, about (-0.222, 1.343). The root has no parent, so its zero position is kept as a
      // real one.
      if (at == Vec2{}) at = parentAt + Dir(parentAngle) * d.bones[static_cast<size_t>(b.parent)].length;
    }
    // Turning the world offset back by the parent's angle puts it in the parent's own axes, where
    // x runs along the bone; a child at the end of a parent 0.3 long gets (0.3, 0).
    b.position = Round4(Rotate(at - parentAt, -parentAngle));
    // The left forearm at 192 under an upper arm at 205 is stored as -13.
    b.rotation = Round4(Mathf::DeltaAngle(parentAngle, p.angle));
    // World values are kept unrounded, so the rounding of one bone's offset is not carried on to
    // its children.
    worldAt.push_back(at);
    worldAngle.push_back(p.angle);
    d.bones.push_back(std::move(b));
    // Indexed inside the loop because the next bone looks up its parent by name.
    d.Index();
  }
}

PhysicsHints Hint(Vec2 box, float mass, float lo, float hi) {
  PhysicsHints h;
  h.box = Round4(box);
  // Centres the box halfway along x, so it starts at the joint; callers whose box sits elsewhere
  // replace boxOffset afterwards.
  h.boxOffset = Round4(Vec2{box.x * 0.5f, 0});
  h.mass = Round4(mass);
  h.limitMin = lo;
  h.limitMax = hi;
  return h;
}

// Box lengths follow scale, thicknesses follow girth as well, and masses are multiples of the
// build's mass unless legMass steps in. Torso, neck and feet get no hints; the bones that do are
// those in kPhysicalBones, so the two must change together.
void AddPhysics(SkeletonData& d, const BuildShape& s) {
  float k = s.scale, w = s.girth, m = s.mass;
  auto set = [&](const char* bone, PhysicsHints h) { d.bones[static_cast<size_t>(d.FindBone(bone))].physics = h; };
  PhysicsHints hip = Hint({0.3f * k, 0.4f * k * w}, 3 * m, -180, 180);
  // Nearer than half of 0.3, so at scale 1 the box reaches 0.07 behind the hip joint and 0.23
  // ahead of it.
  hip.boxOffset = Round4(Vec2{0.08f * k, 0});
  hip.bleeding = true;
  set("hip", hip);
  PhysicsHints chest = Hint({0.42f * k, 0.42f * k * w}, 3 * m, -25, 25);
  chest.bleeding = chest.burning = true;
  set("chest", chest);
  PhysicsHints head = Hint({0.42f * k, 0.4f * k * (0.8f + 0.2f * w)}, 1.5f * m, -40, 40);
  head.boxOffset = Round4(Vec2{0.2f * k, 0});
  head.bleeding = head.burning = true;
  set("head", head);
  for (const char* side : {"_L", "_R"}) {
    std::string sd = side;
    PhysicsHints upper = Hint({0.3f * k, 0.13f * k * w}, 0.8f * m, -110, 110);
    upper.bleeding = upper.burning = true;
    set(("upperArm" + sd).c_str(), upper);
    // The lopsided range lets an elbow fold far one way and barely the other; the shin below does
    // the same in the opposite direction.
    PhysicsHints fore = Hint({0.27f * k, 0.11f * k * w}, 0.6f * m, -120, 10);
    fore.bleeding = true;
    set(("foreArm" + sd).c_str(), fore);
    PhysicsHints hand = Hint({0.13f * k, 0.12f * k * w}, 0.3f * m, -40, 40);
    hand.hand = hand.bleeding = true;
    set(("hand" + sd).c_str(), hand);
    // A positive legMass replaces the derived value: with mass 6 and legMass 30 the thigh gets 30,
    // where 1.5 * 6 would give 9, and the shin takes 0.8 of that, 24. Zero means derive it from
    // the mass.
    float thighMass = s.legMass > 0 ? s.legMass : 1.5f * m;
    PhysicsHints thigh = Hint({0.44f * k, 0.17f * k * w}, thighMass, -80, 50);
    thigh.bleeding = thigh.burning = thigh.leg = true;
    set(("thigh" + sd).c_str(), thigh);
    // Longer than the 0.4 shin: with the offset below, the box runs from -0.03 to 0.47 at scale 1
    // and so reaches past the ankle to the foot, which has no box of its own.
    PhysicsHints shin = Hint({0.5f * k, 0.14f * k * w}, thighMass * 0.8f, -5, 120);
    shin.boxOffset = Round4(Vec2{0.22f * k, 0});
    shin.leg = shin.bleeding = true;
    set(("shin" + sd).c_str(), shin);
  }
}

// ---- drawing: parts are authored in the bone's own space (x along the bone) ----

// A rounded limb from x = 0 to len, `w0` thick at the start and `w1` at the end, grown by `pad`.
std::vector<Vec2> Limb(float len, float w0, float w1, float pad, int n = 6) {
  // Two half circles joined by straight sides, 2 * (n + 1) points in counterclockwise order. The
  // caps stick out past both ends: length 0.3 with widths 0.13 and 0.11 spans x from -0.065 to
  // 0.355, which lets neighbouring limbs overlap at the joints.
  std::vector<Vec2> pts;
  float r0 = w0 * 0.5f + pad, r1 = w1 * 0.5f + pad;
  for (int i = 0; i <= n; ++i) {  // end cap, from the bottom side over the tip
    float a = -90 + 180.f * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back(Round4(Vec2{len, 0} + Dir(a) * r1));
  }
  for (int i = 0; i <= n; ++i) {
    float a = 90 + 180.f * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back(Round4(Dir(a) * r0));
  }
  return pts;
}

std::vector<Vec2> Ellipse(Vec2 c, float rx, float ry, int n = 14) {
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    float a = 360.f * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back(Round4(c + Vec2{std::cos(a * Mathf::Deg2Rad) * rx, std::sin(a * Mathf::Deg2Rad) * ry}));
  }
  return pts;
}

std::vector<Vec2> Box(float x0, float y0, float x1, float y1) {
  return {Round4(Vec2{x0, y0}), Round4(Vec2{x1, y0}), Round4(Vec2{x1, y1}), Round4(Vec2{x0, y1})};
}

// Builds one look's attachments.
class Painter {
 public:
  // Keeps references to the skeleton and the look, so both must outlive the painter, and the
  // skeleton needs its bones and slots by the time Paint() runs.
  Painter(const SkeletonData& d, const BuildShape& s, const Look& look, uint64_t seed)
      : d_(d), k_(s.scale), w_(s.girth), look_(look), random_(seed) {}

  // Moves the skin out at the end, so a Painter is good for one call. Random numbers are drawn in
  // a fixed order, hem, rip, then flames; an extra draw on the way changes what follows for the
  // same seed.
  Skin Paint() {
    skin_.name = std::string(look_.name);
    Color flesh = look_.flesh, shirt = look_.shirt, pants = look_.pants;
    bool fur = Has(Accessory::Fur);
    for (const char* side : {"_L", "_R"}) {
      std::string sd = side;
      // The _L limbs lie on the far side, behind the body in slot order, and are darkened to read
      // as further away.
      bool back = sd == "_L";
      auto shade = [&](Color c) { return back ? Darker(c, 0.8f) : c; };
      Color sleeve = fur ? look_.accent : shirt;
      LimbPart("upperArm" + sd, 0.13f, 0.11f, shade(sleeve), shade(Darker(sleeve)));
      LimbPart("foreArm" + sd, 0.11f, 0.09f, shade(flesh), shade(Darker(flesh)));
      Hand("hand" + sd, shade(flesh));
      LimbPart("thigh" + sd, 0.17f, 0.14f, shade(pants), shade(Darker(pants)));
      LimbPart("shin" + sd, 0.14f, 0.11f, shade(fur ? look_.accent : pants), shade(Darker(pants)));
      Foot("foot" + sd, shade(fur ? look_.flesh : Color::FromRGB(0x3a2e28)));
    }
    Body(flesh, shirt, pants);
    Head("head", flesh, 1);
    if (Has(Accessory::SecondHead)) Head("head2", Darker(flesh, 0.9f), 0.85f);
    Accessories();
    return std::move(skin_);
  }

 private:
  bool Has(Accessory a) const {
    for (Accessory x : look_.accessories)
      if (x == a) return true;
    return false;
  }
  int Slot(const std::string& name) const { return d_.FindSlot(name); }
  float Len(const std::string& bone) const { return d_.bones[static_cast<size_t>(d_.FindBone(bone))].length; }
  // The first call for a slot creates its attachment and later ones append, so the order of calls
  // is the order of painting within the slot. The name in the key matches the attachment name
  // AddSlots gives each slot.
  void Add(const std::string& slot, std::vector<Vec2> pts, Color c) {
    skin_.attachments[{Slot(slot), slot}].polygons.push_back(Polygon{std::move(pts), c, {}});
  }
  // Paints the shape twice, grown in ink and then at true size, so a rim 0.035 * k_ wide is left
  // showing.
  void Outlined(const std::string& slot, const std::function<std::vector<Vec2>(float pad)>& shape, Color fill) {
    Add(slot, shape(0.035f * k_), kInk);
    Add(slot, shape(0), fill);
  }

  void LimbPart(const std::string& bone, float w0, float w1, Color fill, Color dark) {
    float len = Len(bone), a = w0 * k_ * w_, b = w1 * k_ * w_;
    Outlined(
        bone, [=](float pad) { return Limb(len, a, b, pad); }, fill);
    // A darker stripe along the underside reads as shading; a tear at the end of sleeves.
    Add(bone,
        {Round4(Vec2{len * 0.15f, -a * 0.42f}), Round4(Vec2{len * 0.9f, -b * 0.42f}),
         Round4(Vec2{len * 0.9f, -b * 0.12f}), Round4(Vec2{len * 0.15f, -a * 0.12f})},
        dark);
  }
  void Hand(const std::string& bone, Color fill) {
    float r = 0.065f * k_ * (0.8f + 0.2f * w_);
    Outlined(
        bone,
        [=](float pad) {
          return Ellipse({r * 0.9f, 0}, r + pad, r * 0.85f + pad, 10);
        },
        fill);
  }
  void Foot(const std::string& bone, Color fill) {
    // At scale 1 the ankle is about 0.92 - 0.44 - 0.40 = 0.08 above the ground; half of 0.1 plus
    // the 0.035 outline is 0.085, so the sole just reaches it.
    float len = Len(bone), h = 0.1f * k_;
    Outlined(
        bone, [=](float pad) { return Limb(len, h, h * 0.8f, pad); }, fill);
  }
  void Body(Color flesh, Color shirt, Color pants) {
    float k = k_, w = w_;
    // Hip: the pants' seat.
    Outlined(
        "hip", [=](float pad) { return Limb(0.2f * k, 0.36f * k * w, 0.34f * k * w, pad); }, pants);
    // Torso and chest: the shirt, with a tattered hem and a rip showing flesh.
    Outlined(
        "torso", [=](float pad) { return Limb(0.22f * k, 0.34f * k * w, 0.36f * k * w, pad); }, shirt);
    Outlined(
        "chest", [=](float pad) { return Limb(0.2f * k, 0.38f * k * w, 0.34f * k * w, pad); }, shirt);
    // Five teeth step by 0.068 from -0.17 to 0.17: each point at x = 0 but the last is followed by
    // a tip half a step on, at a random depth. Here -x is down, as the torso bone points up. The
    // two corners at x = 0.05 close the outline inside the shirt.
    std::vector<Vec2> hem;
    int teeth = 5;
    for (int i = 0; i <= teeth; ++i) {
      float y = (-0.17f + 0.34f * static_cast<float>(i) / static_cast<float>(teeth)) * k * w;
      hem.push_back(Round4(Vec2{0, y}));
      if (i < teeth) hem.push_back(Round4(Vec2{-random_.Range(0.03f, 0.07f) * k, y + 0.034f * k * w}));
    }
    hem.push_back(Round4(Vec2{0.05f * k, 0.17f * k * w}));
    hem.push_back(Round4(Vec2{0.05f * k, -0.17f * k * w}));
    Add("torso", hem, shirt);
    float rx = random_.Range(0.05f, 0.12f) * k, ry = random_.Range(-0.06f, 0.04f) * k * w;
    Add("torso", Ellipse({rx, ry}, 0.05f * k, 0.035f * k * w, 7), flesh);
    Add("chest", Box(0.02f * k, -0.19f * k * w, 0.16f * k, -0.12f * k * w), Darker(shirt));
    Outlined(
        "neck", [=](float pad) { return Limb(0.1f * k, 0.13f * k * w, 0.12f * k * w, pad); }, flesh);
  }
  void Head(const std::string& slot, Color flesh, float size) {
    // Only 15 percent of the girth reaches the head, so it grows far less than the body does:
    // girth 1.55 widens it by a factor of 1.0825.
    float r = 0.21f * k_ * size * (0.85f + 0.15f * w_);
    Vec2 c{r * 0.95f, 0.01f * k_};
    Outlined(
        slot, [=](float pad) { return Ellipse(c, r * 1.05f + pad, r + pad, 16); }, flesh);
    // Face toward +y (forward): brow, eyes, a ragged mouth; hair on the back of the skull.
    Add(slot, Ellipse(c + Vec2{r * 0.45f, -r * 0.55f}, r * 0.62f, r * 0.42f, 10), look_.hair);
    // An ink ellipse under a smaller coloured one makes each eye, first the front one and then the
    // one nearer the middle.
    Add(slot, Ellipse(c + Vec2{r * 0.12f, r * 0.55f}, r * 0.2f, r * 0.16f, 8), kInk);
    Add(slot, Ellipse(c + Vec2{r * 0.12f, r * 0.55f}, r * 0.12f, r * 0.1f, 8), look_.eyes);
    Add(slot, Ellipse(c + Vec2{r * 0.1f, r * 0.05f}, r * 0.17f, r * 0.14f, 8), kInk);
    Add(slot, Ellipse(c + Vec2{r * 0.1f, r * 0.05f}, r * 0.1f, r * 0.08f, 8), look_.eyes);
    Add(slot,
        {Round4(c + Vec2{-r * 0.55f, r * 0.2f}), Round4(c + Vec2{-r * 0.5f, r * 0.85f}),
         Round4(c + Vec2{-r * 0.3f, r * 0.9f}), Round4(c + Vec2{-r * 0.35f, r * 0.25f})},
        kInk);
    Add(slot, Box(-r * 0.52f + c.x, r * 0.45f, -r * 0.42f + c.x, r * 0.55f), palette::cream);
  }

  void Accessories() {
    float k = k_;
    // Same radius and centre as Head() uses at size 1, so headgear fits the first head; change
    // both together. Accessories that share a slot paint in the order the look lists them.
    float head = 0.21f * k_ * (0.85f + 0.15f * w_);
    Vec2 hc{head * 0.95f, 0.01f * k_};
    Color accent = look_.accent;
    for (Accessory a : look_.accessories) {
      switch (a) {
        case Accessory::Saw: {
          // A spinning blade held out front, steel with teeth.
          std::vector<Vec2> blade;
          for (int i = 0; i < 24; ++i) {
            // Alternating radii over 24 points, 15 degrees apart, make 12 teeth; the ink disc of
            // 0.21 goes down first and shows around them.
            float r = (i % 2 ? 0.2f : 0.16f) * k;
            float ang = 15.f * static_cast<float>(i);
            blade.push_back(Round4(Vec2{0.12f * k, 0.05f * k} + Dir(ang) * r));
          }
          Add("accessory_hand", Ellipse({0.12f * k, 0.05f * k}, 0.21f * k, 0.21f * k, 16), kInk);
          Add("accessory_hand", blade, palette::steel);
          Add("accessory_hand", Ellipse({0.12f * k, 0.05f * k}, 0.05f * k, 0.05f * k, 8), palette::steelDeep);
          break;
        }
        case Accessory::Scythe:
          Add("accessory_hand", Box(-0.5f * k, -0.025f * k, 0.55f * k, 0.025f * k), palette::woodDeep);
          Add("accessory_hand",
              {Round4(Vec2{0.5f * k, 0}), Round4(Vec2{0.56f * k, 0.02f * k}), Round4(Vec2{0.45f * k, 0.42f * k}),
               Round4(Vec2{0.3f * k, 0.5f * k}), Round4(Vec2{0.42f * k, 0.36f * k})},
              palette::steel);
          break;
        case Accessory::Shovel:
          Add("accessory_hand", Box(-0.45f * k, -0.025f * k, 0.4f * k, 0.025f * k), palette::wood);
          Add("accessory_hand",
              {Round4(Vec2{0.38f * k, -0.1f * k}), Round4(Vec2{0.62f * k, -0.08f * k}), Round4(Vec2{0.7f * k, 0}),
               Round4(Vec2{0.62f * k, 0.08f * k}), Round4(Vec2{0.38f * k, 0.1f * k})},
              palette::steelDeep);
          break;
        case Accessory::Spear:
          Add("accessory_hand", Box(-0.6f * k, -0.02f * k, 0.6f * k, 0.02f * k), palette::wood);
          Add("accessory_hand",
              {Round4(Vec2{0.58f * k, -0.06f * k}), Round4(Vec2{0.8f * k, 0}), Round4(Vec2{0.58f * k, 0.06f * k})},
              palette::steel);
          Add("accessory_hand", Ellipse({0.52f * k, 0}, 0.04f * k, 0.05f * k, 6), palette::red);
          break;
        case Accessory::Barrel:
          // Strapped on the back (the chest's -y side).
          for (Polygon p : {Polygon{Limb(0.5f * k, 0.36f * k, 0.36f * k, 0.03f * k), kInk, {}},
                            Polygon{Limb(0.5f * k, 0.36f * k, 0.36f * k, 0), accent, {}},
                            Polygon{Box(0.1f * k, -0.18f * k, 0.14f * k, 0.18f * k), Darker(accent), {}},
                            Polygon{Box(0.36f * k, -0.18f * k, 0.4f * k, 0.18f * k), Darker(accent), {}}}) {
            // The barrel is modelled on the bone's axis and then shifted to the back; the shift
            // grows with girth, so a thick body does not swallow it. The loop takes each polygon
            // by copy, as the elements of an initializer list are const.
            for (Vec2& v : p.points) v = Round4(v + Vec2{-0.05f * k, -0.3f * k * w_});
            Add("accessory_back", p.points, p.color);
          }
          break;
        case Accessory::SecondHead:
          break;  // painted with the heads
        case Accessory::Helmet:
          Add("accessory_head", Ellipse(hc, head * 1.3f, head * 1.25f, 16), kInk);
          Add("accessory_head", Ellipse(hc, head * 1.22f, head * 1.17f, 16), accent);
          Add("accessory_head", Box(hc.x - head * 0.6f, head * 0.1f, hc.x + head * 0.6f, head * 1.05f),
              Color{0.55f, 0.85f, 1, 0.45f});
          break;
        case Accessory::Glow:
          Add("glow", Ellipse({0.1f * k, 0}, 0.75f * k, 0.55f * k * w_, 18), accent);
          Add("glow", Ellipse({0.1f * k, 0}, 0.55f * k, 0.4f * k * w_, 16), Color{accent.r, accent.g, accent.b, 0.3f});
          break;
        case Accessory::Hat:
          Add("accessory_head", Box(hc.x + head * 0.7f, -head * 1.6f, hc.x + head * 0.9f, head * 1.6f), kInk);
          Add("accessory_head", Box(hc.x + head * 0.74f, -head * 1.55f, hc.x + head * 0.86f, head * 1.55f), accent);
          Add("accessory_head", Ellipse(hc + Vec2{head * 1.15f, 0}, head * 0.5f, head * 0.8f, 12), kInk);
          Add("accessory_head", Ellipse(hc + Vec2{head * 1.15f, 0}, head * 0.44f, head * 0.74f, 12), accent);
          break;
        case Accessory::PointyHat:
          Add("accessory_head",
              {Round4(hc + Vec2{head * 0.6f, -head * 1.05f}), Round4(hc + Vec2{head * 0.6f, head * 1.05f}),
               Round4(hc + Vec2{head * 2.1f, -head * 1.1f})},
              accent);
          Add("accessory_head", Box(hc.x + head * 0.5f, -head * 1.1f, hc.x + head * 0.75f, head * 1.1f),
              palette::white);
          Add("accessory_head", Ellipse(hc + Vec2{head * 2.1f, -head * 1.1f}, head * 0.22f, head * 0.22f, 8),
              palette::white);
          break;
        case Accessory::Feathers:
          for (int i = 0; i < 3; ++i) {
            float y = -head * (0.6f + 0.25f * static_cast<float>(i));
            Add("accessory_head",
                {Round4(hc + Vec2{head * 0.7f, y}), Round4(hc + Vec2{head * 2.0f, y - head * 0.25f}),
                 Round4(hc + Vec2{head * 1.9f, y - head * 0.05f})},
                i == 1 ? palette::red : accent);
          }
          Add("accessory_head", Box(hc.x + head * 0.45f, -head * 1.05f, hc.x + head * 0.65f, head * 1.05f),
              palette::red);
          break;
        case Accessory::Pumpkin:
          Add("accessory_head", Ellipse(hc, head * 1.35f, head * 1.2f, 16), kInk);
          Add("accessory_head", Ellipse(hc, head * 1.28f, head * 1.13f, 16), accent);
          Add("accessory_head",
              {Round4(hc + Vec2{head * 0.2f, head * 0.3f}), Round4(hc + Vec2{head * 0.55f, head * 0.45f}),
               Round4(hc + Vec2{head * 0.2f, head * 0.7f})},
              palette::gold);
          Add("accessory_head", Box(hc.x - head * 0.55f, head * 0.1f, hc.x - head * 0.35f, head * 0.9f), palette::gold);
          Add("accessory_head", Box(hc.x + head * 1.1f, -head * 0.1f, hc.x + head * 1.45f, head * 0.1f),
              palette::greenDeep);
          break;
        case Accessory::Cape:
          Add("cape",
              {Round4(Vec2{0.22f * k, -0.2f * k * w_}), Round4(Vec2{0.22f * k, 0.05f * k * w_}),
               Round4(Vec2{-0.75f * k, -0.05f * k * w_}), Round4(Vec2{-0.8f * k, -0.45f * k * w_})},
              accent);
          break;
        case Accessory::Goggles:
          Add("accessory_head", Box(hc.x - head * 0.05f, -head * 1.02f, hc.x + head * 0.3f, head * 1.02f), kInk);
          // Centred where Head() puts the front eye.
          Add("accessory_head", Ellipse(hc + Vec2{head * 0.12f, head * 0.55f}, head * 0.26f, head * 0.3f, 10), kInk);
          Add("accessory_head", Ellipse(hc + Vec2{head * 0.12f, head * 0.55f}, head * 0.18f, head * 0.22f, 10), accent);
          break;
        case Accessory::Flames:
          for (int i = 0; i < 4; ++i) {
            float y = (-0.15f + 0.1f * static_cast<float>(i)) * k * w_;
            float h = random_.Range(0.2f, 0.35f) * k;
            Add("flames",
                {Round4(Vec2{0.15f * k, y - 0.06f * k}), Round4(Vec2{0.15f * k + h, y}),
                 Round4(Vec2{0.15f * k, y + 0.06f * k})},
                i % 2 ? palette::orange : accent);
          }
          break;
        case Accessory::Fur:
          break;  // painted with the limbs
        case Accessory::Bolts:
          // Goes into the chest slot itself, over the shirt already painted there, and so stays
          // under the front arm.
          Add("chest", Box(0.02f * k, -0.1f * k * w_, 0.18f * k, 0.16f * k * w_), accent);
          for (int i = 0; i < 3; ++i)
            Add("chest",
                Ellipse({0.05f * k + 0.05f * k * static_cast<float>(i), 0.12f * k * w_}, 0.015f * k, 0.015f * k, 6),
                palette::steelDeep);
          break;
      }
    }
  }

  const SkeletonData& d_;
  float k_, w_;
  const Look& look_;
  engine::Random random_;
  Skin skin_;
};

void AddSlots(SkeletonData& d) {
  // Listed from back to front: the far limbs, then the near leg and body, the heads and the near
  // arm. The hand comes after accessory_hand so that it closes over the handle. Each slot the
  // painter names has to be here, as Add() finds it by name.
  const std::pair<const char*, const char*> order[] = {
      {"glow", "chest"},
      {"cape", "chest"},
      {"upperArm_L", "upperArm_L"},
      {"foreArm_L", "foreArm_L"},
      {"hand_L", "hand_L"},
      {"thigh_L", "thigh_L"},
      {"shin_L", "shin_L"},
      {"foot_L", "foot_L"},
      {"accessory_back", "chest"},
      {"hip", "hip"},
      {"thigh_R", "thigh_R"},
      {"shin_R", "shin_R"},
      {"foot_R", "foot_R"},
      {"torso", "torso"},
      {"chest", "chest"},
      {"neck", "neck"},
      {"head2", "neck"},
      {"head", "head"},
      {"accessory_head", "head"},
      {"flames", "chest"},
      {"upperArm_R", "upperArm_R"},
      {"foreArm_R", "foreArm_R"},
      {"accessory_hand", "hand_R"},
      {"hand_R", "hand_R"},
  };
  for (auto [slot, bone] : order) d.slots.push_back(SlotData{slot, d.FindBone(bone), slot, Color::white()});
  d.Index();
}

// The second head sits beside the first: its slot's bone is the neck, so its polygons shift sideways.
void PlaceSecondHead(Skin& skin, const SkeletonData& d, float k) {
  // Head() paints both heads around the same local point, so the second is moved afterwards, once
  // per skin, as another pass would shift it again. A look without a second head has no such
  // attachment and is left as it is.
  auto it = skin.attachments.find({d.FindSlot("head2"), "head2"});
  if (it == skin.attachments.end()) return;
  for (Polygon& p : it->second.polygons)
    for (Vec2& v : p.points) v = Round4(v + Vec2{0.06f * k, -0.3f * k});
}

}  // namespace

const std::vector<std::string> kPhysicalBones = {"hip",        "chest",     "head",   "upperArm_L", "foreArm_L",
                                                 "hand_L",     "thigh_L",   "shin_L", "thigh_R",    "shin_R",
                                                 "upperArm_R", "foreArm_R", "hand_R"};

BuildShape ShapeOf(ZombieBuild build) {
  switch (build) {
    case ZombieBuild::Small:
      return {1, 1, 1, 0, "Basic/"};
    case ZombieBuild::Big:
      return {1.3f, 1.55f, 2.6f, 0, "1 Basic/"};
    case ZombieBuild::Large:
      return {1.35f, 1.1f, 2.0f, 0, "Basic/"};
    case ZombieBuild::Boss:
      return {1.9f, 1.8f, 6.0f, 30, "Basic/"};
  }
  return {};
}

SkeletonData MakeZombieRig(ZombieBuild build, uint64_t seed) {
  // Indexed by the enum's value, so the order must follow ZombieBuild.
  static const char* names[] = {"small_zombie", "big_zombie", "large_zombie", "boss_zombie"};
  BuildShape shape = ShapeOf(build);
  SkeletonData d;
  d.name = names[static_cast<int>(build)];
  AddBones(d, SetupPose(shape));
  AddPhysics(d, shape);
  AddSlots(d);
  std::span<const Look> looks = build == ZombieBuild::Small   ? SmallZombieLooks()
                                : build == ZombieBuild::Big   ? BigZombieLooks()
                                : build == ZombieBuild::Large ? LargeZombieLooks()
                                                              : BossZombieLooks();
  uint64_t n = 0;
  if (build == ZombieBuild::Small) {
    // The small build gets an extra first skin, a copy of its first look under the name "base", so
    // its looks start at skin 1. The copy uses the bare seed and the looks use seed + 1 onwards,
    // so its tears are drawn separately from those of the look it copies.
    Look base = looks[0];
    base.name = "base";
    d.skins.push_back(Painter(d, shape, base, seed).Paint());
  }
  for (const Look& look : looks) d.skins.push_back(Painter(d, shape, look, seed + ++n).Paint());
  for (Skin& s : d.skins) PlaceSecondHead(s, d, shape.scale);
  AddZombieAnimations(d, build);
  d.Index();
  return d;
}

}  // namespace art::rigs
