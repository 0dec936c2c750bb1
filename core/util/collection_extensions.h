#pragma once

#include <stdexcept>
#include <utility>

#include "engine/core/random.h"

/// In-place shuffling and random picks on any indexable list, drawn from the
/// engine's random generator so a seeded run repeats.
class CollectionExtensions {
 public:
  template <class List>
  static void Shuffle(List& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = engine::Random::Global().Range(0, n);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }

  /// Throws std::out_of_range for an empty list instead of reading past it.
  template <class List>
  static auto& GetRandomElement(List& list) {
    if (list.size() == 0) throw std::out_of_range("GetRandomElement of an empty list");
    return list[engine::Random::Global().Range(0, static_cast<int>(list.size()))];
  }
};
