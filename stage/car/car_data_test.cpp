/*
 * Checks the tuning loader in two layers. The CarData tests feed small JSON texts to FromJson and
 * compare both the resulting values and the captured log, since a fallback must be usable and also
 * reported. The CarAssets tests load the real car files and hold them to balance and physics
 * rules, so they need the assets folder and can fail from a data edit alone. They call Load rather
 * than Get, so each test reads the files afresh instead of sharing the cache.
 */
#include "stage/car/car_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/testing/log_capture.h"

namespace {

using engine::testing::LogCapture;

// One valid tyre level with two wheels. It is a complete JSON array, so a test can embed it as it
// is or insert more levels before its closing bracket.
const char* kWheels = R"([
  {"wheelPositions":[{"x":-1,"y":-0.4},{"x":1,"y":-0.4}],"wheelScales":[{"x":1,"y":1},{"x":1,"y":1}],
   "colliderRadiuses":[0.4,0.4],"jointSuspensions":[{"x":90,"y":0.7,"z":4},{"x":90,"y":0.7,"z":4}]}
])";

// Covers three cases in one text: a good field, a field of the wrong type and absent fields.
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
  // A field that reads well must leave no message, or real problems would be lost among the noise.
  EXPECT_EQ(log.Count("field \"turboBurnRate\""), 0u);
  EXPECT_FLOAT_EQ(d.waterDeccelerationCoef, 0.98f);  // the asset's own default
  EXPECT_FLOAT_EQ(d.wheelRatioRear, 0.5f);
}

// Two entries grow to seven by repeating the 12, and one torque value fills all four levels. An
// empty table has no last entry to repeat, so it keeps the defaults.
TEST(CarData, ShortTablesArePaddedSoEveryLevelIndexes) {
  LogCapture log;
  CarData d = CarData::FromJson(R"({"maxSpeeds": [10, 12], "torqueForces": [300], "fuelAmounts": []})", "f.json");
  ASSERT_EQ(d.maxSpeeds.size(), 7u);
  EXPECT_FLOAT_EQ(d.maxSpeeds[1], 12);
  EXPECT_FLOAT_EQ(d.maxSpeeds[6], 12);
  EXPECT_EQ(d.torqueForces, std::vector<int>(4, 300));
  EXPECT_EQ(d.fuelAmounts.size(), 9u);  // empty: defaults
  EXPECT_TRUE(log.Contains("field \"maxSpeeds\" has 2 entries, 7 needed"));
  EXPECT_TRUE(log.Contains("field \"fuelAmounts\" is empty"));
  // LevelValue clamps at both ends: 99 becomes index 6 and gives 12, while -3 becomes index 0 and
  // gives 10.
  EXPECT_FLOAT_EQ(LevelValue(d.maxSpeeds, 99), 12);
  EXPECT_FLOAT_EQ(LevelValue(d.maxSpeeds, -3), 10);
}

TEST(CarData, WheelLevelsWithDisagreeingArraysKeepTheTemplatesWheels) {
  LogCapture log;
  std::string text = std::string(R"({"carWheelsUpgradesData": )") + kWheels + "}";
  // The text ends in a bracket and a brace, so size() - 2 is just before the closing bracket and
  // the new levels join the array. They hold, in order, a missing wheel scale, a negative radius
  // and a number where an object belongs.
  text.insert(text.size() - 2, R"(,{"wheelPositions":[{"x":0,"y":0}],"wheelScales":[],"colliderRadiuses":[0.4],
    "jointSuspensions":[{"x":90,"y":0.7,"z":4}]}, {"wheelPositions":[{"x":0,"y":0}],"wheelScales":[{"x":1,"y":1}],
    "colliderRadiuses":[-1],"jointSuspensions":[{"x":90,"y":0.7,"z":4}]}, 7)");
  CarData d = CarData::FromJson(text, "w.json");
  // Bad levels must keep their slots. Were they dropped, later tyre levels would move down to the
  // wrong index.
  ASSERT_EQ(d.carWheelsUpgradesData.size(), 4u);
  EXPECT_EQ(d.carWheelsUpgradesData[0].wheelCount(), 2);
  EXPECT_EQ(d.carWheelsUpgradesData[1].wheelCount(), 0);
  EXPECT_EQ(d.carWheelsUpgradesData[2].wheelCount(), 0);
  EXPECT_EQ(d.carWheelsUpgradesData[3].wheelCount(), 0);
  EXPECT_TRUE(log.Contains("carWheelsUpgradesData[1].wheelPositions\" and its sibling arrays differ"));
  EXPECT_TRUE(log.Contains("carWheelsUpgradesData[2].colliderRadiuses\" holds a radius that is not positive"));
  EXPECT_TRUE(log.Contains("\"carWheelsUpgradesData[3]\" is no object"));
}

// Two roads to the defaults: text that does not parse, and an id beyond the 16 cars, for which no
// file is expected. The second must still carry the requested id.
TEST(CarData, BrokenFilesAndMissingCarsGiveDefaults) {
  LogCapture log;
  CarData d = CarData::FromJson("{not json", "cars/1_broken.json");
  EXPECT_EQ(d.maxSpeeds, CarData::Defaults().maxSpeeds);
  EXPECT_TRUE(log.Contains("[CarData] cars/1_broken.json is no JSON object"));
  CarData missing = CarData::Load(42);
  EXPECT_EQ(missing.carId, 42);
  EXPECT_TRUE(log.Contains("No tuning file cars/42_*.json"));
}

// Three different values are used so that swapped components would show up.
TEST(CarData, SuspensionVectorsRoundTrip) {
  engine::JointSuspension2D s = CarWheelsData::VectorToJointSuspension({80, 0.6f, 3.5f});
  EXPECT_FLOAT_EQ(s.angle, 80);
  EXPECT_FLOAT_EQ(s.dampingRatio, 0.6f);
  EXPECT_FLOAT_EQ(s.frequency, 3.5f);
  engine::Vec3 v = CarWheelsData::JointSuspensionToVector(s);
  EXPECT_EQ(v, engine::Vec3(80, 0.6f, 3.5f));
  CarWheelsData w;
  w.InitArrays(3);
  EXPECT_EQ(w.wheelCount(), 3);
  EXPECT_EQ(w.jointSuspensions.size(), 3u);
}

// Strict, so two equal neighbours fail; a table padded by repeating its last entry fails as well.
// With from = 1 the first comparison is entry 2 against entry 1, leaving entry 0 out. Fewer than
// two entries to compare pass.
template <class T>
bool Rising(const std::vector<T>& t, size_t from = 0) {
  for (size_t i = from + 1; i < t.size(); ++i) {
    if (!(t[i] > t[i - 1])) return false;
  }
  return true;
}

// The counterpart for factors and costs, where a lower number is the better upgrade. It is equally
// strict and starts at entry 0.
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
    // The captured text is added to the failure message, so a bad asset names its field without a
    // second run.
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 0u) << "car " << id << ":\n" << log.Joined();
    EXPECT_EQ(d.carId, id);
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
    // Amounts and accelerations are compared from level 1, because level 0 stands for no turbo;
    // speeds must rise from the very first entry.
    EXPECT_TRUE(Rising(d.turboAmounts, 1) && Rising(d.turboAccelerations, 1) && Rising(d.turboSpeeds)) << id;
    // Turbo force fades to zero at this speed, so a first turbo at or below the top gas speed
    // would do nothing for a car already going flat out.
    EXPECT_GT(d.turboSpeeds[1], d.GetMaxSpeed()) << id;
    EXPECT_EQ(d.ammunations[0], 0) << id;
    // An assertion, not an expectation: the lines below index levels 0 to 3 and must not run on a
    // shorter list.
    ASSERT_EQ(d.carWheelsUpgradesData.size(), 4u) << id;
    int wheels = d.carWheelsUpgradesData[0].wheelCount();
    EXPECT_GE(wheels, 2) << id;
    // At least one wheel has to remain for the front end, since ground sensing tells rear from
    // front by this count.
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
  // Radians per step times 60 steps a second gives radians per second. With one sub-step and a
  // share of 1 it would be about 94, and a wheel of radius 0.4 could then roll at no more than
  // about 37.7 metres per second.
  const float maxSpin = engine::physics::PhysicsWorld::kMaxSubSteps * engine::physics::PhysicsWorld::kCapShare *
                        (engine::Mathf::PI / 2) * 60;
  for (int id = 0; id < CarData::kCarCount; ++id) {
    CarData d = CarData::Load(id);
    // Searches the whole table instead of taking the last entry, so this test does not depend on
    // the speeds being in rising order.
    float fastest = *std::max_element(d.turboSpeeds.begin(), d.turboSpeeds.end());
    for (const CarWheelsData& level : d.carWheelsUpgradesData) {
      for (size_t i = 0; i < level.colliderRadiuses.size(); ++i) {
        // The collider radius is stored before scaling, so the rolling radius needs the wheel's
        // scale. The absolute value keeps a mirrored wheel's radius positive.
        float r = level.colliderRadiuses[i] * std::fabs(level.wheelScales[i].x);
        // Asks for a quarter more than the turbo speed: a car reaching 34 needs wheels good for
        // over 42.5.
        EXPECT_GT(r * maxSpin, fastest * 1.25f) << "car " << id << " wheel " << i;
      }
    }
  }
}

}  // namespace
