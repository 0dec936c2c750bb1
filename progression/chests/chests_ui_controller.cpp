/*
 * Brings the menu's chest displays in line with the stored progress. UpdateUI joins the counts and
 * rewards of ChestsManager with each panel's own claim and hands the resulting state and texts to
 * the panel; UpdateGarageText does the smaller job for the current stage's label. Panels must be
 * added before UpdateUI can reach them, and adding one doesn't draw it. A panel's Collect comes
 * back to UpdateUI after its claim is stored.
 */
#include "progression/chests/chests_ui_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "core/data/game_data_manager.h"
#include "core/text/menu_text_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "progression/chests/chests_manager.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(ChestsUIController::I);

void ChestsUIController::Awake() {
  I = this;
  // A flight cut short when the last menu visit ended never cleared the flag.
  MapChestPanel::animating = false;
}

void ChestsUIController::Start() {
  UpdateGarageText();
  // The panels' claim and hint labels follow the language.
  engine::Ref<ChestsUIController> self = this;
  MenuTextController::OnLanguageChange.Subscribe(*this, [self] {
    if (self) self->UpdateUI();
  });
}

void ChestsUIController::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

void ChestsUIController::AddPanel(MapChestPanel& panel) { panels_.push_back(&panel); }

MapChestPanel* ChestsUIController::FindPanel(int levelID, int sectionID) const {
  // Destroyed panels stay in the list as empty references and are skipped.
  for (const auto& p : panels_) {
    if (p && p->levelID == levelID && p->sectionID == sectionID) return p.get();
  }
  return nullptr;
}

void ChestsUIController::UpdateUI() {
  ChestsManager* chests = ChestsManager::I.get();
  if (!chests) return;
  int cards = 0;
  if (MapChestPanel::hooks.mapCardsCount) {
    cards = MapChestPanel::hooks.mapCardsCount();
  } else {
    // Without the hook the highest level among the living panels sets the range: panels for levels
    // 1 and 3 give 3.
    for (const auto& p : panels_) cards = p ? std::max(cards, p->levelID) : cards;
  }
  for (int level = 1; level <= cards; ++level) {
    for (int section = 1; section <= 3; ++section) {
      const int c = chests->GetSectionCollectedChests(level, section);
      const int t = chests->GetSectionTotalChests(level, section);
      if (MapChestPanel::hooks.setChestText) {
        // The hook takes a zero-based card index but a section that counts from 1, and is called
        // even where no panel exists.
        MapChestPanel::hooks.setChestText(level - 1, section, fmt::format("{}/{} <sprite=0>", c, t));
      }
      MapChestPanel* panel = FindPanel(level, section);
      if (!panel) continue;
      // A section without chests has nothing to collect, so it never pays.
      const bool complete = t > 0 && c == t;
      // A stored claim shows only while the section is complete: 2 of 3 is Normal with or without
      // it, 3 of 3 is Claimed with it and Claim without.
      MapChestPanel::State state = panel->Claimed()
                                       ? (complete ? MapChestPanel::State::Claimed : MapChestPanel::State::Normal)
                                       : (complete ? MapChestPanel::State::Claim : MapChestPanel::State::Normal);
      auto [value, type] = chests->GetSectionReward(level, section);
      // Fuel shares sprite 0 with coins in this text; the panel swaps the sprite set to make it
      // the fuel icon.
      std::string reward = fmt::format("{} {}", std::abs(value),
                                       type == ChestRewardsData::RewardType::GEMS ? "<sprite=1>" : "<sprite=0>");
      // The count goes over without an icon, since the panel appends its own.
      panel->UpdateUI(state, type, reward, fmt::format("{}/{}", c, t));
    }
  }
}

std::string ChestsUIController::GarageText(int collected, int total) {
  const char* prefix = collected == total ? "<voffset=-2><sprite=0><color=#8FB82D><voffset=0>  "
                                          : "<voffset=-2><sprite=0><alpha=#CC><voffset=0>  ";
  return fmt::format("{}{}/{}", prefix, collected, total);
}

void ChestsUIController::UpdateGarageText() {
  // When either manager is absent the label and the checkmark keep what they last showed.
  if (!ChestsManager::I || !GameDataManager::I) return;
  const int level = GameDataManager::I->LevelID(), section = GameDataManager::I->SectionID();
  const int c = ChestsManager::I->GetSectionCollectedChests(level, section);
  const int t = ChestsManager::I->GetSectionTotalChests(level, section);
  if (garageChestText) garageChestText->text(GarageText(c, t));
  if (garageChestTextCheckmark) garageChestTextCheckmark->SetActive(c == t);
}
