/*
 * Decides whether a rewarded video may start and keeps the table of live requesters, one slot per
 * kind. A request has to name an owner, find no show running and find a video loaded. It then
 * clears old flags and hands the rest to a new AdShow, which finds its requester again through
 * Requester when it has something to report. The current show and the table are shared state
 * behind function-local statics. A menu requester must write currentActiveMenuAdController before
 * it asks.
 */
#include "store/ads/ad_manager.h"

#include <array>
#include <string>

#include "core/save/player_prefs_bridge.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "services/services.h"
#include "store/ads/ad_show.h"

namespace {

// Indexed by the numeric value of AdRequester, so every kind that registers must have a value
// below 4.
std::array<engine::Ref<RewardedAdRequester>, 4>& Requesters() {
  static std::array<engine::Ref<RewardedAdRequester>, 4> requesters;
  return requesters;
}

engine::Ref<AdShow>& Current() {
  static engine::Ref<AdShow> show;
  return show;
}

bool IsMenuRequester(AdRequester kind) { return kind == AdRequester::Shop || kind == AdRequester::Topbar; }

// A request that started no show leaves the running show's requester named.
void NoShowFor(AdRequester asked) {
  // Only menu requests write currentActiveMenuAdController, so a refused level request has nothing
  // to undo.
  if (!IsMenuRequester(asked)) return;
  AdRequester running = AdManager::CurrentShowOwner();
  // If the shop asks while the top bar's video runs, the field says Shop by now and goes back to
  // Topbar. With a level show or none under way it becomes None.
  AdManager::currentActiveMenuAdController = IsMenuRequester(running) ? running : AdRequester::None;
}

// AdShow only ever sets these flags to true, so without this a second show would begin with the
// first one's success and closed still set.
void ClearFlags(AdRequester kind) {
  if (RewardedAdRequester* r = AdManager::Requester(kind)) {
    r->success = false;
    r->closed = false;
  }
}

}  // namespace

const char* AdRequesterName(AdRequester kind) {
  switch (kind) {
    case AdRequester::Level:
      return "result screen";
    case AdRequester::Shop:
      return "shop";
    case AdRequester::Topbar:
      return "top bar";
    default:
      return "nobody";
  }
}

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(
    AdManager::adReward, AdManager::currentActiveMenuAdController, AdManager::showTimeLimitSeconds,
    AdManager::OnGamePausedForAd, AdManager::OnGameResumedAfterAd);
// A show and the requesters belong to the world that made them.
[[maybe_unused]] const int kShowsForgotten = engine::StaticResets::Add([] {
  Current() = nullptr;
  for (auto& r : Requesters()) r = nullptr;
});

services::RewardedAd& AdManager::RewardedAd() {
  // The SDK keeps the first object it made; asking again gives the same one.
  static const std::string unitId = services::AdvertisingSettings::Load().rewardedAdUnitId;
  return services::Services::advertising().GetRewardedAd(unitId);
}

bool AdManager::IsAdReady() { return RewardedAd().IsAdReady(); }

bool AdManager::ShowRewardedAd(bool level) {
  // Copied now because ending an older show further down may clear the field.
  const AdRequester owner = level ? AdRequester::Level : currentActiveMenuAdController;
  if (owner == AdRequester::None) {
    Log::Error("[AD] A video was asked for with no menu requester named; nothing shows");
    return false;
  }
  // A show that has already given the game back does not block here; it is ended below instead.
  if (ShowRunning()) {
    Log::Message(std::string("[AD] A video is already on its way; the ") + AdRequesterName(owner) +
                 "'s request is dropped");
    NoShowFor(owner);
    return false;
  }
  if (!IsAdReady()) {
    Log::Message("[AD] No video is loaded yet; asking for one");
    RewardedAd().LoadAd();
    // A show past its time limit may still be waiting for its events, in which case the field
    // returns to that show's owner and not to None.
    NoShowFor(owner);
    return false;
  }
  if (level) {
    ClearFlags(AdRequester::Level);
  } else {
    ClearFlags(AdRequester::Shop);
    ClearFlags(AdRequester::Topbar);
  }
  // This show has given the game back but may still be listening to the shared ad object. Ending
  // it keeps the new video's events from paying the old requester.
  if (AdShow* old = Current().get()) old->End("a new video was asked for");
  engine::GameObject& go = engine::CreateGameObject("[AdShow]");
  // The show has to outlive a scene change, or its events would find nobody to pay or to resume
  // the game.
  engine::DontDestroyOnLoad(go);
  AdShow& show = go.AddComponent<AdShow>();
  show.owner = owner;
  // Set before Begin, so that handlers of OnGamePausedForAd already see a show running.
  Current() = show;
  show.Begin();
  return true;
}

void AdManager::SentAdEvents() {
  const int n = PlayerPrefsBridge::GetInt("adViews", 0) + 1;
  PlayerPrefsBridge::SetInt("adViews", n);
  Log::Message("[AD STUFF] Total ads viewed: " + std::to_string(n));
  // Milestones fall on 5, 10, 15, 20, 25 and 30; a count of 35 is logged only as a total.
  if (n <= 30 && n % 5 == 0) Log::Message("[AD STUFF] Milestone AdsView_" + std::to_string(n));
}

void AdManager::ImpressionSuccessEvent(const services::AdInfo&) {}

RewardedAdRequester* AdManager::Requester(AdRequester kind) {
  if (kind == AdRequester::None) return nullptr;
  return Requesters()[static_cast<size_t>(kind)].get();
}

void AdManager::Register(RewardedAdRequester& requester) {
  // A later requester of the same kind takes the slot over from the earlier one.
  Requesters()[static_cast<size_t>(requester.requesterKind())] = requester;
}

void AdManager::Unregister(RewardedAdRequester& requester) {
  AdRequester kind = requester.requesterKind();
  auto& slot = Requesters()[static_cast<size_t>(kind)];
  // A requester that was already replaced must not empty the slot of its successor.
  if (slot.get() != &requester) return;
  slot = nullptr;
  if (IsMenuRequester(kind) && currentActiveMenuAdController == kind) currentActiveMenuAdController = AdRequester::None;
}

bool AdManager::ShowRunning() {
  const AdShow* show = Current().get();
  return show && !show->ended() && !show->gameGivenBack();
}

// Unlike ShowRunning, this still names the owner after the game was given back, for as long as the
// show can be paid.
AdRequester AdManager::CurrentShowOwner() {
  const AdShow* show = Current().get();
  return show && !show->ended() ? show->owner : AdRequester::None;
}

void AdManager::Reset() {
  // Comes before the slots are emptied, so the owner still gets its OnAdClose.
  if (AdShow* show = Current().get()) show->End("reset");
  Current() = nullptr;
  for (auto& r : Requesters()) r = nullptr;
  currentActiveMenuAdController = AdRequester::None;
  adReward = kStartAdReward;
  showTimeLimitSeconds = kShowTimeLimitSeconds;
}
