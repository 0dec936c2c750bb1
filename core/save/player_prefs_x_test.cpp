/*
 * Pins down the stored format of PlayerPrefsX and how it reads missing, damaged and odd entries.
 * The tests write through PlayerPrefsX and inspect the raw entry through PlayerPrefsBridge, or
 * plant a raw entry and read it back typed. Expected texts are literals, not computed by the code
 * under test, so a change that alters setter and getter alike still fails. Error paths are checked
 * by the messages LogCapture collects.
 */
#include "core/save/player_prefs_x.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/save/player_prefs_bridge.h"
#include "core/save/save_manager.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Quat = PlayerPrefsX::Quaternion;

// GoogleTest builds a new fixture for each test, so each has its own headless world, and SetUp
// adds a SaveManager before the test body touches a preference.
class PlayerPrefsXTest : public ::testing::Test {
 protected:
  void SetUp() override { world.CreateGameObject("Save").AddComponent<SaveManager>(); }
  engine::testing::HeadlessWorld world;
};

// A failure here means existing saves would no longer match what the code writes. A round trip
// alone can't show that, since it passes for any format that setter and getter agree on.
TEST_F(PlayerPrefsXTest, StoredTextsMatchTheFormatByteForByte) {
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* text;
  };
  const Case cases[] = {
      {"ints 1 and -2",
       [] {
         PlayerPrefsX::SetIntArray("k", std::vector<int>{1, -2});
       },
       "AQEAAAD+////"},
      {"bools t f t",
       [] {
         PlayerPrefsX::SetBoolArray("k", {true, false, true});
       },
       "AgMAAAAF"},
      {"empty bools", [] { PlayerPrefsX::SetBoolArray("k", {}); }, "AgAAAAA="},
      {"strings ab, '', cde",
       [] {
         PlayerPrefsX::SetStringArray("k", std::vector<std::string>{"ab", "", "cde"});
       },
       "AwIAAw==|abcde"},
      {"empty ints", [] { PlayerPrefsX::SetIntArray("k", std::vector<int>{}); }, "AQ=="},
      {"float 1.5", [] { PlayerPrefsX::SetFloatArray("k", std::vector<float>{1.5f}); }, "AAAAwD8="},
      {"vector2 (1, 2) as floats",
       [] {
         PlayerPrefsX::SetVector2("k", {1, 2});
       },
       "AAAAgD8AAABA"},
      {"vector2 array",
       [] {
         PlayerPrefsX::SetVector2Array("k", std::vector<Vec2>{{1, 2}});
       },
       "BAAAgD8AAABA"},
  };
  // The cases share the key "k", so each text is compared before the next case overwrites it.
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(PlayerPrefsBridge::GetString("k"), c.text) << c.what;
  }
}

TEST_F(PlayerPrefsXTest, EveryArrayKindRoundTrips) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The extremes and -1 use the sign bit, which has to survive the trip through unsigned words.
  std::vector<int> ints{0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  // Includes values that a conversion through decimal text or a rounding step could lose: negative
  // zero, a subnormal and infinity.
  std::vector<float> floats{0.1f, -0.f, 3.4e38f, 1e-45f, std::numeric_limits<float>::infinity()};
  std::vector<Vec2> v2{{1, 2}, {-3.5f, 0.25f}};
  std::vector<Vec3> v3{{1, 2, 3}, {0.1f, 0.2f, 0.3f}};
  std::vector<Quat> q{{0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 0.5f}};
  std::vector<Color> col{{1, 0.5f, 0.25f, 1}};
  // 19 is no multiple of 8, so the bits take three bytes, the last holding just 3 elements.
  std::vector<bool> bools(19);
  for (size_t i = 0; i < bools.size(); ++i) bools[i] = i % 3 == 0;
  // Covers the separator inside a string, an empty string, characters of 2, 3 and 4 bytes, and the
  // longest length one header byte can hold. "🙂 emoji" is 10 bytes but 8 units, so counting bytes
  // would cut wrongly.
  std::vector<std::string> strings{"a|b", "", "Größe ✓", "🙂 emoji", std::string(255, 'x')};

  ASSERT_TRUE(PlayerPrefsX::SetIntArray("i", ints));
  ASSERT_TRUE(PlayerPrefsX::SetFloatArray("f", floats));
  ASSERT_TRUE(PlayerPrefsX::SetFloatArray("nan", std::vector<float>{nan}));
  ASSERT_TRUE(PlayerPrefsX::SetVector2Array("v2", v2));
  ASSERT_TRUE(PlayerPrefsX::SetVector3Array("v3", v3));
  ASSERT_TRUE(PlayerPrefsX::SetQuaternionArray("q", q));
  ASSERT_TRUE(PlayerPrefsX::SetColorArray("c", col));
  ASSERT_TRUE(PlayerPrefsX::SetBoolArray("b", bools));
  ASSERT_TRUE(PlayerPrefsX::SetStringArray("s", strings));

  EXPECT_EQ(PlayerPrefsX::GetIntArray("i"), ints);
  auto f = PlayerPrefsX::GetFloatArray("f");
  ASSERT_EQ(f.size(), floats.size());
  // Compared as bits because -0.f == 0.f is true, so a lost sign would go unnoticed.
  for (size_t i = 0; i < f.size(); ++i) EXPECT_EQ(std::bit_cast<uint32_t>(f[i]), std::bit_cast<uint32_t>(floats[i]));
  // NaN is unequal to itself, so an EXPECT_EQ on the value would fail even after a correct round
  // trip.
  EXPECT_TRUE(std::isnan(PlayerPrefsX::GetFloatArray("nan").at(0)));
  EXPECT_EQ(PlayerPrefsX::GetVector2Array("v2"), v2);
  EXPECT_EQ(PlayerPrefsX::GetVector3Array("v3"), v3);
  EXPECT_EQ(PlayerPrefsX::GetQuaternionArray("q"), q);
  EXPECT_EQ(PlayerPrefsX::GetColorArray("c"), col);
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("b"), bools);
  EXPECT_EQ(PlayerPrefsX::GetStringArray("s"), strings);
}

TEST_F(PlayerPrefsXTest, StringArrayLengthsCountUtf16Units) {
  // An emoji is two UTF-16 units, so 127 of them plus one more unit is 255 units.
  std::string emoji;
  for (int i = 0; i < 127; ++i) emoji += "🙂";
  // 254 + 1 = 255 units pass although the text is 4 * 127 + 1 = 509 bytes long, so the limit can't
  // be on bytes.
  EXPECT_TRUE(PlayerPrefsX::SetStringArray("ok", std::vector<std::string>{emoji + "x"}));
  EXPECT_EQ(PlayerPrefsX::GetStringArray("ok"), std::vector<std::string>{emoji + "x"});

  engine::testing::LogCapture log;
  // 128 emojis are 256 units, one over the limit. "fine" comes first and is accepted, which shows
  // that a later refusal stores nothing of the strings before it.
  EXPECT_FALSE(PlayerPrefsX::SetStringArray("long", std::vector<std::string>{"fine", emoji + "🙂"}));
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("long")) << "a refused array stores nothing";
  EXPECT_TRUE(log.Contains("Strings cannot be longer than 255 characters when setting long"));
}

// Plants each text directly, as the setters can't produce them all, and covers the size, Base64,
// tag, count and separator checks of the getters.
TEST_F(PlayerPrefsXTest, DamagedTextsReadAsEmptyWithAnError) {
  struct Case {
    const char* stored;
    std::function<size_t()> read;
    const char* logged;
  };
  auto ints = [] { return PlayerPrefsX::GetIntArray("k").size(); };
  auto bools = [] { return PlayerPrefsX::GetBoolArray("k").size(); };
  auto strings = [] { return PlayerPrefsX::GetStringArray("k").size(); };
  // Uses the overload with a default of 5 elements: a result of 0 shows that the default isn't
  // used for a key that is present but damaged.
  auto v3 = [] { return PlayerPrefsX::GetVector3Array("k", Vec3{1, 1, 1}, 5).size(); };
  const Case cases[] = {
      {"AAAAwD8=", ints, "k is not a Int32 array"},             // a Float array
      {"AQEAAAD+//8=", ints, "Corrupt preference file for k"},  // 8 bytes: not whole ints
      {"", ints, "Corrupt preference file for k"},
      {"not base64!", ints, "Corrupt preference file for k"},
      {"AQ=", ints, "Corrupt preference file for k"},
      {"AQEAAAD+////", v3, "Corrupt preference file for k"},  // present but not whole vectors
      {"AgMA", bools, "Corrupt preference file for k"},       // 3 bytes
      {"AQMAAAAF", bools, "k is not a boolean array"},
      {"Ag////8F", bools, "Corrupt preference file for k"},    // negative count
      {"AwIAAw==", strings, "Corrupt preference file for k"},  // no "|"
      {"Aw=|ab", strings, "Corrupt preference file for k"},    // "|" before position 4
      {"AQIAAw==|abcde", strings, "k is not a string array"},
      {"AwIAAw==|abcd", strings, "Corrupt preference file for k"},  // the last string runs past the end
      {"A*IAAw==|abcde", strings, "Corrupt preference file for k"},
  };
  for (const Case& c : cases) {
    PlayerPrefsBridge::SetString("k", c.stored);
    // A new capture for each case keeps the error count below from including earlier cases.
    engine::testing::LogCapture log;
    EXPECT_EQ(c.read(), 0u) << c.stored;
    EXPECT_TRUE(log.Contains(c.logged)) << c.stored << "\n" << log.Joined();
    // Exactly one error: a getter must stop after its first complaint, for instance when Block has
    // already logged the bad Base64.
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 1u) << c.stored;
  }
}

TEST_F(PlayerPrefsXTest, BoolCountBeyondTheStoredBitsIsCapped) {
  // Count 2^31-1 with one byte of bits: no giant allocation, only the stored bits.
  PlayerPrefsBridge::SetString("k", "Av///38F");
  auto b = PlayerPrefsX::GetBoolArray("k");
  // One byte of bits caps the result at 8 elements, so the five unset bits after the third element
  // appear as false.
  EXPECT_EQ(b, (std::vector<bool>{true, false, true, false, false, false, false, false}));
  // A count below the stored bits ignores the rest.
  PlayerPrefsBridge::SetString("k", "AgIAAAAF");
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("k"), (std::vector<bool>{true, false}));
}

TEST_F(PlayerPrefsXTest, StringArrayTextsMayHoldTheSeparator) {
  std::vector<std::string> s{"a|b", "|", "c||"};
  PlayerPrefsX::SetStringArray("k", s);
  // Bars inside the strings do no harm because the header ends at the first bar and the rest is
  // cut by length.
  EXPECT_EQ(PlayerPrefsX::GetStringArray("k"), s);
  // Text after the last string is ignored.
  PlayerPrefsBridge::SetString("k", "AwIAAw==|abcdeXYZ");
  EXPECT_EQ(PlayerPrefsX::GetStringArray("k"), (std::vector<std::string>{"ab", "", "cde"}));
}

TEST_F(PlayerPrefsXTest, MissingKeysGiveTheDefaults) {
  EXPECT_TRUE(PlayerPrefsX::GetIntArray("none").empty());
  EXPECT_EQ(PlayerPrefsX::GetVector3Array("none", Vec3{1, 2, 3}, 5), std::vector<Vec3>(5, Vec3{1, 2, 3}));
  EXPECT_EQ(PlayerPrefsX::GetIntArray("none", 7, 3), (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("none", true, 2), (std::vector<bool>{true, true}));
  EXPECT_EQ(PlayerPrefsX::GetStringArray("none", "x", 2), (std::vector<std::string>{"x", "x"}));
  // A negative default size is clamped to 0 and gives an empty array.
  EXPECT_TRUE(PlayerPrefsX::GetFloatArray("none", 1, -4).empty());
  EXPECT_EQ(PlayerPrefsX::GetVector2("none"), Vec2{});
  EXPECT_EQ(PlayerPrefsX::GetQuaternion("none"), (Quat{0, 0, 0, 1}));
  EXPECT_EQ(PlayerPrefsX::GetColor("none"), (Color{0, 0, 0, 0}));
  EXPECT_EQ(PlayerPrefsX::GetVector3("none", {4, 5, 6}), (Vec3{4, 5, 6}));
  // No half is stored, so both come from the default: 0xFFFFFFFB and 0xFFFFFFFF join to -5 again.
  EXPECT_EQ(PlayerPrefsX::GetLong("none", -5), -5);
}

TEST_F(PlayerPrefsXTest, SingleValuesUseTheirFirstComponents) {
  PlayerPrefsX::SetColor("c", {0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(PlayerPrefsX::GetColor("c"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  // Four floats are stored and the first three are taken; the surplus alpha is no error.
  EXPECT_EQ(PlayerPrefsX::GetVector3("c"), (Vec3{0.1f, 0.2f, 0.3f}));
  PlayerPrefsX::SetVector2("v", {1, 2});
  EXPECT_EQ(PlayerPrefsX::GetQuaternion("v"), (Quat{0, 0, 0, 1})) << "too few floats";
  EXPECT_EQ(PlayerPrefsX::GetVector3("v", {9, 9, 9}), Vec3{}) << "present but short: not the default";
}

TEST_F(PlayerPrefsXTest, BoolsAndLongs) {
  PlayerPrefsX::SetBool("b", true);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("b"), 1);
  EXPECT_TRUE(PlayerPrefsX::GetBool("b"));
  PlayerPrefsBridge::SetInt("b", 2);
  EXPECT_FALSE(PlayerPrefsX::GetBool("b")) << "only 1 is true";
  // The key exists with the value 2, so the default of true isn't consulted.
  EXPECT_FALSE(PlayerPrefsX::GetBool("b", true));
  EXPECT_TRUE(PlayerPrefsX::GetBool("none", true));
  EXPECT_FALSE(PlayerPrefsX::GetBool("none"));

  // 0xFFFFFFFF has a low half that is -1 as an int; if it were sign-extended on reading, the
  // result would be -1.
  for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{0x123456789ABCDEF0}, std::numeric_limits<int64_t>::min(),
                    int64_t{0xFFFFFFFF}}) {
    PlayerPrefsX::SetLong("l", v);
    EXPECT_EQ(PlayerPrefsX::GetLong("l"), v);
  }
  PlayerPrefsX::SetLong("l", 0x0000000180000000);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("l_lowBits"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefsBridge::GetInt("l_highBits"), 1);
  // A missing half takes the default's half.
  PlayerPrefsBridge::DeleteKey("l_highBits");
  // The high half 7 comes from the default and the low half 0x80000000 from the store, giving
  // 0x780000000.
  EXPECT_EQ(PlayerPrefsX::GetLong("l", int64_t{7} << 32), (int64_t{7} << 32) | 0x80000000);
}

TEST_F(PlayerPrefsXTest, ShowArrayTypeNamesTheTag) {
  engine::testing::LogCapture log;
  PlayerPrefsX::SetIntArray("i", std::vector<int>{1});
  PlayerPrefsX::SetStringArray("s", std::vector<std::string>{"x"});
  PlayerPrefsBridge::SetString("odd", "CQ==");  // tag 9
  PlayerPrefsBridge::SetString("bad", "%%");
  PlayerPrefsX::ShowArrayType("i");
  PlayerPrefsX::ShowArrayType("s");
  PlayerPrefsX::ShowArrayType("odd");
  PlayerPrefsX::ShowArrayType("bad");
  PlayerPrefsX::ShowArrayType("none");
  EXPECT_TRUE(log.Contains("i is a Int32 array"));
  EXPECT_TRUE(log.Contains("s is a String array"));
  EXPECT_TRUE(log.Contains("odd is a 9 array"));
  // Three lines, for "i", "s" and "odd": the undecodable and the missing key log no type.
  EXPECT_EQ(log.Count(" is a "), 3u);
}

}  // namespace
