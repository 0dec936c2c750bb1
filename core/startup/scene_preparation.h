#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

/// What a scene shows that takes long to make (its pictures, its sounds), made
/// ahead of the frame that builds it: a loader runs one step a frame while it
/// loads the scene, and the boot runs the splash's steps while the save loads.
/// A step that has not run by then costs nothing but its place: the builder
/// makes what it needs itself. The scene registry says which steps a scene has.
class ScenePreparation {
 public:
  ScenePreparation() = delete;

  using Step = std::function<void()>;

  /// The steps of a scene, none for a scene it doesn't know.
  static inline std::function<std::vector<Step>(std::string_view scene)> stepsOf;
  static std::vector<Step> StepsOf(std::string_view scene);
  /// Runs one step; one that throws is logged and skipped.
  static void Run(const Step& step);

  /// Runs the steps one a frame, starting on the next frame (for a component to start as a routine).
  static engine::Routine RunOneAFrame(std::vector<Step> steps);
};
