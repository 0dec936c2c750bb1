#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "progression/quests/quest_pass_manager.h"

struct QuestPassUIDataCollection;

/// The number box under a checkpoint: its index, or the progress towards it
/// when it is the next one (the wide form).
class QuestPassProgressBarBox : public engine::Component {
 public:
  enum class BoxSize : int { Small = 0, Wide = 1 };
  engine::Ref<engine::ui::Text> text_small, text_wide;
  engine::Ref<engine::ui::Image> panel_small, panel_wide;

  void SetBoxSize(BoxSize size);
  void SetText(const std::string& text);
  void SetSmallPanelSprite(engine::render::SpritePtr sprite);
  void SetTextColor(engine::Color color);
  void ToggleText(bool on);
};

/// One checkpoint of the quest window's strip: its reward, panel, checkmark and
/// number box; a press claims it when it is claimable.
class QuestPassCheckpoint : public engine::Component {
 public:
  /// Its place on the strip, 0 to 31.
  int index = 0;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> image, panel;
  engine::Ref<engine::GameObject> checkmark;
  engine::Ref<QuestPassProgressBarBox> progressBarBox;

  /// The pass record at `index` (an empty one without a pass).
  const QuestPassCheckpointData& Data() const;
  QuestPassManager::CheckpointState State() const { return QuestPassManager::GetState(index); }

  /// The checkpoint's button: a claimable checkpoint pays and is redrawn.
  void Clicked();
  /// Draws it for the window's shown points.
  void SetUI();
  /// Only the box rewards' names, in the current language.
  void UpdateTextOnly();

  /// The reward picture and name of a checkpoint record.
  static engine::render::SpritePtr RewardSprite(const QuestPassCheckpointData& data,
                                                const QuestPassUIDataCollection& pictures);
  static std::string RewardText(const QuestPassCheckpointData& data);

 private:
  void AnimateReward(const QuestPassCheckpointData& data);
};

/// The marker at the strip's edge that points to the next checkpoint while it is scrolled out of view.
class QuestPassCheckpointMarker : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> panel;
  engine::Ref<engine::ui::CanvasGroup> cg;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::GameObject> box;
  engine::Ref<engine::ui::Image> rewardImage;
  engine::Ref<engine::ui::RectTransform> markerLimitLeft, markerLimitRight, markerPosLeft, markerPosRight;
  bool markerEnabled = false;

  void Awake() override;
  /// Follows the target checkpoint; fades in or out when it leaves or enters the view.
  void UpdateMarker();
};
