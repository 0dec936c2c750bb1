#pragma once

#include <cstdint>

namespace engine::physics {

/// The collision matrix as the contact filter reads it: row n holds the layers
/// that layer n collides with.
const uint32_t* LayerMatrix();

}  // namespace engine::physics
