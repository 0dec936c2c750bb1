/*
 * Checks that case mapping follows the given language and passes over rich-text tags.
 */
#include "core/text/text_case.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCase, UpperCasesByTheLanguagesRules) {
  struct Case {
    const char* text;
    const char* lang;
    const char* upper;
  };
  // The first two rows share one input, so only the language code can explain the dotted capitals.
  // The "ß" row covers a result with more letters than its source.
  const Case cases[] = {
      {"drive in the city", "en", "DRIVE IN THE CITY"},
      {"drive in the city", "tr", "DRİVE İN THE CİTY"},  // dotted capital I
      {"ılık şişe", "tr", "ILIK ŞİŞE"},
      {"Straße", "de", "STRASSE"},
      {"Топливо", "ru", "ТОПЛИВО"},
      {"étape", "fr", "ÉTAPE"},
      {"", "en", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextCase::ToUpper(c.text, c.lang), c.upper) << c.text << " / " << c.lang;
}

// The sprite name and the hex colour contain lower-case letters, so a tag that was mapped by
// mistake would show up in the comparison.
TEST(TextCase, LeavesRichTextTagsAlone) {
  EXPECT_EQ(TextCase::ToUpper("collect <sprite name=\"coin\"> coins <color=#c2b59b>map", "en"),
            "COLLECT <sprite name=\"coin\"> COINS <color=#c2b59b>MAP");
  EXPECT_EQ(TextCase::ToUpper("a < b", "en"), "A < B");  // no closing bracket: plain text
}

}  // namespace
