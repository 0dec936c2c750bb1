#pragma once

namespace engine::render {

/// The size of the output the game lays out in, in pixels (the letterboxed
/// 16:9 area of a window, or the headless surface).
struct Screen {
  static int width();
  static int height();
};

}  // namespace engine::render
