#pragma once

namespace scenes {

/// Registers the stage files' "prop" kind: geysers and magnets (the trees,
/// haystacks and gates are left out with one warning per type and stage).
void RegisterPropPrefabs();

}  // namespace scenes
