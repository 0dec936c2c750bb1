/*
 * Turns scenery parts by frame time, by physics step or by an endless tween, each about a single
 * angle.
 */
#include "world/obstacles/decor_motion.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace tw = engine::tween;

void rotate::Update() {
  // Wrapped before the step is added, so the angle never grows without bound; fmod keeps the sign,
  // so -30 becomes 330.
  float z = std::fmod(transform().localRotation(), 360.f);
  if (z < 0) z += 360;
  transform().localRotation(z + degreesPerSec * engine::time().deltaTime);
}

void Circular::FixedUpdate() { transform().Rotate(circularSpeed * engine::time().fixedDeltaTime); }

void TractorExhaustPipe::Start() {
  transform().localRotation(-0.7f);
  tw::LocalRotate(transform(), 0.7f, 0.1f).SetLoops(-1, tw::LoopType::Yoyo);
}
