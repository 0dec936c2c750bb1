/*
 * Runs callbacks after a delay, after some frames or on each frame for a while, as routines on the
 * GameDataManager. The owner passed in does not run the routine; it only decides, by a check just
 * before the callback, whether the call still happens.
 */
#include "core/startup/delayed_call.h"

#include "core/data/game_data_manager.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace {

// The owner by its handle: the call holds no pointer to it.
struct Owner {
  uint32_t slot, generation;
  explicit Owner(const engine::Object& o) : slot(o.handleSlot()), generation(o.handleGeneration()) {}
  bool alive() const { return engine::Object::IsAlive(slot, generation); }
};

// Null when there is no manager; callers then skip the call, which is logged here.
GameDataManager* Host(const char* what) {
  GameDataManager* host = GameDataManager::I.get();
  if (!host) engine::LogError(std::string("[DelayedCall] ") + what + " without a GameDataManager; the call is dropped");
  return host;
}

engine::Routine AfterSeconds(Owner owner, float delay, DelayedCall::Callback callback) {
  co_await engine::Seconds{delay};
  if (owner.alive()) callback();
}

engine::Routine AfterFrames(Owner owner, int frames, DelayedCall::Callback callback) {
  for (int i = 0; i < frames; ++i) co_await engine::EndOfFrame{};
  if (owner.alive()) callback();
}

// Time is deducted before the call, so the step that uses up the duration still calls back: 0.05 s
// at 0.02 s a frame gives three calls. A duration of zero or less gives none.
engine::Routine EveryFrame(Owner owner, float duration, DelayedCall::Callback callback) {
  while (duration > 0) {
    duration -= engine::time().deltaTime;
    if (!owner.alive()) co_return;
    callback();
    co_await engine::NextFrame{};
  }
}

}  // namespace

void DelayedCall::Call(const engine::Object& owner, Callback callback, float delay) {
  if (GameDataManager* host = Host("Call")) host->StartRoutine(AfterSeconds(Owner(owner), delay, std::move(callback)));
}

void DelayedCall::Call(const engine::Object& owner, float delay, Callback callback) {
  Call(owner, std::move(callback), delay);
}

void DelayedCall::CallAfterFrames(const engine::Object& owner, Callback callback, int frames) {
  // Runs at once inside the caller, with no need for a host.
  if (frames <= 0) {
    callback();
    return;
  }
  if (GameDataManager* host = Host("CallAfterFrames"))
    host->StartRoutine(AfterFrames(Owner(owner), frames, std::move(callback)));
}

void DelayedCall::CallNextFrame(const engine::Object& owner, Callback callback) {
  CallAfterFrames(owner, std::move(callback), 1);
}

void DelayedCall::CallEveryFrame(const engine::Object& owner, float duration, Callback callback) {
  if (GameDataManager* host = Host("CallEveryFrame"))
    host->StartRoutine(EveryFrame(Owner(owner), duration, std::move(callback)));
}

// Acts on the host's routines as a whole, not on one owner's calls.
void DelayedCall::StopAll() {
  if (GameDataManager* host = GameDataManager::I.get()) host->StopAllRoutines();
}
