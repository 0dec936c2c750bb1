#include "world/survivors/survivors_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "world/survivors/survivor.h"
#include "world/survivors/survivor_looks.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(SurvivorsGroup::I);

void SurvivorsGroup::Awake() {
  I = this;
  survivors = gameObject().GetComponentsInChildren<Survivor>(true);
}

void SurvivorsGroup::Start() {
  auto [first, second] = SurvivorLooks::GetRandom2SurvivorSkins();
  // An empty name, as an empty catalogue gives, leaves the figure with the look it has.
  if (survivors.size() > 0 && !first.empty()) survivors[0]->SetLook(first);
  if (survivors.size() > 1 && !second.empty()) survivors[1]->SetLook(second);
}

void SurvivorsGroup::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

void SurvivorsGroup::SetEmpty() {
  // Also keeps Survivors_CarTrigger from starting a rescue here.
  isEmpty = true;
  for (auto* s : survivors) s->gameObject().SetActive(false);
  for (auto* z : zombies) z->SetActive(false);
}

bool SurvivorsGroup::AreAllSurvivorsRescued() const {
  return std::all_of(survivors.begin(), survivors.end(), [](const Survivor* s) { return s->rescued; });
}

void SurvivorsGroup::FadeOutSurvivors() {
  for (auto* s : survivors) s->FadeOut(0.4f);
}

void SurvivorsGroup::JumpOutSurvivors() {
  for (auto* s : survivors) s->JumpOut();
}

void SurvivorsGroup::AddCollectibles() {
  for (auto* s : survivors) s->AddCollectible();
}

void SurvivorsGroup::Survivors_SetDirection(engine::Vec2 direction) {
  for (auto* s : survivors) s->SetDirection(direction);
}
