#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class PointerKind { Mouse, Touch, VirtualCursor };

/// One pointer as the frame sees it, in screen pixels (origin top left, y down).
struct PointerSample {
  /// The mouse is -1, touch fingers count from 0, the gamepad's virtual cursor is -100.
  int id = -1;
  PointerKind kind = PointerKind::Mouse;
  Vec2 position;
  /// Movement since the last frame.
  Vec2 delta;
  /// Held now (the left button for the mouse, the south button for the virtual cursor).
  bool down = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

inline constexpr int kMousePointerId = -1;
inline constexpr int kVirtualCursorPointerId = -100;

/// Every pointer of this frame: the mouse once it has been seen, each finger
/// that touches (or left this frame), and the virtual cursor while it is on.
/// Empty before the input system exists.
const std::vector<PointerSample>& ActivePointers();
/// Whether the input system's block is held (false before it exists).
bool InputBlocked();

}  // namespace engine
