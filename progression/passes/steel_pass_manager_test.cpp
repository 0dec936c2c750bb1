// The steel pass in the menu: what a car's panel offers and a claim adds, who
// may claim, what a purchase and the progress reset change, and the activate
// button and the offer window.
#include "progression/passes/steel_pass_manager.h"

#include <gtest/gtest.h>

#include <array>

#include "core/save/player_prefs_x.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/ui.h"
#include "progression/passes/steel_pass_window.h"
#include "progression/quests/testing/quest_world.h"

namespace {

using quest_testing::QuestWorld;
using Tier = SteelPassState::PassTier;
using Kind = GameDataManager::CarUpgrade;
using engine::ui::CreateUIObject;
using engine::ui::Text;
constexpr std::array<Kind, 4> kKinds = {Kind::Turbo, Kind::Tire, Kind::Armor, Kind::Weapon};

// The manager's instance, hooks and claim flags and the window's instance are static and outlive a
// test, so the fixture resets them around each test, while the world and its save data come from
// the QuestWorld member.
class SteelPassTest : public ::testing::Test {
 protected:
  SteelPassTest() {
    SteelPassManager::I = nullptr;
    SteelPassManager::hooks = {};
    SteelPassManager::claimedSteelPasses.assign(SteelPassManager::kDefaultCarSlots, 0);
    SteelPassWindow::I = nullptr;
    canvas = &q.world.CreateGameObject("Canvas").AddComponent<engine::ui::Canvas>().rectTransform();
  }
  ~SteelPassTest() override {
    // Hooks set by a test capture its locals by reference, and those are gone once the test body
    // returns, so the hooks are dropped before the world member is torn down.
    SteelPassManager::hooks = {};
    SteelPassManager::claimedSteelPasses.assign(SteelPassManager::kDefaultCarSlots, 0);
  }

  // A manager with a panel per car (four items each) and the activate button.
  SteelPassManager& Manager(int cars = 16) {
    auto& object = q.world.CreateGameObject("SteelPass");
    // The object stays inactive until its panels and button are in place, so the manager starts up
    // with a complete list when it is switched on below.
    object.SetActive(false);
    auto& m = object.AddComponent<SteelPassManager>();
    for (int car = 0; car < cars; ++car) {
      auto& rt = CreateUIObject("Panel", *canvas, {400, 200});
      auto& panel = rt.gameObject().AddComponent<SteelPassUIObject>();
      panel.carID = car;
      for (Kind k : kKinds) {
        auto& cell = CreateUIObject("Item", rt, {80, 80});
        auto& item = cell.gameObject().AddComponent<SteelPassItemUIObject>();
        item.carID = car;
        item.carUpgrade = k;
        item.amountText = CreateUIObject("Amount", cell, {80, 30}).gameObject().AddComponent<Text>();
        panel.stlPassItems.emplace_back(item);
      }
      panel.claimButton = CreateUIObject("Claim", rt, {200, 60}).gameObject().AddComponent<engine::ui::Button>();
      // Hidden at first, so a visible claim button in a test proves that the panel code enabled
      // it. SetSteelPass leaves the button as it was when a car has no pass.
      panel.claimButton->gameObject().SetActive(false);
      m.steelPassUIObjects.emplace_back(panel);
    }
    auto& button = CreateUIObject("Activate", *canvas, {200, 80});
    m.activateSteelPassGameObject = button.gameObject();
    m.activateSteelPassButton = button.gameObject().AddComponent<engine::ui::Button>();
    object.SetActive(true);
    return m;
  }
  // Cars 0 .. cars - 1 are open.
  void Unlock(int cars) {
    // Car 0 is skipped because it is open from the start, so Unlock(1) changes nothing and
    // Unlock(3) opens cars 1 and 2.
    for (int car = 1; car < cars; ++car) q.data->UnlockCar(car);
  }
  SteelPassUIObject& Panel(SteelPassManager& m, int car) { return *m.steelPassUIObjects[static_cast<size_t>(car)]; }
  void Levels(int car, std::array<int, 4> levels) {
    // These levels are added to what the car has, so the values are the final levels only for a
    // car that is still at zero.
    for (size_t i = 0; i < 4; ++i) q.data->IncreaseCarUpdateLevel(car, kKinds[i], levels[i]);
  }
  std::array<int, 4> LevelsOf(int car) const {
    std::array<int, 4> out{};
    for (size_t i = 0; i < 4; ++i) out[i] = q.data->GetCarUpgradeLevel(car, kKinds[i]);
    return out;
  }
  static std::array<std::string, 4> Amounts(SteelPassUIObject& p) {
    std::array<std::string, 4> out;
    for (size_t i = 0; i < 4; ++i) {
      auto& t = *p.stlPassItems[i]->amountText;
      // A hidden label reads as an empty string. ToggleAmountText still writes "+0" for a maxed
      // kind, so comparing the text alone would not show whether the player sees it.
      out[i] = t.gameObject().activeSelf() ? t.text() : "";
    }
    return out;
  }

  QuestWorld q;
  engine::ui::RectTransform* canvas = nullptr;
};

// Takes a pass from the panel's labels through the claim click to the levels, the animation hook
// and the saved flag, and checks that all of them agree.
TEST_F(SteelPassTest, AClaimAddsWhatThePanelOffersCappedAtEachMaximumAndPlaysWhatItAdded) {
  struct Case {
    const char* what;
    Tier tier;
    std::array<int, 4> before;
    std::array<std::string, 4> offered;
    std::array<int, 4> after;
    // Kinds that gained nothing are left out, so this list can be shorter than four; the order is
    // that of the panel's items.
    PurchaseMap played;
  };
  // Turbo's maximum is 8 and the other kinds' is 3. In the normal case turbo gets min(8 - 7, 2) =
  // 1, tire min(3 - 3, 2) = 0 with its label hidden, armor min(3 - 1, 2) = 2 and weapon min(3 - 0,
  // 2) = 2.
  const Case cases[] = {
      {"normal, some capped",
       Tier::NORMAL,
       {7, 3, 1, 0},
       {"+1", "", "+2", "+2"},
       {8, 3, 3, 2},
       {{Kind::Turbo, 1}, {Kind::Armor, 2}, {Kind::Weapon, 2}}},
      {"premium from nothing",
       Tier::PREMIUM,
       {0, 0, 0, 0},
       {"+3", "+3", "+3", "+3"},
       {3, 3, 3, 3},
       {{Kind::Turbo, 3}, {Kind::Tire, 3}, {Kind::Armor, 3}, {Kind::Weapon, 3}}},
  };
  // Each case takes a new car, since the levels and the claim of the case before stay in the same
  // save.
  int car = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unlock(16);
    Levels(car, c.before);
    // The tier has to be stored before the manager is built, because the panels read it when they
    // are first set.
    SteelPassState::SetPassTier(car, c.tier);
    PurchaseMap played;
    SteelPassManager::hooks.animatePurchasedUpgrades = [&](int, const PurchaseMap& m) { played = m; };
    SteelPassManager& m = Manager();
    SteelPassUIObject& p = Panel(m, car);
    EXPECT_EQ(Amounts(p), c.offered);
    ASSERT_TRUE(p.claimButton->gameObject().activeSelf());
    // The click runs the listener that EnableClaimButton attached, so the wiring is tested along
    // with the claim.
    p.claimButton->onClick.Invoke();
    EXPECT_EQ(LevelsOf(car), c.after);
    EXPECT_EQ(played, c.played);
    EXPECT_TRUE(SteelPassManager::IsSteelPassClaimed(car));
    EXPECT_EQ(PlayerPrefsX::GetIntArray("claimedSteelPasses")[static_cast<size_t>(car)], 1) << "saved";
    EXPECT_FALSE(p.claimButton->gameObject().activeSelf());
    // Called directly because the claim took the listener off the button; the saved claim flag
    // alone must refuse this one.
    p.OnClaimButtonClick();
    EXPECT_EQ(LevelsOf(car), c.after) << "a second claim adds nothing";
    engine::Destroy(m.gameObject());
    // A frame runs after the destroy so that the old manager and its state are out of the way
    // before the next case builds its own.
    q.world.RunFrames(1);
    ++car;
  }
  // ClaimItems writes this key the first time a claim reaches a turbo item and leaves it alone
  // afterwards.
  EXPECT_TRUE(PlayerPrefsX::GetBool("showTurboTutorial"));
}

// Covers two of the reasons for a refusal, a locked car and a running unlock animation, and shows
// that a refused claim can be made later.
TEST_F(SteelPassTest, AClaimIsRefusedForALockedCarAndWhileTheMapUnlocksOne) {
  Unlock(2);
  bool unlocking = true;
  SteelPassManager::hooks.isUnlockAnimationPlaying = [&] { return unlocking; };
  // Cars 0 and 1 are open and car 5 is locked, yet all three have a tier, so the tier cannot be
  // what refuses the claim.
  for (int car : {0, 1, 5}) SteelPassState::SetPassTier(car, Tier::NORMAL);
  SteelPassManager& m = Manager();
  EXPECT_FALSE(Panel(m, 5).claimButton->gameObject().activeSelf()) << "a locked car shows no claim";
  engine::testing::LogCapture log;
  Panel(m, 5).OnClaimButtonClick();
  Panel(m, 1).OnClaimButtonClick();
  // Both refusals log the same message: car 5 for being locked, car 1 for the animation.
  EXPECT_EQ(log.Count("Steel pass already purchased or claimed!"), 2u);
  EXPECT_EQ(LevelsOf(1), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_FALSE(SteelPassManager::IsSteelPassClaimed(1));
  unlocking = false;
  // The hook is asked again on every click, so the same panel accepts the claim as soon as the
  // animation is over. Nothing was marked claimed by the refusal.
  Panel(m, 1).OnClaimButtonClick();
  EXPECT_EQ(LevelsOf(1), (std::array<int, 4>{2, 2, 2, 2}));
}

// With every kind at its maximum a claim would add nothing, so setting the panel marks the pass
// claimed by itself. That path skips ClaimItems and the animation hook, hence no play is counted.
TEST_F(SteelPassTest, AFullyUpgradedCarsPassIsClaimedSilently) {
  Unlock(1);
  Levels(0, {8, 3, 3, 3});
  SteelPassState::SetPassTier(0, Tier::NORMAL);
  int played = 0;
  SteelPassManager::hooks.animatePurchasedUpgrades = [&](int, const PurchaseMap&) { ++played; };
  SteelPassManager& m = Manager();
  EXPECT_TRUE(SteelPassManager::IsSteelPassClaimed(0));
  EXPECT_FALSE(Panel(m, 0).claimButton->gameObject().activeSelf());
  EXPECT_EQ(played, 0);
}

TEST_F(SteelPassTest, APurchaseCoversItsCarsWhereverItCompletes) {
  Unlock(16);
  q.data->LevelID(14);
  // Bought in a stage: only the state is written; the next menu's panels offer the claim.
  SteelPassState::GrantNormalPass(14, 16);
  SteelPassManager& m = Manager();
  for (int car = 0; car < 16; ++car) {
    // Level 14 covers cars 13 up to min(14 + 4, 16) - 1 = 15, so the range is cut short at the
    // last car.
    EXPECT_EQ(Panel(m, car).claimButton->gameObject().activeSelf(), car >= 13 && car <= 15) << car;
  }
  // Bought in the menu: the grant's event refreshes the panels it covers.
  q.data->LevelID(1);
  SteelPassState::GrantNormalPass(1, 16);
  // The grant only writes tiers and raises nothing itself, so the event is raised by hand, after
  // the grant, for the panels to find the new tiers.
  SteelPassState::OnNormalPurchased.Invoke();
  for (int car = 0; car < 16; ++car) {
    // Level 1 adds cars 0 to 4, while cars 13 to 15 keep the tier and the unclaimed pass from the
    // first grant.
    bool covered = car <= 4 || car >= 13;
    EXPECT_EQ(SteelPassState::GetPassTier(car), covered ? Tier::NORMAL : Tier::NOT_PURCHASED) << car;
    EXPECT_EQ(Panel(m, car).claimButton->gameObject().activeSelf(), covered) << car;
  }
}

TEST_F(SteelPassTest, PremiumOwnedReachesEveryCarOnceAndTheResetKeepsTiers) {
  Unlock(3);
  // Only the owned flag is set here, not the tiers as GrantPremiumPass would do, so the manager's
  // start has to spread the premium tier to the cars.
  SteelPassState::IsPremiumSteelPassPurchased(true);
  SteelPassManager& first = Manager();
  for (int car = 0; car < 16; ++car) EXPECT_EQ(SteelPassState::GetPassTier(car), Tier::PREMIUM) << car;
  EXPECT_TRUE(PlayerPrefsX::GetBool("steelPassSetPassTiers"));
  first.steelPassUIObjects[0]->OnClaimButtonClick();
  // This is the per-car key that ResetClaimedItems deletes, written by hand so that the reset has
  // something to remove.
  PlayerPrefsBridge::SetInt("claimedSteelPassItems2", 1);
  engine::Destroy(first.gameObject());
  q.world.RunFrames(1);
  // Car 3 is lowered on purpose: a second manager that spread the tier again would turn it back to
  // premium.
  SteelPassState::SetPassTier(3, Tier::NORMAL);
  Manager();
  EXPECT_EQ(SteelPassState::GetPassTier(3), Tier::NORMAL) << "spread once only";

  SteelPassManager::ResetSteelPassData();
  EXPECT_FALSE(SteelPassManager::IsSteelPassClaimed(0));
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("claimedSteelPasses"));
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("claimedSteelPassItems2"));
  // After the reset the list has one flag per car of the game data, not the default number of
  // slots.
  EXPECT_EQ(SteelPassManager::claimedSteelPasses.size(), static_cast<size_t>(q.data->gameData.carCount));
  EXPECT_EQ(SteelPassState::GetPassTier(0), Tier::PREMIUM);
  EXPECT_TRUE(SteelPassState::IsPremiumSteelPassPurchased());
}

TEST_F(SteelPassTest, AStoredClaimArrayOfAnotherLengthFillsWhatBothHold) {
  // Car 5 is the probe. Six stored flags just reach it, thirty are more than the twenty slots and
  // only the first twenty count, and a single one leaves it unclaimed.
  for (auto [stored, claimed5] : {std::pair{std::vector<int>{0, 1, 0, 0, 0, 1}, true},
                                  {std::vector<int>(30, 1), true},
                                  {std::vector<int>{1}, false}}) {
    // Loading touches only the slots that the stored array covers, so flags left from the case
    // before would otherwise show through in the shorter one.
    SteelPassManager::claimedSteelPasses.assign(SteelPassManager::kDefaultCarSlots, 0);
    PlayerPrefsX::SetIntArray("claimedSteelPasses", stored);
    SteelPassManager::LoadClaims();
    EXPECT_EQ(SteelPassManager::claimedSteelPasses.size(), static_cast<size_t>(SteelPassManager::kDefaultCarSlots));
    EXPECT_EQ(SteelPassManager::IsSteelPassClaimed(5), claimed5) << stored.size();
  }
}

TEST_F(SteelPassTest, TheActivateButtonShowsOnlyForACarWithoutAPassAndNeverWithPremium) {
  Unlock(3);
  SteelPassManager& m = Manager();
  struct Case {
    const char* what;
    Tier selectedTier;
    bool premium;
    bool shown;
  };
  // The last case sets the owned flag after the manager has started, so car 0 still has no tier
  // and the flag alone must hide the button.
  const Case cases[] = {
      {"no pass", Tier::NOT_PURCHASED, false, true},
      {"a normal pass", Tier::NORMAL, false, false},
      {"premium owned, not yet spread to this car", Tier::NOT_PURCHASED, true, false},
  };
  for (const Case& c : cases) {
    SteelPassState::SetPassTier(0, c.selectedTier);
    SteelPassState::IsPremiumSteelPassPurchased(c.premium);
    m.SetActivateButton();
    EXPECT_EQ(m.activateSteelPassGameObject->activeSelf(), c.shown) << c.what;
  }
}

// A spark lies on the side the button comes from: left of it when it moves to a higher level,
// right of it and turned by 180 degrees otherwise.
TEST_F(SteelPassTest, TheSparksTrailBehindTheButtonsTravel) {
  SteelPassManager& m = Manager(1);
  auto& spark = CreateUIObject("Spark", *canvas, {20, 20});
  spark.anchoredPosition({40, 0});
  m.activateBtnSparks = {spark};
  struct Case {
    int from, to;
    float x, rotation;
  };
  // One spark goes through all three cases. Going from 2 to 5 puts it at -40 and going back puts
  // it at 40; the third case, with no travel, must stay at 40, which a plain sign flip on each
  // call would break.
  for (Case c : {Case{2, 5, -40, 0}, Case{5, 2, 40, 180}, Case{3, 3, 40, 180}}) {
    m.lastSelectedLevelID = c.from;
    q.data->LevelID(c.to);
    m.ToggleSparks(true);
    EXPECT_FLOAT_EQ(spark.anchoredPosition().x, c.x) << c.from << " to " << c.to;
    EXPECT_FLOAT_EQ(spark.transform().localRotation(), c.rotation) << c.from << " to " << c.to;
    EXPECT_TRUE(spark.gameObject().activeSelf());
  }
  m.ToggleSparks(false);
  EXPECT_FALSE(spark.gameObject().activeSelf());
}

TEST_F(SteelPassTest, TheWindowOffersBothPassesUntilPremiumIsOwned) {
  auto& object = q.world.CreateGameObject("Window");
  auto& w = object.AddComponent<SteelPassWindow>();
  w.window = CreateUIObject("Panel", *canvas, {1400, 860});
  w.window->gameObject().SetActive(false);
  w.panelButton_NormalSP =
      CreateUIObject("Normal", *canvas, {100, 100}).gameObject().AddComponent<engine::ui::Button>();
  w.panelButton_PremiumSP =
      CreateUIObject("Premium", *canvas, {100, 100}).gameObject().AddComponent<engine::ui::Button>();
  w.normal_descText1 = CreateUIObject("D1", *canvas, {100, 100}).gameObject().AddComponent<Text>();
  w.premium_descText1 = CreateUIObject("P1", *canvas, {100, 100}).gameObject().AddComponent<Text>();
  w.normal_priceText = CreateUIObject("Price", *canvas, {100, 100}).gameObject().AddComponent<Text>();
  std::vector<std::string> bought;
  SteelPassManager::hooks.startPurchase = [&](const std::string& id) { bought.push_back(id); };
  SteelPassManager::hooks.priceText = [](const std::string& id) { return id == "steel_pass_temp" ? "$1.99" : "$9.99"; };
  Manager(1);
  w.SetBuyButtons();
  w.panelButton_NormalSP->onClick.Invoke();
  w.panelButton_PremiumSP->onClick.Invoke();
  // The order shows which button sends which product: the normal button was clicked first, the
  // premium one second.
  EXPECT_EQ(bought, (std::vector<std::string>{"steel_pass_temp", "product_steel_pass"}));
  for (auto [language, spacing] : {std::pair{6, -25.f}, {1, -35.f}}) {
    TextManager::languageIdx = language;
    w.OnLanguageChange();
    // Line spacing is stored in proportion to the font size, so this turns it back into a figure
    // that holds for any size. At size 40, a spacing of -10 gives -10 * 100 / 40 = -25.
    EXPECT_FLOAT_EQ(w.normal_descText1->lineSpacing * 100 / w.normal_descText1->fontSize, spacing) << language;
    EXPECT_FLOAT_EQ(w.premium_descText1->lineSpacing * 100 / w.premium_descText1->fontSize, spacing) << language;
  }
  // The language index is static, so it is put back for the tests that follow.
  TextManager::languageIdx = 0;
  EXPECT_EQ(w.normal_priceText->text(), "$1.99");

  SteelPassState::IsPremiumSteelPassPurchased(true);
  // The buttons take their state when this is called, so it has to run again after the owned flag
  // changes.
  w.SetBuyButtons();
  EXPECT_FALSE(w.panelButton_NormalSP->interactable());
  EXPECT_FALSE(w.panelButton_PremiumSP->interactable());
  w.ShowWindow();
  EXPECT_FALSE(w.window->gameObject().activeSelf()) << "nothing to offer";
}

}  // namespace
