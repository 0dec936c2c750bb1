#pragma once

// The current zombies' kinds (Small, Big, Large, Boss) are the stage's: the
// stage data draws their skins and the stage controller counts their hits.
#include "stage/run/zombie_kinds.h"
