/*
 * Keeps two process-wide registries, one of functions by entity kind and one of named functions by
 * build slot, and runs them against a StageContext. Registration has to come before PlaceAll or
 * Run, which use whatever is registered at that moment. A function that throws a std::exception is
 * logged and the rest still run.
 */
#include "stage/run/stage_prefabs.h"

#include <fmt/format.h>

#include <exception>
#include <map>
#include <utility>

#include "engine/core/log.h"

namespace {

std::map<std::string, StagePrefabs::Prefab, std::less<>>& Prefabs() {
  // A static inside the function is built on first use, so registering works even during the
  // start-up of other static objects.
  static std::map<std::string, StagePrefabs::Prefab, std::less<>> prefabs;
  return prefabs;
}

using PartList = std::vector<std::pair<std::string, StageParts::Part>>;

std::map<StageParts::Slot, PartList>& Parts() {
  static std::map<StageParts::Slot, PartList> parts;
  return parts;
}

}  // namespace

void StagePrefabs::Register(std::string kind, Prefab prefab) { Prefabs()[std::move(kind)] = std::move(prefab); }

bool StagePrefabs::Has(std::string_view kind) { return Prefabs().find(kind) != Prefabs().end(); }

std::vector<std::string> StagePrefabs::Kinds() {
  std::vector<std::string> out;
  for (auto& [kind, prefab] : Prefabs()) out.push_back(kind);
  return out;
}

void StagePrefabs::Clear() { Prefabs().clear(); }

int StagePrefabs::PlaceAll(StageContext& context) {
  std::map<std::string, int, std::less<>> skipped;
  int placed = 0;
  for (const StageEntity& entity : context.file.entities) {
    auto it = Prefabs().find(entity.kind);
    if (it == Prefabs().end()) {
      // Counted here and logged after the loop, so twenty entities of an unknown kind give one
      // warning, not twenty.
      ++skipped[entity.kind];
      continue;
    }
    try {
      it->second(context, entity);
      // Reached only if the prefab didn't throw, so failed entities are left out of the result.
      ++placed;
    } catch (const std::exception& e) {
      engine::LogError(fmt::format("[Stage] {}: entity {} ({}) could not be placed: {}", context.sceneName,
                                   entity.index, entity.kind, e.what()));
    }
  }
  for (auto& [kind, count] : skipped) {
    engine::LogWarning(fmt::format("[Stage] {}: no prefab for \"{}\"; {} skipped", context.sceneName, kind, count));
  }
  return placed;
}

void StageParts::Set(Slot slot, std::string name, Part part) {
  PartList& list = Parts()[slot];
  // Replacing in place keeps a part's position, and parts run in the order their names were first
  // set.
  for (auto& [n, p] : list) {
    if (n == name) {
      p = std::move(part);
      return;
    }
  }
  list.emplace_back(std::move(name), std::move(part));
}

void StageParts::Clear() { Parts().clear(); }

void StageParts::Run(Slot slot, StageContext& context) {
  for (auto& [name, part] : Parts()[slot]) {
    try {
      part(context);
    } catch (const std::exception& e) {
      engine::LogError(fmt::format("[Stage] {}: the part \"{}\" failed: {}", context.sceneName, name, e.what()));
    }
  }
}
