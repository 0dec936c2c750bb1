/*
 * Starts queued countdowns on a host component once a second, taking each batch out of the queue
 * before starting any of it.
 */
#include "progression/quests/quest_item_host.h"

#include "engine/core/static_resets.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(QuestItemHost::I);

engine::Routine QuestWindowTimerQueue::QueueDeployer(engine::Component& host) {
  while (true) {
    std::vector<engine::Routine> due = std::move(queue);
    queue.clear();
    for (engine::Routine& routine : due) host.StartRoutine(std::move(routine));
    co_await engine::Seconds{1};
  }
}
