/*
 * Finds a scene's preparation steps through the replaceable stepsOf function and runs them a frame
 * apart, catching what each one throws.
 */
#include "core/startup/scene_preparation.h"

#include <exception>
#include <string>

#include "core/util/log.h"
#include "engine/core/static_resets.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(ScenePreparation::stepsOf);

std::vector<ScenePreparation::Step> ScenePreparation::StepsOf(std::string_view scene) {
  // Calling an empty std::function would throw, so an unset stepsOf counts as no steps.
  if (!stepsOf) return {};
  return stepsOf(scene);
}

void ScenePreparation::Run(const Step& step) {
  // A step that fails leaves its work to the scene's builder; the load goes on.
  try {
    step();
  } catch (const std::exception& e) {
    Log::Error(std::string("A scene preparation step failed: ") + e.what());
  } catch (...) {
    Log::Error("A scene preparation step failed");
  }
}

// Takes the steps by value, because the routine lives on after the caller's list may be gone.
engine::Routine ScenePreparation::RunOneAFrame(std::vector<Step> steps) {
  for (const Step& step : steps) {
    co_await engine::NextFrame{};
    Run(step);
  }
}
