#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "progression/collection/collection_card.h"

/// The collection window: every card of the catalogue with its figure and
/// count, two counters collected/total, and the badges of cards new since the
/// player last looked. It is built on the first press of the garage's button
/// in a menu visit and lives until the menu scene goes.
class CollectionStandalone : public engine::Component {
 public:
  static inline engine::Ref<CollectionStandalone> I;

  std::vector<engine::Ref<CollectionCard>> cards;
  engine::Ref<engine::ui::RectTransform> window;
  bool windowOpened = false;
  engine::Ref<engine::ui::CanvasGroup> backBtnCG;
  engine::Ref<engine::ui::RectTransform> topbarContainer;
  engine::Ref<engine::ui::Text> txtSurvivorsSavedText, txtZombiesKilledText;
  engine::Ref<engine::ui::Text> displayAmountTextSurvivors, displayAmountTextZombies;

  /// The unlocked catalogue cards when the window was last closed ("LastAmountOfUnlockedCollectibles").
  static int LastAmountOfUnlockedCollectibles();
  static void LastAmountOfUnlockedCollectibles(int value);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  void Init();
  void ShowWindow();
  void HideWindow();
  void UpdateWindowUI();
  void UpdateLocalization();
  /// (cards of the type counted at least once, cards of the type) among the window's cards.
  std::pair<int, int> GetUniqueCollectiblesCountAndMax(CollectionCardData::CollectionCardType type) const;
  /// The unlocked cards of the catalogue.
  static int GetAmountOfUnlockedCollectibles();
  void ShowNotifIconOnNewCollectibles();
  void HideNotifIconsOnAllCards();

 private:
  engine::Connection languageChange_;
};
