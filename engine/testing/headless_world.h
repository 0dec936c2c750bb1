#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace engine::testing {

/// The fixture every test builds on: a current engine with the fixed 1/60 s
/// frame clock, a fresh temporary data folder (removed afterwards) that also
/// holds the cache folder, the test wall clock at kStartTime (UTC, offset 0),
/// the global Random seeded with 1, and every registered static as the program
/// started (StaticResets), both when it is made and when it goes.
class HeadlessWorld {
 public:
  struct Options {
    bool keepDataFolder = false;
    uint64_t seed = 1;
  };
  /// 2026-06-15 12:00:00 UTC, a Monday.
  static std::chrono::system_clock::time_point kStartTime();

  HeadlessWorld();
  explicit HeadlessWorld(Options options);
  ~HeadlessWorld();
  HeadlessWorld(const HeadlessWorld&) = delete;
  HeadlessWorld& operator=(const HeadlessWorld&) = delete;

  Engine& engine() { return *engine_; }
  SceneManager& scenes() { return engine_->scenes(); }
  Scene& scene() { return engine_->scenes().active(); }
  Time& time() { return engine_->time(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  void RunFrames(int count = 1) { engine_->RunFrames(count); }
  bool RunUntil(const std::function<bool()>& pred, int maxFrames) { return engine_->RunUntil(pred, maxFrames); }
  /// Registers (if given) and loads a scene, running the frame that swaps it in.
  void LoadScene(const std::string& name, SceneManager::Builder build = nullptr);

 private:
  Options options_;
  std::filesystem::path dataDir_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
