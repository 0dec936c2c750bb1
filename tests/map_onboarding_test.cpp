// The map's chest onboarding and its first-time tutorial: a claimable chest
// panel is presented before the level-up and put back after its collection;
// the tutorial hand waits until the player scrolls the map.
#include <gtest/gtest.h>

#include "core/text/menu_text_controller.h"
#include "engine/input/input_system.h"
#include "map_world.h"
#include "stage/run/game_controller.h"

namespace {

using map_testing::WriteProgress;

// Chest panels as the chest area builds them, small and plain; `claimable`
// lists the ones whose reward waits, and each refresh reports the first.
struct FakeChests {
  // Level and section pairs counted from 1; the front one is the chest being presented.
  std::vector<std::pair<int, int>> claimable;
  // Counts calls of the refresh hook, which lets a test prove that a call did nothing.
  int refreshes = 0;
  void Install() {
    // The map works only with the parts returned here, so a plain panel with a text, a claim area
    // and a button is enough.
    MapController::hooks.buildChestPanel = [](engine::ui::RectTransform& parent, int level, int section) {
      auto& rt = engine::ui::CreateUIObject(fmt::format("Chest{}_{}", level, section), parent, {180, 49});
      rt.gameObject().AddComponent<engine::ui::Image>().color = engine::Color::FromRGB(0x8a5a2a);
      auto& claim = engine::ui::CreateUIObject("Claim", rt, {120, 40});
      auto& button = engine::ui::CreateUIObject("ClaimButton", claim, {100, 36});
      button.gameObject().AddComponent<engine::ui::Image>();
      auto& text = engine::ui::CreateUIObject("Text", rt, {160, 40}).gameObject().AddComponent<engine::ui::Text>();
      return MapChestPanelParts{&rt.gameObject(), &text, &claim, &button};
    };
    MapController::hooks.updateChestsUI = [this] {
      // Counted before the check, so a refresh with nothing to claim is seen too.
      ++refreshes;
      if (MapController::I && !claimable.empty()) {
        MapController::I->ChestPanelClaimable(claimable.front().first, claimable.front().second);
      }
    };
    MapController::hooks.claimableChestCount = [this] { return static_cast<int>(claimable.size()); };
  }
  /// The player collects the reward: the panel is no longer claimable, the onboarding's end step runs.
  void Collect(MapController& map) {
    // The entry goes first because ending the onboarding refreshes the chests, and the collected
    // panel would be reported again. With {1,2} and {3,1} waiting, the refresh then names 3-1. The
    // list must not be empty here.
    claimable.erase(claimable.begin());
    map.ClaimChestOnboardingReward();
  }
};

// The menu with these chests in place of the chest area's: they are put in
// after the scene is built and before the map builds its cards' panels.
void OpenMenuWith(menu_testing::MenuWorld& m, FakeChests& chests) {
  // The progress record and the store have to exist before the scene loads; the store is started
  // only when there is none yet.
  m.Record();
  if (!IAPManager::I) m.StartStore();
  m.world.LoadScene("menu");
  m.world.RunFrames(1);
  chests.Install();
  // A non-empty opening means the menu has decided what to show first. The frames after it let
  // that choice take effect.
  m.world.RunUntil([] { return MenuController::I && !MenuController::I->opening().empty(); }, 600);
  m.world.RunFrames(20);
}

// Levels and sections count from 1 but the arrays from 0, so 2-1 is card 1, panel 0. Gives null
// when that card has no panel.
engine::ui::RectTransform* PanelRect(MapController& map, int level, int section) {
  auto& parts = map.GetMapCardUIObject(level - 1)->mapChestPanels[static_cast<size_t>(section - 1)];
  return parts.panel ? parts.panel->GetComponent<engine::ui::RectTransform>() : nullptr;
}

TEST(MapOnboarding, AClaimableChestComesBeforeTheLevelUpAndGoesBackAfterItsCollection) {
  menu_testing::MenuWorld m;
  FakeChests chests;
  chests.claimable = {{2, 1}};
  // The chest belongs to 2-1 while the run opened 3-2, so the onboarding and the level-up concern
  // different stages and can be told apart.
  WriteProgress(3, 2);
  PlayerPrefsX::SetBool("completedMapTutorial", true);
  GameController::isLevelUp = true;
  OpenMenuWith(m, chests);
  m.RunSeconds(2.5f);
  MapController& map = *MapController::I;
  ASSERT_TRUE(map.chestOnboardingRunning());
  engine::ui::RectTransform* panel = PanelRect(map, 2, 1);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parentRect(), map.checkpointsParent.get()) << "lifted over the dimmer";
  EXPECT_TRUE(map.chestOnboardingFader->gameObject().activeSelf());
  EXPECT_TRUE(map.chestOnboardingHand->gameObject().activeSelf());
  EXPECT_FALSE(map.mapCardsScrollRect->enabled());
  EXPECT_FALSE(map.mapGarageBtn->gameObject().activeSelf());
  EXPECT_FALSE(MapController::isUnlockAnimationPlaying) << "the level-up waits";
  // The flag stays set while the chest is shown; that is how the level-up is remembered until the
  // reward is collected.
  EXPECT_TRUE(GameController::isLevelUp);
  EXPECT_TRUE(MenuController::I->map.busy());

  chests.Collect(map);
  // Checked without running a frame, so the panel's return and the unlocked map are done within
  // the collecting call itself.
  EXPECT_FALSE(map.chestOnboardingRunning());
  EXPECT_EQ(panel->parentRect(), map.chestPanelParent.get()) << "back where it came from";
  EXPECT_FALSE(map.IsAnyChestPanelClaimable());
  EXPECT_TRUE(map.mapCardsScrollRect->enabled());
  EXPECT_TRUE(map.mapGarageBtn->gameObject().activeSelf());
  EXPECT_EQ(PlayerPrefsBridge::GetInt("ChestsMenuOnboardingFinished"), 1);
  // Long enough for the marker's whole glide, which starts only after the collection.
  m.RunSeconds(3.5f);
  const int idx = MapController::CheckpointIdx(3, 2);
  EXPECT_EQ(map.actualCheckpointMarker->anchoredPosition(),
            map.checkpointUIObjects[static_cast<size_t>(idx)]->rectTransform->anchoredPosition())
      << "then the level-up plays";

  // A later collection does not end the onboarding again.
  const int refreshes = chests.refreshes;
  // Called directly and not through Collect, since the list is empty by now. With no onboarding
  // running, the call must neither refresh the chests nor leave its claimed flag set.
  map.ClaimChestOnboardingReward();
  EXPECT_EQ(chests.refreshes, refreshes);
  EXPECT_FALSE(map.ChestOnboardingRewardClaimed);
}

TEST(MapOnboarding, ASecondClaimablePanelSurvivesTheEndOfTheFirstOnboarding) {
  menu_testing::MenuWorld m;
  FakeChests chests;
  chests.claimable = {{1, 2}, {3, 1}};
  WriteProgress(3, 2);
  PlayerPrefsX::SetBool("completedMapTutorial", true);
  OpenMenuWith(m, chests);
  // No level-up is flagged, so the menu opens in the garage and the map has to be brought in by
  // hand.
  MenuController::I->MapIn();
  m.RunSeconds(3);
  MapController& map = *MapController::I;
  ASSERT_TRUE(map.chestOnboardingRunning()) << "the garage opening prepared it on the hidden map";
  chests.Collect(map);
  // The refresh at the end of the first onboarding reports the next chest. Its numbers must
  // survive the cleanup, or the second reward would be forgotten.
  EXPECT_EQ(map.claimablePanelLevelID, 3);
  EXPECT_EQ(map.claimablePanelSectionID, 1);
  EXPECT_EQ(PanelRect(map, 1, 2)->parentRect(), map.chestPanelParent.get());
  EXPECT_FALSE(map.chestOnboardingRunning()) << "the next one waits for the next menu start";
}

TEST(MapTutorial, TheHandWaitsUntilThePlayerScrollsTheMapOnce) {
  menu_testing::MenuWorld m;
  // The tutorial flag is left unset here, unlike in the tests above, which set it to keep the
  // tutorial away.
  WriteProgress(2, 1);
  m.OpenMenu();
  MenuController& menu = *MenuController::I;
  MapController& map = *MapController::I;
  menu.MapIn();
  m.RunSeconds(0.5f);
  ASSERT_TRUE(map.mapTutorialInProgress);
  EXPECT_TRUE(map.mapTutorial->gameObject().activeSelf());
  EXPECT_FALSE(map.mapGarageBtn->gameObject().activeSelf());
  // A long wait shows that time alone does not end the tutorial.
  m.RunSeconds(3);
  EXPECT_TRUE(map.mapTutorialAnimation->IsPlaying("MapTutorial"));
  menu.BackButtonClicked();
  m.RunSeconds(0.5f);
  EXPECT_TRUE(map.IsShown()) << "the back key keeps the map";
  map.UpdateMapTutorial();  // a second start while one runs does nothing
  EXPECT_EQ(PlayerPrefsBridge::GetInt("completedMapTutorial"), 0);

  // The wheel over the cards moves the map.
  auto& input = engine::InputSystem::Get();
  const engine::Vec2 over = map.mapCardsScrollRect->transform().position();
  const float h = static_cast<float>(engine::render::RenderSystem::Get().renderer().height());
  // The mouse counts y from the top and the map's position from the bottom, so y is flipped: at a
  // height of 720, 300 becomes 420.
  input.InjectMouseMove({over.x, h - over.y});
  // The pointer has to be over the cards before the wheel turns, so the move gets its own frames
  // first.
  m.RunSeconds(0.1f);
  input.InjectMouseScroll({0, -2});
  m.RunSeconds(0.2f);
  // The completion is saved soon after the scroll, before the hand has gone, so leaving during the
  // closing animation doesn't bring the tutorial back.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("completedMapTutorial"), 1);
  m.RunSeconds(1.2f);
  EXPECT_FALSE(map.mapTutorialInProgress);
  EXPECT_FALSE(map.mapTutorial->gameObject().activeSelf());
  EXPECT_TRUE(map.mapGarageBtn->gameObject().activeSelf());
  EXPECT_TRUE(map.mapGarageBtn->interactable());
  menu.MapOut();
  m.RunSeconds(0.3f);
  // A second visit in the same menu reads the saved flag and starts nothing.
  menu.MapIn();
  m.RunSeconds(0.6f);
  EXPECT_FALSE(map.mapTutorialInProgress) << "once only";
}

TEST(MapLook, TheLevelUpTheOnboardingAndTheTutorialDrawInThreeLanguages) {
  struct Case {
    int language;
    const char* tag;
  };
  for (const Case c : {Case{0, "en"}, Case{1, "de"}, Case{6, "ru"}}) {
    {
      // Each block has its own menu world, which is gone at the closing brace before the next one
      // is built.
      menu_testing::MenuWorld m;
      WriteProgress(2, 1);
      PlayerPrefsX::SetBool("completedMapTutorial", true);
      m.Language(c.language);
      GameController::isLevelUp = true;
      m.OpenMenu();
      m.RunSeconds(2.2f);
      m.Shot(fmt::format("map_level_up_{}.png", c.tag));
      // Puts the first language back, so that later tests don't start in the language of this
      // case.
      m.Language(0);
    }
    {
      menu_testing::MenuWorld m;
      FakeChests chests;
      chests.claimable = {{1, 3}};
      // The tutorial flag stays unset in this block, so the tutorial can start once the chest has
      // been collected.
      WriteProgress(2, 1);
      m.Language(c.language);
      OpenMenuWith(m, chests);
      MenuController::I->MapIn();
      m.RunSeconds(3);
      m.Shot(fmt::format("map_chest_onboarding_{}.png", c.tag));
      chests.Collect(*MapController::I);
      m.RunSeconds(3.2f);
      EXPECT_TRUE(MapController::I->mapTutorialInProgress) << "the tutorial follows the onboarding";
      m.Shot(fmt::format("map_tutorial_{}.png", c.tag));
      // The label is checked in each of the languages, as a longer translation could run out of
      // the button.
      EXPECT_FALSE(MenuTextController::I->mapGarageText->isTextOverflowing());
      m.Language(0);
    }
  }
}

}  // namespace
