#include "engine/core/static_resets.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& Resets() {
  // Made on first use: registrations run while the program's statics are made.
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

int StaticResets::Add(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return static_cast<int>(Resets().size());
}

void StaticResets::RunAll() {
  // A reset may touch a static whose owner registers late (first use): walk by index.
  auto& resets = Resets();
  for (size_t i = 0; i < resets.size(); ++i) resets[i]();
}

}  // namespace engine
