/*
 * Holds the pass in use and the player's way through it. Loading takes the remote text, or the
 * built-in one when that is rejected, and has to come before StartNewPassIfChanged, which compares
 * the loaded month with the saved one. Points, month and one state per checkpoint live in the
 * player preferences. Added points turn crossed checkpoints from Normal to Claim, and a claim pays
 * and leaves them Claimed, except for the last, which goes back to Normal to be earned again.
 */
#include "progression/quests/quest_pass_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/util/log.h"
#include "engine/core/clock.h"
#include "engine/core/static_resets.h"
#include "services/services.h"

[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(QuestPassManager::I, QuestPassManager::openBox, QuestPassManager::checkpointClaimed);

namespace {

std::string StateKey(int index) { return fmt::format("QuestPassCheckpoint_{}", index); }

int TodaysMonth() {
  auto day = std::chrono::floor<std::chrono::days>(engine::Clock::LocalNow());
  return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day{day}.month()));
}

// Null doubles as the sign of a reward that is no box, which Claim and Pay both test.
const char* BoxOf(QuestPassManager::RewardType type) {
  switch (type) {
    case QuestPassManager::RewardType::SmallBox:
      return "box_small";
    case QuestPassManager::RewardType::HeavyBox:
      return "box_big";
    case QuestPassManager::RewardType::MegaBox:
      return "mega_box";
    default:
      return nullptr;
  }
}

}  // namespace

void QuestPassManager::Awake() { I = this; }

void QuestPassManager::OnDestroy() {
  // A newer manager may have taken the place already, and must keep it.
  if (I.get() == this) I = nullptr;
}

void QuestPassManager::LoadData() { LoadData(TodaysMonth()); }

void QuestPassManager::LoadData(int month) {
  const std::string& builtIn = defaultPassData.empty() ? BuiltInQuestPasses() : defaultPassData;
  UsePasses(services::Services::remoteConfig().GetJson("questPasses", builtIn), month);
}

void QuestPassManager::UsePasses(const std::string& text, int month) {
  const std::string& builtIn = defaultPassData.empty() ? BuiltInQuestPasses() : defaultPassData;
  std::string why;
  std::optional<QuestPassesJSON> passes = QuestPassesJSON::Parse(text, &why);
  if (!passes && text != builtIn) {
    Log::Error(fmt::format("[QuestPass] Remote questPasses rejected ({}); the built-in passes are used", why));
    passes = QuestPassesJSON::Parse(builtIn, &why);
  }
  if (!passes) {
    Log::Error(fmt::format("[QuestPass] The built-in passes are unusable ({}); the pass pays nothing", why));
    // Empty checkpoints keep index lookups valid; they ask 0 points and pay 0 coins.
    Data = QuestPassData{month, std::vector<QuestPassCheckpointData>(n)};
    return;
  }
  Data = passes->Choose(month);
  Log::Config(fmt::format("[QuestPass] The pass of month {} is loaded", Data.month));
}

int QuestPassManager::GetTotalPointsNeededForCheckpoint(int checkpointIndex) const {
  int total = 0;
  // The checkpoint itself is included: with 0, 10 and 20 points asked, index 2 needs 30. An index
  // past the end gives the full total, a negative one 0.
  int last = std::min(checkpointIndex, static_cast<int>(Data.checkpoints.size()) - 1);
  for (int i = 0; i <= last; ++i) total += Data.checkpoints[static_cast<size_t>(i)].questPoints;
  return total;
}

const QuestPassCheckpointData& QuestPassManager::Checkpoint(int index) const {
  static const QuestPassCheckpointData none;
  if (index < 0 || index >= static_cast<int>(Data.checkpoints.size())) return none;
  return Data.checkpoints[static_cast<size_t>(index)];
}

int QuestPassManager::Points() const {
  // Cut on reading as well, since points saved under one set of passes may exceed the total of the
  // next.
  return std::clamp(PlayerPrefsBridge::GetInt("QuestPassPoints", 0), 0, GetTotalPointsNeededForCheckpoint(n - 1));
}

void QuestPassManager::Points(int points) {
  PlayerPrefsBridge::SetInt("QuestPassPoints", std::clamp(points, 0, GetTotalPointsNeededForCheckpoint(n - 1)));
}

QuestPassManager::CheckpointState QuestPassManager::GetState(int index) {
  int v = PlayerPrefsBridge::GetInt(StateKey(index), 0);
  return v >= 0 && v <= 2 ? static_cast<CheckpointState>(v) : CheckpointState::Normal;
}

void QuestPassManager::SetState(int index, CheckpointState state) {
  PlayerPrefsBridge::SetInt(StateKey(index), static_cast<int>(state));
}

// -1 matches no calendar month, so the first start begins a pass.
int QuestPassManager::LastPassMonth() { return PlayerPrefsBridge::GetInt("QuestPass_Month", -1); }
void QuestPassManager::LastPassMonth(int month) { PlayerPrefsBridge::SetInt("QuestPass_Month", month); }

bool QuestPassManager::StartNewPassIfChanged() {
  if (LastPassMonth() == Data.month) return false;
  LastPassMonth(Data.month);
  // A missing state already reads as Normal and is not written just to say so.
  for (int i = 1; i < n; ++i) {
    if (PlayerPrefsBridge::HasKey(StateKey(i))) SetState(i, CheckpointState::Normal);
  }
  // The first checkpoint asks 0 points, so MarkCrossed cannot open it; it is opened here.
  SetState(0, CheckpointState::Claim);
  if (PlayerPrefsBridge::HasKey("QuestPassPoints")) Points(0);
  Log::State(fmt::format("[QuestPass] A new pass: month {}", Data.month));
  return true;
}

bool QuestPassManager::AddPoints(int pointsToAdd) {
  // While the last checkpoint waits to be claimed, points are refused, not saved up.
  if (GetState(n - 1) == CheckpointState::Claim) return false;
  int old = Points();
  Points(old + std::max(0, pointsToAdd));
  MarkCrossed(old, Points());
  return true;
}

void QuestPassManager::MarkCrossed(int from, int to) {
  for (int i = 0; i < n; ++i) {
    int total = GetTotalPointsNeededForCheckpoint(i);
    // Above from, up to and including to: with totals 0, 10 and 30, going from 10 to 30 opens
    // checkpoint 2 and leaves 1 alone. Claimed checkpoints stay claimed.
    if (from < total && total <= to && GetState(i) == CheckpointState::Normal) SetState(i, CheckpointState::Claim);
  }
}

bool QuestPassManager::Claim(int index, const std::function<void()>& afterCount) {
  if (index < 0 || index >= n || GetState(index) != CheckpointState::Claim) return false;
  // Checked before the state changes, so the box is not lost; Pay relies on it and calls openBox
  // unchecked.
  if (BoxOf(static_cast<RewardType>(Checkpoint(index).rewardType)) && !openBox) {
    Log::Error(
        fmt::format("[QuestPass] Checkpoint {} pays a box and no box screen is there; it stays claimable", index));
    return false;
  }
  // Claimed before paying: a claim that is interrupted never pays a second time.
  SetState(index, CheckpointState::Claimed);
  Pay(Checkpoint(index));
  // The last checkpoint can be earned repeatedly, so the one before it marks the pass as complete.
  if (index == n - 2) services::Services::analytics().CustomEvent("questpass_complete");
  if (index == n - 1) {
    // Back to the total of the checkpoint before, so the last can be crossed again: with totals 0,
    // 10 and 30, points drop from 30 to 10.
    Points(GetTotalPointsNeededForCheckpoint(n - 2));
    if (afterCount) afterCount();
    SetState(index, CheckpointState::Normal);
  }
  if (checkpointClaimed) checkpointClaimed();
  return true;
}

int QuestPassManager::ClaimedCount() {
  int count = 0;
  // The last checkpoint returns to Normal once claimed, so its claims do not add to the count.
  for (int i = 0; i < n; ++i) count += GetState(i) == CheckpointState::Claimed ? 1 : 0;
  return count;
}

void QuestPassManager::Pay(const QuestPassCheckpointData& data) const {
  auto type = static_cast<RewardType>(data.rewardType);
  switch (type) {
    case RewardType::Coins:
      BalanceManager::AddCoins(data.rewardQuantity);
      return;
    case RewardType::Gems:
      BalanceManager::AddGems(data.rewardQuantity);
      return;
    case RewardType::Fuel:
      if (GameDataManager::I) GameDataManager::I->AddFuel(data.rewardQuantity);
      return;
    default:
      break;
  }
  const char* box = BoxOf(type);
  if (box) openBox(box);
}
