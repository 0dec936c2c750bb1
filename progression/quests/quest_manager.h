#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/startup/long_task.h"
#include "core/util/date_text.h"
#include "engine/core/object.h"

class QuestsData;
struct QuestStaticData;

/// The eight quest slots: their stored records and cool-down times, the progress
/// that stage events and menu actions add to them, and which slots moved during
/// the current run (the result screen shows those). A start-up task of the
/// splash that lives until the app ends.
///
/// A slot's record is four ints under "QUEST_2022_{slot}": quest id (a
/// definition's ID; -1 collected, waiting for its next quest; -2 not reachable),
/// progress, reward tier (0 to 3, fixed by the slot) and car (-1 any car, else
/// the car index that must be driven). Its next-quest time is a local wall time
/// under "NEXT_QUEST_TIME_2022_{slot}" in the four-digit-year date text.
///
/// Records are read through a small cache keyed by the stored text, so a frame
/// full of hits costs little; anything that changes the store (a cloud copy, a
/// wipe, another writer) shows at the next read.
class QuestManager : public LongTask {
 public:
  enum class QuestTypes : int {
    Drive = 0,
    Crates = 1,
    Barrels = 2,
    Zombies_all = 3,
    Zombies_shoot = 4,
    Zombies_big = 5,
    Balloons = 6,
    Airtime = 7,
    Drive_water = 8,
    Trees = 9,
    Boss_shoot = 10,
    Upgrade_max = 11,
    Chests_all = 12,
    Doubler = 13,
    Without_turbo = 14
  };
  static constexpr int kQuestTypeCount = 15;
  using TimePoint = DateText::TimePoint;
  using Record = std::vector<int>;

  static inline engine::Ref<QuestManager> I;
  static constexpr int QUEST_COUNT = 8;
  static constexpr int QuestDataMember_ID = 0;
  static constexpr int QuestDataMember_PROGRESS = 1;
  static constexpr int QuestDataMember_REWARD_TIER = 2;
  static constexpr int QuestDataMember_CAR = 3;
  /// Record ids that name no definition.
  static constexpr int kCollected = -1;
  static constexpr int kNotReachable = -2;
  /// The "no cool-down" time, 2000-01-01 0:00:00, and its stored text.
  static TimePoint minDate();
  static inline const std::string minDateStr = "01/01/2000 0:00:00";

  /// The definitions; the shipped file's (QuestsData::Shared) when unset.
  const QuestsData* data = nullptr;
  /// Progress each slot received during the current run; not stored.
  std::array<int, QUEST_COUNT> questProgressesThisRun{};
  /// Title templates by quest type, in the current language.
  std::array<std::string, kQuestTypeCount> questTitles;

  void Awake() override;
  void OnDestroy() override;
  void Init() override;

  /// Start-up step of the load sequence: the next-quest times of all slots start
  /// at the minimum date, once per install.
  void LoadQuests();
  void LoadQuestTitles();
  /// The definitions in use.
  static const QuestsData& Definitions();
  /// Forgets the read cache and the problems already logged (a new store, a test).
  static void RuntimeInit();

  // ---- records and times ----
  /// The slot's record, checked: a record that is short, names an unknown
  /// definition or one that offers nothing for its tier and kind, has a car that
  /// is neither -1 nor a car index, or a tier outside 0 to 3 reads as not
  /// reachable [-2, 0, 0, 0] (logged once with its slot). A slot that has no
  /// record yet reads the same, silently.
  static Record GetQuestSavedData(int questIndex);
  static void SetQuestSavedData(int questIndex, const Record& record);
  /// Whether anything is stored for the slot (the quest window's first start writes all eight).
  static bool HasQuestSavedData(int questIndex);
  /// The slot's next-quest time; the minimum date when missing or unreadable. A
  /// time further ahead than the slot's whole cool-down (the clock was set back)
  /// is brought back to now + that cool-down and stored.
  static TimePoint GetNextQuestTime(int questIndex);
  static void SetNextQuestTime(int questIndex, TimePoint dateTime);
  static bool IsQuestOnCooldown(int questIndex);
  static bool IsQuestNotReachable(int questIndex);
  static bool IsActiveQuest(const Record& record, int questIndex);
  static const QuestStaticData* GetQuestStaticDataByID(int ID);
  static const QuestStaticData* GetQuestStaticData(const Record& questSavedData);
  static Record CreateData(int ID, int progress, int rewardTier, int car) { return {ID, progress, rewardTier, car}; }
  /// Slots 0-1 tier 0, 2-3 tier 1, 4-5 tier 2, 6-7 tier 3; -1 for other indices.
  static int GetQuestRewardTierForQuestIndex(int index);

  // ---- progress reports ----
  /// Adds progress to the active slots of the given types that the selected car
  /// may advance, capped at each slot's goal; nothing while the tutorial is pending.
  void PotentionallyProgressedInQuest(int progressMade, std::span<const QuestTypes> potentionallyProgressedTypes);
  void PotentionallyProgressedInQuest(int progressMade, std::initializer_list<QuestTypes> types) {
    PotentionallyProgressedInQuest(progressMade, std::span<const QuestTypes>(types.begin(), types.size()));
  }
  /// Sets progress to an absolute value for car `carIndex` (-1: the selected car);
  /// the run remembers the change it made.
  void PotentionallySetProgressInQuest(int newProgress, int carIndex,
                                       std::span<const QuestTypes> potentionallyProgressedTypes);
  /// Upgrade_max: an exact-car quest follows its car's total upgrade levels, an
  /// any-car quest the largest total of the unlocked cars.
  void CheckForAllUpgradesQuest();
  /// Chests_all: each unlocked car's quest follows the chests collected on its level.
  void CheckForAllChestsQuest();
  void ResetProgressedQuestsThisRun();

  /// A slot that moved in this run: where its progress stood before the run and now.
  struct ProgressedQuest {
    int slot = 0;
    int progressBefore = 0;
    int progress = 0;
  };
  /// The first `maxRows` slots that moved in this run, in slot order.
  std::vector<ProgressedQuest> ProgressedQuestsThisRun(size_t maxRows = 4) const;

  // ---- counts ----
  /// Active slots whose progress reached a goal above 0.
  static int GetCompletedQuestsCount();
  static int CountOfQuestsWithAnyProgress();
  /// Slots whose record is not reachable, skipping slots with no record yet.
  static int CountOfLockedQuests();

  // ---- drawing quests ----
  /// A new record for the slot, never of `oldType` when one is given; the caller stores it.
  static Record GetRandomQuest(int questIndexInUI, std::optional<QuestTypes> oldType = std::nullopt);
  static void RegenerateAllQuests();
  /// Draws again the slots that are not reachable (unless the unlocked levels
  /// cannot fill more); returns the slots that now hold a quest.
  static std::vector<int> TryToGeneratePreviouslyNotReachableQuests();

  // ---- chest counts of a stage section ----
  /// Where the chest counts come from; unset, the balance asset's chest counts
  /// and the broken-chest flags the stage stores are read.
  static inline std::function<int(int levelID, int sectionID)> sectionTotalChests;
  static inline std::function<int(int levelID, int sectionID)> sectionCollectedChests;
  static int GetSectionTotalChests(int levelID, int sectionID);
  static int GetSectionCollectedChests(int levelID, int sectionID);

  /// The enum name ("Drive", "Zombies_all"), as analytics and the data file write it.
  static const char* TypeName(QuestTypes type);
  static std::optional<QuestTypes> TypeFromName(std::string_view name);

 private:
  enum class CarKinds { Any, Exact, Both };
  void SetProgress(int newProgress, int carIndex, QuestTypes type, CarKinds kinds);
};
