/*
 * Gives layers 8 to 30, CAR to TREE, their engine names.
 */
#include "core/ui/layers.h"

#include "engine/physics/physics2d.h"

void Layers::RegisterNames() {
  for (int layer = CAR; layer <= TREE; ++layer) engine::Physics2D::SetLayerName(layer, std::string(kNames[layer]));
}
