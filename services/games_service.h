#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/future.h"
#include "services/status.h"

namespace services {

/// A saved-game slot as the games service describes it after an open.
struct SavedGameSlot {
  std::string name;
  std::string description;
  /// When the slot was last committed (UTC); the epoch for a slot never written.
  engine::Clock::TimePoint lastModified{};
  /// Ties reads and the commit to one open; 0 when the open failed.
  uint64_t handle = 0;
  bool isOpen() const { return handle != 0; }
};

struct SlotOpenResult {
  Status status;
  SavedGameSlot slot;
};

struct SlotReadResult {
  Status status;
  std::vector<uint8_t> bytes;
};

/// The platform games service: sign-in, saved-game slots and achievements.
/// Every answer arrives on the main thread on a later frame, and may never
/// arrive at all: callers keep their own time limits.
class GamesService {
 public:
  virtual ~GamesService() = default;

  /// Makes the service client; sign-ins do it themselves when it was not done.
  virtual void Activate() = 0;
  /// The client exists and a sign-in succeeded in this run.
  virtual bool IsSignedIn() const = 0;
  /// Signs in without asking the player (it works when they agreed before).
  virtual engine::Future<Status> SignInSilently() = 0;
  /// Signs in with the platform's screens; the player may cancel ("Canceled").
  virtual engine::Future<Status> SignInInteractively() = 0;

  /// Opens the slot `name`, creating it empty when missing; conflicting versions
  /// are resolved to the most recently saved one.
  virtual engine::Future<SlotOpenResult> OpenSlot(const std::string& name) = 0;
  /// The bytes of an open slot (empty for a slot never written).
  virtual engine::Future<SlotReadResult> ReadSlot(const SavedGameSlot& slot) = 0;
  /// Replaces the slot's bytes and description, stamps its last-modified time and
  /// closes it: the next write needs a new open.
  virtual engine::Future<Status> CommitSlot(const SavedGameSlot& slot, std::vector<uint8_t> bytes,
                                            const std::string& description) = 0;

  virtual engine::Future<Status> UnlockAchievement(const std::string& id) = 0;
  /// Advances an incremental achievement by `steps`.
  virtual engine::Future<Status> IncrementAchievement(const std::string& id, int steps) = 0;
  /// Raises an incremental achievement to at least `steps` (never lowers it).
  virtual engine::Future<Status> SetAchievementStepsAtLeast(const std::string& id, int steps) = 0;
};

}  // namespace services
