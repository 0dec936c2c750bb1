/*
 * Starts the rescue scene when a car collider enters, unless the run is lost, the group is empty
 * or its stored state is already final.
 */
#include "world/survivors/survivors_car_trigger.h"

#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "stage/run/level_controller.h"
#include "world/survivors/survivors_group.h"
#include "world/survivors/survivors_level_manager.h"
#include "world/survivors/survivors_manager.h"

void Survivors_CarTrigger::Awake() { survivorsGroup = gameObject().GetComponentInParent<SurvivorsGroup>(); }

void Survivors_CarTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (fired_ || other.gameObject().layer != Layers::CAR || LevelController::gameLost) return;
  if (survivorsGroup && survivorsGroup->isEmpty) return;
  auto* manager = Survivors::SurvivorsLevelManager::I.get();
  if (!manager) return;
  using State = SurvivorsManager::SurvivorsState;
  const State state = SurvivorsManager::GetSurvivorsState(manager->startingLevelID, manager->startingSectionID);
  if (state == State::Rescued || state == State::EatenAlive) return;
  // Set only once every check has passed, so an entry turned away, for instance because there is
  // no manager, doesn't use up the trigger. The car's other colliders then stop at the first
  // check.
  fired_ = true;
  manager->CarReachedSurvivorsGroup(survivorsGroup);
}
