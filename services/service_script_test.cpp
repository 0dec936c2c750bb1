/*
 * Checks the behaviour parser by itself, then the path from a services.json in a headless world's
 * data folder to the values a caller gets. The file is read at the first lookup, so the tests
 * write it and start capturing the log before asking for anything.
 */
#include "services/service_script.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/testing/log_capture.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

using engine::testing::HeadlessWorld;
using testing::WriteDataFile;

TEST(ServiceScript, ParsesEveryWrittenForm) {
  struct Case {
    const char* json;
    Outcome outcome;
    const char* reason;
    double delay;
  };
  // The last case shows that the colon form also works inside an object's "outcome".
  const Case cases[] = {
      {R"("succeed")", Outcome::Succeed, "", 0},
      {R"("fail")", Outcome::Fail, "", 0},
      {R"("fail:unavailable")", Outcome::Fail, "unavailable", 0},
      {R"("cancel")", Outcome::Cancel, "", 0},
      {R"("never")", Outcome::NeverAnswer, "", 0},
      {R"({"delay": 2})", Outcome::Succeed, "", 2},
      {R"({"outcome": "fail", "reason": "declined", "delay": 0.5})", Outcome::Fail, "declined", 0.5},
      {R"({"outcome": "fail:noProducts"})", Outcome::Fail, "noProducts", 0},
  };
  for (const Case& c : cases) {
    std::string error;
    auto b = ServiceScript::Parse(nlohmann::json::parse(c.json), &error);
    ASSERT_TRUE(b) << c.json << ": " << error;
    EXPECT_EQ(b->outcome, c.outcome) << c.json;
    EXPECT_EQ(b->reason, c.reason) << c.json;
    EXPECT_DOUBLE_EQ(b->delaySeconds, c.delay) << c.json;
  }
  // All of these are valid JSON, so the refusal comes from Parse and not from the JSON library,
  // which would throw.
  for (const char* bad : {R"("sometimes")", R"(3)", R"({"delay": -1})", R"({"delay": "2"})", R"({"outcome": 1})",
                          R"({"reason": 5})", R"(["fail"])"}) {
    std::string error;
    EXPECT_FALSE(ServiceScript::Parse(nlohmann::json::parse(bad), &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ServiceScript, ReadsServicesJsonAndCodeWins) {
  HeadlessWorld world;
  WriteDataFile(world, "services.json", R"({
    "purchases": {"start": "fail:unavailable", "purchase": {"outcome": "cancel", "delay": 1.5}},
    "notifications": {"apiLevel": 32},
    "gamesService": {"signInSilently": "sometimes", "signInSilentyl": "never"}
  })");
  // Must exist before the first Get, which reads the file and logs the bad entries; later lookups
  // do not log them again.
  engine::testing::LogCapture log;
  Behaviour start = ServiceScript::Get("purchases.start");
  EXPECT_EQ(start.outcome, Outcome::Fail);
  EXPECT_EQ(start.reason, "unavailable");
  EXPECT_EQ(ServiceScript::Get("purchases.purchase").outcome, Outcome::Cancel);
  EXPECT_DOUBLE_EQ(ServiceScript::Get("purchases.purchase").delaySeconds, 1.5);
  // The fallback 34 differs from the file's 32, so the result proves that the file was used.
  EXPECT_EQ(ServiceScript::OptionInt("notifications.apiLevel", 34), 32);
  // Bad and misspelt entries are named in the log and left out.
  EXPECT_TRUE(log.Contains("\"gamesService.signInSilently\": unknown outcome \"sometimes\""));
  EXPECT_TRUE(log.Contains("unknown entry \"gamesService.signInSilentyl\""));
  EXPECT_EQ(ServiceScript::Get("gamesService.signInSilently").outcome, Outcome::Succeed);

  // Set after the file has been read, to show that code wins without a reload.
  ServiceScript::Set("purchases.start", Behaviour::Succeed());
  ServiceScript::SetOption("notifications.apiLevel", 30);
  EXPECT_EQ(ServiceScript::Get("purchases.start").outcome, Outcome::Succeed);
  EXPECT_EQ(ServiceScript::OptionInt("notifications.apiLevel", 34), 30);
  // The option holds the number 30, which is not turned into "30"; a value of the wrong type gives
  // the fallback.
  EXPECT_EQ(ServiceScript::OptionText("notifications.apiLevel", "x"), "x");
}

TEST(ServiceScript, CorruptServicesJsonIsLoggedAndIgnored) {
  // The first text is cut off and the second is a list, so each is refused as a whole with an
  // error. The third is an object whose service entry is not one, which gives only a warning;
  // hence the sum of both levels below.
  for (const char* bad : {"{\"purchases\": {\"start\": \"fail\"", "[]", "{\"purchases\": \"fail\"}"}) {
    HeadlessWorld world;
    // Forces a fresh read in each round, even if the new world uses the same folder path.
    ServiceScript::Clear();
    WriteDataFile(world, "services.json", bad);
    engine::testing::LogCapture log;
    EXPECT_EQ(ServiceScript::Get("purchases.start").outcome, Outcome::Succeed) << bad;
    EXPECT_TRUE(log.Contains("services.json")) << bad;
    EXPECT_GE(log.CountAtLevel(engine::LogLevel::Error) + log.CountAtLevel(engine::LogLevel::Warning), 1u) << bad;
  }
}

}  // namespace
}  // namespace services
