/*
 * Counts the run's quest gains up on the result screen. ShowableQuestsCount and ShowQuestsAnimated
 * walk the same list of gains and skip the zeros; the second also brings the rows in, and the last
 * row's arrival starts ProgressQuests. That routine counts one row at a time, and
 * InputCatcherClicked can cut it short. taken_ holds the number of rows in use and bounds the
 * later loops.
 */
#include "stage/hud/result_quest_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/audio/level_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/text/text_manager.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "progression/quests/quest_item.h"
#include "progression/quests/quest_manager.h"

namespace tw = engine::tween;

namespace {
constexpr int kMaxProgress = 9999999;

void CountSound(bool on) {
  LevelMusicController* m = LevelMusicController::I.get();
  if (!m) return;
  on ? m->StartQuestCount() : m->StopQuestCount();
}
}  // namespace

void ResultQuestController::Awake() { I = *this; }

void ResultQuestController::OnDestroy() {
  if (I.get() == this) I = {};
}

void ResultQuestController::Start() {
  for (auto& t : questClaimTexts) {
    if (t) t->text(TextManager::CLAIM_REWARD_IN_QUESTS);
  }
}

float ResultQuestController::CountSeconds(int gain) {
  if (gain < 100) return 0.6f;
  // Whole division makes steps: 250 / 100 is 2. Gains under 100 have left above, so the result is
  // at least 1.
  return static_cast<float>(std::min(gain / 100, 2));
}

void ResultQuestController::ShowClaim(int row, bool on) {
  if (auto& t = questClaimTexts[static_cast<size_t>(row)]) t->gameObject().SetActive(on);
}

void ResultQuestController::PrepareForAnimation() {
  for (int r = 0; r < kRows; ++r) {
    QuestItem* item = questItems[static_cast<size_t>(r)].get();
    if (!item) continue;
    if (GameDataManager::ShowTutorial) {
      item->gameObject().SetActive(false);
      continue;
    }
    item->ResultScreen_Hide();
    // An index of -1 marks a row without a quest, which has no goal to ask about.
    ShowClaim(r, item->index >= 0 && item->GoalReached());
  }
}

int ResultQuestController::ShowableQuestsCount() {
  QuestManager* quests = QuestManager::I.get();
  taken_ = 0;
  if (!quests) return 0;
  for (size_t s = 0; s < quests->questProgressesThisRun.size() && taken_ < kRows; ++s) {
    if (quests->questProgressesThisRun[s] == 0) continue;
    if (QuestItem* item = questItems[static_cast<size_t>(taken_)].get()) item->index = static_cast<int>(s);
    ++taken_;
  }
  return taken_;
}

void ResultQuestController::ShowQuestsAnimated() {
  // Rows are emptied first, so one that gets no quest below stays hidden.
  for (auto& item : questItems) {
    if (!item) continue;
    item->index = -1;
    item->gameObject().SetActive(false);
  }
  QuestManager* quests = QuestManager::I.get();
  taken_ = 0;
  for (size_t s = 0; quests && s < quests->questProgressesThisRun.size() && taken_ < kRows; ++s) {
    const int gained = quests->questProgressesThisRun[s];
    if (gained == 0) continue;
    QuestItem* item = questItems[static_cast<size_t>(taken_)].get();
    if (!item) break;
    ++taken_;
    item->index = static_cast<int>(s);
    item->gameObject().SetActive(true);
    // The stored progress already includes the run's gain: 120 stored with 50 gained starts the
    // row at 70.
    const int stored = item->GetCurrentProgress();
    // A gain above the stored progress (a quest renewed in the run) starts the row at 0.
    const int before = std::clamp(stored - gained, 0, kMaxProgress);
    Log::Message(fmt::format("OLD PROGRESS:{}   NEW PROGRESS:{}", before, stored));
    item->temporaryProgress = before;
    item->UpdateUI_ResultScreen(before);
  }
  engine::Ref<ResultQuestController> self = *this;
  for (int r = 0; r < taken_; ++r) {
    QuestItem* item = questItems[static_cast<size_t>(r)].get();
    ShowClaim(r, item->GoalReached());
    const bool last = r == taken_ - 1;
    // This loop sets all the rows going, so just the last one carries the callback; otherwise the
    // counting would start once per row.
    item->ResultScreen_AnimateIn(0, last ? std::function<void()>([self] {
                                   if (self) self->QuestsAnimationsCompleted();
                                 })
                                         : nullptr);
  }
}

// The handle is kept so that a press can stop the routine between rows.
void ResultQuestController::QuestsAnimationsCompleted() { counting_ = StartRoutine(ProgressQuests()); }

engine::Routine ResultQuestController::ProgressQuests() {
  if (inputCatcher) inputCatcher->SetActive(true);
  co_await engine::RealSeconds{kFirstWait};
  for (int r = 0; r < taken_; ++r) {
    engine::Ref<QuestItem> item = questItems[static_cast<size_t>(r)];
    if (!item || item->index == -1) continue;
    const int from = item->temporaryProgress, to = item->GetCurrentProgress();
    const float seconds = CountSeconds(to - from);
    questCounting = true;
    CountSound(true);
    tw::Float(static_cast<float>(from), static_cast<float>(to), seconds,
              [item](float v) {
                if (item) item->UpdateUI_ResultScreen(static_cast<int>(v));
              })
        .SetTarget(*this)
        .OnComplete([] {
          questCounting = false;
          CountSound(false);
        });
    // The tween runs on its own, so the wait covers its length and a gap: a gain of 150 holds the
    // next row back for 1.3 s.
    co_await engine::RealSeconds{seconds + kRowGap};
  }
  co_await engine::NextFrame{};
  if (inputCatcher) inputCatcher->SetActive(false);
}

void ResultQuestController::InputCatcherClicked() {
  // The routine stops first, or it would go on to the next row after the current tween is
  // completed.
  StopRoutine(counting_);
  tw::Complete(*this);
  if (inputCatcher) inputCatcher->SetActive(false);
  CountSound(false);
  questCounting = false;
  // Rows whose turn had not come have no tween to complete, so the rows in use are redrawn here.
  for (int r = 0; r < taken_; ++r) {
    if (QuestItem* item = questItems[static_cast<size_t>(r)].get(); item && item->index != -1)
      item->UpdateUI_ResultScreen(-1);
  }
}
