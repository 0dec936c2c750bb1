#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
class QuestItem;

/// The quest rows beside the result: up to four quests the run advanced, in
/// slot order, each drawn first at its progress before the run and then
/// counted up to the stored progress, one row after another.
class ResultQuestController : public engine::Component {
 public:
  static constexpr int kRows = 4;
  static inline engine::Ref<ResultQuestController> I;
  /// Set while a row counts.
  static inline bool questCounting = false;

  std::array<engine::Ref<QuestItem>, kRows> questItems;
  std::array<engine::Ref<engine::ui::Text>, kRows> questClaimTexts;
  /// Over the screen while the rows count; a press jumps to the end.
  engine::Ref<engine::GameObject> inputCatcher;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PrepareForAnimation();
  /// How many rows will show; gives the advanced slots to the first rows.
  int ShowableQuestsCount();
  void ShowQuestsAnimated();
  void InputCatcherClicked();
  void QuestsAnimationsCompleted();

  /// Seconds a row takes to count a gain: 0.6 below 100, else its whole hundreds, at most 2.
  static float CountSeconds(int gain);
  static constexpr float kFirstWait = 0.5f, kRowGap = 0.3f;

 private:
  engine::Routine ProgressQuests();
  void ShowClaim(int row, bool on);
  int taken_ = 0;
  engine::RoutineHandle counting_;
};
