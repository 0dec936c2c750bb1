#pragma once

namespace engine {

/// Frame and game time, read through engine::time(). Game time (time,
/// deltaTime) is real time scaled by timeScale; inside FixedUpdate deltaTime is
/// the fixed step and time the fixed-step clock.
struct Time {
  float time = 0;
  float deltaTime = 0;
  float unscaledTime = 0;
  float unscaledDeltaTime = 0;
  float fixedTime = 0;
  /// Game seconds per physics step.
  float fixedDeltaTime = 1 / 60.f;
  float timeScale = 1;
  /// The longest game time one frame may advance (and so the most fixed steps per frame).
  float maximumDeltaTime = 1 / 3.f;
  double realtimeSinceStartup = 0;
  long frameCount = 0;
  /// Frames per second the real clock aims for; -1 means as fast as the display allows.
  int targetFrameRate = -1;
  bool inFixedTimeStep = false;
};

Time& time();

}  // namespace engine
