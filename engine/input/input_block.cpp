/*
 * Counts holds in an int shared with the giver: construction adds one, release takes one back, and
 * a move hands the hold over with the count unchanged.
 */
#include "engine/input/input_block.h"

#include <utility>

namespace engine {

InputBlock::InputBlock(std::shared_ptr<int> counter) : counter_(counter) { ++*counter; }

InputBlock::InputBlock(InputBlock&& other) noexcept : counter_(std::exchange(other.counter_, {})) {}

InputBlock& InputBlock::operator=(InputBlock&& other) noexcept {
  if (this != &other) {
    Release();
    counter_ = std::exchange(other.counter_, {});
  }
  return *this;
}

void InputBlock::Release() {
  if (auto c = counter_.lock()) --*c;
  counter_.reset();
}

}  // namespace engine
