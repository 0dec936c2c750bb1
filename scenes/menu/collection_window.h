#pragma once

#include "engine/core/routine.h"
#include "engine/ui/ui.h"
#include "progression/collection/collection_garage.h"

// The collection's part of the menu scene: the garage's button on its chains,
// and the window, built on the button's first press over three frames.
namespace scenes::menu_build {

struct MenuBuild;

/// After the garage and the round buttons: the collection button, its badge,
/// and the window's builder and back-key entry.
void BuildCollectionButton(MenuBuild& b);

/// Lays the window out under `canvas` over three frames (the frame, counters and
/// rigs; the survivors' cards; the zombies') and hands it to `done`.
engine::Routine BuildCollectionWindow(engine::Ref<engine::ui::RectTransform> canvas, CollectionGarage::Built done);

}  // namespace scenes::menu_build
