// The stage generator: the committed stage files are exactly what the plan
// makes, and a broken plan or balance asset is refused with the field named.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/util/resources.h"
#include "tools/stagegen/generator.h"

namespace {

// A file that can't be loaded reads as empty text, so in the comparison below it shows up as a
// difference.
std::string Asset(const char* path) { return Resources::LoadText(path).value_or(""); }

// Compares in both directions: each generated file must be committed with the same text, and no
// committed file may be left that the plan doesn't make. Any change to the generator's output,
// even the order of its random draws, fails here until the stage files are written again.
TEST(Stagegen, RebuildsEveryCommittedStageFileByteForByte) {
  std::string levels = Asset("stages/levels.json"), balance = Asset("data/game_data.json");
  ASSERT_FALSE(levels.empty());
  stagegen::Output out = stagegen::Generate(levels, balance);
  ASSERT_EQ(out.error, "");
  EXPECT_EQ(out.files.size(), 49u);  // 16 levels of three sections and the tutorial
  std::set<std::string> committed;
  for (auto& entry : std::filesystem::directory_iterator(Resources::AssetsFolder() / "stages")) {
    std::string name = entry.path().filename().string();
    // The plan lives in the same folder as the files made from it, but it is input, not output.
    if (name != "levels.json") committed.insert(name);
  }
  for (const auto& [name, text] : out.files) {
    // erase returns how many names it removed, so it both tests for the file and crosses it off.
    // What remains after the loop are stale files.
    EXPECT_TRUE(committed.erase(name)) << name << " is not committed";
    EXPECT_EQ(Asset(("stages/" + name).c_str()), text) << name << " differs; run build/tools/stagegen/stagegen";
  }
  // The message is evaluated only when the check fails, which is when the set has a first name to
  // show.
  EXPECT_TRUE(committed.empty()) << "no plan makes " << *committed.begin();
  // Twice from the same plan: the same bytes.
  EXPECT_EQ(stagegen::Generate(levels, balance).files, out.files);
}

// Each case spoils one thing in otherwise good assets, so the error can come from nothing else.
TEST(Stagegen, RefusesABrokenPlanOrBalanceNamingTheField) {
  using nlohmann::json;
  const json levels = json::parse(Asset("stages/levels.json"));
  const json balance = json::parse(Asset("data/game_data.json"));
  struct Case {
    const char* what;
    std::function<void(json& levels, json& balance)> spoil;
    // A piece of the expected error, not the whole line. Some pieces run past the closing quote of
    // the field name to pin down the reason too.
    const char* field;
  };
  const Case cases[] = {
      {"no theme", [](json& l, json&) { l["levels"][2].erase("theme"); }, "levels[2].theme\" is missing"},
      {"an unknown theme", [](json& l, json&) { l["levels"][0]["theme"] = "moon"; }, "levels[0].theme"},
      {"a grade as text", [](json& l, json&) { l["levels"][4]["terrain"]["maxGrade"] = "steep"; },
       "levels[4].terrain.maxGrade\" is not a number"},
      {"levels out of order", [](json& l, json&) { l["levels"][1]["level"] = 5; }, "levels[1].level"},
      {"a skin past the list", [](json& l, json&) { l["levels"][0]["skins"]["boss"] = {7}; },
       "levels[0].skins.boss[0]"},
      {"two flags for three sections",
       [](json& l, json&) {
         l["levels"][3]["water"] = {true, false};
       },
       "levels[3].water"},
      {"no zone list", [](json& l, json&) { l["levels"][5].erase("zones"); }, "levels[5].zones\" is missing"},
      {"an unknown zone",
       [](json& l, json&) {
         // The first name is valid, so the error has to point at index 1.
         l["levels"][8]["zones"] = {"mud", "lava"};
       },
       "levels[8].zones[1]"},
      {"no crate ids", [](json& l, json&) { l["levels"][6]["crateIds"] = json::array(); }, "levels[6].crateIds"},
      {"the tutorial's finish before its start", [](json& l, json&) { l["tutorial"]["finish"] = -10; },
       "tutorial.finish"},
      {"a short balance table", [](json&, json& b) { b["sectionDistances"].erase(3); }, "sectionDistances"},
      {"a negative chest count", [](json&, json& b) { b["chestsCounts"][2]["y"] = -1; }, "chestsCounts[2]"},
      {"fewer cars than levels", [](json&, json& b) { b["carCount"] = 15; }, "carCount"},
  };
  for (const Case& c : cases) {
    // Fresh copies, so one case's damage doesn't reach the next.
    json l = levels, b = balance;
    c.spoil(l, b);
    // Goes back to text because Generate takes text, which puts each case through the parser as
    // well.
    stagegen::Output out = stagegen::Generate(l.dump(), b.dump());
    EXPECT_TRUE(out.files.empty()) << c.what;
    EXPECT_NE(out.error.find(c.field), std::string::npos) << c.what << ": " << out.error;
  }
  // Text that can't be parsed has no field to name, so the file name is what is checked.
  EXPECT_NE(stagegen::Generate("{ not json", balance.dump()).error.find("stages/levels.json"), std::string::npos);
}

}  // namespace
