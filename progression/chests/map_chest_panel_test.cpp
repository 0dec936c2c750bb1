// The map's chest panels: their states from the stored chests and claims, the
// claim that pays once, and the garage's chest label.
#include "progression/chests/map_chest_panel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/testing/started_save.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "progression/chests/chests_manager.h"
#include "progression/chests/chests_ui_controller.h"
#include "services/service_script.h"
#include "services/services.h"

namespace {

using State = MapChestPanel::State;
using Reward = ChestRewardsData::RewardType;
using engine::ui::RectTransform;
using engine::ui::Text;

// Each test gets its own headless world with a game data manager, a chests manager fed from
// hand-set data, and a controller holding six panels, three sections for each of two levels. Tests
// change the stored chest flags, call UpdateUI or Collect, and read the result from the panels,
// the balances and the announced list.
class ChestPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    services::ServiceScript::Clear();
    services::Services::Reset();
    save_testing::StartSaveManager(w);
    gdm = &w.CreateGameObject("GameData").AddComponent<GameDataManager>();
    GameDataManager::ShowTutorial = false;
    TextManager::ChangeLanguage(0);
    GameData data = GameData::Defaults();
    // The arrays count levels from 0 while panels count from 1, so index 0 is level 1. Its
    // sections hold 3, 2 and 0 chests, which gives the tests a long section, a short one and an
    // empty one.
    data.chestsCounts[0] = {3, 2, 0};
    // The gem reward is negative on purpose: the label must show 50 and the claim must pay 50,
    // whatever the sign in the data.
    data.chestRewards[0].rewards = {-50, 40, 9};
    data.chestRewards[0].rewardTypes = {Reward::GEMS, Reward::COINS, Reward::FUEL};
    data.chestsCounts[1] = {1, 1, 1};
    data.chestRewards[1].rewards = {30, 20, 10};
    data.chestRewards[1].rewardTypes = {Reward::FUEL, Reward::COINS, Reward::COINS};
    chests = &w.CreateGameObject("ChestsManager").AddComponent<ChestsManager>();
    chests->SetGameData(data);
    ui = &w.CreateGameObject("ChestsUIController").AddComponent<ChestsUIController>();
    // The hook records each call in order, including the (-1, -1) that means no panel is
    // claimable, so tests can compare the whole sequence.
    MapChestPanel::hooks.chestPanelClaimable = [this](int l, int s) { announced.push_back({l, s}); };
    MapChestPanel::hooks.mapCardsCount = [] { return 2; };
    for (int level = 1; level <= 2; ++level) {
      for (int section = 1; section <= 3; ++section) ui->AddPanel(MakePanel(level, section));
    }
  }
  void TearDown() override {
    services::ServiceScript::Clear();
    services::Services::Reset();
  }

  Text& Label(engine::GameObject& parent, const char* name) {
    auto& go = w.CreateGameObject(name, &parent.transform());
    go.AddComponent<RectTransform>();
    return go.AddComponent<Text>();
  }
  // Builds a panel by hand with the labels and objects that the tests look at. No claim button is
  // connected, so the tests call Collect directly.
  MapChestPanel& MakePanel(int level, int section) {
    auto& go = w.CreateGameObject("ChestPanel");
    go.AddComponent<RectTransform>();
    auto& p = go.AddComponent<MapChestPanel>();
    p.levelID = level;
    p.sectionID = section;
    p.progressText = Label(go, "Progress");
    p.rewardText = Label(go, "Reward");
    p.txtPanelHint = Label(go, "Hint");
    auto& claim = w.CreateGameObject("Claim", &go.transform());
    p.claimObjects = claim.AddComponent<RectTransform>();
    p.claimButtonText = Label(claim, "ClaimText");
    p.tick = &w.CreateGameObject("Tick", &go.transform());
    p.hint = &w.CreateGameObject("HintObject", &go.transform());
    return p;
  }
  // Marks chests 0 to count - 1 as destroyed, straight in the store. A repeated call with a higher
  // count sets the earlier flags again and adds the rest; it never mends a chest.
  void Break(int level, int section, int count) {
    for (int i = 0; i < count; ++i) PlayerPrefsBridge::SetInt(ChestsManager::ChestDestroyedKey(level, section, i), 1);
  }
  MapChestPanel& Panel(int level, int section) { return *ui->FindPanel(level, section); }
  // Counts the lines of the analytics file that contain the text, so a line holding it twice still
  // counts once. The text can be an event name or a piece of its JSON. If the file can't be
  // opened, the first read fails and the result is 0.
  int Events(const std::string& name) {
    std::ifstream events(w.dataDir() / "analytics.jsonl");
    int n = 0;
    for (std::string line; std::getline(events, line);) n += line.find(name) != std::string::npos ? 1 : 0;
    return n;
  }

  engine::testing::HeadlessWorld w;
  GameDataManager* gdm = nullptr;
  ChestsManager* chests = nullptr;
  ChestsUIController* ui = nullptr;
  std::vector<std::pair<int, int>> announced;
};

TEST_F(ChestPanels, StatesFollowTheBrokenChestsAndTheClaims) {
  struct Case {
    const char* what;
    int broken;
    bool claimed, legacy;
    State state;
    const char* progress;
  };
  // A stored claim counts only while the section is complete. With 2 of 3 broken a claimed panel
  // goes back to Normal, and the third chest makes it Claimed again, not Claim, so the reward
  // can't be taken twice.
  const Case cases[] = {
      {"2 of 3", 2, false, false, State::Normal, "2/3 <sprite=0>"},
      {"3 of 3", 3, false, false, State::Claim, "3/3 <sprite=0>"},
      {"claimed, then a chest more was placed", 2, true, false, State::Normal, "2/3 <sprite=0>"},
      {"claimed and complete again", 3, true, false, State::Claimed, "3/3 <sprite=0>"},
      {"the level's old key", 3, false, true, State::Claimed, "3/3 <sprite=0>"},
  };
  for (const Case& c : cases) {
    // Each row starts from an empty store; otherwise broken chests and claims of the row before
    // would decide this one.
    PlayerPrefsBridge::DeleteAll();
    announced.clear();
    Break(1, 1, c.broken);
    if (c.claimed) PlayerPrefsBridge::SetInt("ChestsRewardClaimed_1_1", 1);
    // The old key is numbered from 0 and names no section, so this one belongs to level 1.
    if (c.legacy) PlayerPrefsBridge::SetInt("ChestsRewardClaimed0", 1);
    ui->UpdateUI();
    MapChestPanel& p = Panel(1, 1);
    EXPECT_EQ(p.state, c.state) << c.what;
    EXPECT_EQ(p.progressText->text(), c.progress) << c.what;
    EXPECT_EQ(p.claimObjects->gameObject().activeSelf(), c.state == State::Claim) << c.what;
    // The tick appears as soon as the section is complete, in Claim as well as in Claimed, whereas
    // the claim objects show in Claim alone.
    EXPECT_EQ(p.tick->activeSelf(), c.state != State::Normal) << c.what;
    EXPECT_EQ(p.rewardText->text(), "50 <sprite=1>") << c.what;
    EXPECT_EQ(p.claimButtonText->text(), TextManager::claim) << c.what;
    // No other section has a broken chest here, so a claimable panel (1, 1) gives exactly one call
    // and the other states give none.
    EXPECT_EQ(announced.size(), c.state == State::Claim ? 1u : 0u) << c.what;
    if (c.legacy) {
      // Drawing the panel has also copied the old claim to the section's own key.
      EXPECT_EQ(PlayerPrefsBridge::GetInt("ChestsRewardClaimed_1_1"), 1) << c.what;
    }
  }
  // The hint shows on the first stage's panel only; fuel pays in green, coins in gold.
  EXPECT_TRUE(Panel(1, 1).hint->activeSelf());
  EXPECT_FALSE(Panel(1, 2).hint->activeSelf());
  EXPECT_EQ(Panel(1, 3).rewardText->color, MapChestPanel::RewardColor(Reward::FUEL));
  EXPECT_EQ(Panel(1, 2).rewardText->color, MapChestPanel::RewardColor(Reward::COINS));
}

// Zero broken of zero chests would satisfy a plain comparison of the two numbers. The panel must
// still stay Normal, or the section's 9 fuel could be claimed for nothing.
TEST_F(ChestPanels, ASectionWithoutChestsNeverPays) {
  ui->UpdateUI();
  EXPECT_EQ(Panel(1, 3).progressText->text(), "0/0 <sprite=0>");
  EXPECT_EQ(Panel(1, 3).state, State::Normal);
  EXPECT_TRUE(announced.empty());
}

TEST_F(ChestPanels, AClaimPaysOnceAndAnnouncesTheNextClaimablePanel) {
  Break(1, 1, 3);
  // Level 2 has one chest in each section, so a single broken one completes section 2.
  Break(2, 2, 1);
  BalanceManager::gems = 7;
  ui->UpdateUI();
  ASSERT_EQ(announced, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
  // Emptied so that the later comparison sees only what the claim itself announces.
  announced.clear();
  Panel(1, 1).Collect();
  // 7 gems plus the 50 of the reward.
  EXPECT_EQ(BalanceManager::gems, 57);  // stored as −50
  EXPECT_EQ(PlayerPrefsBridge::GetInt("ChestsRewardClaimed_1_1"), 1);
  EXPECT_EQ(Panel(1, 1).state, State::Claimed);
  EXPECT_EQ(Panel(1, 1).progressText->text(), "3/3 <sprite=0>");
  // The map forgets the claimable panel, then hears of the one still waiting.
  EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{-1, -1}, {2, 2}}));
  EXPECT_FALSE(MapChestPanel::animating);  // no top bar to fly to: done at once
  Panel(1, 1).Collect();                   // a stray second call pays nothing
  w.RunFrames(2);
  EXPECT_EQ(BalanceManager::gems, 57);
  // One event for two calls of Collect: the second finds the panel already Claimed and reports
  // nothing either.
  EXPECT_EQ(Events("chestsRewardClaim"), 1);
  EXPECT_EQ(Events("\"stage\":\"1_1\""), 1);
  // The event carries the balance from before the payment, 7 and not 57.
  EXPECT_EQ(Events("\"currentGemsBalance\":7"), 1);
}

TEST_F(ChestPanels, FuelGoesOverAFullTank) {
  // With the tank full, a payment capped at the capacity would add nothing, so the full + 30 below
  // shows that the reward ignores the cap.
  gdm->SetCurrentFuel(gdm->GetTankCapacity());
  const int full = gdm->CurrentFuel();
  Break(2, 1, 1);
  ui->UpdateUI();
  Panel(2, 1).Collect();
  EXPECT_EQ(gdm->CurrentFuel(), full + 30);
  EXPECT_EQ(Panel(2, 1).rewardText->spriteSet(), Panel(2, 1).fuelSpriteAsset);
}

TEST_F(ChestPanels, AClaimWaitsForTheFlightBeforeItAndANewMenuFreesACutOne) {
  Break(1, 2, 2);
  ui->UpdateUI();
  // The flag is static and shared by all panels, so setting it here stands for the flight of any
  // of them.
  MapChestPanel::animating = true;  // a flight under way
  Panel(1, 2).Collect();
  EXPECT_EQ(BalanceManager::coins, 0);
  // The refused claim leaves the panel claimable, so the reward is only postponed.
  EXPECT_EQ(Panel(1, 2).state, State::Claim);
  // The flight was cut short by leaving the menu: the next visit's controller frees the claims.
  w.CreateGameObject("NextVisit").AddComponent<ChestsUIController>();
  EXPECT_FALSE(MapChestPanel::animating);
  Panel(1, 2).Collect();
  EXPECT_EQ(BalanceManager::coins, 40);
}

TEST_F(ChestPanels, ReadingAClaimWritesTheStoreOnlyWhenTheOldKeyMovesIn) {
  // Counting from 0, this is the old key of level 2, and it holds for section 3 as for the others.
  PlayerPrefsBridge::SetInt("ChestsRewardClaimed1", 1);
  PlayerPrefsBridge::FlushAndWait();
  ASSERT_FALSE(PlayerPrefsBridge::isDirty());
  // The first read finds the old key and writes the section's own one, which makes the store
  // dirty.
  EXPECT_TRUE(Panel(2, 3).Claimed());
  EXPECT_TRUE(PlayerPrefsBridge::isDirty());
  PlayerPrefsBridge::FlushAndWait();
  // From here on the section's own key answers. Neither further reads nor setting a claim that is
  // already set may write, so the store stays clean after the flush.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Panel(2, 3).Claimed());
  Panel(2, 3).Claimed(true);
  EXPECT_FALSE(PlayerPrefsBridge::isDirty());
}

TEST_F(ChestPanels, TheLabelsFollowTheLanguage) {
  Break(1, 1, 3);
  ui->UpdateUI();
  w.RunFrames(1);
  const std::string english = Panel(1, 1).claimButtonText->text();
  TextManager::ChangeLanguage(6);
  // Changing the language replaces the shared texts, and the event then makes the panels draw
  // them. The order matters, because the labels take whatever texts are current when the event
  // fires.
  MenuTextController::OnLanguageChange.Invoke();
  EXPECT_EQ(Panel(1, 1).claimButtonText->text(), TextManager::claim);
  EXPECT_EQ(Panel(1, 1).txtPanelHint->text(), TextManager::MAP_LEVEL_REWARD);
  // Makes sure the two languages really differ in this word; otherwise an undrawn label could pass
  // the check against the current text.
  EXPECT_NE(Panel(1, 1).claimButtonText->text(), english);
  // The language is static state, so it is set back for whatever runs next.
  TextManager::ChangeLanguage(0);
}

TEST_F(ChestPanels, TheGarageLabelShowsTheCurrentStagesChests) {
  auto& labelGO = w.CreateGameObject("GarageChests");
  labelGO.AddComponent<RectTransform>();
  ui->garageChestText = labelGO.AddComponent<Text>();
  ui->garageChestTextCheckmark = &w.CreateGameObject("Tick");
  // Level 1, section 2 has two chests, so the first pass shows 1/2 and the second, with both
  // broken, 2/2 in another colour and with the checkmark.
  gdm->LevelID(1);
  gdm->SectionID(2);
  struct Case {
    int broken;
    const char* text;
  };
  for (Case c : {Case{1, "<voffset=-2><sprite=0><alpha=#CC><voffset=0>  1/2"},
                 Case{2, "<voffset=-2><sprite=0><color=#8FB82D><voffset=0>  2/2"}}) {
    Break(1, 2, c.broken);
    ui->UpdateGarageText();
    EXPECT_EQ(ui->garageChestText->text(), c.text);
    EXPECT_EQ(ui->garageChestTextCheckmark->activeSelf(), c.broken == 2);
  }
}

}  // namespace
