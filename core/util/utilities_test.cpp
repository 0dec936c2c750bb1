/*
 * Checks the small shared helpers on plain values: shuffling and picking from lists, reading
 * vector components, moving transforms, and printing event data. The random tests seed the
 * engine's generator first, so their counts repeat from run to run. The printing tests compare
 * captured log lines, and the transform test needs a HeadlessWorld for its objects.
 */
#include "core/util/utilities.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>
#include <vector>

#include "core/util/collection_extensions.h"
#include "core/util/extensions.h"
#include "core/util/vector_extension.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace {

TEST(CollectionExtensions, ShuffleKeepsElementsAndSwapsPairsHalfTheTime) {
  engine::Random::InitState(7);
  std::vector<int> none, one{5};
  CollectionExtensions::Shuffle(none);
  CollectionExtensions::Shuffle(one);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<int>{5});

  int swapped = 0;
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> two{1, 2};
    CollectionExtensions::Shuffle(two);
    swapped += two[0] == 2;
  }
  // A fair swap has a standard deviation of about 22 over 2000 rounds, so a margin of 100 leaves
  // room for chance but still catches a biased shuffle.
  EXPECT_NEAR(swapped, 1000, 100);

  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  CollectionExtensions::Shuffle(many);
  // Sorting a copy shows that no element was lost or doubled, without tying the test to one
  // particular order.
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(CollectionExtensions, RandomElementCoversTheListAndRefusesAnEmptyOne) {
  engine::Random::InitState(3);
  std::vector<char> list{'a', 'b', 'c'};
  std::map<char, int> seen;
  for (int i = 0; i < 300; ++i) seen[CollectionExtensions::GetRandomElement(list)]++;
  EXPECT_EQ(seen.size(), 3u);
  std::vector<int> empty;
  // An empty list has no element to return, so callers must check for one or expect the exception.
  EXPECT_THROW(CollectionExtensions::GetRandomElement(empty), std::out_of_range);
}

TEST(VectorExtension, MembersByIndex) {
  engine::Vec3 v{2.9f, -1.5f, 3};
  EXPECT_EQ(VectorExtension::GetIntMemberByIndexInt(v, 0), 2);
  EXPECT_EQ(VectorExtension::GetIntMemberByIndexInt(v, 1), -1);
  EXPECT_EQ(VectorExtension::GetIntMemberByIndexInt(v, 2), 3);
  EXPECT_EQ(VectorExtension::GetIntMemberByIndexInt(v, 3), INT_MIN);
  EXPECT_EQ(VectorExtension::GetIntMemberByIndexInt(v, -1), INT_MIN);
  // Converting a float outside the int range is undefined in C++, so these values must be caught
  // before the cast. Not-a-number shares INT_MIN with a bad index.
  EXPECT_EQ(VectorExtension::GetIntMemberByIndexInt({1e20f, -1e20f, NAN}, 0), INT_MAX);
  EXPECT_EQ(VectorExtension::GetIntMemberByIndexInt({1e20f, -1e20f, NAN}, 1), INT_MIN);
  EXPECT_EQ(VectorExtension::GetIntMemberByIndexInt({1e20f, -1e20f, NAN}, 2), INT_MIN);
  EXPECT_FLOAT_EQ(VectorExtension::GetFloatMemberByIndex(v, 1), -1.5f);
  EXPECT_TRUE(std::isnan(VectorExtension::GetFloatMemberByIndex(v, 5)));
  EXPECT_EQ(VectorExtension::ToVector2(v), (engine::Vec2{2.9f, -1.5f}));
}

TEST(Extensions, SetPosChangesOnlyTheGivenComponents) {
  engine::testing::HeadlessWorld world;
  auto& parent = world.CreateGameObject("parent");
  // The parent's offset tells world from local coordinates: an x of -2 written as a local value
  // would read back as 8.
  parent.transform().position({10, 0});
  auto& child = world.CreateGameObject("child", &parent.transform());
  child.transform().position({3, 4});
  Extensions::SetPos(child.transform(), std::nullopt, 9.f);
  EXPECT_EQ(child.transform().position(), (engine::Vec2{3, 9}));
  Extensions::SetPos(child.transform(), -2.f);
  EXPECT_EQ(child.transform().position(), (engine::Vec2{-2, 9}));
  // A z alone is accepted and leaves the 2D position as it was.
  Extensions::SetPos(child.transform(), std::nullopt, std::nullopt, 5.f);
  EXPECT_EQ(child.transform().position(), (engine::Vec2{-2, 9}));
}

TEST(Utilities, PrintEventDataWritesOneLinePerEntry) {
  engine::testing::LogCapture log;
  Utilities::PrintEventData("empty", std::map<std::string, int>{});
  EXPECT_EQ(log.Joined(), "-----------------------------\nempty:\n-----------------------------\n");
  log.Clear();
  using Value = std::variant<int, float, bool, std::string>;
  // A vector of pairs keeps this order in the output, where a std::map would print its keys
  // sorted.
  std::vector<std::pair<std::string, Value>> data{
      {"level", 3}, {"distanceDiff", 12.5f}, {"won", true}, {"stage", std::string("3-2")}};
  Utilities::PrintEventData("result_event", data);
  EXPECT_EQ(log.Joined(),
            "-----------------------------\nresult_event:\nlevel - 3\ndistanceDiff - 12.5\nwon - True\nstage - 3-2\n"
            "-----------------------------\n");
  log.Clear();
  Utilities::PrintEventData("opt", std::map<std::string, std::optional<int>>{{"a", std::nullopt}});
  EXPECT_TRUE(log.Contains("a - \n") || log.lines[2].text == "a - ");
}

TEST(Utilities, NormalizeValue) {
  EXPECT_FLOAT_EQ(Utilities::NormalizeValue(5, 10, 0), 0.5f);
  EXPECT_FLOAT_EQ(Utilities::NormalizeValue(15, 20, 10), 0.5f);
  // The maximum comes before the minimum in the arguments, and the result isn't clamped: (0 - 10)
  // / 10 is -1.
  EXPECT_FLOAT_EQ(Utilities::NormalizeValue(0, 20, 10), -1.f);
}

}  // namespace
