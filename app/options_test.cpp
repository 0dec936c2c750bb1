/*
 * Checks the parser from both sides: one line using the long options apart from --help must fill
 * the matching fields, and a table of faulty lines must give exact error texts. The texts are
 * compared whole, so rewording a message in the parser means changing the table too.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Options, ReadsEveryFlag) {
  auto r = ParseOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--scene", "uidemo", "--seed", "7",
                         "--screenshot", "a.png", "--physics-debug", "--autoplay", "--opened-from-notification", "fuel",
                         "--trace-input", "--virtual-gamepad", "/tmp/pad"});
  // Stops the test here on an error, since the fields after the failing argument would only hold
  // defaults.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.scene, "uidemo");
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.screenshot, "a.png");
  EXPECT_TRUE(r.options.physicsDebug);
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.openedFromNotification, "fuel");
  EXPECT_TRUE(r.options.traceInput);
  EXPECT_EQ(r.options.virtualGamepad, "/tmp/pad");
}

TEST(Options, RejectsWhatItDoesNotUnderstand) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Covers the three kinds of error: an unknown option, a missing value and a refused value.
  const Case cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "bad value '0' for --frames"},
      {{"--frames", "12x"}, "bad value '12x' for --frames"},
      {{"--frames", "-5"}, "bad value '-5' for --frames"},
      {{"--seed", "abc"}, "bad value 'abc' for --seed"},
      {{"--scene", ""}, "bad value '' for --scene"},
      {{"--virtual-gamepad", ""}, "bad value '' for --virtual-gamepad"},
  };
  // Prints the option's name on failure, to tell which row broke.
  for (const auto& c : cases) EXPECT_EQ(ParseOptions(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace app
