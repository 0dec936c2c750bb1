/*
 * Reads the command line in a single pass from left to right, looking each argument up in two
 * tables: plain switches, and options that consume the next argument. The table entries are
 * lambdas that write straight into the result. The first problem ends the pass with an error text,
 * and options read before it stay set, so a caller has to look at the error first.
 */
#include "app/options.h"

#include <functional>
#include <map>

#include "engine/core/parse_number.h"

namespace app {
namespace {

// Leaves out untouched unless the text parses and is at least min.
bool ParseInt(const std::string& s, long long min, long long& out) {
  auto v = engine::ParseNumber<long long>(s);
  if (!v || *v < min) return false;
  out = *v;
  return true;
}

}  // namespace

std::string Usage() { return "usage: hillhorde [--headless] [--frames N] [--data-dir DIR] [--scene NAME] [--seed N]"; }

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  using Setter = std::function<bool(const std::string&)>;
  // Flags that take a value.
  const std::map<std::string, Setter> valued = {
      {"--frames",
       [&](const std::string& v) {
         long long n;
         // The upper bound keeps the number within int, so the cast below cannot lose anything.
         if (!ParseInt(v, 1, n) || n > 100000000) return false;
         o.frames = static_cast<int>(n);
         return true;
       }},
      {"--data-dir",
       [&](const std::string& v) {
         o.dataDir = v;
         return !v.empty();
       }},
      {"--scene",
       [&](const std::string& v) {
         o.scene = v;
         return !v.empty();
       }},
      {"--screenshot",
       [&](const std::string& v) {
         o.screenshot = v;
         return !v.empty();
       }},
      {"--opened-from-notification",
       [&](const std::string& v) {
         // Unlike the other text options this one accepts an empty value, which leaves the field
         // as if the option had not been given.
         o.openedFromNotification = v;
         return true;
       }},
      {"--virtual-gamepad",
       [&](const std::string& v) {
         o.virtualGamepad = v;
         return !v.empty();
       }},
      {"--seed",
       [&](const std::string& v) {
         long long n;
         // With 0 as the minimum, the cast to unsigned keeps the value as typed.
         if (!ParseInt(v, 0, n)) return false;
         o.seed = static_cast<unsigned long long>(n);
         return true;
       }},
  };
  const std::map<std::string, std::function<void()>> flags = {
      {"--headless", [&] { o.headless = true; }}, {"--physics-debug", [&] { o.physicsDebug = true; }},
      {"--autoplay", [&] { o.autoplay = true; }}, {"--trace-input", [&] { o.traceInput = true; }},
      {"--help", [&] { o.help = true; }},         {"-h", [&] { o.help = true; }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (auto f = flags.find(a); f != flags.end()) {
      f->second();
      continue;
    }
    auto v = valued.find(a);
    if (v == valued.end()) {
      r.error = "unknown option '" + a + "'";
      return r;
    }
    if (i + 1 >= args.size()) {
      r.error = a + " needs a value";
      return r;
    }
    // The next argument is taken as the value whatever it looks like, so "--frames -5" is reported
    // as a bad value, not as an unknown option.
    const std::string& value = args[++i];
    if (!v->second(value)) {
      r.error = "bad value '" + value + "' for " + a;
      return r;
    }
  }
  return r;
}

}  // namespace app
