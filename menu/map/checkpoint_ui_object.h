#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

/// One section's stop on the stage map: its picture (open or locked) and,
/// while its section is open, the button that makes it the current stage.
class CheckpointUIObject : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> checkpointImg;
  engine::Ref<engine::ui::Button> checkpointButton;
  engine::Ref<engine::ui::RectTransform> rectTransform;
  /// 0, 1, 2: open section 1, 2, 3; 3: locked section 1 or 2; 4: locked section 3.
  std::vector<engine::render::SpritePtr> checkpointSprites;
  int levelId = 1;
  int sectionId = 1;

  void SetUI();
  void SetLockImg();
  bool isUnlocked() const;
  void OnClick();
  /// After `delay` the checkpoint shrinks, turns open and pops back, then calls back.
  void UnlockAnimation(float delay, std::function<void()> onComplete);

  /// The picture index for a section, open or locked.
  static int SpriteIndex(int sectionId, bool unlocked);

 private:
  void ShowSprite(int index);
};
