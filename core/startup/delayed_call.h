#pragma once

#include <functional>

#include "engine/core/object.h"

/// Runs a callback later without a routine of one's own: after game seconds,
/// after frame ends, or every frame for a while. The waits run on the progress
/// record's object (GameDataManager.I), so they outlive the scene that asked.
/// Each call is bound to an owner, the object or component that asked for it:
/// once the owner is destroyed the call is dropped instead of running into it.
class DelayedCall {
 public:
  using Callback = std::function<void()>;

  DelayedCall() = delete;

  /// After `delay` seconds of game time (never inside this call, even for 0).
  static void Call(const engine::Object& owner, Callback callback, float delay = 1);
  static void Call(const engine::Object& owner, float delay, Callback callback);
  /// After `frames` frame ends; with 0 or fewer the callback runs at once.
  static void CallAfterFrames(const engine::Object& owner, Callback callback, int frames = 1);
  static void CallNextFrame(const engine::Object& owner, Callback callback);
  /// Now, then once per frame while the duration lasts; each call first takes
  /// the frame's game time off the duration.
  static void CallEveryFrame(const engine::Object& owner, float duration, Callback callback);
  /// Stops every routine on the host, delayed calls and the host's own alike.
  static void StopAll();
};
