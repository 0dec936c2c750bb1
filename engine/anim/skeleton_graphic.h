#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

namespace engine::anim {

/// A rig drawn on a UI canvas: the skeleton of `skeletonData` in one look,
/// playing one animation, fitted into the element's rectangle by its setup
/// pose. It animates on real time (menus run with the game paused) at
/// `timeScale`, and `greyAmount` fades its colours towards their grey (0 full
/// colour, 1 grey), so a locked figure needs no picture of its own.
class SkeletonGraphic : public ui::Graphic {
 public:
  std::shared_ptr<const SkeletonData> skeletonData;
  std::string skinName;
  std::string animationName;
  bool loop = true;
  float timeScale = 1;
  float greyAmount = 0;

  /// Makes the skeleton with the current rig, look and animation (again after a
  /// change of them); false without a rig.
  bool Initialize();
  bool valid() const { return skeleton_.has_value(); }
  Skeleton* skeleton() { return skeleton_ ? &*skeleton_ : nullptr; }

  void Update() override;
  void Draw(ui::UiDrawContext& ctx) override;

  /// A colour `amount` of the way to its grey, alpha kept.
  static Color Greyed(Color c, float amount);

 private:
  std::optional<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  /// The setup pose's extent in skeleton units, which the rectangle shows whole.
  Rect bounds_{};
  std::vector<render::Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::anim
