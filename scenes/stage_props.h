#pragma once

namespace scenes {

/// Registers the stage files' "prop" kind: geysers, magnets, trees, haystacks
/// and gates (any other type is left out with one warning per type and stage).
void RegisterPropPrefabs();

}  // namespace scenes
