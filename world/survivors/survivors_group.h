#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class Survivor;

/// The two survivors on a tower, the decorative zombies at its foot and the
/// points the rescue uses. A stage holds at most one.
class SurvivorsGroup : public engine::Component {
 public:
  static inline engine::Ref<SurvivorsGroup> I;

  std::vector<Survivor*> survivors;
  std::vector<engine::GameObject*> zombies;
  engine::Transform* carStopPosition = nullptr;
  engine::Transform* towerPosition = nullptr;
  bool isEmpty = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Hides every figure and zombie: a group rescued or eaten earlier.
  void SetEmpty();
  /// True for an empty list.
  bool AreAllSurvivorsRescued() const;
  void FadeOutSurvivors();
  void JumpOutSurvivors();
  void AddCollectibles();
  void Survivors_SetDirection(engine::Vec2 direction);
};
