/*
 * Writes an object's rotation, position or scale anew each frame, so that whatever moved it or its
 * parent meanwhile is overridden. The rotation pins and the position copy write in LateUpdate,
 * after the frame's updates; the listener keeper and the stretch write in Update.
 */
#include "core/ui/transform_pins.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/transform.h"

void RotationFix::Awake() { rotation = transform().rotation(); }

void RotationFix::LateUpdate() { transform().rotation(rotation); }

void RotationFixOn::LateUpdate() { transform().rotation(fixedRotation); }

void AudioListenerRotationKeeper::Update() { transform().rotation(0); }

void SetPositionToOtherObject::LateUpdate() {
  if (engine::GameObject* t = target.get()) transform().localPosition(t->transform().localPosition());
}

void StretchSpriteToPoint::Awake() { spriteRenderer = GetComponent<engine::render::SpriteRenderer>(); }

void StretchSpriteToPoint::PointAt(engine::Transform& tr, engine::Vec2 target) {
  // From the origin to (3, 4) the vector's angle is 53.13, so the rotation is 143.13 and local
  // down points along (0.6, 0.8). With almost no distance there is no direction, and the old
  // rotation stays.
  engine::Vec2 d = target - tr.position();
  // Down axis toward the target: the angle of the vector plus a quarter turn.
  if (d.magnitude() > 0.00001f) tr.rotation(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg + 90.f);
}

void StretchSpriteToPoint::Update() {
  engine::GameObject* end = endPoint.get();
  if (!end) return;
  engine::Vec2 target = end->transform().position();
  PointAt(transform(), target);
  float distance = engine::Vec2::Distance(transform().position(), target);
  transform().localScale({1, distance * lengthFactorIDk});
}
