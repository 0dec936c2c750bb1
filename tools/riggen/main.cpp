// Writes the game's rigs into assets/rigs/ (or the folder given): the same
// files on every machine, since the generator is seeded.
#include <cstdio>
#include <filesystem>

#include "art/rigs/rig_set.h"
#include "engine/platform/file_io.h"

int main(int argc, char** argv) {
  std::filesystem::path assets = argc > 1 ? argv[1] : "assets";
  for (const auto& rig : art::rigs::AllRigs()) {
    std::filesystem::path file = assets / rig.path;
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    if (!engine::platform::WriteFileAtomic(file, art::rigs::RigText(rig.data), &error)) {
      std::fprintf(stderr, "riggen: %s: %s\n", file.c_str(), error.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
  }
  return 0;
}
