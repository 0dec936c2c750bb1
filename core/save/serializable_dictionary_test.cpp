/*
 * Checks the dictionary's map operations and its conversion to and from the two parallel lists
 * that the save file holds.
 */
#include "core/save/serializable_dictionary.h"

#include <gtest/gtest.h>

namespace {

using Dict = SerializableDictionary<std::string, int>;

TEST(SerializableDictionary, ForwardsTheDictionaryOperations) {
  Dict d;
  d.Add("a", 1);
  EXPECT_THROW(d.Add("a", 2), std::invalid_argument) << "an existing key is an error";
  d["b"] = 2;
  d.Set("c", 3);
  d.Set(std::string("a"), 10);  // replaces
  EXPECT_EQ(d.Count(), 3);
  EXPECT_FALSE(d.IsReadOnly());
  EXPECT_TRUE(d.Contains({"b", 999})) << "a pair is found by its key alone";
  EXPECT_TRUE(d.Remove(std::pair<std::string, int>{"b", 999}));
  EXPECT_FALSE(d.Remove("b"));
  int v = 0;
  EXPECT_TRUE(d.TryGetValue("a", v));
  EXPECT_EQ(v, 10);
  EXPECT_FALSE(d.TryGetValue("zz", v));
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(d.Values(), (std::vector<int>{10, 3}));
  // Starts with one slot and copies two entries from index 1, so the vector has to grow to 1 + 2 =
  // 3.
  std::vector<std::pair<std::string, int>> copy(1);
  d.CopyTo(copy, 1);
  EXPECT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy[2].first, "c");
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
}

TEST(SerializableDictionary, ListsRestoreUpToTheShorterOneAndLaterKeysWin) {
  Dict d;
  // Four keys meet three values, so "z" is dropped, and the second "x" replaces 1 with 3.
  d._keys = {"x", "y", "x", "z"};
  d._values = {1, 2, 3};
  d.OnAfterDeserialize();
  EXPECT_EQ(d.Count(), 2);
  EXPECT_EQ(d.at("x"), 3);
  EXPECT_FALSE(d.ContainsKey("z"));
  d.OnBeforeSerialize();
  EXPECT_EQ(d._keys, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(d._values, (std::vector<int>{3, 2}));
}

}  // namespace
