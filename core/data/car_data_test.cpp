/*
 * Checks how a car's JSON record becomes a CarData: which bad input is logged, which value stands
 * in for it, and whether the records in the assets folder are well formed. Most tests pass literal
 * JSON to CarData::FromJson and look at both the returned record and the text a LogCapture
 * collected, so the capture has to exist before the call it observes. The MissingRecords fixture
 * goes through CarData::Load, which needs files, so it points the shared assets folder at a
 * temporary one and puts it back afterwards. The CarAssets tests load the real records and hold
 * them to rules of balance and physics.
 */
#include "core/data/car_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/util/resources.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/file_io.h"
#include "engine/testing/log_capture.h"

namespace {

using engine::testing::LogCapture;

// One tyre level with two equal wheels, as a JSON array. The closing bracket must stay the last
// character, because a test below inserts more levels just before it.
const char* kWheels = R"([
  {"wheelPositions":[{"x":-1,"y":-0.4},{"x":1,"y":-0.4}],"wheelScales":[{"x":1,"y":1},{"x":1,"y":1}],
   "colliderRadiuses":[0.4,0.4],"jointSuspensions":[{"x":90,"y":0.7,"z":4},{"x":90,"y":0.7,"z":4}]}
])";

TEST(CarData, MissingAndMistypedFieldsAreLoggedAndKeepTheirDefaults) {
  LogCapture log;
  CarData d =
      CarData::FromJson(R"({"carId": 3, "maxSpeeds": "fast", "turboBurnRate": 12, "rearWheels": 2})", "cars/3_x.json");
  EXPECT_EQ(d.carId, 3);
  EXPECT_FLOAT_EQ(d.turboBurnRate, 12);
  EXPECT_EQ(d.rearWheels, 2);
  EXPECT_EQ(d.maxSpeeds, CarData::Defaults().maxSpeeds);
  EXPECT_TRUE(log.Contains("[CarData] cars/3_x.json: field \"maxSpeeds\" has the wrong type"));
  EXPECT_TRUE(log.Contains("field \"accelerations\" is missing"));
  EXPECT_TRUE(log.Contains("field \"carWheelsUpgradesData\" is missing"));
  // A field that is present and well typed must leave no trace in the log, whatever the complaint
  // would say.
  EXPECT_EQ(log.Count("field \"turboBurnRate\""), 0u);
  EXPECT_FLOAT_EQ(d.waterDeccelerationCoef, 0.98f);  // the asset's own default
  EXPECT_FLOAT_EQ(d.wheelRatioRear, 0.5f);
}

TEST(CarData, ShortTablesArePaddedSoEveryLevelIndexes) {
  LogCapture log;
  // Three ways to fall short: maxSpeeds has two of seven entries and repeats its last one (12),
  // torqueForces has a single entry that fills all four levels, and fuelAmounts is empty, so there
  // is no last entry to repeat and the default table of nine is used.
  CarData d = CarData::FromJson(R"({"maxSpeeds": [10, 12], "torqueForces": [300], "fuelAmounts": []})", "f.json");
  ASSERT_EQ(d.maxSpeeds.size(), 7u);
  EXPECT_FLOAT_EQ(d.maxSpeeds[1], 12);
  EXPECT_FLOAT_EQ(d.maxSpeeds[6], 12);
  EXPECT_EQ(d.torqueForces, std::vector<int>(4, 300));
  EXPECT_EQ(d.fuelAmounts.size(), 9u);  // empty: defaults
  EXPECT_TRUE(log.Contains("field \"maxSpeeds\" has 2 entries, 7 needed"));
  EXPECT_TRUE(log.Contains("field \"fuelAmounts\" is empty"));
  // LevelValue clamps at both ends: 99 reads index 6, a padded 12, and -3 reads index 0, which is
  // 10.
  EXPECT_FLOAT_EQ(LevelValue(d.maxSpeeds, 99), 12);
  EXPECT_FLOAT_EQ(LevelValue(d.maxSpeeds, -3), 10);
}

TEST(CarData, WheelLevelsWithDisagreeingArraysKeepTheTemplatesWheels) {
  LogCapture log;
  std::string text = std::string(R"({"carWheelsUpgradesData": )") + kWheels + "}";
  // The text ends in "]}", so two characters before the end is still inside the array. Three bad
  // levels follow the good one: level 1 has no wheel scale for its one wheel, level 2 agrees in
  // length but has a radius of -1, and level 3 is a number instead of an object.
  text.insert(text.size() - 2, R"(,{"wheelPositions":[{"x":0,"y":0}],"wheelScales":[],"colliderRadiuses":[0.4],
    "jointSuspensions":[{"x":90,"y":0.7,"z":4}]}, {"wheelPositions":[{"x":0,"y":0}],"wheelScales":[{"x":1,"y":1}],
    "colliderRadiuses":[-1],"jointSuspensions":[{"x":90,"y":0.7,"z":4}]}, 7)");
  CarData d = CarData::FromJson(text, "w.json");
  // Bad levels are emptied, not dropped. Dropping one would shift the later levels down, and a
  // tyre level would then pick the wrong geometry.
  ASSERT_EQ(d.carWheelsUpgradesData.size(), 4u);
  EXPECT_EQ(d.carWheelsUpgradesData[0].wheelCount(), 2);
  EXPECT_EQ(d.carWheelsUpgradesData[1].wheelCount(), 0);
  EXPECT_EQ(d.carWheelsUpgradesData[2].wheelCount(), 0);
  EXPECT_EQ(d.carWheelsUpgradesData[3].wheelCount(), 0);
  EXPECT_TRUE(log.Contains("carWheelsUpgradesData[1].wheelPositions\" and its sibling arrays differ"));
  EXPECT_TRUE(log.Contains("carWheelsUpgradesData[2].colliderRadiuses\" holds a radius that is not positive"));
  EXPECT_TRUE(log.Contains("\"carWheelsUpgradesData[3]\" is no object"));
}

TEST(CarData, TheBodyPartsAndQuirksAreReadWithTheirUnitsAndOptionalPartsMayBeLeftOut) {
  LogCapture log;
  // Leaves out gun2 and hoverGlow, which are optional, and gives only two of the four wheel
  // picture scales.
  CarData d = CarData::FromJson(R"({"frame": {"mass": 24, "wheelMass": 1.7, "centerOfMass": {"x": 0.3, "y": 0.3},
      "tyreFriction": 1.05, "drag": 0.05},
    "outline": [{"x": -2, "y": 0}, {"x": 2, "y": 0}, {"x": 0, "y": 1.5}],
    "mounts": {"gun": {"x": 1, "y": 1.2}, "thruster": {"x": -2.1, "y": 0.2}, "hook": {"x": -2.8, "y": 0.9}},
    "quirks": {"wheatCloud": true, "wheelPictureScales": [1, 1.1]}})",
                                "cars/11_tow_truck.json");
  EXPECT_FLOAT_EQ(d.frame.mass, 24);
  EXPECT_EQ(d.frame.centerOfMass, engine::Vec2(0.3f, 0.3f));
  EXPECT_EQ(d.outline.size(), 3u);
  EXPECT_EQ(d.mounts.gun, engine::Vec2(1, 1.2f));
  EXPECT_FALSE(d.mounts.gun2.has_value());
  ASSERT_TRUE(d.mounts.hook.has_value());
  EXPECT_EQ(*d.mounts.hook, engine::Vec2(-2.8f, 0.9f));
  EXPECT_TRUE(d.quirks.wheatCloud);
  EXPECT_FALSE(d.quirks.hoverGlow);
  // The missing levels 2 and 3 repeat the last given scale, 1.1.
  EXPECT_EQ(d.quirks.wheelPictureScales, (std::vector<float>{1, 1.1f, 1.1f, 1.1f}));
  EXPECT_FLOAT_EQ(d.WheelPictureScale(3), 1.1f);
  // Past the table the scale is 1. LevelValue would clamp and give 1.1 here, so the two look-ups
  // are not interchangeable.
  EXPECT_FLOAT_EQ(d.WheelPictureScale(9), 1);
  // The search text has no closing quote, so "frame" also matches complaints about nested names
  // such as frame.mass, and "mounts" those about mounts.gun2.
  for (const char* field : {"frame", "outline", "mounts", "gun2", "hook", "hoverGlow"})
    EXPECT_EQ(log.Count(std::string("field \"") + field), 0u) << field;
  EXPECT_TRUE(log.Contains("field \"quirks.wheelPictureScales\" has 2 entries, 4 needed"));
}

TEST(CarData, BadBodyValuesAreNamedWithFileAndFieldAndKeepTheBuiltInOnes) {
  // Each row breaks one thing. The fields a row leaves out may be logged as well, so the test
  // looks for the row's own message and does not count messages.
  struct Case {
    const char* json;
    const char* logged;
  } cases[] = {
      {R"({"frame": 7})", "cars/2_x.json: field \"frame\" has the wrong type"},
      {R"({"frame": {"mass": -1, "wheelMass": 1, "centerOfMass": {"x": 0, "y": 0}, "tyreFriction": 1, "drag": 0}})",
       "field \"frame.mass\" or wheelMass is not positive"},
      {R"({"frame": {"mass": "heavy"}})", "field \"frame.mass\" has the wrong type"},
      {R"({"outline": [{"x": 0, "y": 0}, {"x": 1, "y": 0}]})", "field \"outline\" has fewer than 3 points"},
      {R"({"outline": [{"x": 0}]})", "field \"outline\" has the wrong type"},
      {R"({"mounts": {"gun": {"x": 1, "y": 1}, "thruster": {"x": 0, "y": 0}, "gun2": "roof"}})",
       "field \"mounts.gun2\" has the wrong type"},
      {R"({"quirks": {"hoverGlow": 1}})", "field \"quirks.hoverGlow\" has the wrong type"},
      {R"({"quirks": {"wheelPictureScales": [1, 0, 1, 1]}})", "field \"quirks.wheelPictureScales\" holds a scale"},
  };
  const CarData defaults = CarData::Defaults();
  for (const Case& c : cases) {
    LogCapture log;
    CarData d = CarData::FromJson(c.json, "cars/2_x.json");
    EXPECT_TRUE(log.Contains(c.logged)) << c.json << "\n" << log.Joined();
    // The same checks run for every row, whichever field it broke: a rejected value must end as
    // the built-in one, and a row about another field must not disturb these.
    EXPECT_FLOAT_EQ(d.frame.mass, defaults.frame.mass) << c.json;
    EXPECT_EQ(d.outline, defaults.outline) << c.json;
    EXPECT_FALSE(d.mounts.gun2.has_value()) << c.json;
    EXPECT_FALSE(d.quirks.hoverGlow) << c.json;
    // Asks only for positive scales, so the row with a 0 in its table fails if that 0 gets
    // through.
    for (float scale : d.quirks.wheelPictureScales) EXPECT_GT(scale, 0) << c.json;
  }
}

// A car whose record is missing or broken is still a whole car: car 0's, under its own id.
class MissingRecords : public ::testing::Test {
 protected:
  // Builds an assets folder that holds car 0's real record and nothing else, so every other car's
  // file is missing until a test writes it. The process id in the name keeps test programs running
  // at the same time out of each other's folder.
  void SetUp() override {
    // Must be read before SetAssetsFolder replaces it: the copy below takes its source from here
    // and TearDown restores it.
    saved_ = Resources::AssetsFolder();
    folder_ = std::filesystem::temp_directory_path() / ("hh_cars_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "cars");
    std::filesystem::copy_file(saved_ / "cars" / "0_hatchback.json", folder_ / "cars" / "0_hatchback.json");
    Resources::SetAssetsFolder(folder_);
  }
  // Restores the real folder before deleting the temporary one, so the setting does not point at a
  // removed folder. The deletion also matters to a later SetUp in the same process, since
  // copy_file by default refuses to overwrite an existing file.
  void TearDown() override {
    Resources::SetAssetsFolder(saved_);
    std::filesystem::remove_all(folder_);
  }
  void Write(const char* name, const char* text) { engine::platform::WriteFileAtomic(folder_ / "cars" / name, text); }
  std::filesystem::path saved_, folder_;
};

TEST_F(MissingRecords, AMissingOrBrokenRecordGivesCarZerosRecordUnderItsOwnId) {
  Write("4_monster_truck.json", "{not json");
  // This record parses and its wheel arrays agree in length, all being empty. It is the zero wheel
  // count at tyre level 0 that makes Load reject it.
  Write("6_supercar.json", R"({"carId": 6, "carWheelsUpgradesData": [{"wheelPositions": [], "wheelScales": [],
      "colliderRadiuses": [], "jointSuspensions": []}]})");
  // One row for each way to have no usable record: no file for 3, text that does not parse for 4,
  // no wheels for 6, and an id outside the line-up for 42.
  struct Case {
    int id;
    const char* logged;
  } cases[] = {{3, "Cannot read cars/3_saloon.json; car 3 uses car 0's record"},
               {4, "cars/4_monster_truck.json is no JSON object; car 4 uses car 0's record"},
               {6, "cars/6_supercar.json has no wheels at tyre level 0; car 6 uses car 0's record"},
               {42, "No car has the id 42; car 42 uses car 0's record"}};
  // Get caches, so this record may come from an earlier read of the real folder. The comparison
  // holds either way, because SetUp copies that same file.
  const CarData& first = CarData::Get(0);
  for (const Case& c : cases) {
    LogCapture log;
    // Uses Load and not Get, so that the substitute records made from this folder do not stay in
    // Get's cache for later tests.
    CarData d = CarData::Load(c.id);
    EXPECT_TRUE(log.Contains(c.logged)) << log.Joined();
    EXPECT_EQ(d.carId, c.id);
    // The kind comes from car 0 along with the rest; the id is the one thing that stays the
    // requested car's.
    EXPECT_EQ(d.kind, "hatchback");
    ASSERT_EQ(d.carWheelsUpgradesData.size(), 4u);
    EXPECT_EQ(d.carWheelsUpgradesData[0].wheelCount(), 2) << c.id;
    EXPECT_EQ(d.maxSpeeds, first.maxSpeeds);
    EXPECT_EQ(d.outline, first.outline);
  }
}

TEST(CarData, TextThatIsNoRecordGivesTheBuiltInCarWhichHasWheelsABodyAndMountsToo) {
  LogCapture log;
  CarData d = CarData::FromJson("{not json", "cars/1_broken.json");
  EXPECT_TRUE(log.Contains("[CarData] cars/1_broken.json is no JSON object"));
  EXPECT_EQ(d.maxSpeeds, CarData::Defaults().maxSpeeds);
  ASSERT_EQ(d.carWheelsUpgradesData.size(), 4u);
  for (const CarWheelsData& level : d.carWheelsUpgradesData) EXPECT_EQ(level.wheelCount(), 2);
  // Even the built-in car must gain from tyre upgrades: its rearmost wheel is larger at level 3
  // than at level 0.
  EXPECT_GT(d.carWheelsUpgradesData[3].colliderRadiuses[0], d.carWheelsUpgradesData[0].colliderRadiuses[0]);
  EXPECT_GE(d.outline.size(), 3u);
}

TEST(CarData, SuspensionVectorsRoundTrip) {
  // The vector's x is the angle, y the damping ratio and z the frequency. Swapping two of them in
  // both conversions would survive a round trip, so the named fields are checked in between.
  engine::JointSuspension2D s = CarWheelsData::VectorToJointSuspension({80, 0.6f, 3.5f});
  EXPECT_FLOAT_EQ(s.angle, 80);
  EXPECT_FLOAT_EQ(s.dampingRatio, 0.6f);
  EXPECT_FLOAT_EQ(s.frequency, 3.5f);
  engine::Vec3 v = CarWheelsData::JointSuspensionToVector(s);
  EXPECT_EQ(v, engine::Vec3(80, 0.6f, 3.5f));
  CarWheelsData w;
  w.InitArrays(3);
  EXPECT_EQ(w.wheelCount(), 3);
  // wheelCount reads colliderRadiuses alone, so the size of another array is checked separately.
  EXPECT_EQ(w.jointSuspensions.size(), 3u);
}

// True when each entry from index `from` on is strictly greater than the one before; equal
// neighbours fail. Entries before `from` are not looked at, and a table with nothing to compare
// passes.
template <class T>
bool Rising(const std::vector<T>& t, size_t from = 0) {
  for (size_t i = from + 1; i < t.size(); ++i) {
    // Written as a negated "greater than" so that a NaN, for which every comparison is false, also
    // fails.
    if (!(t[i] > t[i - 1])) return false;
  }
  return true;
}

// The mirror of Rising over the whole table: strictly smaller at each step, so a level that
// changes nothing fails.
template <class T>
bool Falling(const std::vector<T>& t) {
  for (size_t i = 1; i < t.size(); ++i) {
    if (!(t[i] < t[i - 1])) return false;
  }
  return true;
}

// Every car's file reads without a complaint, and every upgrade level changes something the player feels.
TEST(CarAssets, AllSixteenCarsLoadCleanlyAndEveryLevelCounts) {
  for (int id = 0; id < CarData::kCarCount; ++id) {
    LogCapture log;
    CarData d = CarData::Load(id);
    // The captured log is printed on failure, which shows the complaint behind the error count.
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0u) << "car " << id << ":\n" << log.Joined();
    EXPECT_EQ(d.carId, id);
    EXPECT_EQ(d.kind, CarKind(id));
    EXPECT_GE(d.outline.size(), 5u) << id;
    EXPECT_GT(d.frame.mass, 5 * d.frame.wheelMass) << id;
    EXPECT_TRUE(Rising(d.maxSpeeds)) << id;
    EXPECT_TRUE(Rising(d.accelerations)) << id;
    EXPECT_TRUE(Rising(d.fuelAmounts)) << id;
    EXPECT_TRUE(Rising(d.torqueForces)) << id;
    EXPECT_TRUE(Rising(d.hillAccelerationCoefs)) << id;
    EXPECT_TRUE(Rising(d.ammunations)) << id;
    EXPECT_TRUE(Falling(d.fuelBurnRates)) << id;
    EXPECT_TRUE(Falling(d.armorCoefs)) << id;
    EXPECT_TRUE(Falling(d.weightCoefs)) << id;
    EXPECT_TRUE(Falling(d.waterSlowdownRatio)) << id;
    // Turbo level 0 is no turbo; every level after it is stronger, longer and faster.
    EXPECT_EQ(d.turboAmounts[0], 0) << id;
    // Amounts and accelerations are compared from level 1 on, because level 0 has no turbo.
    // turboSpeeds must rise from level 0 as well.
    EXPECT_TRUE(Rising(d.turboAmounts, 1) && Rising(d.turboAccelerations, 1) && Rising(d.turboSpeeds)) << id;
    // The turbo force is zero at turboSpeeds, so the first turbo level must reach beyond the top
    // speed of the best transmission, or it would add nothing once the car is at full speed.
    EXPECT_GT(d.turboSpeeds[1], d.GetMaxSpeed()) << id;
    EXPECT_EQ(d.ammunations[0], 0) << id;
    ASSERT_EQ(d.carWheelsUpgradesData.size(), 4u) << id;
    int wheels = d.carWheelsUpgradesData[0].wheelCount();
    EXPECT_GE(wheels, 2) << id;
    // Leaves at least one wheel for the front end, which ground sensing treats apart from the
    // rear.
    EXPECT_LT(d.rearWheels, wheels) << id;
    for (const CarWheelsData& level : d.carWheelsUpgradesData) EXPECT_EQ(level.wheelCount(), wheels) << id;
    // Bigger tyres with each level.
    for (size_t lvl = 1; lvl < 4; ++lvl)
      EXPECT_GT(d.carWheelsUpgradesData[lvl].colliderRadiuses[0], d.carWheelsUpgradesData[lvl - 1].colliderRadiuses[0]);
  }
}

// Box2D turns a body by at most pi/2 a step and the world splits a step into at
// most kMaxSubSteps; a wheel that must spin faster than that slips and caps the car.
TEST(CarAssets, EveryWheelCanRollAtTheCarsFastestTurboSpeed) {
  // The fastest spin in radians per second: a quarter turn per substep, times the substeps, times
  // the share of that cap, times 60 steps a second. One substep at full share gives about 94,
  // which lets a 0.4 m wheel roll at about 38 metres per second.
  const float maxSpin = engine::physics::PhysicsWorld::kMaxSubSteps * engine::physics::PhysicsWorld::kCapShare *
                        (engine::Mathf::PI / 2) * 60;
  for (int id = 0; id < CarData::kCarCount; ++id) {
    CarData d = CarData::Load(id);
    // Searches the whole table, so the result does not depend on the last level being the fastest.
    // The table must not be empty, as the iterator is dereferenced at once.
    float fastest = *std::max_element(d.turboSpeeds.begin(), d.turboSpeeds.end());
    for (const CarWheelsData& level : d.carWheelsUpgradesData) {
      for (size_t i = 0; i < level.colliderRadiuses.size(); ++i) {
        // The stored radius is before scaling, so the rolling radius needs the wheel's x scale.
        // Its absolute value is used because a negative scale would mirror the wheel, not shrink
        // it.
        float r = level.colliderRadiuses[i] * std::fabs(level.wheelScales[i].x);
        // Radius times spin is the speed at the rim, and it must beat the fastest turbo speed by a
        // quarter: a car reaching 40 needs wheels good for more than 50.
        EXPECT_GT(r * maxSpin, fastest * 1.25f) << "car " << id << " wheel " << i;
      }
    }
  }
}

}  // namespace
