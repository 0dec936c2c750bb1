#pragma once

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/testing/headless_world.h"
#include "services/services.h"

namespace box_testing {

/// The remote values a fetch brings, as the splash's fetch would: written to the
/// stand-in's file, the online services started and the fetch completed.
/// False when the fetch did not succeed.
inline bool FetchRemoteValues(engine::testing::HeadlessWorld& world, const nlohmann::json& values) {
  std::ofstream(world.dataDir() / "remote_config.json") << values.dump();
  auto& config = services::Services::remoteConfig();
  auto init = config.InitializeOnlineServices();
  world.RunUntil([&] { return init.IsDone(); }, 60);
  auto fetch = config.FetchConfigs({}, {});
  world.RunUntil([&] { return fetch.IsDone(); }, 60);
  return fetch.IsDone() && fetch.Get().ok;
}

}  // namespace box_testing
