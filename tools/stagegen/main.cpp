// stagegen: writes every stage file of assets/stages/ from the level plan and
// the balance asset. Run it from the repository (or give the assets folder);
// the output is the same on every machine, so the files are committed.
//
//   build/tools/stagegen/stagegen [ASSETS_DIR] [--check]
//
// --check writes nothing and exits 1 when a committed file differs.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/stagegen/generator.h"

namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assets = "assets";
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else {
      assets = arg;
    }
  }
  std::filesystem::path levels = assets / "stages" / "levels.json", balance = assets / "data" / "game_data.json";
  if (!std::filesystem::exists(levels) || !std::filesystem::exists(balance)) {
    std::cerr << "stagegen: no " << levels << " or " << balance << "\n";
    return 2;
  }
  stagegen::Output out = stagegen::Generate(Read(levels), Read(balance));
  if (!out.error.empty()) {
    std::cerr << "stagegen: " << out.error << "\n";
    return 2;
  }
  int differing = 0;
  for (const auto& [name, text] : out.files) {
    std::filesystem::path path = assets / "stages" / name;
    if (check) {
      if (Read(path) != text) {
        std::cerr << "stagegen: " << path.string() << " differs from what the plan makes\n";
        ++differing;
      }
      continue;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f) {
      std::cerr << "stagegen: can't write " << path << "\n";
      return 2;
    }
  }
  if (!check) std::cout << "stagegen: wrote " << out.files.size() << " stage files to " << (assets / "stages") << "\n";
  return differing == 0 ? 0 : 1;
}
