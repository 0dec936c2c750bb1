/*
 * Finds how few upgrade purchases the autoplay bot needs to finish a stage and reports the answer
 * as text. A car's purchases are put in one fixed order, so a single step number stands for a
 * whole set of upgrade levels. The search drives simulated stages at chosen steps, and each
 * section starts from the answer of the one before. Results travel as plain lines or become a
 * markdown table that prices a section in runs of the previous one. The coins of a run come from
 * LevelController's static state, so they must be read before the next run.
 */
#include "tools/finishability/finishability.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "stage/run/stage_name.h"
#include "tests/stage_rig.h"

namespace finishability {

namespace {

// Game seconds a run may take before it counts as not finished (16-3 takes about 200).
constexpr float kRunLimit = 420;
// Both markers are looked up literally in the README. If either text changes, a block written
// earlier is no longer found and a second one is appended.
constexpr const char* kBegin = "<!-- finishability table: tools/finishability writes it -->";
constexpr const char* kEnd = "<!-- end of the finishability table -->";

// The top level of each kind, as the game's progress record holds them.
Levels TopLevels() {
  engine::testing::HeadlessWorld world;
  // The limits are copied into the return value before the world, and the object holding them, is
  // destroyed.
  return world.CreateGameObject("GameDataManager").AddComponent<GameDataManager>().maxUpdateLevels;
}

}  // namespace

// Each round compares just the next purchase of each kind, so a cheap level behind a dear one
// stays hidden until the dear one is bought. If one kind costs 30 then 200 and another costs 50,
// the path is 30, 50, 200. Each round raises one level, so the path ends after as many steps as
// the maximum levels add up to.
std::vector<Step> BalancePath(const GameData& data, int car, const Levels& maxLevels) {
  std::vector<Step> path;
  Levels levels{};
  for (;;) {
    int best = -1, bestPrice = 0;
    for (int k = 0; k < GameDataManager::kUpgradeCount; ++k) {
      if (levels[static_cast<size_t>(k)] >= maxLevels[static_cast<size_t>(k)]) continue;
      const int price = data.GetUpgradePrice(car, k, levels[static_cast<size_t>(k)]);
      // The first open kind is taken whatever its price, so the initial bestPrice of 0 never
      // enters a comparison.
      if (best < 0 || price < bestPrice) best = k, bestPrice = price;
    }
    if (best < 0) return path;
    path.push_back({best, ++levels[static_cast<size_t>(best)], bestPrice});
  }
}

// A step stores the level reached, not an increment, so the last step of a kind wins. Zero or
// negative counts give no upgrades, and counts past the end give the full path.
Levels LevelsAt(const std::vector<Step>& path, int steps) {
  Levels levels{};
  for (int i = 0; i < steps && i < static_cast<int>(path.size()); ++i) {
    levels[static_cast<size_t>(path[static_cast<size_t>(i)].kind)] = path[static_cast<size_t>(i)].level;
  }
  return levels;
}

int CostOf(const std::vector<Step>& path, int steps) {
  long long sum = 0;
  for (int i = 0; i < steps && i < static_cast<int>(path.size()); ++i) sum += path[static_cast<size_t>(i)].price;
  return static_cast<int>(sum);
}

// A lost run and one that hits the time limit both return false. Time and coins are written in
// either case, so callers must not take them as proof of a finish.
bool Finishes(int level, int section, const Levels& levels, float* seconds, int* runCoins) {
  stagetest::StageRig rig(StageName::Of(level, section), levels);
  const bool finished = rig.Drive(kRunLimit) == stagetest::StageRig::Outcome::Finished;
  if (seconds) *seconds = static_cast<float>(rig.world.time().time);
  if (runCoins) *runCoins = LevelController::totalCoins;
  return finished;
}

// Gallops up the path from `fromStep` to the first finish, then halves back to the
// lowest step that finishes (a few more purchases never make a stage harder).
Result Search(int level, int section, int fromStep) {
  Result r{level, section};
  // Levels count from 1 and cars from 0: level 3 uses car 2.
  const std::vector<Step> path = BalancePath(GameData::Load(), level - 1, TopLevels());
  r.pathLength = static_cast<int>(path.size());
  auto finishes = [&](int steps, Result* at) {
    return Finishes(level, section, LevelsAt(path, steps), &at->seconds, &at->runCoins);
  };
  // The step below fromStep is treated as lost without being driven, so the answer is never lower
  // than fromStep. From 0 this gives -1, which leaves step 0 itself to be tried.
  int failed = std::max(0, fromStep) - 1, reached = -1;
  Result best = r;
  // The stride doubles after each loss: from 0 on a path of 40 the tries are 0, 2, 6, 14, 30, 40.
  for (int step = 1, at = failed + 1; at <= r.pathLength; step *= 2, at = std::min(failed + step, r.pathLength)) {
    if (finishes(at, &best)) {
      reached = at;
      break;
    }
    failed = at;
    // Since the next try is capped at the path's length, the loop condition alone would repeat the
    // last step forever.
    if (at == r.pathLength) break;
  }
  // Returns r and not best, because the lost runs have already written their time and coins into
  // best.
  if (reached < 0) return r;
  // Here reached has finished and failed counts as lost. From 6 and 14 the tries might go 10
  // finished, 8 lost, 9 finished, which gives 9.
  while (reached - failed > 1) {
    const int mid = (failed + reached) / 2;
    // The trial gets its own result, so a lost run cannot overwrite the figures of the best
    // finish.
    Result probe = r;
    if (finishes(mid, &probe)) {
      reached = mid;
      best = probe;
    } else {
      failed = mid;
    }
  }
  best.steps = reached;
  best.spent = CostOf(path, reached);
  return best;
}

std::string Probe(int level, int section, int from, int upTo) {
  static constexpr const char* kKinds[] = {"turbo", "tyres", "armour", "gun", "fuel", "weight", "engine", "gearbox"};
  const std::vector<Step> path = BalancePath(GameData::Load(), level - 1, TopLevels());
  // When set, this names the folder for pictures, and each run takes at most one, at its first
  // stall of 8 seconds.
  const char* shots = std::getenv("FINISHABILITY_SHOTS");
  std::string out;
  for (int step = std::max(from, 0); step <= upTo && step <= static_cast<int>(path.size()); ++step) {
    stagetest::StageRig rig(StageName::Of(level, section), LevelsAt(path, step), shots != nullptr);
    rig.world.RunFrames(1);
    const float startX = rig.car() ? rig.car()->transform().position().x : 0;
    // The longest stretch of game seconds in which the car gained less than 5 m.
    float stallFrom = 0, stallAt = 0, longest = 0, longestAt = 0;
    bool shot = false;
    auto outcome = stagetest::StageRig::Outcome::Running;
    for (float t = 0; t < kRunLimit && outcome == stagetest::StageRig::Outcome::Running; t += 1) {
      outcome = rig.Drive(1);
      const float x = rig.car() ? rig.car()->transform().position().x - startX : 0;
      // The mark moves only when the car is more than 5 m beyond it, so rocking on the spot still
      // counts as a stall. With the mark set at 100 m in second 20, standing at 104 m in second 31
      // is a stall of 11 s at 100 m.
      if (x > stallAt + 5) stallAt = x, stallFrom = t;
      if (t - stallFrom > longest) longest = t - stallFrom, longestAt = stallAt;
      if (shots && !shot && t - stallFrom >= 8) {
        shot = true;
        engine::render::RenderSystem::Get().RequestScreenshot(
            fmt::format("{}/stall_{}_{}_{}.png", shots, level, section, step));
        rig.world.RunFrames(1);
      }
    }
    const bool finished = outcome == stagetest::StageRig::Outcome::Finished;
    if (rig.car() && rig.finish()) {
      const float x = rig.car()->transform().position().x, fx = rig.finish()->transform().position().x;
      if (!finished && x > fx) out += fmt::format("   past the line ({:.0f} m) and not finished\n", x - fx);
    }
    const CarController* car = rig.car();
    // Row n names the purchase that led to it, path entry n - 1; row 0 has none and prints a dash.
    const Step* bought = step > 0 ? &path[static_cast<size_t>(step - 1)] : nullptr;
    out += fmt::format("{:>2} {:<8} {} {:6.0f} m {:5.0f} s fuel {:5.1f}/{:<4.0f} longest stall {:3.0f} s at {:.0f} m\n",
                       step, bought ? fmt::format("{}{}", kKinds[bought->kind % 8], bought->level) : "-",
                       finished ? "finished" : "lost    ", LevelController::distance, rig.world.time().time,
                       car ? car->FuelAmount : 0.f, car ? car->MaxFuelAmount : 0.f, longest, longestAt);
  }
  return out;
}

std::vector<Result> SearchLevels(const std::vector<int>& levels) {
  std::vector<Result> out;
  for (int level : levels) {
    int from = 0;
    for (int section = 1; section <= 3; ++section) {
      out.push_back(Search(level, section, from));
      // A section that was not finished leaves the start where it was. The start returns to 0 with
      // each level, which has its own car.
      if (out.back().steps >= 0) from = out.back().steps;
    }
  }
  return out;
}

std::string ToLine(const Result& r) {
  return fmt::format("{} {} {} {} {} {:.1f} {}", r.level, r.section, r.steps, r.pathLength, r.spent, r.seconds,
                     r.runCoins);
}

bool FromLine(const std::string& line, Result* r) {
  std::istringstream in(line);
  // Parsing goes into a local, so a bad line leaves the caller's result untouched. The field order
  // must match ToLine.
  Result v;
  if (!(in >> v.level >> v.section >> v.steps >> v.pathLength >> v.spent >> v.seconds >> v.runCoins)) return false;
  *r = v;
  return true;
}

int RunsToAfford(const Result& r, const Result* before) {
  // Besides a missing section before, this also catches one that paid nothing, which would be a
  // division by zero below.
  if (!before || before->steps < 0 || before->runCoins <= 0) return -1;
  // A new level brings a new car with nothing bought; the section before is then the last of the old level.
  const int saved = before->level == r.level ? before->spent : 0;
  const int missing = std::max(0, r.spent - saved);
  // Rounds up: 200 coins missing at 150 a run is 349 / 150 = 2 runs, and nothing missing is 149 /
  // 150 = 0.
  return (missing + before->runCoins - 1) / before->runCoins;
}

std::string Table(const std::vector<Result>& results) {
  std::string t =
      "| stage | purchases on the path | coins they cost | runs of the section before to pay them | the bot's time | "
      "the run pays |\n"
      "|---|---|---|---|---|---|\n";
  const Result* before = nullptr;
  for (const Result& r : results) {
    if (r.steps < 0) {
      t += fmt::format("| {}-{} | not finished with all {} | | | | |\n", r.level, r.section, r.pathLength);
      // An unfinished section still becomes the one before, so the next row shows a dash for its
      // runs.
      before = &r;
      continue;
    }
    const int runs = RunsToAfford(r, before);
    t += fmt::format("| {}-{} | {} of {} | {} | {} | {:.0f} s | {} |\n", r.level, r.section, r.steps, r.pathLength,
                     r.spent, runs < 0 ? std::string("–") : std::to_string(runs), r.seconds, r.runCoins);
    before = &r;
  }
  return t;
}

bool WriteIntoReadme(const std::filesystem::path& readme, const std::string& table) {
  std::string text;
  {
    // The inner scope closes the input before the same file is opened for writing, which empties
    // it.
    std::ifstream in(readme);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  const std::string block = std::string(kBegin) + "\n\n" + table + "\n" + kEnd;
  const size_t begin = text.find(kBegin), end = text.find(kEnd);
  if (begin != std::string::npos && end != std::string::npos && end > begin) {
    // The new block carries both markers again, so the next write can find and replace it.
    text.replace(begin, end + std::string(kEnd).size() - begin, block);
  } else {
    text += "\n" + block + "\n";
  }
  std::ofstream out(readme, std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace finishability
