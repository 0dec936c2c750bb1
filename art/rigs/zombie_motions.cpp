// The zombies' animations: every cycle is authored as a few waves per bone,
// sampled into keys, so the walk of each build is the same motion at its own
// size and pace.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "art/rigs/zombie_rig.h"

namespace art::rigs {
namespace {

using engine::Vec2;
using engine::anim::Animation;
using engine::anim::BoneTimeline;
using engine::anim::EventKey;
using engine::anim::SkeletonData;

constexpr float kTau = 6.2831853f;
float R4(float v) { return std::round(v * 10000.f) / 10000.f; }
// Phase counts in whole cycles, not radians, so S(p) peaks at p = 0.25 and S(p, 0.25) already
// peaks at p = 0. A whole multiple of p ends on the value it began with, which lets a cycle repeat
// without a jump.
float S(float p, float phase = 0) { return std::sin(kTau * (p + phase)); }

// One animation being authored: waves per bone over a phase p from 0 to 1.
class Motion {
 public:
  // The key count is the number of gaps, so the default 12 gives 13 keys. The rig is held by
  // reference and its animation list stays untouched until Done(), so it must outlive this object
  // and already have its bones.
  Motion(SkeletonData& rig, std::string name, float duration, int keys = 12) : rig_(rig), keys_(keys) {
    a_.name = std::move(name);
    a_.duration = R4(duration);
  }
  Motion& Turn(const char* bone, std::function<float(float)> f) {
    Timeline(bone).rotate = Sample<float>([&](float p) { return R4(f(p)); });
    return *this;
  }
  Motion& Move(const char* bone, std::function<Vec2(float)> f) {
    Timeline(bone).translate = Sample<Vec2>([&](float p) {
      Vec2 v = f(p);
      return Vec2{R4(v.x), R4(v.y)};
    });
    return *this;
  }
  /// A steady scale of the bone for the whole animation ({-1, 1} on the root mirrors the figure).
  Motion& Scaled(const char* bone, Vec2 scale) {
    Timeline(bone).scale = {{0, scale, true}};
    return *this;
  }
  // The name is resolved to an index here, so the rig's event list must be filled and indexed
  // before the call. A phase of 0.25 in an animation 1.2 long gives a key at 0.3.
  Motion& Event(float phase, const char* name) {
    int e = rig_.FindEvent(name);
    a_.events.push_back(EventKey{R4(phase * a_.duration), e});
    return *this;
  }
  void Done() {
    std::sort(a_.events.begin(), a_.events.end(), [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
    // The animation is moved into the rig, so Done() has to be the last call on a Motion. Index()
    // follows because the list has changed.
    rig_.animations.push_back(std::move(a_));
    rig_.Index();
  }

 private:
  // Finds the bone's timeline or appends an empty one, so Turn, Move and Scaled on one bone share
  // an entry. The reference holds only until the next append, which may reallocate the vector;
  // callers use it within one statement.
  BoneTimeline& Timeline(const char* bone) {
    int b = rig_.FindBone(bone);
    for (BoneTimeline& t : a_.bones)
      if (t.bone == b) return t;
    a_.bones.push_back(BoneTimeline{b, {}, {}, {}});
    return a_.bones.back();
  }
  template <class T>
  std::vector<engine::anim::Key<T>> Sample(const std::function<T(float)>& f) {
    std::vector<engine::anim::Key<T>> keys;
    // Both ends are included: 12 gaps over 1.2 put keys at 0, 0.1 and so on, with the last exactly
    // on the end. For whole waves that last key repeats the first value.
    for (int i = 0; i <= keys_; ++i) {
      float p = static_cast<float>(i) / static_cast<float>(keys_);
      keys.push_back({R4(p * a_.duration), f(p), false});
    }
    return keys;
  }

  SkeletonData& rig_;
  Animation a_;
  int keys_;
};

struct Gait {
  float stride;  // thigh swing, degrees
  float knee;    // shin bend
  float lean;    // chest forward
  float arms;    // arm swing
  float bob;     // hip rise, metres
};

// Legs swing opposite each other; the knee bends as its leg swings back.
void Legs(Motion& m, const Gait& g) {
  // At p = 0.25 a stride of 20 puts the right thigh at -20 and the left at 20. The 0.5 + 0.5 * S
  // form keeps each shin between 0 and the knee value, so it never bends backwards; the two peak
  // at p = 0.1 and 0.6. The feet turn against their thighs by 0.4 of the swing, taking out part of
  // the tilt.
  m.Turn("thigh_R", [=](float p) { return -g.stride * S(p); })
      .Turn("thigh_L", [=](float p) { return g.stride * S(p); })
      .Turn("shin_R", [=](float p) { return g.knee * (0.5f + 0.5f * S(p, 0.15f)); })
      .Turn("shin_L", [=](float p) { return g.knee * (0.5f + 0.5f * S(p, 0.65f)); })
      .Turn("foot_R", [=](float p) { return 0.4f * g.stride * S(p); })
      .Turn("foot_L", [=](float p) { return -0.4f * g.stride * S(p); });
}

// The lift events at 0.55 and 0.05 are the landings at 0.25 and 0.75 plus 0.3, the second wrapping
// round from 1.05. Each arm swings against the leg on its own side, and the head takes back 0.4 of
// the chest's lean: a lean of 10 turns it by about -4.
void Stride(SkeletonData& rig, const std::string& name, float duration, const Gait& g, float k, bool footfalls) {
  Motion m(rig, name, duration);
  Legs(m, g);
  // The cosine runs twice per cycle, highest at p = 0 and 0.5 and lowest at 0.25 and 0.75, so the
  // body is at its lowest as each foot lands.
  m.Move("hip",
         [=](float p) {
           return Vec2{0, g.bob * k * std::cos(2 * kTau * p)};
         })
      .Turn("hip", [=](float p) { return 3 * S(p); })
      .Turn("chest", [=](float p) { return g.lean + 3 * S(2 * p); })
      .Turn("head", [=](float p) { return -0.4f * g.lean + 7 * S(p, 0.3f); })
      .Turn("upperArm_R", [=](float p) { return -6 + g.arms * S(p); })
      .Turn("upperArm_L", [=](float p) { return -4 - g.arms * S(p); })
      .Turn("foreArm_R", [=](float p) { return -8 + 0.4f * g.arms * S(p, 0.2f); })
      .Turn("foreArm_L", [=](float p) { return -10 - 0.4f * g.arms * S(p, 0.2f); });
  // The front foot lands at a quarter of the cycle, the back one at three quarters;
  // each lifts 0.3 of a cycle later.
  if (footfalls) m.Event(0.05f, "nohahore").Event(0.25f, "nohadole").Event(0.55f, "nohahore").Event(0.75f, "nohadole");
  m.Done();
}

void Idle(SkeletonData& rig, const std::string& name, float duration, float k) {
  Motion m(rig, name, duration);
  // 1 + S(p) stays between 0 and 2, so the hip only sinks, by at most 0.03 * k, and never rises
  // above its starting height.
  m.Move("hip",
         [=](float p) {
           return Vec2{0, -0.015f * k * (1 + S(p))};
         })
      .Turn("chest", [](float p) { return 4 + 3 * S(p); })
      .Turn("head", [](float p) { return 6 * S(p, 0.25f); })
      .Turn("upperArm_R", [](float p) { return -8 + 6 * S(p, 0.1f); })
      .Turn("upperArm_L", [](float p) { return -4 + 5 * S(p, 0.4f); })
      .Turn("foreArm_R", [](float p) { return -6 + 4 * S(p); })
      .Turn("thigh_R", [](float p) { return 2 * S(p); })
      .Turn("thigh_L", [](float p) { return -2 * S(p); })
      .Done();
}

void Swim(SkeletonData& rig, const std::string& name, float duration) {
  Motion m(rig, name, duration);
  // The arms mirror each other around -40: at p = 0.25 the right is at -95 and the left at 15. The
  // legs use S(2 * p), which gives two kicks per arm stroke.
  m.Turn("upperArm_R", [](float p) { return -40 - 55 * S(p); })
      .Turn("upperArm_L", [](float p) { return -40 + 55 * S(p); })
      .Turn("foreArm_R", [](float p) { return -20 + 15 * S(p, 0.2f); })
      .Turn("foreArm_L", [](float p) { return -20 - 15 * S(p, 0.2f); })
      .Turn("chest", [](float p) { return 12 + 4 * S(2 * p); })
      .Turn("head", [](float p) { return -8 + 4 * S(p); })
      .Turn("thigh_R", [](float p) { return -15 * S(2 * p); })
      .Turn("thigh_L", [](float p) { return 15 * S(2 * p); })
      .Turn("shin_R", [](float p) { return 20 + 10 * S(2 * p); })
      .Turn("shin_L", [](float p) { return 20 - 10 * S(2 * p); })
      .Done();
}

// Hanging by both hands from something above; legs dangle.
void Hang(SkeletonData& rig, const std::string& name) {
  Motion m(rig, name, 2.4f);
  m.Turn("upperArm_R", [](float p) { return -100 + 3 * S(p); })
      .Turn("upperArm_L", [](float p) { return -108 + 3 * S(p); })
      .Turn("foreArm_R", [](float) { return -8.f; })
      .Turn("foreArm_L", [](float) { return -4.f; })
      .Turn("hip", [](float p) { return 5 * S(p); })
      .Turn("head", [](float p) { return -10 + 5 * S(p, 0.3f); })
      .Turn("thigh_R", [](float p) { return -6 + 8 * S(p, 0.1f); })
      .Turn("thigh_L", [](float p) { return 4 + 8 * S(p, 0.35f); })
      .Turn("shin_R", [](float p) { return 12 + 6 * S(p); })
      .Turn("shin_L", [](float p) { return 18 + 6 * S(p, 0.5f); })
      .Done();
}

// Dropping onto the car: arms reach for it, knees pull up (played once).
void Pounce(SkeletonData& rig, const std::string& name) {
  Motion m(rig, name, 0.8f, 8);
  // The ramps use p itself in place of a wave, so the last pose differs from the first: the right
  // thigh goes from 0 to -45 and its shin from 0 to 70. Looping this would snap back.
  m.Turn("upperArm_R", [](float p) { return -30 + 40 * p; })
      .Turn("upperArm_L", [](float p) { return -40 + 45 * p; })
      .Turn("foreArm_R", [](float p) { return -25 + 10 * S(p); })
      .Turn("foreArm_L", [](float p) { return -30 + 10 * S(p); })
      .Turn("chest", [](float p) { return 15 * p; })
      .Turn("head", [](float p) { return 10 * S(p); })
      .Turn("thigh_R", [](float p) { return -45 * p; })
      .Turn("thigh_L", [](float p) { return -30 * p; })
      .Turn("shin_R", [](float p) { return 70 * p; })
      .Turn("shin_L", [](float p) { return 60 * p; })
      .Done();
}

// Floating under a balloon, the front hand up on its string.
void Fly(SkeletonData& rig, const std::string& name) {
  Motion m(rig, name, 2.0f);
  m.Turn("upperArm_R", [](float p) { return -112 + 4 * S(p); })
      .Turn("foreArm_R", [](float p) { return -4 + 3 * S(p); })
      .Turn("upperArm_L", [](float p) { return 50 + 15 * S(p, 0.2f); })
      .Turn("foreArm_L", [](float p) { return -20 + 10 * S(p, 0.4f); })
      .Turn("hip", [](float p) { return 4 * S(p); })
      .Turn("head", [](float p) { return -6 + 6 * S(p, 0.1f); })
      .Turn("thigh_R", [](float p) { return -10 * S(p, 0.2f); })
      .Turn("thigh_L", [](float p) { return 10 * S(p, 0.2f); })
      .Turn("shin_R", [](float p) { return 15 + 10 * S(p); })
      .Turn("shin_L", [](float p) { return 15 - 10 * S(p); })
      .Done();
}

// Falling: arms thrown up and flailing (played once).
void Fall(SkeletonData& rig, const std::string& name, float spread) {
  // The spread sets how far the arms are raised, with the left taking 0.8 of it: 90 gives centres
  // of -90 and -72, each with two flaps of up to 25 degrees.
  Motion m(rig, name, 0.7f, 10);
  m.Turn("upperArm_R", [=](float p) { return -spread + 25 * S(2 * p); })
      .Turn("upperArm_L", [=](float p) { return -spread * 0.8f - 25 * S(2 * p); })
      .Turn("foreArm_R", [](float p) { return -30 * p; })
      .Turn("foreArm_L", [](float p) { return -20 * p; })
      .Turn("chest", [](float p) { return -10 * p; })
      .Turn("head", [](float p) { return -15 * p; })
      .Turn("thigh_R", [](float p) { return -30 * S(p); })
      .Turn("thigh_L", [](float p) { return 25 * S(p); })
      .Turn("shin_R", [](float p) { return 40 * p; })
      .Turn("shin_L", [](float p) { return 30 * p; })
      .Done();
}

// Shaking a tower it stands against: both hands on it, pushing and pulling in
// jerks; `mirrored` turns it round to face a tower on its right.
void Shake(SkeletonData& rig, const std::string& name, float duration, float jerks, bool mirrored) {
  // Five jerks over sixteen gaps leave about three keys per wave; twelve gaps would leave little
  // more than two. The jerk count has to be whole, or the last key would not match the first.
  Motion m(rig, name, duration, 16);
  // Flipping the root takes the whole figure with it, as the other bones descend from it, so the
  // waves below serve both directions unchanged.
  if (mirrored) m.Scaled("root", {-1, 1});
  m.Turn("upperArm_R", [=](float p) { return -75 + 12 * S(jerks * p); })
      .Turn("upperArm_L", [=](float p) { return -85 + 12 * S(jerks * p, 0.1f); })
      .Turn("foreArm_R", [=](float p) { return -20 + 14 * S(jerks * p, 0.25f); })
      .Turn("foreArm_L", [=](float p) { return -25 + 14 * S(jerks * p, 0.35f); })
      .Turn("chest", [=](float p) { return 14 + 5 * S(jerks * p); })
      .Turn("head", [=](float p) { return -12 + 8 * S(jerks * p, 0.2f); })
      .Move("hip",
            [=](float p) {
              return Vec2{0.03f * S(jerks * p), 0};
            })
      .Turn("thigh_R", [](float) { return -8.f; })
      .Turn("thigh_L", [](float) { return 10.f; })
      .Done();
}

// Climbing the tower's leg: hands reach up in turn, knees pull up under them.
void Climb(SkeletonData& rig, const std::string& name) {
  Motion m(rig, name, 1.4f, 16);
  // S(p, 0.5) equals -S(p), so arm and knee on one side work together: at p = 0.25 the left arm is
  // at -180 with its thigh at -65, while the right arm is at -120 with its thigh at -15.
  m.Turn("upperArm_R", [](float p) { return -150 + 30 * S(p); })
      .Turn("upperArm_L", [](float p) { return -150 - 30 * S(p); })
      .Turn("foreArm_R", [](float p) { return -15 + 15 * S(p, 0.25f); })
      .Turn("foreArm_L", [](float p) { return -15 - 15 * S(p, 0.25f); })
      .Turn("chest", [](float p) { return 8 + 3 * S(2 * p); })
      .Turn("head", [](float p) { return -20 + 5 * S(p); })
      .Turn("thigh_R", [](float p) { return -40 - 25 * S(p, 0.5f); })
      .Turn("thigh_L", [](float p) { return -40 + 25 * S(p, 0.5f); })
      .Turn("shin_R", [](float p) { return 60 + 20 * S(p, 0.5f); })
      .Turn("shin_L", [](float p) { return 60 - 20 * S(p, 0.5f); })
      .Done();
}

}  // namespace

// Needs the rig's bones in place, since tracks look them up by name. The build's folder goes in
// front of each animation name, as in "Basic/walk". There is no default case, so a new build gets
// no animations until it has its own.
void AddZombieAnimations(SkeletonData& rig, ZombieBuild build) {
  BuildShape s = ShapeOf(build);
  const std::string& f = s.animationFolder;
  float k = s.scale;
  switch (build) {
    case ZombieBuild::Small:
      // Assigned before the first Stride, because Event() resolves these names while the walks are
      // being authored. The other builds pass false for footfalls and use no events.
      rig.events = {{"nohadole", 0, 0, ""}, {"nohahore", 0, 0, ""}};
      rig.Index();
      Stride(rig, f + "walk", 1.2f, {20, 24, 10, 10, 0.03f}, k, true);
      Stride(rig, f + "walk_2", 1.4f, {16, 20, 16, 6, 0.025f}, k, true);
      Stride(rig, f + "walk_3", 1.0f, {24, 28, 6, 14, 0.035f}, k, true);
      Stride(rig, f + "Run", 0.6f, {38, 55, 20, 32, 0.05f}, k, false);
      Stride(rig, f + "runing_2", 0.55f, {42, 60, 24, 20, 0.055f}, k, false);
      Stride(rig, f + "runing_3", 0.65f, {35, 50, 14, 38, 0.05f}, k, false);
      Idle(rig, f + "idle", 2.2f, k);
      Swim(rig, f + "Swim", 1.2f);
      Fly(rig, f + "Fly");
      Hang(rig, f + "Hang");
      Pounce(rig, f + "Hang w Attack");
      Shake(rig, f + "trasie", 0.9f, 3, false);
      Shake(rig, f + "trasie_2", 1.2f, 5, false);
      Shake(rig, f + "trasie_nalavo", 0.9f, 3, true);
      Shake(rig, f + "trasie_nalavo_2", 1.2f, 5, true);
      Climb(rig, f + "lezie");
      break;
    case ZombieBuild::Big:
      Stride(rig, f + "walk", 1.5f, {18, 20, 8, 8, 0.04f}, k, false);
      Stride(rig, f + "run", 0.8f, {32, 45, 16, 24, 0.06f}, k, false);
      Idle(rig, f + "idle", 2.6f, k);
      Fall(rig, f + "fall", 90);
      Fall(rig, f + "fall_2", 60);
      Swim(rig, f + "Swim", 1.5f);
      break;
    case ZombieBuild::Large:
      Stride(rig, f + "Run 3", 0.55f, {40, 58, 22, 30, 0.06f}, k, false);
      Stride(rig, f + "Run 4", 0.5f, {44, 62, 26, 36, 0.06f}, k, false);
      Fall(rig, f + "fall", 85);
      Swim(rig, f + "Swim", 1.3f);
      break;
    case ZombieBuild::Boss:
      Idle(rig, f + "idle", 3.0f, k);
      Stride(rig, f + "walk", 2.0f, {14, 16, 6, 6, 0.05f}, k, false);
      Swim(rig, f + "Swim", 1.8f);
      break;
  }
}

}  // namespace art::rigs
