// The collection window and the garage's button on a plain parent: cards grey
// or in colour by their counts, the new-card badges and what closing stores,
// the build on the first press, and the arrow's place by language.
#include <gtest/gtest.h>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/player_prefs_x.h"
#include "core/save/testing/started_save.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "progression/collection/collection_garage.h"

namespace {

using Type = CollectionCardData::CollectionCardType;
using engine::ui::RectTransform;

// Sets up a manager with five cards, two survivors and three zombies, and a garage whose
// buildWindow builds nothing but parks its callback in pending. A test decides when the build ends
// by calling pending with a window from MakeWindow, or with nullptr for a build that failed. The
// raw pointers refer to objects of the world w and are valid only while those live.
class CollectionWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    save_testing::StartSaveManager(w);
    // The flag is static and ShowWindow refuses to open while it is set, so it is cleared for each
    // test.
    GameDataManager::ShowTutorial = false;
    manager = &w.CreateGameObject("CollectionManager").AddComponent<CollectionManager>();
    manager->data_Survivors = {{Type::Survivor, "survivor_1", -1}, {Type::Survivor, "survivor_2", -1}};
    manager->data_Zombies = {{Type::Zombie, "Green", 0}, {Type::Zombie, "Green", 1}, {Type::Zombie, "Yeti", 1}};
    garage = &w.CreateGameObject("CollectionGarage").AddComponent<CollectionGarage>();
    garage->collectionPanel = &w.CreateGameObject("Panel");
    garage->collectionChains = &w.CreateGameObject("Chains");
    garage->notifIcon = &Badge(w.CreateGameObject("GarageBadge"));
    garage->buildWindow = [this](CollectionGarage::Built done) {
      ++builds;
      pending = std::move(done);
    };
  }

  // The badge starts inactive, as the tests tell a shown badge from a hidden one by its object's
  // activeSelf.
  NotifIcon& Badge(engine::GameObject& go) {
    go.AddComponent<RectTransform>();
    auto& icon = go.AddComponent<NotifIcon>();
    auto& text = w.CreateGameObject("Count", &go.transform());
    text.AddComponent<RectTransform>();
    icon.text = text.AddComponent<engine::ui::Text>();
    go.SetActive(false);
    return icon;
  }
  // Makes one card for each entry of the manager's two lists, so the window's cards and the
  // catalogue agree, survivors first. Only the panel is switched off; the object with the
  // component stays active, so its Start can run before the window opens. Fields not set here,
  // such as backBtnCG and topbarContainer, stay empty, which the window allows.
  CollectionStandalone& MakeWindow() {
    auto& go = w.CreateGameObject("Collection");
    go.AddComponent<RectTransform>();
    auto& win = go.AddComponent<CollectionStandalone>();
    auto& panel = w.CreateGameObject("Window", &go.transform());
    win.window = panel.AddComponent<RectTransform>();
    panel.SetActive(false);
    for (const auto* list : {&manager->data_Survivors, &manager->data_Zombies}) {
      for (const CollectionCardData& d : *list) {
        auto& c = w.CreateGameObject("Card", &panel.transform());
        c.AddComponent<RectTransform>();
        auto& card = c.AddComponent<CollectionCard>();
        card.type = d.type;
        card.skinName = d.skinName;
        card.zombieType = d.zombieType;
        auto& amount = w.CreateGameObject("Amount", &c.transform());
        amount.AddComponent<RectTransform>();
        card.amountText = amount.AddComponent<engine::ui::Text>();
        auto& figure = w.CreateGameObject("Figure", &c.transform());
        figure.AddComponent<RectTransform>();
        card.skeletonGraphic = figure.AddComponent<engine::anim::SkeletonGraphic>();
        card.notifIcon = &Badge(w.CreateGameObject("Badge", &c.transform()));
        win.cards.push_back(&card);
      }
    }
    for (auto* t : {&win.displayAmountTextSurvivors, &win.displayAmountTextZombies}) {
      auto& label = w.CreateGameObject("Counter", &go.transform());
      label.AddComponent<RectTransform>();
      *t = label.AddComponent<engine::ui::Text>();
    }
    return win;
  }
  // Look and kind are both compared because Green exists as kind 0 and as kind 1. A card that is
  // not there throws, so a mistyped case ends the test instead of going on with a null card.
  CollectionCard& Card(CollectionStandalone& win, std::string_view skin, int zombieType) {
    for (auto& c : win.cards) {
      if (c->skinName == skin && c->zombieType == zombieType) return *c;
    }
    throw std::runtime_error("no such card");
  }
  void Hit(Type type, int zombieType, const char* skin, int times = 1) {
    for (int i = 0; i < times; ++i) CollectionManager::SetCollectibleAmountPlusOne(type, zombieType, skin);
  }
  bool GarageBadge(std::string* text = nullptr) {
    if (text) *text = garage->notifIcon->GetText();
    return garage->notifIcon->gameObject().activeSelf();
  }

  engine::testing::HeadlessWorld w;
  CollectionManager* manager = nullptr;
  CollectionGarage* garage = nullptr;
  int builds = 0;
  // The callback of the latest build asked for; empty until the garage first asks.
  CollectionGarage::Built pending;
};

TEST_F(CollectionWindow, TheButtonShowsOnceSurvivorsWereMetWithTheCardsUnlockedSinceTheLastClose) {
  garage->UpdateGarageUI();
  EXPECT_FALSE(garage->collectionPanel->activeSelf());
  EXPECT_FALSE(garage->collectionChains->activeSelf());
  EXPECT_FALSE(GarageBadge());
  PlayerPrefsX::SetBool("HasSeenSurvivorsPopup", true);
  Hit(Type::Zombie, 1, "Yeti", 3);
  Hit(Type::Zombie, 0, "Green");
  Hit(Type::Survivor, -1, "survivor_2");
  Hit(Type::Survivor, -1, "survivor_9");  // no card of that look
  garage->UpdateGarageUI();
  EXPECT_TRUE(garage->collectionPanel->activeSelf());
  std::string text;
  EXPECT_TRUE(GarageBadge(&text));
  // Yeti, Green of kind 0 and survivor_2 are three unlocked cards, and no close has stored a count
  // yet, so 3 - 0 = 3. The three hits on Yeti still make one card, and survivor_9 is not in the
  // catalogue.
  EXPECT_EQ(text, "3");
}

// Follows one menu visit: count, build, open, close, count again, open again. The frames run in
// between matter, since the opening is delayed, a close is refused during a slide, and the badges
// go only when the slide out has ended.
TEST_F(CollectionWindow, CardsAreGreyAndSlowUntilCountedAndNewOnesAreBadgedOnce) {
  Hit(Type::Zombie, 1, "Yeti", 3);
  Hit(Type::Survivor, -1, "survivor_1");
  garage->ShowWindow();
  ASSERT_TRUE(pending);
  CollectionStandalone& win = MakeWindow();
  // The capture has to exist before the first frame, because the message comes from
  // UpdateWindowUI, which Start calls.
  engine::testing::LogCapture log;
  pending(&win);
  w.RunFrames(1);  // the window's first frame counts and reports
  // survivor_1 is one of two survivors and Yeti one of three zombies; Yeti's three hits count once
  // here.
  EXPECT_EQ(win.displayAmountTextSurvivors->text(), "1/2");
  EXPECT_EQ(win.displayAmountTextZombies->text(), "1/3");
  EXPECT_TRUE(log.Contains("[ACHIEVEMENTS] Setting survivors and zombies count. Survivors: 1, zombies: 1."));

  // It opens 0.2 s after it was made, with badges on the cards first counted.
  EXPECT_FALSE(win.windowOpened);
  w.RunFrames(20);
  ASSERT_TRUE(win.windowOpened);
  struct Case {
    const char* skin;
    int zombieType;
    float grey, speed;
    const char* amount;
    bool badge;
  };
  // Green of kind 1 has no count, so it is fully grey, runs at the locked speed, shows its 0
  // behind an alpha tag and gets no badge. The other two show their plain counts in full colour.
  for (Case c :
       {Case{"Yeti", 1, 0, 1, "3", true}, Case{"Green", 1, 1, CollectionCard::kLockedSpeed, "<alpha=#88>0", false},
        Case{"survivor_1", -1, 0, 1, "1", true}}) {
    CollectionCard& card = Card(win, c.skin, c.zombieType);
    EXPECT_EQ(card.skeletonGraphic->greyAmount, c.grey) << c.skin;
    EXPECT_EQ(card.skeletonGraphic->timeScale, c.speed) << c.skin;
    EXPECT_EQ(card.amountText->text(), c.amount) << c.skin;
    EXPECT_EQ(card.notifIcon->gameObject().activeSelf(), c.badge) << c.skin;
  }
  // Lets the slide in finish. HideWindow returns early while the window moves, and windowOpened
  // would then stay true.
  w.RunFrames(40);
  garage->HideWindow();
  // The stored count and the garage's badge are settled at the start of HideWindow, so they can be
  // checked before a frame has run.
  EXPECT_EQ(CollectionStandalone::LastAmountOfUnlockedCollectibles(), 2);
  EXPECT_FALSE(GarageBadge());
  // The cards' badges and seen amounts wait for the callback at the end of the slide out, so these
  // frames come before their checks.
  w.RunFrames(40);
  EXPECT_FALSE(win.windowOpened);
  // Seen amounts are stored for the badged cards only.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("CollectionLastSeenAmount_Zombie_Yeti_1", -1), 3);
  // The key holds the type's name, the look and the kind, here -1. The -1 given to GetInt is a
  // fallback that no expected amount equals, so a key never written fails the check.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("CollectionLastSeenAmount_Survivor_survivor_1_-1", -1), 1);
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("CollectionLastSeenAmount_Zombie_Green_1"));
  for (auto& c : win.cards) EXPECT_FALSE(c->notifIcon->gameObject().activeSelf());

  // More of a card already seen brings no badge back; a card first counted now does.
  Hit(Type::Zombie, 1, "Yeti");
  Hit(Type::Zombie, 1, "Green");
  garage->UpdateGarageUI();
  std::string text;
  EXPECT_TRUE(GarageBadge(&text));
  // Three cards are unlocked now against the 2 stored at the close, hence 1. The fourth Yeti adds
  // no card.
  EXPECT_EQ(text, "1");
  garage->ShowWindow();
  w.RunFrames(5);
  EXPECT_EQ(builds, 1);  // the window is kept for the visit
  // Yeti stands at amount 4 with 3 seen, Green of kind 1 at amount 1 with 0 seen. A few frames are
  // enough, as ShowWindow sets the badges before it starts the slide.
  EXPECT_FALSE(Card(win, "Yeti", 1).notifIcon->gameObject().activeSelf());
  EXPECT_TRUE(Card(win, "Green", 1).notifIcon->gameObject().activeSelf());
}

// Takes the button through the states a press can meet: a build under way, a build that failed,
// and a window made but not yet open. The failure has to end the waiting state, or later presses
// would go on waiting for a build that is over.
TEST_F(CollectionWindow, PressesDuringTheBuildOpenOnceAndAFailedBuildLetsTheNextPressTry) {
  garage->ShowWindow();
  garage->ShowWindow();
  EXPECT_EQ(builds, 1);
  {
    engine::testing::LogCapture log;
    pending(nullptr);
    EXPECT_TRUE(log.Contains("could not be built"));
  }
  garage->ShowWindow();
  EXPECT_EQ(builds, 2);
  CollectionStandalone& win = MakeWindow();
  pending(&win);
  garage->ShowWindow();  // made, not yet open: the delayed opening is the only one
  w.RunFrames(20);
  EXPECT_TRUE(win.windowOpened);
  // Still 2, as the press after the second build found a window already made and asked for no
  // other.
  EXPECT_EQ(builds, 2);
}

TEST_F(CollectionWindow, TheDelayedOpeningGoesWithAWindowDestroyedBeforeIt) {
  garage->ShowWindow();
  CollectionStandalone& win = MakeWindow();
  pending(&win);
  // No frame has run since the build ended, so the opening is still waiting when the window goes.
  // The window's OnDestroy also clears I, which the last check relies on.
  engine::Destroy(win.gameObject());
  w.RunFrames(30);  // nothing runs into the destroyed window
  EXPECT_FALSE(CollectionStandalone::I);
}

TEST_F(CollectionWindow, TheFirstArrowSitsHigherWhereTheHeadingIsLonger) {
  // Indexed by language number in the order named at the end of the line; x stays -65 and only y
  // differs.
  const float want[] = {72, 72, 80, 72, 80, 80, 72, 80};  // en de es fr it pt ru tr
  for (int language = 0; language < 8; ++language) {
    EXPECT_EQ(CollectionDisplayArrow::FirstPosition(language), (engine::Vec2{-65, want[language]})) << language;
  }
  auto& go = w.CreateGameObject("Arrow");
  auto& rt = go.AddComponent<RectTransform>();
  auto& arrow = go.AddComponent<CollectionDisplayArrow>();
  arrow.isFirst = true;
  // Set before the first frame, so that the arrow places itself for this language. Index 4 is "it"
  // in the list above, which gives y 80.
  TextManager::languageIdx = 4;
  w.RunFrames(1);
  EXPECT_EQ(rt.anchoredPosition(), (engine::Vec2{-65, 80}));
}

}  // namespace
