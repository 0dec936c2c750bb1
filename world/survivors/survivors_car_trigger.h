#pragma once

#include "engine/core/component.h"

class SurvivorsGroup;

/// The trigger at the tower's foot: the first car collider that enters while
/// the group can still be rescued starts the rescue, once per stage.
class Survivors_CarTrigger : public engine::Component {
 public:
  SurvivorsGroup* survivorsGroup = nullptr;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  bool fired_ = false;
};
