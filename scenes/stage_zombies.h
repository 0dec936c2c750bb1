#pragma once

namespace scenes {

/// Registers the stage file's zombie kinds with the stage builder, and the
/// blood and fire pools with its pools part.
void RegisterZombiePrefabs();

}  // namespace scenes
