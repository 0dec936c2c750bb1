#pragma once

#include <benchmark/benchmark.h>

#include "engine/testing/headless_world.h"

namespace bench_support {

/// The menu's benches' world: errors only on stderr, headless at 1920×1080 in
/// SDL's software renderer, every scene registered and no purchase service.
void PrepareMenuWorld(engine::testing::HeadlessWorld& world);
/// Loads the menu and runs until its opening has begun; returns the wall seconds it took.
double OpenMenuScene(engine::testing::HeadlessWorld& world);
/// Both, for a bench that times what comes after.
inline void OpenMenu(engine::testing::HeadlessWorld& world) {
  PrepareMenuWorld(world);
  OpenMenuScene(world);
}

/// Wall seconds per frame over `frames` frames.
double FrameSeconds(engine::testing::HeadlessWorld& world, int frames = 1);
/// Wall seconds per drawn frame of an empty UI scene: what a drawn menu frame
/// is measured against (it is left loaded).
double EmptyUiFrameSeconds(engine::testing::HeadlessWorld& world);
/// A drawn-frame bench's figures from its wall seconds over all its iterations,
/// the part of them inside SDL's drawing and an empty UI frame: "sdl_ms" per
/// frame, "ours" (the rest of the frame as a share of SDL's) and "x_empty".
void ReportDrawnFrames(benchmark::State& state, double totalSeconds, double sdlSeconds, double emptyFrameSeconds);

}  // namespace bench_support
