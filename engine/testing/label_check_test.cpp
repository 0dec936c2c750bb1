/*
 * Lays out labels at a fixed font size in a UI world and checks the number and wording of the
 * problems found. The first test varies the text and box of a single label; the second puts
 * several on one canvas, to check pairs, hidden labels and the search limited to a window.
 */
#include "engine/testing/label_check.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_test_support.h"

namespace engine::testing {
namespace {

using ui::test::UiWorld;

// The font size is fixed at 40, so text, box and wrapping alone decide the fit. Without a parent
// the label goes directly under the canvas.
ui::Text& Label(UiWorld& ui, const std::string& name, Vec2 at, Vec2 size, std::string text, bool wrap = true,
                ui::RectTransform* parent = nullptr) {
  auto& t = ui.Box(name, at, size, parent).gameObject().AddComponent<ui::Text>();
  t.text(std::move(text));
  t.fontSize = 40;
  t.enableWordWrapping = wrap;
  return t;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

TEST(LabelCheck, NamesEachLabelThatRunsOutOfItsBoxOrOverAnother) {
  struct Case {
    const char* what;
    Vec2 size;
    const char* text;
    bool wrap;
    const char* expected;  // a part of the one problem line, or "" for none
  };
  const Case cases[] = {
      {"fits", {400, 60}, "Settings", false, ""},
      {"too wide on one line", {120, 60}, "Einstellungen", false, "overflows its box of 120x60"},
      {"a word split to fit", {180, 120}, "Treibstoffkosten", true, "breaks a word"},
      {"more lines than fit", {300, 50}, "Bitte prüfe deine Internetverbindung", true, "overflows"},
      {"two words on two lines", {200, 110}, "Reset progress", true, ""},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the label alone, so no overlap can add a second problem.
    UiWorld ui;
    Label(ui, "Label", {0, 0}, c.size, c.text, c.wrap);
    auto problems = FindLabelProblems(ui.world.scene());
    if (*c.expected == 0) {
      EXPECT_TRUE(problems.empty()) << c.what << ":\n" << Joined(problems);
    } else {
      // Exactly one: a label that overflows is not also reported for a broken word.
      ASSERT_EQ(problems.size(), 1u) << c.what << ":\n" << Joined(problems);
      EXPECT_NE(problems[0].find("Canvas/Label: \"" + std::string(c.text) + "\""), std::string::npos) << problems[0];
      EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.what << ": " << problems[0];
    }
  }
}

TEST(LabelCheck, LettersOverLettersCountButHiddenLabelsAndOtherWindowsDoNot) {
  UiWorld ui;
  Label(ui, "Coins", {0, 0}, {300, 60}, "1 234 567", false);
  Label(ui, "Gems", {100, 10}, {300, 60}, "87", false);
  auto problems = FindLabelProblems(ui.world.scene());
  ASSERT_EQ(problems.size(), 1u) << Joined(problems);
  EXPECT_NE(problems[0].find("Canvas/Coins: \"1 234 567\" overlaps Canvas/Gems: \"87\""), std::string::npos);

  // Boxes may overlap where no letters are.
  ui::Text& gems = *ui.world.scene().Find("Canvas")->Find("Gems")->GetComponent<ui::Text>();
  // The boxes still share an area of 200 by 50, but the two digits move to the far end of theirs,
  // clear of the coins.
  gems.alignment = ui::TextAlignment::Right;
  EXPECT_TRUE(FindLabelProblems(ui.world.scene()).empty()) << Joined(FindLabelProblems(ui.world.scene()));

  // Inactive, see-through and empty labels are not on the screen.
  Label(ui, "Off", {0, 0}, {50, 50}, "far too long for it", false).gameObject().SetActive(false);
  // If it were looked at, it would overflow its 50 wide box, like the inactive one before it.
  Label(ui, "Clear", {0, 0}, {50, 50}, "far too long for it", false).color.a = 0;
  Label(ui, "Empty", {0, 0}, {50, 50}, "", false);
  EXPECT_TRUE(FindLabelProblems(ui.world.scene()).empty()) << Joined(FindLabelProblems(ui.world.scene()));

  // A window is checked on its own.
  auto& window = ui.Box("Window", {0, 300}, {600, 300});
  Label(ui, "Title", {0, 0}, {100, 60}, "Einstellungen", false, &window);
  // This one is too narrow for its text as well, so a single problem shows that the search stayed
  // in the window.
  Label(ui, "Behind", {0, 300}, {100, 60}, "Einstellungen", false);
  problems = FindLabelProblems(window);
  ASSERT_EQ(problems.size(), 1u) << Joined(problems);
  EXPECT_NE(problems[0].find("Canvas/Window/Title"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
