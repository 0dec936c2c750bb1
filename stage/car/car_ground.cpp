/*
 * Turns the ground rays of one sensing pass into three answers: whether the car stands on
 * something, which way the gas pushes, and which end touches. EvaluateGround picks a reader by the
 * drive shares, and a both-axle car with exactly four rays then goes through FourWheelOverride.
 * Nothing is stored between calls; the one memory is the previous groundedWheels passed in, which
 * the one-axle readers hand back unchanged.
 */
#include "stage/car/car_ground.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Both ends down: the gas pushes along the span between the end wheels.
bool BothEnds(std::span<const WheelGroundHit> h, GroundState& s) {
  if (!h.front().hit || !h.back().hit) return false;
  s.isGrounded = true;
  s.carDirection = h.back().point - h.front().point;
  return true;
}

// Reads index 1, the front wheel of a two-wheel car. A lone rear contact leaves the car
// ungrounded.
GroundState FrontDriven(std::span<const WheelGroundHit> h, int previous) {
  GroundState s;
  s.groundedWheels = previous;
  if (BothEnds(h, s)) return s;
  if (h.size() > 1 && h[1].hit) {
    s.isGrounded = true;
    s.carDirection = GroundTangent(h[1].normal);
  }
  return s;
}

GroundState RearDriven(std::span<const WheelGroundHit> h, int rearWheels, int previous) {
  GroundState s;
  s.groundedWheels = previous;
  if (BothEnds(h, s)) return s;
  const WheelGroundHit& first = h.front();
  if (first.hit) {
    s.isGrounded = true;
    // With both tandem wheels down, the slope comes from their contacts: x -2 and -1 give (1, 0).
    if (rearWheels == 2 && h.size() > 1 && h[1].hit) {
      s.carDirection = h[1].point - first.point;
    } else {
      s.carDirection = GroundTangent(first.normal);
    }
  }
  return s;
}

GroundState BothDriven(std::span<const WheelGroundHit> h) {
  GroundState s;
  const WheelGroundHit& first = h.front();
  const WheelGroundHit& last = h.back();
  if (BothEnds(h, s)) {
    s.groundedWheels = 12;
  } else if (first.hit) {
    s = {true, GroundTangent(first.normal), 1};
  } else if (last.hit) {
    s = {true, GroundTangent(last.normal), 2};
  }
  return s;
}

// Four wheels on both axles: the direction comes from the first two wheels that
// touch, and each end counts as grounded when either of its wheels does.
void FourWheelOverride(std::span<const WheelGroundHit> h, GroundState& s) {
  const WheelGroundHit* touching[2] = {nullptr, nullptr};
  int n = 0;
  for (const WheelGroundHit& w : h) {
    if (w.hit && n < 2) touching[n++] = &w;
  }
  if (n == 2) {
    Vec2 a = touching[0]->point, b = touching[1]->point;
    // Subtracting the smaller x keeps the direction from pointing left. With contacts at -2, -1, 1
    // and 2 it is (1, 0), replacing the end-to-end span of 4.
    s.carDirection = a.x >= b.x ? a - b : b - a;
  } else if (n == 1) {
    s.carDirection = GroundTangent(touching[0]->normal);
  }
  bool rear = h[0].hit || h[1].hit;
  bool front = h[2].hit || h[3].hit;
  if (rear && front) {
    s.groundedWheels = 12;
    s.isGrounded = true;
  } else if (front) {
    s.groundedWheels = 2;
    s.isGrounded = true;
  } else if (rear) {
    s.groundedWheels = 1;
    s.isGrounded = true;
  }
}

}  // namespace

GroundState EvaluateGround(const GroundLayout& layout, std::span<const WheelGroundHit> hits,
                           int previousGroundedWheels) {
  // The readers call front() and back(), which are undefined on an empty span.
  if (hits.empty()) return {false, Vec3{}, previousGroundedWheels};
  bool frontOnly = layout.wheelRatioFront == 1 && layout.wheelRatioRear == 0;
  bool rearOnly = layout.wheelRatioRear == 1 && layout.wheelRatioFront == 0;
  if (frontOnly) return FrontDriven(hits, previousGroundedWheels);
  if (rearOnly) return RearDriven(hits, layout.rearWheels, previousGroundedWheels);
  GroundState s = BothDriven(hits);
  if (hits.size() == 4) FourWheelOverride(hits, s);
  return s;
}
