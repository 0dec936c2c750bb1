/*
 * Sets the emission of two add-ons on every update from the car in CarController::I, using a rate
 * of zero unless the field or mud flag is set.
 */
#include "stage/car/car_tech.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "stage/car/car_controller.h"

void CarTech::Init(int, int, int, int, int, int, int, int) {}

void CarTech_Tractor::Awake() {
  inGame = GetComponent<CarController>() != nullptr;
  emission = PS_Klas;
}

void CarTech_Tractor::Update() {
  if (!inGame || !emission) return;
  CarController* car = CarController::I.get();
  float rate = 0;
  if (car && !car->wheelRigidbodies.empty() && car->wheelRigidbodies[0]) {
    float spin = std::fabs(car->wheelRigidbodies[0]->angularVelocity());
    // Slow spin up to 30 throws nothing; a spin of 250 gives a rate of 2.5.
    if (isInKlas && spin > 30) rate = spin / 100;
  }
  psRateOverTime = rate;
  emission->rateOverTime = rate;
}

void CarTech_MudParticles::Awake() { emission = mudParticles; }

void CarTech_MudParticles::Update() {
  CarController* car = CarController::I.get();
  if (inMud) {
    // The 1.5 keeps some mud flying at standstill; speed 10 gives 12.5.
    psrateOverDistance = (car ? car->Speed() : 0.f) * 1.1f + 1.5f;
    if (car) car->forceStopWheelParticles = true;
  } else {
    psrateOverDistance = 0;
    if (car) car->forceStopWheelParticles = false;
  }
  if (emission) emission->rateOverDistance = psrateOverDistance;
}
