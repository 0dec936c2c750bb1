#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asked for.
struct Options {
  bool headless = false;
  /// Frames to run; 0 means until the game quits (a window) or the default (headless).
  int frames = 0;
  std::string dataDir;
  std::string scene;
  std::optional<unsigned long long> seed;
  /// Write a PNG of the last frame here.
  std::string screenshot;
  /// Outlines of physics shapes and joints.
  bool physicsDebug = false;
  /// The car is driven by a simple bot.
  bool autoplay = false;
  /// Intent data of the notification that opened the app.
  std::string openedFromNotification;
  /// Logs what input reaches the game (actions, presses and clicks, the pad's cursor).
  bool traceInput = false;
  /// Plugs in a software gamepad told by the lines of this file or named pipe.
  std::string virtualGamepad;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
