#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "services/detail/answers.h"
#include "services/games_service.h"

namespace services {

/// The games service on this machine. Slots live in <data>/games_service/ as
/// NAME.bin (the bytes) and NAME.json (description and last-modified time);
/// achievements in achievements.json there. A second version of a slot
/// (NAME.conflict.bin / .json, as another device would leave it) is resolved at
/// the next open: the newer one stays.
class LocalGamesService : public GamesService {
 public:
  LocalGamesService();

  void Activate() override;
  bool IsSignedIn() const override { return activated_ && signedIn_; }
  engine::Future<Status> SignInSilently() override;
  engine::Future<Status> SignInInteractively() override;
  engine::Future<SlotOpenResult> OpenSlot(const std::string& name) override;
  engine::Future<SlotReadResult> ReadSlot(const SavedGameSlot& slot) override;
  engine::Future<Status> CommitSlot(const SavedGameSlot& slot, std::vector<uint8_t> bytes,
                                    const std::string& description) override;
  engine::Future<Status> UnlockAchievement(const std::string& id) override;
  engine::Future<Status> IncrementAchievement(const std::string& id, int steps) override;
  engine::Future<Status> SetAchievementStepsAtLeast(const std::string& id, int steps) override;

  struct AchievementState {
    bool unlocked = false;
    int steps = 0;
  };
  /// What the service holds for an achievement (tests and tools).
  AchievementState achievement(const std::string& id) const;

  static std::filesystem::path Folder();
  /// Leaves a second version of a slot, as a save from another device would.
  static bool WriteConflictingVersion(const std::string& name, const std::vector<uint8_t>& bytes,
                                      const std::string& description, engine::Clock::TimePoint lastModified);

 private:
  struct SlotMeta {
    std::string description;
    engine::Clock::TimePoint lastModified{};
  };

  engine::Future<Status> SignIn(const char* call);
  /// Failure status when the call cannot run now, else nullopt.
  std::optional<Status> Refusal(const Behaviour& b, std::string_view usualFailure) const;
  SlotMeta ResolveAndReadMeta(const std::string& name) const;
  engine::Future<Status> ChangeAchievement(const char* call, const std::string& id,
                                           std::function<void(AchievementState&)> change, const char* what);
  void LoadAchievements();
  bool SaveAchievements() const;

  detail::Answers answers_;
  bool activated_ = false;
  bool signedIn_ = false;
  uint64_t nextHandle_ = 1;
  std::map<std::string, uint64_t> openSlots_;
  std::map<std::string, AchievementState> achievements_;
};

}  // namespace services
