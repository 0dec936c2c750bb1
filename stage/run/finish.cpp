#include "stage/run/finish.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/audio/sound_manager.h"
#include "core/data/game_data_manager.h"
#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "stage/car/car_controller.h"
#include "stage/hud/result_screen_controller.h"
#include "stage/run/camera_follow.h"
#include "stage/run/level_controller.h"

CarController* Finish::Car() {
  LevelController* level = LevelController::I.get();
  if (level && level->carController) return level->carController.get();
  return CarController::I.get();
}

void Finish::CloseRun() {
  LevelController::gameLost = false;
  if (LevelController* level = LevelController::I.get()) level->SectionFinished();
}

void Finish::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer != Layers::CAR || isFinished) return;
  isFinished = true;
  ResultScreenController::delay = 1;
  LevelController* level = LevelController::I.get();
  if (level) level->SectionFinished_SaveAllData();
  LevelController::gameLost = true;
  CarController* car = Car();
  if (car) DisableTurbo(*car);
  if (level && level->camerafollow && level->camerafollow->leftWall) level->camerafollow->leftWall->SetActive(false);
  if (!GameDataManager::ShowTutorial) {
    StartRoutine(RotateCar());
    return;
  }
  LevelController::gameLost = false;
  if (car) car->BreakWheel();
  if (level) level->SectionFinished();
}

void Finish::DisableTurbo(CarController& car) {
  if (car.thrusterParticleSystem) car.thrusterParticleSystem->Stop();
  if (car.hasMoreThrusterPS) {
    for (auto& ps : car.moreThrusterParticleSystems) {
      if (ps) ps->Stop();
    }
  }
  if (car.isTurboEnabled && SoundManager::IsSoundEnabled()) car.StopTurboSound();
  car.isTurboEnabled = false;
}

engine::Routine Finish::RotateCar() {
  engine::LogInfo("Rotate Car");
  CarController* car = Car();
  if (!car || !car->_rigidbody2D) co_return;
  engine::Ref<CarController> carRef = car;
  engine::Rigidbody2D& body = *car->_rigidbody2D;
  // Towards upright the short way: a car leaning back (under 180) turns clockwise.
  float torque = car->GetTorqueForce() * 1.35f;
  if (body.rotation() < 180) torque = -torque;
  StartRoutine(EmergencyEnd());
  auto tilted = [&body] { return body.rotation() > kUprightTolerance && body.rotation() < 360 - kUprightTolerance; };
  while (carRef && tilted()) {
    body.AddTorque(torque);
    body.angularVelocity(0);
    co_await engine::FixedStep{};
  }
  if (!carRef) co_return;
  body.angularVelocity(0);
  body.freezeRotation(true);
  co_await engine::Until{[&carRef] { return !carRef || carRef->isGrounded; }};
  if (!carRef) co_return;
  body.freezeRotation(false);
  // The emergency close stays armed through the roll-out: a car that flips or
  // wedges short of the end mark would otherwise hold the run open for good.
  engine::LogInfo("Rotate Car after while");
  StartRoutine(PushCar());
}

engine::Routine Finish::EmergencyEnd() {
  co_await engine::Seconds{kEmergencySeconds};
  if (CarController* car = Car()) car->StopCar();
  CloseRun();
  StopAllRoutines();
}

// The body and its wheels slow together, and whatever holds on to the car (a
// zombie's hand) lets go: wheels left at full speed, or a heavy hand yanking at
// the roof or weighing the tail down, tipped the slowed car over short of the end.
void Finish::SlowWholeCar(CarController& car) {
  auto slow = [](engine::Rigidbody2D& body, bool spin) {
    engine::Vec2 v = body.velocity();
    body.velocity({v.x * 0.3f, v.y});
    if (spin) body.angularVelocity(body.angularVelocity() * 0.3f);
  };
  engine::Rigidbody2D* chassis = car._rigidbody2D.get();
  slow(*chassis, false);
  for (auto& wheel : car.wheelRigidbodies) {
    if (wheel) slow(*wheel, true);
  }
  auto isWheel = [&car](const engine::Rigidbody2D* body) {
    return std::any_of(car.wheelRigidbodies.begin(), car.wheelRigidbodies.end(),
                       [body](const auto& wheel) { return wheel.get() == body; });
  };
  std::vector<engine::Joint2D*> joints;
  gameObject().scene().FindObjectsOfType(joints);
  for (engine::Joint2D* joint : joints) {
    if (joint->connectedBody() != chassis) continue;
    const auto* own = joint->GetComponent<engine::Rigidbody2D>();
    if (isWheel(own)) continue;
    joint->enabled(false);
  }
}

engine::Routine Finish::PushCar() {
  engine::LogInfo("Push Car");
  // The roll-out itself is the wait: the result dims in as soon as it is over.
  ResultScreenController::delay = 0;
  engine::Physics2D::IgnoreLayerCollision(Layers::CAR, Layers::ZOMBIE, true);
  engine::Physics2D::IgnoreLayerCollision(Layers::CAR, Layers::ZOMBIEATTACK, true);
  CarController* car = Car();
  if (!car || !car->_rigidbody2D) co_return;
  engine::Ref<CarController> carRef = car;
  SlowWholeCar(*car);
  engine::Transform* line = transform().parent();
  engine::Transform* end = line ? line->Find("end") : nullptr;
  if (!end) engine::LogWarning("[Finish] The finish line has no \"end\" mark; the car stops at the line");
  float endX = end ? end->position().x : car->transform().position().x;
  car->maxSpeedInFinish = kRollOutSpeed;
  car->CapPowerForScriptedDrive();
  while (carRef && carRef->transform().position().x < endX) {
    carRef->FIXEDUPDATE_GoForwardHalfSpeed();
    co_await engine::FixedStep{};
  }
  engine::LogInfo("Push Car after while");
  StopAllRoutines();
  if (carRef) {
    carRef->StopCar();
    carRef->ForceStopCarWithBrake();
  }
  CloseRun();
}
