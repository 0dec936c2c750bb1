#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

/// Registers the stage files' "beam" kind (a bridge over a ditch, a roof, a
/// plain beam, each coming apart under the car) and the beam pools every
/// stage gets with its other pools.
void RegisterBeamPrefabs();

/// One piece of a beam look (an index of art::beams::Looks()), resting
/// kinematic with its shards hidden, left active for the caller.
engine::GameObject& BeamPiece(engine::Transform& parent, int look, bool pictures);

/// The look a stage file's beam type is drawn in on a theme; −1 for an unknown type.
int BeamLookOf(const std::string& type, const std::string& theme);

}  // namespace scenes
