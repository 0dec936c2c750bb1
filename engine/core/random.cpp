/*
 * Produces a repeatable pseudo-random sequence: NextUInt advances a 64-bit state and scrambles the
 * old one, and the other draws are built on it.
 */
#include "engine/core/random.h"

namespace engine {

Random::Random(uint64_t seed, uint64_t stream) {
  // The increment must be odd for the state to run through all 2^64 values.
  inc_ = (stream << 1u) | 1u;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the span of two ints can exceed int. For bound 5 the threshold is 1:
  // dropping r = 0 leaves a multiple of 5.
  auto bound = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    uint32_t r = NextUInt();
    if (r >= threshold) return static_cast<int>(static_cast<int64_t>(minInclusive) + r % bound);
  }
}

// 24 bits fit a float exactly; the largest, 16777215, gives 1.
float Random::value() { return static_cast<float>(NextUInt() >> 8) / 16777215.f; }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Random& Random::Global() {
  static Random r;
  return r;
}

void Random::InitState(uint64_t seed) { Global() = Random(seed); }

}  // namespace engine
