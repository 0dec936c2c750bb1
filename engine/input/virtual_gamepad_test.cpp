/*
 * Runs a table of command lines through VirtualGamepad::Parse and compares the outcome with the
 * expected one. Parse is static and touches neither SDL nor a file, so no engine or pad has to be
 * set up.
 */
#include "engine/input/virtual_gamepad.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VirtualGamepad, ReadsOnlyWellFormedCommands) {
  // Refused lines give only ok = false; the other fields keep defaults that are not looked at.
  struct Case {
    const char* line;
    bool ok;
    bool isAxis = false;
    int code = 0;
    float value = 0;
  };
  const Case cases[] = {
      {"button south 1", true, false, static_cast<int>(GamepadButton::South), 1},
      {"button dpright 0", true, false, static_cast<int>(GamepadButton::DpadRight), 0},
      {"axis leftx -0.5", true, true, static_cast<int>(GamepadAxis::LeftX), -0.5f},
      {"axis righttrigger 1", true, true, static_cast<int>(GamepadAxis::RightTrigger), 1},
      {"  axis   lefty 0.25 ", true, true, static_cast<int>(GamepadAxis::LeftY), 0.25f},
      {"button south 2", false},       // a button is up or down
      {"button thumb 1", false},       // no such button
      {"axis leftx 1.5", false},       // past the stick's end
      {"axis lefttrigger -1", false},  // a trigger does not go below rest
      {"axis leftx", false},
      {"axis leftx 0.5 now", false},
      {"axis leftx half", false},
      {"press south 1", false},
      {"", false},
  };
  for (const Case& c : cases) {
    auto got = VirtualGamepad::Parse(c.line);
    // Stops the test on a mismatch, because the checks below read the command and need one to be
    // there.
    ASSERT_EQ(got.has_value(), c.ok) << c.line;
    if (!got) continue;
    EXPECT_EQ(got->isAxis, c.isAxis) << c.line;
    EXPECT_EQ(got->code, c.code) << c.line;
    EXPECT_FLOAT_EQ(got->value, c.value) << c.line;
  }
}

}  // namespace
}  // namespace engine
