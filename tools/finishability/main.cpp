// finishability: drives the bot over stages along each car's balance path and
// prints (or writes into assets/README.md) the first step at which it finishes.
//   finishability --levels 1,2         the levels' sections, in this process
//   finishability --all [--jobs N]     all 16 levels in N processes (at most 3)
//   finishability --all --write README the same, the table put into README
//   finishability --probe L-S [A:]B    steps A (0)..B of the path on one section, one line each
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tools/finishability/finishability.h"

extern char** environ;

namespace {

std::vector<int> ParseLevels(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    const int level = std::atoi(part.c_str());
    if (level < 1 || level > 16) return {};
    out.push_back(level);
  }
  return out;
}

// Spreads the levels over `jobs` copies of this program, each writing its lines to a file.
std::vector<finishability::Result> RunInProcesses(int jobs, const std::filesystem::path& self) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("hillhorde-finishability-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::vector<std::string> groups(static_cast<size_t>(jobs));
  for (int level = 16; level >= 1; --level) {  // longest first, round robin
    std::string& g = groups[static_cast<size_t>((16 - level) % jobs)];
    if (!g.empty()) g += ',';
    g += std::to_string(level);
  }
  std::vector<pid_t> children;
  for (int j = 0; j < jobs; ++j) {
    const std::string out = (dir / ("part" + std::to_string(j))).string();
    std::vector<std::string> args = {self.string(), "--levels", groups[static_cast<size_t>(j)], "--out", out};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) == 0) children.push_back(pid);
  }
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  std::vector<finishability::Result> results;
  for (int j = 0; j < jobs; ++j) {
    std::ifstream in(dir / ("part" + std::to_string(j)));
    for (std::string line; std::getline(in, line);) {
      finishability::Result r;
      if (finishability::FromLine(line, &r)) results.push_back(r);
    }
  }
  fs::remove_all(dir);
  std::sort(results.begin(), results.end(),
            [](const auto& a, const auto& b) { return a.level * 10 + a.section < b.level * 10 + b.section; });
  return results;
}

int Usage() {
  std::cerr << "usage: finishability (--levels L[,L...] [--out FILE] | --all [--jobs N]) [--write README]\n"
               "       finishability --probe L-S [FROM:]TO\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::SetStderrLogLevel(engine::LogLevel::Error, false);
  std::vector<int> levels;
  bool all = false;
  int jobs = 3;
  std::string out, write;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--levels" && more) {
      levels = ParseLevels(argv[++i]);
      if (levels.empty()) return Usage();
    } else if (a == "--probe" && i + 2 < argc) {
      int level = 0, section = 0;
      if (std::sscanf(argv[i + 1], "%d-%d", &level, &section) != 2 || level < 1 || level > 16 || section < 1 ||
          section > 3)
        return Usage();
      int from = 0, upTo = 0;
      if (std::sscanf(argv[i + 2], "%d:%d", &from, &upTo) != 2) from = 0, upTo = std::atoi(argv[i + 2]);
      std::cout << finishability::Probe(level, section, from, upTo);
      return 0;
    } else if (a == "--all") {
      all = true;
    } else if (a == "--jobs" && more) {
      jobs = std::clamp(std::atoi(argv[++i]), 1, 3);
    } else if (a == "--out" && more) {
      out = argv[++i];
    } else if (a == "--write" && more) {
      write = argv[++i];
    } else {
      return Usage();
    }
  }
  if (!all && levels.empty()) return Usage();
  const std::vector<finishability::Result> results =
      all ? RunInProcesses(jobs, std::filesystem::read_symlink("/proc/self/exe")) : finishability::SearchLevels(levels);
  if (!out.empty()) {
    std::ofstream f(out);
    for (const auto& r : results) f << finishability::ToLine(r) << "\n";
    return f ? 0 : 1;
  }
  const std::string table = finishability::Table(results);
  std::cout << table;
  if (!write.empty() && !finishability::WriteIntoReadme(write, table)) {
    std::cerr << "finishability: could not write " << write << "\n";
    return 1;
  }
  return 0;
}
