/*
 * Checks which links are let through and how the opener is started. The first test swaps in a
 * launcher that records argument vectors, so nothing is run; the second uses the default launcher
 * to start a real script and looks at what it received.
 */
#include "services/local_external_links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/file_io.h"
#include "engine/testing/log_capture.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

using engine::testing::HeadlessWorld;

TEST(ExternalLinks, OnlyWebAndMailLinksReachTheOpener) {
  HeadlessWorld world;
  engine::testing::LogCapture log;
  std::vector<std::vector<std::string>> launched;
  LocalExternalLinks links([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://example.com", true},
      {"mailto:support@example.com?subject=Hill%20Horde", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"-https://example.com", false},
      {"https:example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nrm", false},
      {"mailto:", false},
      {"", false},
      {"example.com", false},
  };
  for (const Case& c : cases) {
    // Cleared per case so that a refused link has to leave launched empty.
    launched.clear();
    EXPECT_EQ(links.OpenUrl(c.url), c.opens) << c.url;
    if (c.opens) {
      EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}})) << c.url;
    } else {
      EXPECT_TRUE(launched.empty()) << c.url;
    }
  }
  // One warning for each of the ten refused cases above, and none for the four that open.
  EXPECT_EQ(log.Count("[ExternalLinks] Refused"), 10u);

  // Fail() is given no reason here, so the warning falls back to "no opener".
  ServiceScript::Set("externalLinks.open", Behaviour::Fail());
  EXPECT_FALSE(links.OpenUrl("https://example.com"));
  EXPECT_TRUE(log.Contains("Could not open https://example.com: no opener"));
}

TEST(ExternalLinks, TheOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  HeadlessWorld world;
  auto script = world.dataDir() / "opener.sh";
  auto out = world.dataDir() / "opened.txt";
  // The script writes its argument count and first argument, so "1|" followed by the link proves
  // that the link came through undivided.
  engine::platform::WriteFileAtomic(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + out.string() + "\"\n");
  chmod(script.c_str(), 0755);
  ServiceScript::SetOption("externalLinks.opener", script.string());

  // Were this run through a shell, the ; and $( ) would run commands.
  std::string url = "https://example.com/?q=$(touch%20pwned);echo";
  LocalExternalLinks links;
  ASSERT_TRUE(links.OpenUrl(url));
  // Headless frames take no time, so wait for the child on the wall clock.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The shell creates the output file before printf fills it, so existence alone is not enough;
  // the size has to be above zero too.
  while (!(std::filesystem::exists(out) && std::filesystem::file_size(out) > 0) &&
         std::chrono::steady_clock::now() < deadline) {
    world.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  world.RunFrames(1);
  EXPECT_EQ(engine::platform::ReadFile(out), "1|" + url);
  EXPECT_FALSE(std::filesystem::exists("pwned"));

  engine::testing::LogCapture log;
  ServiceScript::SetOption("externalLinks.opener", "no-such-opener-program");
  EXPECT_FALSE(links.OpenUrl("https://example.com"));
  EXPECT_TRUE(log.Contains("Could not start no-such-opener-program"));
}

}  // namespace
}  // namespace services
