/*
 * Checks three steps of putting text on screen: parsing tagged UTF-8 into styled elements, laying
 * those elements out in lines, and writing numbers with grouped digits. Plain flattens a parse and
 * Lines flattens a layout, so tables of cases compare as strings. Lay passes the parsed text to
 * LayoutText with a fixed-width measurer, which lets the expected positions be worked out by hand.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/number_format.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {
namespace {

// The visible characters (sprites as [N]) of a parse.
std::string Plain(const RichText& t) {
  std::string out;
  for (auto& e : t.elements) {
    // Sprite index 0 is a valid picture, so the test is for a negative index.
    if (e.sprite < 0) {
      out += EncodeUtf8(e.codepoint);
      continue;
    }
    out += '[';
    out += std::to_string(e.sprite);
    out += ']';
  }
  return out;
}

TEST(RichText, TagsAreReadAndLeftOut) {
  // Unknown names give -1, and the case with "nothing" expects such a sprite to leave no element
  // behind.
  auto names = [](std::string_view n) { return n == "coin" ? 0 : n == "gem" ? 1 : -1; };
  struct Case {
    const char* in;
    const char* plain;
  };
  // Tags that are unknown, unclosed or carry an unreadable value stay in the text letter for
  // letter. The last row expects the invalid byte to come back as EF BF BD, the UTF-8 form of
  // U+FFFD.
  const Case cases[] = {
      {"plain text", "plain text"},
      {"<b>bold</b> and <u>under</u>", "bold and under"},
      {"<color=#FF0000>red</color>", "red"},
      {"<size=120%>big</size><voffset=-5>low</voffset>", "biglow"},
      {" <sprite=0> 150", " [0] 150"},
      {"<sprite name=\"gem\">x<sprite name=coin>", "[1]x[0]"},
      {"<sprite name=\"nothing\">gone", "gone"},
      {"<sprite=2 tint>", "[2]"},
      {"a<br>b", "a\nb"},
      {"<link=\"privacy\"><u>Privacy</u></link>", "Privacy"},
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
      {"<unknown>kept", "<unknown>kept"},
      {"<color=notacolour>kept", "<color=notacolour>kept"},
      {"<noparse><b></noparse>", "<b>"},
      {"unclosed <b", "unclosed <b"},
      {"İstanbul, ğüşıöç", "İstanbul, ğüşıöç"},
      {"Привет, мир", "Привет, мир"},
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
  };
  for (const Case& c : cases) EXPECT_EQ(Plain(ParseRichText(c.in, true, names)), c.plain) << c.in;
  // Without rich text every tag is text.
  EXPECT_EQ(Plain(ParseRichText("<b>x</b>", false)), "<b>x</b>");
}

TEST(RichText, StylesNestAndEnd) {
  RichText t = ParseRichText(
      "a<color=#00FF00>b<color=red>c</color>d</color><alpha=#CC>e<size=60>f</size><b>g</b><link=\"l\">h</link>");
  // Stops the test here on a wrong count, since the checks below index up to e[7]. The letters a
  // to h are elements 0 to 7.
  ASSERT_EQ(t.elements.size(), 8u);
  auto& e = t.elements;
  EXPECT_FALSE(e[0].style.color);
  EXPECT_EQ(*e[1].style.color, Color(0, 1, 0, 1));
  EXPECT_EQ(*e[2].style.color, Color(1, 0, 0, 1));
  EXPECT_EQ(*e[3].style.color, Color(0, 1, 0, 1));  // back to the outer colour
  EXPECT_NEAR(*e[4].style.alpha, 0xCC / 255.f, 1e-6);
  // An absolute size ignores the base of 36, while the untagged element before it resolves to the
  // base itself.
  EXPECT_NEAR(e[5].style.size.Resolve(36), 60, 1e-6);
  EXPECT_NEAR(e[4].style.size.Resolve(36), 36, 1e-6);
  EXPECT_TRUE(e[6].style.bold);
  EXPECT_FALSE(e[7].style.bold);
  ASSERT_EQ(t.links.size(), 1u);
  EXPECT_EQ(e[7].style.link, 0);
  EXPECT_EQ(t.links[0], "l");
  // 120% of 50 and 50 + 10 both come to 60, so the two relative forms are told apart by their
  // tags, not their results.
  EXPECT_NEAR(ParseRichText("<size=120%>x").elements[0].style.size.Resolve(50), 60, 1e-4);
  EXPECT_NEAR(ParseRichText("<size=+10>x").elements[0].style.size.Resolve(50), 60, 1e-4);
  EXPECT_NEAR(ParseRichText("<voffset=-2>x").elements[0].style.voffset, -2, 1e-6);
  EXPECT_TRUE(ParseRichText("<sprite=0 tint>").elements[0].spriteTint);
}

TEST(RichText, Colours) {
  EXPECT_EQ(ParseColor("#8FB82D"), Color::FromRGB(0x8FB82D));
  EXPECT_EQ(ParseColor("#F00"), Color(1, 0, 0, 1));
  // The last two digits are alpha: hex 80 is 128 of 255.
  EXPECT_NEAR(ParseColor("#FF000080")->a, 128 / 255.f, 1e-6);
  EXPECT_EQ(ParseColor("Red"), Color(1, 0, 0, 1));
  // Five digits fit none of the accepted lengths, and G is no hex digit; both give an empty
  // optional rather than a default colour.
  EXPECT_FALSE(ParseColor("#12345"));
  EXPECT_FALSE(ParseColor("#GG0000"));
  EXPECT_FALSE(ParseColor(""));
}

// Monospace 0.6 × size advance: at size 10 each character is 6 units wide.
TextLayout Lay(const std::string& text, float width, HorizontalAlign h = HorizontalAlign::Left, bool wrap = true) {
  TextLayoutSettings s;
  s.fontSize = 10;
  s.width = width;
  s.height = 100;
  s.wrap = wrap;
  s.horizontal = h;
  return LayoutText(ParseRichText(text), s, FixedMeasurer());
}

std::string Lines(const TextLayout& l, const std::string& text) {
  std::string out;
  auto cps = DecodeUtf8(text);
  for (auto& line : l.lines) {
    // The bar goes in once there is text before it, so an empty line in the middle shows as two
    // bars in a row.
    if (!out.empty()) out += "|";
    for (int i = line.first; i < line.first + line.count; ++i) {
      char32_t c = l.glyphs[static_cast<size_t>(i)].codepoint;
      // A line's count includes its '\n' glyph, which is left out to keep the expected strings on
      // one line.
      if (c != U'\n') out += EncodeUtf8(c);
    }
  }
  return out;
}

TEST(TextLayout, BreaksLinesAtBlanks) {
  struct Case {
    const char* text;
    float width;
    const char* lines;
  };
  // Widths follow from 6 units a character. In 40 units "one two" (42) does not fit, so the line
  // breaks after "one " and the blank stays on the upper line. In the last row "next in 07h" (66)
  // would fit in 70, so the break before "07h" shows that the no-break space is not a break point.
  const Case cases[] = {
      {"one two three", 1000, "one two three"},
      {"one two three", 48, "one two |three"},  // "one two" is 42 wide
      {"one two three", 40, "one |two |three"},
      {"abcdefghij", 30, "abcde|fghij"},  // a word wider than the line breaks inside
      {"a\nb\n\nc", 1000, "a|b||c"},
      {"ends with blanks    ", 102, "ends with blanks    "},  // trailing blanks never wrap
      {"Çok güzel şey", 50, "Çok |güzel |şey"},
      {"Очень длинный текст", 70, "Очень |длинный |текст"},
      {"next in 07h\u00A059m", 70, "next in |07h\u00A059m"},  // a no-break space holds its words together
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(Lay(c.text, c.width), c.text), c.lines) << c.text << " at " << c.width;
  // No wrapping: one line however long.
  EXPECT_EQ(Lay("one two three", 20, HorizontalAlign::Left, false).lines.size(), 1u);
}

TEST(TextLayout, AlignsLinesInTheBox) {
  TextLayout left = Lay("ab cd", 100);
  TextLayout centre = Lay("ab cd", 100, HorizontalAlign::Center);
  TextLayout right = Lay("ab cd", 100, HorizontalAlign::Right);
  EXPECT_NEAR(left.glyphs[0].x, 0, 1e-4);
  // Five characters take 30 units, leaving 70 to share: the centred line starts at 35.
  EXPECT_NEAR(centre.glyphs[0].x, (100 - 30) / 2.f, 1e-4);
  EXPECT_NEAR(right.glyphs[4].x + right.glyphs[4].advance, 100, 1e-4);
  // Lines stack by line height (1.2 × size); the leading beyond ascent and
  // descent (0.8 and 0.2 × size) is split above and below.
  TextLayout two = Lay("a\nb", 100);
  // The line is 12 high and its glyphs take 10, so 1 unit of leading plus 8 of ascent puts the
  // first baseline at 9 and the next at 21. Glyph 1 is the '\n', hence index 2 for "b".
  EXPECT_NEAR(two.glyphs[0].baseline, 9, 1e-4);
  EXPECT_NEAR(two.glyphs[2].baseline, 21, 1e-4);
  EXPECT_NEAR(two.height, 24, 1e-4);
  TextLayoutSettings s;
  s.fontSize = 10;
  s.width = 100;
  s.height = 100;
  s.vertical = VerticalAlign::Bottom;
  EXPECT_NEAR(LayoutText(ParseRichText("a"), s, FixedMeasurer()).lines[0].top, 100 - 12, 1e-4);
  // A raised run sits above the line's baseline.
  TextLayout raised = Lay("a<voffset=3>b", 100);
  // Baselines grow downwards, so raising by 3 subtracts 3.
  EXPECT_NEAR(raised.glyphs[1].baseline, raised.glyphs[0].baseline - 3, 1e-4);
}

TEST(TextLayout, BestFitShrinksToTheBox) {
  TextLayoutSettings s;
  s.autoSize = true;
  s.minSize = 5;
  s.maxSize = 50;
  s.width = 120;
  s.height = 30;
  // "Hello" (5 characters, 3 units each per size unit... 0.6 × size): fits at 120 / 3 = 40 wide, 30 / 1.2 = 25 tall.
  TextLayout l = LayoutText(ParseRichText("Hello"), s, FixedMeasurer());
  // Height decides: at 25 the line is 30 high and 75 wide, well inside 120.
  EXPECT_NEAR(l.fontSize, 25, 0.2);
  EXPECT_FALSE(l.overflowing);
  // A long word never fits below the minimum: the minimum is used.
  s.width = 10;
  // Even at size 5 the word is 15 wide, more than the box's 10.
  EXPECT_NEAR(LayoutText(ParseRichText("Hello"), s, FixedMeasurer()).fontSize, 5, 1e-4);
  // Short text keeps the maximum.
  s.width = 1000;
  s.height = 1000;
  EXPECT_NEAR(LayoutText(ParseRichText("Hi"), s, FixedMeasurer()).fontSize, 50, 1e-4);
}

TEST(NumberFormat, N0WithABlankBetweenGroups) {
  struct Case {
    double value;
    const char* text;
  };
  // Halves round away from zero, and -0.4 rounds to a plain "0" without a minus sign.
  const Case cases[] = {
      {0, "0"},          {5, "5"},   {999, "999"}, {1000, "1 000"},   {12345, "12 345"}, {1234567, "1 234 567"},
      {-1234, "-1 234"}, {2.5, "3"}, {-2.5, "-3"}, {1999.4, "1 999"}, {-0.4, "0"},       {1e12, "1 000 000 000 000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
  EXPECT_EQ(FormatN0(1234567, ","), "1,234,567");
  EXPECT_EQ(FormatNumber(1234.5678, 2), "1 234.57");
  EXPECT_EQ(FormatNumber(0.05, 1), "0.1");
}

}  // namespace
}  // namespace engine::ui
