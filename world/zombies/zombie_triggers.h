#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

class ZombieNew;

/// A trigger on the car: a zombie falling into it turns into an attacker.
class ZombieTriggerAttack : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

/// A trigger below a hanging or flying zombie: the first time the car passes,
/// the zombie may drop (its kind decides). Anything else leaves it armed.
class ZombieTriggerFall : public engine::Component {
 public:
  engine::Ref<ZombieNew> controller;
  bool entered = false;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
