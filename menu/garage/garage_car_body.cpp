/*
 * Turns ground contacts into events: a collision raises `fallen` and a trigger raises `entered`.
 * Both subscribe in `Start`, so the collider must already be on the object by then.
 */
#include "menu/garage/garage_car_body.h"

#include "engine/core/game_object.h"

engine::ui::RectTransform& GarageCarBody::rectTransform() const {
  return *gameObject().GetComponent<engine::ui::RectTransform>();
}

void GarageCarGround::Start() {
  if (auto* c = gameObject().GetComponent<engine::ui::UiCollider2D>()) {
    c->collisionEnter.Subscribe(*this, [this](engine::ui::UiCollider2D&) { fallen.Invoke(); });
  }
}

void GarageCarGroundPreFall::Start() {
  if (auto* c = gameObject().GetComponent<engine::ui::UiCollider2D>()) {
    c->triggerEnter.Subscribe(*this, [this](engine::ui::UiCollider2D&) { entered.Invoke(); });
  }
}
