#pragma once

#include <memory>

namespace engine {

/// A hold on the player's input: while any block is held, the UI takes no
/// pointer and the actions that obey blocks neither press nor perform. Held by
/// whoever must keep the player off the screen for a moment (a fade into a
/// stage, a car landing). It moves, and lets go when released or destroyed,
/// also after the input system that gave it is gone.
class InputBlock {
 public:
  InputBlock() = default;
  explicit InputBlock(std::shared_ptr<int> counter);
  InputBlock(InputBlock&& other) noexcept;
  InputBlock& operator=(InputBlock&& other) noexcept;
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;
  ~InputBlock() { Release(); }

  void Release();
  bool held() const { return !counter_.expired(); }

 private:
  std::weak_ptr<int> counter_;
};

}  // namespace engine
