/*
 * Turns the JSON text of the quest passes into checked records, all or nothing: one malformed
 * checkpoint or broken limit rejects the whole text with a reason. Choose then picks one pass from
 * a parsed set and cuts it to the length the game uses. The built-in text goes through the same
 * parsing as any other.
 */
#include "progression/quests/quest_pass_data.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/util/json_fields.h"
#include "core/util/resources.h"
#include "engine/core/log.h"
#include "engine/platform/json_read.h"

namespace {

using nlohmann::json;

std::optional<QuestPassCheckpointData> ReadCheckpoint(const json& j) {
  if (!j.is_object()) return std::nullopt;
  QuestPassCheckpointData c;
  for (auto [name, field] : {std::pair{"questPoints", &c.questPoints}, std::pair{"rewardQuantity", &c.rewardQuantity},
                             std::pair{"rewardType", &c.rewardType}, std::pair{"tier", &c.tier}}) {
    auto it = j.find(name);
    if (it == j.end()) {
      // Leaving it out is fine, but a tier that is present and not a number still fails below.
      if (std::string_view(name) == "tier") continue;  // unused, may be left out
      return std::nullopt;
    }
    auto v = JsonValue<int>::From(*it);
    if (!v) return std::nullopt;
    *field = *v;
  }
  return c;
}

// Empty when the pass is usable, else why not.
std::string Problem(const QuestPassData& pass) {
  // Comes first because front() needs a checkpoint and the loop indexes 32 of them.
  if (pass.checkpoints.size() < QuestPassesJSON::kCheckpoints) {
    return fmt::format("the pass of month {} has {} checkpoints", pass.month, pass.checkpoints.size());
  }
  if (pass.checkpoints.front().questPoints != 0) {
    return fmt::format("the first checkpoint of month {} asks for points", pass.month);
  }
  // Entries past the 32nd are not held to these limits, as Choose cuts them off.
  for (size_t i = 0; i < QuestPassesJSON::kCheckpoints; ++i) {
    const auto& c = pass.checkpoints[i];
    if (c.questPoints < 0 || c.rewardQuantity < 0) {
      return fmt::format("checkpoint {} of month {} is negative", i, pass.month);
    }
    if (c.rewardType < 0 || c.rewardType >= QuestPassesJSON::kRewardTypes) {
      return fmt::format("checkpoint {} of month {} pays reward type {}", i, pass.month, c.rewardType);
    }
  }
  return {};
}

}  // namespace

std::optional<QuestPassesJSON> QuestPassesJSON::Parse(std::string_view text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<QuestPassesJSON> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::optional<json> root = engine::platform::ParseJson(text);
  if (!root || !root->is_object()) return fail("not a JSON object");
  auto passes = root->find("questPasses");
  if (passes == root->end() || !passes->is_array()) return fail("no \"questPasses\" list");
  if (passes->empty()) return fail("no pass");
  QuestPassesJSON out;
  for (const json& p : *passes) {
    QuestPassData pass;
    // contains() guards the constant lookup, which is undefined in the JSON library for a missing
    // key. A pass that is no object also ends here, so find() below runs on an object.
    auto month = p.is_object() && p.contains("month") ? JsonValue<int>::From(p["month"]) : std::nullopt;
    if (!month) return fail("a pass without a month");
    pass.month = *month;
    auto cps = p.find("checkpoints");
    if (cps == p.end() || !cps->is_array()) return fail(fmt::format("the pass of month {} has no checkpoints", *month));
    for (const json& c : *cps) {
      auto cp = ReadCheckpoint(c);
      if (!cp) return fail(fmt::format("a checkpoint of month {} is malformed", *month));
      pass.checkpoints.push_back(*cp);
    }
    if (std::string why = Problem(pass); !why.empty()) return fail(why);
    out.questPasses.push_back(std::move(pass));
  }
  return out;
}

QuestPassData QuestPassesJSON::Choose(int month) const {
  // back() needs at least one pass, which Parse ensures. With passes for months 1 to 3, month 7
  // gets the pass of month 3, and its month stays 3; of two for the same month the first wins.
  QuestPassData chosen = questPasses.back();
  for (const auto& p : questPasses) {
    if (p.month == month) {
      chosen = p;
      break;
    }
  }
  chosen.checkpoints.resize(kCheckpoints);
  return chosen;
}

const std::string& BuiltInQuestPasses() {
  // Loaded at the first call and kept. A missing asset is logged that once and leaves a text Parse
  // rejects.
  static const std::string text = [] {
    auto t = Resources::LoadText("passes/quest_passes");
    if (!t) engine::LogError("[QuestPass] The built-in passes passes/quest_passes are missing");
    return t.value_or(std::string());
  }();
  return text;
}
