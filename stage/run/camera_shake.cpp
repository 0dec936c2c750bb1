/*
 * Each shake is a routine that adds up frame time, scales its strength with Strength, turns Perlin
 * noise into a swing centred on rest, and waits for the next frame. When its time is up it writes
 * the rest pose back. Start records the main camera's rest pose, and ShakeCamera rolls around that
 * recorded angle, so it should not run before Start.
 */
#include "stage/run/camera_shake.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

using engine::Mathf::PerlinNoise;

// The constant exists for its initialiser, which hands Instance to StaticResets during static
// initialisation.
[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(CameraShake::Instance);

void CameraShake::Awake() {
  if (!Instance) Instance = this;
}

void CameraShake::Start() {
  if (!mainCamera) return;
  originalPos = mainCamera->transform().localPosition();
  originalRot = mainCamera->transform().localRotation();
}

float CameraShake::Strength(float magnitude, const Damper& damper, float elapsed, float length) {
  if (!damper) return magnitude;
  // The curve is read at the elapsed fraction: 1.8 s of 2 s reads it at 0.9. A length of zero
  // reads the curve's end instead of dividing by zero.
  return magnitude * damper->Evaluate(length > 0 ? elapsed / length : 1.f);
}

void CameraShake::ShakeCamera() {
  // Two rolls at once would overwrite each other's rotation every frame. Cutting one off in
  // mid-swing does not shift the rest angle, since originalRot comes from Start and not from the
  // current pose.
  StopAllRoutines();
  if (!mainCamera) return;
  StartRoutine(ShakeRotation(engine::Ref<engine::GameObject>(&mainCamera->gameObject()), originalRot, duration, speed,
                             magnitude, damper));
}

engine::Routine CameraShake::ShakeRotation(engine::Ref<engine::GameObject>, float restRotation, float length,
                                           float noiseSpeed, float strength, Damper fade) {
  // With no main camera an empty reference is passed on, and the roll waits out its length without
  // turning anything.
  engine::Ref<engine::GameObject> camera(mainCamera ? &mainCamera->gameObject() : nullptr);
  co_await ShakeRotationTransform(camera, restRotation, length, noiseSpeed, strength, std::move(fade));
}

engine::Routine CameraShake::ShakeRotationTransform(engine::Ref<engine::GameObject> target, float restRotation,
                                                    float length, float noiseSpeed, float strength, Damper fade) {
  float elapsed = 0;
  while (elapsed < length) {
    elapsed += engine::time().deltaTime;
    float m = Strength(strength, fade, elapsed, length);
    float n = PerlinNoise(0.5f, engine::time().time * noiseSpeed * 0.5f);
    // For noise between 0 and 1 this swings by ± m / 2: with m = 2 and n = 0.75 the roll is 0.5
    // degrees past rest.
    if (target) target->transform().localRotation(restRotation + m * n - m / 2);
    co_await engine::NextFrame{};
  }
  // The last noise sample is seldom at the centre, and without a damper the strength never fades,
  // so rest has to be written explicitly.
  if (target) target->transform().localRotation(restRotation);
}

engine::Routine CameraShake::ShakePosition(engine::Ref<engine::GameObject> target, engine::Vec2 restPosition,
                                           float length, float noiseSpeed, float strength, Damper fade) {
  float elapsed = 0;
  while (elapsed < length) {
    elapsed += engine::time().deltaTime;
    float m = Strength(strength, fade, elapsed, length);
    float t = engine::time().time * noiseSpeed;
    // Sampling along two different noise axes lets x and y move independently.
    float p = PerlinNoise(t, 0), q = PerlinNoise(0, t);
    if (target) target->transform().localPosition(restPosition + engine::Vec2(m * p - m / 2, m * q - m / 2));
    co_await engine::NextFrame{};
  }
  if (target) target->transform().localPosition(restPosition);
}

engine::Routine CameraShake::ShakeCameraProjection(engine::Ref<engine::render::Camera> camera, float length,
                                                   float noiseSpeed, float strength, Damper fade) {
  float elapsed = 0;
  while (elapsed < length) {
    elapsed += engine::time().deltaTime;
    if (!camera) co_return;
    float m = Strength(strength, fade, elapsed, length);
    float t = engine::time().time * noiseSpeed;
    float p = PerlinNoise(t, 0), q = PerlinNoise(0, t);
    // Height of the near plane. It converts the shift from near-plane units into the projection's
    // off-centre terms, where half the height counts as 1; the width is this times the aspect.
    float h = 2 * camera->nearClipPlane * std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    // Each frame starts from the camera's regular matrix, not from the one overridden in the frame
    // before.
    camera->ResetProjectionMatrix();
    engine::render::Matrix4x4 projection = camera->projectionMatrix();
    projection.m[0][2] = (m * p - m / 2) * 2 / (h * camera->aspect());
    projection.m[1][2] = (m * q - m / 2) * 2 / h;
    camera->projectionMatrix(projection);
    co_await engine::NextFrame{};
  }
  if (camera) camera->ResetProjectionMatrix();
}
