/*
 * Writes analytics events as lines of JSON to one shared log file and reads them back. Both
 * services turn their parameters into a JSON object and pass it to Deliver, which looks up the
 * scripted behaviour for that call and then records, drops or holds the event. Recording ends in
 * AnalyticsLog::Append, and ReadAll parses the same file for callers that want the events back.
 * The readiness check does not touch the file; it answers through a Future.
 */
#include "services/local_analytics.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/json_read.h"
#include "engine/platform/platform.h"
#include "services/detail/time_text.h"

namespace services {
namespace {

// An event is recorded at once when nothing delays it, so the last events before
// quitting are not lost; a scripted delay or failure holds or drops it.
void Deliver(const detail::Answers& answers, const char* call, const std::string& service, const std::string& name,
             std::function<void()> record) {
  Behaviour b = ServiceScript::Get(call);
  if (b.outcome == Outcome::Succeed && b.delaySeconds <= 0) {
    record();
    return;
  }
  if (b.outcome == Outcome::Fail || b.outcome == Outcome::Cancel) {
    engine::LogWarning(fmt::format("[{}] Event '{}' not sent: {}", service, name, b.ReasonOr("NetworkError")));
    return;
  }
  // Left over are a delayed success and an answer that never comes; in the second case record does
  // not run and no warning is logged here.
  answers.Send(b, std::move(record));
}

}  // namespace

std::filesystem::path AnalyticsLog::File() { return engine::platform::DataFolder() / "analytics.jsonl"; }

void AnalyticsLog::Append(const std::string& service, const std::string& event, const nlohmann::ordered_json& params) {
  nlohmann::ordered_json line;
  line["time"] = detail::FormatIso(engine::Clock::UtcNow());
  line["service"] = service;
  line["event"] = event;
  line["params"] = params;
  // An append-only log: rewriting the whole file per event would cost more with every line.
  std::ofstream out(File(), std::ios::app | std::ios::binary);
  // dump() without an indent escapes line breaks inside strings, so an event takes exactly one
  // line and ReadAll can split at '\n'.
  out << line.dump() << '\n';
  if (!out) engine::LogError(fmt::format("[Analytics] Could not append to {}", File().string()));
}

std::vector<nlohmann::ordered_json> AnalyticsLog::ReadAll() {
  std::vector<nlohmann::ordered_json> lines;
  auto text = engine::platform::ReadFile(File());
  if (!text) return lines;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    // A last line with no newline runs to the end of the text; start then becomes size + 1 and the
    // loop ends.
    if (end == std::string::npos) end = text->size();
    auto j = engine::platform::ParseJson<nlohmann::ordered_json>(std::string_view(*text).substr(start, end - start));
    if (j && j->is_object()) lines.push_back(std::move(*j));
    start = end + 1;
  }
  return lines;
}

void LocalAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (auto& [key, value] : params) {
    // The visitor hands over the held type itself, so 3 is written as a number and true as a
    // boolean, not as text.
    std::visit([&p, &key](const auto& v) { p[key] = v; }, value.value);
  }
  Deliver(answers_, "analytics.event", "Analytics", name, [name, p] { AnalyticsLog::Append("analytics", name, p); });
}

engine::Future<Status> LocalSecondAnalytics::CheckDependencies() {
  Behaviour b = ServiceScript::Get("secondAnalytics.checkDependencies");
  engine::Promise<Status> p;
  answers_.Send(b, [b, p]() mutable {
    Status s = detail::StatusOf(b, "UnavailableOther", "UnavailableOther");
    if (s.ok) s.name = "Available";
    p.Resolve(s);
  });
  return p.GetFuture();
}

void LocalSecondAnalytics::LogEvent(const std::string& name, const TextParams& params) {
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  std::string echo;
  for (auto& [key, value] : params) {
    p[key] = value;
    echo += fmt::format(" {}={}", key, value);
  }
  Deliver(answers_, "secondAnalytics.event", "SecondAnalytics", name, [name, p, echo] {
    AnalyticsLog::Append("secondAnalytics", name, p);
    engine::LogInfo(fmt::format("[SecondAnalytics] {}{}", name, echo));
  });
}

}  // namespace services
