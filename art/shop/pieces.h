#pragma once

#include "art/raster/canvas.h"

// The shop's coins, gems and fuel cans, shared by the pack piles and the offer pictures.
namespace art::shop::pieces {

void Coin(Canvas& c, Vec2 centre, float radius);
void Gem(Canvas& c, Vec2 centre, float radius);
void Can(Canvas& c, Vec2 centre, float size);

}  // namespace art::shop::pieces
