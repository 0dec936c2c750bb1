/*
 * Passes center to the Rigidbody2D beside it on Awake; an object without one is left alone.
 */
#include "stage/car/center_of_mass.h"

#include "engine/physics/rigidbody2d.h"

void CenterOfMass::Awake() {
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->centerOfMass(center);
}
