/*
 * Helpers for service tests: they step a headless world until a future completes, convert between
 * text and bytes, and put files into the world's data folder.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/future.h"
#include "engine/platform/file_io.h"
#include "engine/testing/headless_world.h"
#include "services/service_script.h"

namespace services::testing {

/// Runs frames until `f` completes; false when it has not after `maxFrames`.
template <class T>
bool RunUntilDone(engine::testing::HeadlessWorld& world, const engine::Future<T>& f, int maxFrames = 10) {
  // Asks the future once more after the frames, so its own state decides the result even when
  // RunUntil reports false.
  return world.RunUntil([&] { return f.IsDone(); }, maxFrames) || f.IsDone();
}

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
inline std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

inline void WriteDataFile(engine::testing::HeadlessWorld& world, const std::string& name, std::string_view text) {
  engine::platform::WriteFileAtomic(world.dataDir() / name, text);
}

}  // namespace services::testing
