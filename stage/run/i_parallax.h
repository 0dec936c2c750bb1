#pragma once

/// A scrolling backdrop band. Bands register with LevelController::RegisterParallax
/// when they are created; the stage set-up calls Init on each after the camera's.
class IParallax {
 public:
  virtual ~IParallax() = default;
  virtual void Init() = 0;
  virtual void ScrollRight() = 0;
};
