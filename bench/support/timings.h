#pragma once

// Summaries of a benchmark's timings (seconds of each frame or step).

#include <algorithm>
#include <vector>

namespace bench_support {

inline double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double s : v) sum += s;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

/// The 99th percentile: the value 99 % of the timings don't pass.
inline double P99(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * 0.99))];
}

}  // namespace bench_support
