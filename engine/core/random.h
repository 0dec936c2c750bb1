#pragma once

#include <cstdint>

namespace engine {

/// PCG32 (O'Neill's pcg32_random_r): the same sequence on every machine for a
/// given seed. Game code draws from Random::Global(), seeded by the app.
class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL);

  uint32_t NextUInt();
  /// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Uniform in [0, 1].
  float value();

  static Random& Global();
  static void InitState(uint64_t seed);

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace engine
