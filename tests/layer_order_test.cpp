// The library order of the top CMakeLists.txt holds: a folder includes and
// links only itself and the folders above it, so no two libraries form a cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every path in these tests starts here; without the environment variable the test has to run from
// the source root.
fs::path Root() {
  const char* root = std::getenv("HILLHORDE_ROOT");
  return root ? fs::path(root) : fs::current_path();
}

// A file that can't be opened gives an empty string instead of an error, so a folder without a
// CMakeLists.txt later just has no match.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The folders of the game in the order the top CMakeLists.txt adds them, up to the executable.
std::vector<std::string> Layers() {
  std::vector<std::string> out;
  const std::string text = Slurp(Root() / "CMakeLists.txt");
  // With multiline, ^ matches at each line start, so an indented or commented-out call is not
  // taken, nor is a path with a slash.
  const std::regex add(R"(^add_subdirectory\((\w+)\))", std::regex::ECMAScript | std::regex::multiline);
  for (std::sregex_iterator it(text.begin(), text.end(), add), end; it != end; ++it) {
    out.push_back((*it)[1]);
    if (out.back() == "app") break;
  }
  return out;
}

// The rank is the position in the list: "engine" is 0 and "core" is 2. A name outside the list
// gets -1, which is below every layer, so external libraries pass both comparisons.
long Rank(const std::vector<std::string>& layers, const std::string& folder) {
  auto it = std::find(layers.begin(), layers.end(), folder);
  return it == layers.end() ? -1 : it - layers.begin();
}

TEST(LayerOrder, TheListNamesEveryGameFolderOnceInTheDecidedOrder) {
  EXPECT_EQ(Layers(), (std::vector<std::string>{"engine", "services", "core", "art", "progression", "store", "stage",
                                                "world", "menu", "scenes", "app"}));
}

TEST(LayerOrder, EveryFolderIncludesOnlyItselfAndTheFoldersAboveIt) {
  std::vector<std::string> layers = Layers();
  ASSERT_FALSE(layers.empty());
  // Only quoted includes with a folder count, and the first folder is captured:
  // "core/data/game_data_manager.h" gives core.
  const std::regex include(R"(^\s*#\s*include\s*"(\w+)/)", std::regex::ECMAScript | std::regex::multiline);
  int files = 0;
  for (const std::string& folder : layers) {
    for (const auto& entry : fs::recursive_directory_iterator(Root() / folder)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      ++files;
      const std::string text = Slurp(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
        long used = Rank(layers, (*it)[1]);
        // Equal ranks pass because a folder may include itself. For world (7), stage (6) passes
        // and menu (8) fails.
        EXPECT_TRUE(used <= Rank(layers, folder)) << fs::relative(entry.path(), Root()).string() << " includes "
                                                  << (*it)[1] << "/, which comes after it in the library list";
      }
    }
  }
  EXPECT_GT(files, 100);
}

TEST(LayerOrder, EveryFolderLinksOnlyTheFoldersAboveIt) {
  std::vector<std::string> layers = Layers();
  std::regex library(R"(hh_folder_library\((\w+)\s+DEPS([^)]*)\))");
  // The colon is part of a word, so a target such as a::b stays whole and is not split into folder
  // names.
  std::regex word(R"([\w:]+)");
  int folders = 0;
  for (const std::string& folder : layers) {
    fs::path file = Root() / folder / "CMakeLists.txt";
    std::string text = Slurp(file);
    std::smatch m;
    if (!std::regex_search(text, m, library)) continue;
    ++folders;
    EXPECT_EQ(m[1].str(), folder);
    const std::string deps = m[2];
    for (std::sregex_iterator it(deps.begin(), deps.end(), word), end; it != end; ++it) {
      // Strictly less here, since a library can't list itself as a dependency.
      long used = Rank(layers, it->str());
      EXPECT_TRUE(used < Rank(layers, folder))
          << folder << " links " << it->str() << ", which does not come before it in the library list";
    }
  }
  EXPECT_GE(folders, 9);
}

}  // namespace
