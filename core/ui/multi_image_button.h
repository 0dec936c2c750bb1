#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

/// Holds the graphics a MultiImageButtonExtra tints.
class MultiImageTargetGraphics : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Graphic>> targetGraphics;
  const std::vector<engine::Ref<engine::ui::Graphic>>& GetTargetGraphics() const { return targetGraphics; }
};

/// A button that tints every active graphic on its object and below it.
class MultiImageButton : public engine::ui::Button {
 protected:
  void DoStateTransition(engine::ui::SelectionState state, bool instant) override;
};

/// A button that tints the graphics a MultiImageTargetGraphics on its object lists.
class MultiImageButtonExtra : public engine::ui::Button {
 public:
  std::vector<engine::Ref<engine::ui::Graphic>> graphics;
  engine::Ref<MultiImageTargetGraphics> targetGraphics;

 protected:
  void DoStateTransition(engine::ui::SelectionState state, bool instant) override;

 private:
  bool lookedUp_ = false;
};

/// The colour of a state in a button's colour set, without its multiplier.
engine::Color StateColor(const engine::ui::ColorBlock& colors, engine::ui::SelectionState state);
