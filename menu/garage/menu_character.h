#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

/// A character picture that fades in beside a window while it is open; each
/// can be switched off remotely ("MenuCharacter_" + its id).
class MenuCharacter : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  std::string _characterID;
  engine::Ref<engine::ui::CanvasGroup> _cg;
  bool _hasBeenToggled = false;

  void Awake() override;
  void OnDestroy() override;

  void Toggle(bool tgl);
  bool IsEnabledInRemoteConfig() const;
  /// What the last Toggle asked for (a fade out still under way counts as hidden).
  bool requested() const { return requested_; }

 private:
  bool requested_ = false;
};
