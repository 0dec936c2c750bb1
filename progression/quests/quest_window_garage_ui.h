#pragma once

#include "core/ui/scene_helpers.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"

/// The garage's quest button: a small bar of the current pass step, the next
/// (or claimable) reward's picture, a badge of what waits in the window, and
/// the labels that ask to reach the next car while slots are locked.
class QuestWindowGarageUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::ui::Image> progressBar;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> rewardIcon;
  engine::Ref<engine::ui::Image> questsBtn;
  engine::Ref<NotifIcon> notifIcon;
  engine::render::SpritePtr garageQuestsBtn_Normal, garageQuestsBtn_Highlighted;
  engine::Ref<engine::ui::Text> reachNextCarText_4, reachNextCarText_2;

  /// "Quests_Activated": the button shows once some quest moved or a second level is open, then for good.
  static bool Quests_Activated();
  static void Quests_Activated(bool on);

  void Start() override;
  void UpdateUI();
  /// The badge: completed quests and unseen active ones (only in the menu scene).
  void UpdateVykricnik();
  void UpdateBtnSprite();
  /// The next-car labels for 4 or 2 locked slots.
  void ToggleReachNextCarText(int lockedQuestsCount);
  void OnLanguageChange();
};
