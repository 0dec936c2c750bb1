#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class QuestItem;

/// Countdowns of quest items waiting to be started on the window that holds
/// them, so they stop with the window's routines.
class QuestWindowTimerQueue {
 public:
  std::vector<engine::Routine> queue;

  void AddQuestTimerToQueue(engine::Routine routine) { queue.push_back(std::move(routine)); }
  /// Forever: starts every queued countdown on `host`, empties the queue, waits 1 s of game time.
  engine::Routine QueueDeployer(engine::Component& host);
};

/// What quest items ask of the window that shows them: the quest-pass points of
/// a claim, a refresh of every item, the countdowns' host, the garage's quest
/// button. The menu's quest window derives from it and publishes itself in `I`;
/// items without a window refresh only themselves.
class QuestItemHost : public engine::Component {
 public:
  static inline engine::Ref<QuestItemHost> I;

  QuestWindowTimerQueue timerQueue;

  /// The window's items, one per slot.
  virtual std::vector<QuestItem*> QuestItems() = 0;
  /// A claimed quest's points go to the quest pass.
  virtual void AddPoints(int points) = 0;
  /// Every item refreshes from its slot; a failing refresh may regenerate all quests once.
  virtual void UpdateItems(bool canRegenerate) = 0;
  /// The garage's quest button after slots were redrawn.
  virtual void UpdateGarageButton() {}

  /// Runs the timer queue while the window is enabled; a subclass that overrides it calls it.
  void OnEnable() override { StartRoutine(timerQueue.QueueDeployer(*this)); }
};
