#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

class SurvivorsGroup;

/// One figure on the tower. Its look is the name of its animation and of its card.
class Survivor : public engine::Component {
 public:
  SurvivorsGroup* survivorsGroup = nullptr;
  /// The look; SetLook changes it with the figure's animation.
  std::string look;
  bool jumped = false;
  bool rescued = false;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void SetLook(const std::string& newLook);
  void SetDirection(engine::Vec2 dir);
  void JumpOut();
  /// Hides the figure once faded; each figure fades on its own.
  void FadeOut(float duration = 0.4f);
  void AddCollectible() const;

 private:
  void TouchedCar();
  engine::Routine Jump();
  engine::Routine PushRB();
};
