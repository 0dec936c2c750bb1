// Stage files are read strictly: the first wrong field refuses the file with one line naming it.
#include "stage/run/stage_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "stage/run/road_curve.h"

namespace {

using nlohmann::json;

// The valid stage both StageFile tests start from. Its marks fit its road, which runs from -20 to
// 140, so a test can spoil one field without upsetting another.
json GoodStage() {
  return json::parse(R"({
    "version": 1, "seed": 5, "level": 2, "section": 3, "theme": "farmland",
    "start": 0, "finish": 100, "end": 112,
    "surface": {"friction": 0.9, "points": [[-20, 0], [0, 0], [40, 3], [80, -1], [140, 0]]},
    "levelData": {"smallZombieSkins": [0, 3], "bigZombieSkins": [], "bigRunningZombieSkins": [1],
                  "bossZombieSkins": [], "enableSnow": true, "groundParticles": ["#b58955", "#7a5430"]},
    "crateIds": [0, 1],
    "entities": [{"kind": "zombie_small", "x": 30, "y": 2}, {"kind": "chest", "x": 60, "y": 1, "id": 0}]
  })");
}

TEST(StageFile, AGoodFileReadsWhole) {
  StageLoad load = StageFile::Parse(GoodStage().dump(), "stages/test.json");
  ASSERT_TRUE(load.file) << load.error;
  const StageFile& f = *load.file;
  EXPECT_EQ(f.level, 2);
  EXPECT_EQ(f.section, 3);
  EXPECT_EQ(f.finishX - f.startX, 100);
  EXPECT_TRUE(f.levelData.enableSnow);
  EXPECT_EQ(f.levelData.smallZombieSkins.size(), 2u);
  ASSERT_EQ(f.entities.size(), 2u);
  EXPECT_EQ(f.entities[1].kind, "chest");
  // The id is no member of StageEntity; it is reached through the kept JSON entry.
  EXPECT_EQ(f.entities[1].fields["id"], 0);
  EXPECT_EQ(f.entities[1].index, 1);
  // The first colour of the list sits at key 0, so its red, 0xb5, must come back unblended.
  EXPECT_FLOAT_EQ(f.levelData.groundParticlesGradient.Evaluate(0).r, 0xb5 / 255.f);
}

// Each case spoils a fresh copy in one place, so the named field is the only possible cause of the
// refusal. The expected text is a piece of the message: some cases check only the field's name,
// others the reason as well. A new check in the parser needs a case here.
TEST(StageFile, TheFirstWrongFieldRefusesTheFileAndIsNamed) {
  struct Case {
    std::function<void(json&)> spoil;
    const char* field;
  } cases[] = {
      {[](json& j) { j["version"] = 2; }, "\"version\""},
      {[](json& j) { j.erase("theme"); }, "\"theme\" is missing"},
      {[](json& j) {
         // The x stays a number and only the height is text, so the pair must be refused for its
         // second half.
         j["surface"]["points"][2] = {50, "high"};
       },
       "\"surface.points[2]\""},
      {[](json& j) { j["surface"]["points"][3][0] = 30; }, "\"surface.points[3]\" is not right of the one before"},
      {[](json& j) { j["finish"] = -5; }, "\"finish\" is not right of the start"},
      {[](json& j) { j["end"] = 500; }, "\"end\" lies beyond the road"},
      {[](json& j) { j["levelData"]["bossZombieSkins"] = {9}; }, "\"levelData.bossZombieSkins[0]\""},
      {[](json& j) { j["levelData"]["groundParticles"][1] = "brown"; }, "\"levelData.groundParticles[1]\""},
      {[](json& j) { j["levelData"]["enableSnow"] = 1; }, "\"levelData.enableSnow\""},
      {[](json& j) { j["entities"][1].erase("x"); }, "\"entities[1].x\" is missing"},
      {[](json& j) { j["entities"][0]["kind"] = ""; }, "\"entities[0].kind\""},
      {[](json& j) { j["crateIds"] = {-1}; }, "\"crateIds[0]\""},
  };
  for (const Case& c : cases) {
    json j = GoodStage();
    c.spoil(j);
    StageLoad load = StageFile::Parse(j.dump(), "stages/test.json");
    EXPECT_FALSE(load.file) << c.field;
    EXPECT_NE(load.error.find(c.field), std::string::npos) << load.error;
    // The name given to Parse must show up in the message, though no such file is opened.
    EXPECT_NE(load.error.find("stages/test.json"), std::string::npos) << load.error;
  }
  // Text cut off in the middle is refused at the root, before any field is looked at.
  EXPECT_FALSE(StageFile::Parse("{\"version\": 1,", "stages/cut.json").file);
  // Relies on the assets having no stage 99_9; the message must still name the path that was
  // tried.
  EXPECT_NE(StageFile::Load("lvl_99_9").error.find("stages/lvl_99_9.json"), std::string::npos);
}

// Level and sloping stretches alternate here, so all the tangents come out 0 and each climb or
// drop eases between its two heights.
TEST(RoadCurve, PassesThroughItsPointsWithoutOvershootingThem) {
  const engine::Vec2 points[] = {{0, 0}, {10, 0}, {20, 5}, {24, 5}, {30, -2}, {50, -2}};
  RoadCurve curve(points);
  for (engine::Vec2 p : points) EXPECT_NEAR(curve.HeightAt(p.x), p.y, 1e-4f);
  // A step of 0.25 is exact in a float, so the loop really reaches 50.
  for (float x = 0; x <= 50; x += 0.25f) {
    float y = curve.HeightAt(x);
    EXPECT_GE(y, -2 - 1e-4f) << x;
    EXPECT_LE(y, 5 + 1e-4f) << x;
  }
  EXPECT_NEAR(curve.HeightAt(22), 5, 1e-4f);  // a level top stays level
  EXPECT_EQ(curve.HeightAt(-30), 0);          // flat beyond the ends
  EXPECT_EQ(curve.HeightAt(90), -2);
  // Steps of 3 reach 48; the next would be 51 and is cut to 50, so the last sample lies on the
  // requested end.
  std::vector<engine::Vec2> sampled = curve.Sample(0, 50, 3);
  EXPECT_EQ(sampled.front().x, 0);
  EXPECT_EQ(sampled.back().x, 50);
  EXPECT_NE(std::find_if(sampled.begin(), sampled.end(), [](engine::Vec2 p) { return p.x == 24; }), sampled.end());
}

}  // namespace
