#include "engine/testing/headless_world.h"

#include <cstdlib>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/main_thread.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/platform.h"

namespace engine::testing {

std::chrono::system_clock::time_point HeadlessWorld::kStartTime() {
  using namespace std::chrono;
  return sys_days{year{2026} / June / 15} + hours{12};
}

HeadlessWorld::HeadlessWorld() : HeadlessWorld(Options{}) {}

HeadlessWorld::HeadlessWorld(Options options) : options_(options) {
  // A write queued before this world never meets its statics or its folder.
  platform::WaitForWrites();
  StaticResets::RunAll();
  std::string tmpl = (std::filesystem::temp_directory_path() / "hillhorde-test-XXXXXX").string();
  if (char* made = mkdtemp(tmpl.data())) dataDir_ = made;
  platform::SetDataFolder(dataDir_);
  // Painted art is cached beside the data, so every test starts cold and cleans up.
  platform::SetCacheFolder(dataDir_ / "cache");
  Clock::SetTestTime(kStartTime());
  Clock::SetTestUtcOffset(std::chrono::minutes(0));
  Random::InitState(options.seed);
  MainThread::Clear();
  engine_ = std::make_unique<Engine>(std::make_unique<FixedFrameClock>());
}

HeadlessWorld::~HeadlessWorld() {
  // The results of the writes reach their owners while they live, and the
  // folder is removed only once nothing writes into it any more.
  platform::WaitForWrites();
  engine_.reset();
  platform::WaitForWrites();
  MainThread::Clear();
  StaticResets::RunAll();
  Clock::UseSystemClock();
  if (!options_.keepDataFolder && !dataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

GameObject& HeadlessWorld::CreateGameObject(std::string name, Transform* parent) {
  return engine_->scenes().active().CreateGameObject(std::move(name), parent);
}

void HeadlessWorld::LoadScene(const std::string& name, SceneManager::Builder build) {
  if (build) engine_->scenes().Register(name, std::move(build));
  engine_->scenes().LoadScene(name);
  engine_->RunFrame();
}

}  // namespace engine::testing
