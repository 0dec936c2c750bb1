// The committed stage files against the balance asset and the theme art.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "art/themes/theme_art.h"
#include "core/data/game_data.h"
#include "core/util/vector_extension.h"
#include "stage/run/road_curve.h"
#include "stage/run/stage_file.h"
#include "stage/run/stage_name.h"

namespace {

// Loads the tutorial and the stages of 16 levels with 3 sections each, then checks the files
// against two other sources: the balance data for distances and chest counts, and the theme art
// for scenery. Both tests go through one loader, which pairs each file with the scene name it was
// asked for under, so level and section can be parsed from that name and compared with the file's
// own.
struct Stage {
  std::string scene;
  StageFile file;
};

std::vector<Stage> AllStages() {
  std::vector<Stage> out;
  std::vector<std::string> names{std::string(StageName::kTutorial)};
  for (int l = 1; l <= 16; ++l) {
    for (int s = 1; s <= 3; ++s) names.push_back(StageName::Of(l, s));
  }
  // A file that fails to load is reported and left out, so the rest are still checked, and the
  // expected count of 1 + 16 * 3 = 49 fails too.
  for (const std::string& name : names) {
    StageLoad load = StageFile::Load(name);
    EXPECT_TRUE(load.file) << load.error;
    if (load.file) out.push_back({name, std::move(*load.file)});
  }
  return out;
}

TEST(StageContent, EveryStageLoadsAndMeetsTheBalanceAsset) {
  const GameData balance = GameData::Load();
  std::vector<Stage> stages = AllStages();
  ASSERT_EQ(stages.size(), 49u);
  for (const Stage& s : stages) {
    const StageFile& f = s.file;
    SCOPED_TRACE(s.scene);
    std::optional<StageId> id = StageName::Parse(s.scene);
    EXPECT_EQ(f.startX, 0);
    EXPECT_NEAR(f.endX - f.finishX, 12, 1e-3f);
    EXPECT_GT(f.roadEndX() - f.endX, 40);  // room to brake
    std::vector<int> chestIds;
    for (const StageEntity& e : f.entities) {
      EXPECT_GE(e.position.x, f.roadStartX());
      EXPECT_LE(e.position.x, f.roadEndX());
      if (e.kind == "chest") chestIds.push_back(e.fields.at("id").get<int>());
      if (e.kind.starts_with("zombie") || e.kind.starts_with("legacy")) {
        EXPECT_GT(e.position.x, f.startX + 30);
      }
    }
    std::sort(chestIds.begin(), chestIds.end());
    // The tutorial's name doesn't parse to a level and section, so it has no balance entry to meet
    // and is checked for its turbo trigger instead.
    if (!id) {
      ASSERT_TRUE(f.turboTriggerX);
      EXPECT_LT(f.startX, *f.turboTriggerX);
      EXPECT_LT(*f.turboTriggerX, f.finishX);
      EXPECT_TRUE(chestIds.empty());
      continue;
    }
    EXPECT_EQ(f.level, id->level);
    EXPECT_EQ(f.section, id->section);
    EXPECT_EQ(f.finishX - f.startX, balance.GetSectionDistance(id->level, id->section));
    // Both indexes start at zero: stage 2-3 reads entry 1 of the counts and member 2 of that
    // entry.
    int chests = VectorExtension::GetIntMemberByIndexInt(balance.chestsCounts[static_cast<size_t>(id->level - 1)],
                                                         id->section - 1);
    // Three chests must give the ids 0, 1, 2 in any file order; a gap or a repeat such as 0, 0, 2
    // fails.
    std::vector<int> expected(static_cast<size_t>(chests));
    for (int i = 0; i < chests; ++i) expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(chestIds, expected);
  }
}

TEST(StageContent, EveryThemeHasEveryPieceOfSceneryItsStagesPlace) {
  std::map<std::string, std::set<std::string>> used;
  std::set<std::string> themes;
  for (const Stage& s : AllStages()) {
    themes.insert(s.file.theme);
    for (const StageEntity& e : s.file.entities) {
      if (e.kind == "decor") used[s.file.theme].insert(e.fields.at("type").get<std::string>());
    }
  }
  EXPECT_EQ(themes.size(), 6u);
  for (const std::string& theme : themes) {
    auto t = art::themes::ThemeNamed(theme);
    ASSERT_TRUE(t) << theme;
    std::vector<std::string> drawn = art::themes::SceneryTypes(*t);
    for (const std::string& type : used[theme]) {
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), type), drawn.end()) << theme << " has no " << type;
    }
  }
}

}  // namespace
