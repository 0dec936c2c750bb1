// The cross-promotion's envelope and popup: the switch, the 10-day rotation with
// its wrap-around, the stored entry at every start, both arrows and the links.
#include "store/offers/cross_promo_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/testing/started_save.h"
#include "core/text/text_manager.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/testing/headless_world.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_elements.h"
#include "services/local_external_links.h"
#include "services/service_script.h"
#include "services/services.h"
#include "store/boxes/testing/remote_values.h"
#include "store/offers/cross_promo_catalogue.h"
#include "store/shop/shop_clock.h"

namespace {

using namespace std::chrono_literals;
using engine::ui::RectTransform;

// With three entries a step left and a step right from the same place end on different entries (0
// to 2 and 0 to 1); with two, a wrong direction would go unnoticed.
constexpr int kEntries = 3;

// A menu start: the controller with three entries and an envelope, built as a
// scene builder would (set-up after the wiring), on the store of `world`.
struct Menu {
  engine::testing::HeadlessWorld& world;
  CrossPromoController* promo = nullptr;
  engine::GameObject* envelope = nullptr;

  explicit Menu(engine::testing::HeadlessWorld& w) : world(w) {
    // Lives until the constructor ends. Awake has to find the entries already wired, since SetUp
    // treats an empty list like a switch that is off.
    engine::BuildScope scope;
    auto& go = world.CreateGameObject("Canvas");
    RectTransform& root = go.AddComponent<RectTransform>();
    go.AddComponent<engine::ui::Canvas>();
    promo = &root.gameObject().AddComponent<CrossPromoController>();
    RectTransform& fader = engine::ui::Filling("Fader", root);
    promo->_fader = fader.gameObject().AddComponent<engine::ui::Image>();
    promo->_panel = &engine::ui::Filling("Panel", root).gameObject();
    for (int i = 0; i < kEntries; ++i) {
      RectTransform& entry =
          engine::ui::Filling("Promo" + std::to_string(i), *promo->_panel->GetComponent<RectTransform>());
      auto& data = entry.gameObject().AddComponent<CrossPromoData>();
      data._go = &entry.gameObject();
      // The number in the link tells which entry was opened.
      data._link = "https://hillhorde.example/games/" + std::to_string(i);
      promo->_crossPromoDatas.push_back(data);
    }
    envelope = &engine::ui::Filling("Envelope", root).gameObject();
    promo->_garageButton = envelope;
    promo->_garageEnvelopeNormal = &engine::ui::Filling("Plain", *envelope->GetComponent<RectTransform>()).gameObject();
    promo->_garageEnvelopeNotif = &engine::ui::Filling("New", *envelope->GetComponent<RectTransform>()).gameObject();
  }
  /// Creation takes the remote switch (off in a test); a start with the switch given runs the set-up again with it.
  Menu(engine::testing::HeadlessWorld& w, bool switchOn) : Menu(w) { promo->SetUp(switchOn); }
  ~Menu() {
    if (promo) engine::Destroy(promo->gameObject());
    world.RunFrames(1);
  }
  /// The entry whose artwork shows (-1 when none or several).
  int Shown() const {
    int shown = -1;
    // A second visible entry gives -1 as well, so a step that fails to hide the former entry fails
    // the comparison instead of passing on the first match.
    for (int i = 0; i < kEntries; ++i) {
      if (!promo->_crossPromoDatas[i]->_go->activeSelf()) continue;
      if (shown != -1) return -1;
      shown = i;
    }
    return shown;
  }
  // Asks for both pictures, since the new mark over a plain envelope still showing would be wrong
  // too.
  bool MarkedNew() const {
    return promo->_garageEnvelopeNotif->activeSelf() && !promo->_garageEnvelopeNormal->activeSelf();
  }
  void OpenAndClose() {
    promo->ShowPopup();
    // HidePopup is ignored while the fader is tweening, so the fade-in has to finish first. The
    // frames after it do the same for the next ShowPopup.
    world.RunFrames(20);
    promo->HidePopup();
    world.RunFrames(20);
  }
};

class CrossPromo : public ::testing::Test {
 protected:
  // The services, the tutorial flag and the shop clock are static and would carry over from an
  // earlier test; they are put back before the save starts.
  void SetUp() override {
    services::Services::Reset();
    GameDataManager::ShowTutorial = false;
    ShopClock::Reset();
    save_testing::StartSaveManager(world);
  }
  void TearDown() override { ShopClock::Reset(); }

  std::optional<ShopClock::TimePoint> Stored() const { return ShopClock::ReadDate("LastOpenedNewPromo"); }

  // A fresh world for each test. Menus built one after another within a test share its store,
  // which is how a new start is played.
  engine::testing::HeadlessWorld world;
};

TEST_F(CrossPromo, OffOrDuringTheTutorialTheEnvelopeHidesAndNoKeyIsTouched) {
  // Each pass has a single reason to be off: first the switch is off with the tutorial done, then
  // the switch is on with the tutorial pending.
  for (bool tutorial : {false, true}) {
    GameDataManager::ShowTutorial = tutorial;
    Menu menu(world, /*switchOn=*/tutorial);
    EXPECT_FALSE(menu.envelope->activeSelf()) << tutorial;
    EXPECT_FALSE(menu.promo->enabledHere()) << tutorial;
    // Must stop at the enabled check, ahead of the lines that store the date and the seen mark;
    // the key checks below would catch a write.
    menu.promo->ShowPopup();
    EXPECT_FALSE(menu.promo->Opened) << tutorial;
    for (const char* key : {"HasSeenPromo", "LastOpenedNewPromo", "PromoToShowIndex"}) {
      EXPECT_FALSE(PlayerPrefsBridge::HasKey(key)) << key;
    }
  }
  // The flag is static and outlives the fixture, so tests that don't reset it would find the
  // tutorial pending.
  GameDataManager::ShowTutorial = false;
}

TEST_F(CrossPromo, TheRemoteSwitchTurnsItOn) {
  // Comes before the menu is built, because Awake reads the switch once, at creation.
  ASSERT_TRUE(box_testing::FetchRemoteValues(world, {{"crossPromoEnabled", true}}));
  Menu menu(world);
  EXPECT_TRUE(menu.envelope->activeSelf());
  EXPECT_TRUE(menu.promo->enabledHere());
}

TEST_F(CrossPromo, TheFirstStartMarksItNewAndTheFirstOpeningStartsThePeriod) {
  auto start = ShopClock::Now();
  {
    Menu menu(world, true);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(start - *Stored(), 11 * 24h) << "stored as 11 days ago";
    EXPECT_TRUE(menu.MarkedNew()) << "nothing rotates before the first opening";
    EXPECT_EQ(menu.Shown(), 0);

    engine::Clock::AdvanceTestTime(1h);
    menu.OpenAndClose();
    // ShowPopup stores the date before any fade frame runs, so it is exactly the hour the clock
    // was moved by.
    EXPECT_EQ(*Stored(), start + 1h);
    EXPECT_TRUE(CrossPromoController::HasSeenPromo());
    EXPECT_FALSE(menu.MarkedNew());

    // The promotion is already seen here. If each opening renewed the date, a player who looks in
    // often would never reach the next one.
    engine::Clock::AdvanceTestTime(3 * 24h);
    menu.OpenAndClose();
    EXPECT_EQ(*Stored(), start + 1h) << "a later opening keeps the date";
  }
  // A new start within the period: the same entry, the plain envelope.
  engine::Clock::AdvanceTestTime(24h);
  // The block above has destroyed the first menu. Four days have passed since the opening, short
  // of ten, and the entry comes from the stored index alone.
  Menu again(world, true);
  EXPECT_EQ(again.Shown(), 0);
  EXPECT_FALSE(again.MarkedNew());
}

TEST_F(CrossPromo, TenDaysAfterTheOpeningTheNextEntryIsCurrentWrappingAtTheEnd) {
  // The first three values are what earlier starts left in the store, since being the age of the
  // last dated opening; the last two are what the new start must show.
  struct Case {
    const char* what;
    int storedIndex;
    bool seen;
    std::chrono::seconds since;
    int shown;
    bool markedNew;
  };
  // Traced with three entries: a second short keeps 1; at exactly ten days the comparison is >=,
  // so 1 becomes 2; 2 wraps to 0; an unseen promotion stays at 1 even after 40 days; 7 is out of
  // range and falls to 0, with no rotation after one day.
  const Case cases[] = {
      {"a second short of ten days", 1, true, 10 * 24h - 1s, 1, false},
      {"exactly ten days", 1, true, 10 * 24h, 2, true},
      {"from the last entry to the first", 2, true, 10 * 24h, 0, true},
      {"never opened: no rotation however long", 1, false, 40 * 24h, 1, true},
      {"a stored index out of range starts from the first", 7, true, 24h, 0, false},
  };
  for (const Case& c : cases) {
    // All three keys are written for every row, as the rows share one store and a rotation in one
    // would otherwise leak into the next.
    CrossPromoController::PromoToShowIndex(c.storedIndex);
    CrossPromoController::HasSeenPromo(c.seen);
    CrossPromoController::LastOpenedNewPromo(ShopClock::Now() - c.since);
    Menu menu(world, true);
    EXPECT_EQ(menu.Shown(), c.shown) << c.what;
    EXPECT_EQ(menu.MarkedNew(), c.markedNew) << c.what;
    // Only a rotation writes the index. The row with 7 shows entry 0 while 7 stays stored, so
    // comparing it there would fail.
    if (c.markedNew && c.seen) {
      EXPECT_EQ(CrossPromoController::PromoToShowIndex(), c.shown) << c.what;
    }
  }
}

TEST_F(CrossPromo, TheArrowsStepBackAndForwardAroundTheList) {
  Menu menu(world, true);
  std::vector<int> seen;
  // Starting at 0, four steps pass the end once and stop at 1, which is where the steps to the
  // left begin; those then cross the start from 0 to 2.
  for (int i = 0; i < 4; ++i) {
    menu.promo->GoRight();
    seen.push_back(menu.Shown());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    menu.promo->GoLeft();
    seen.push_back(menu.Shown());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 1}));
}

TEST_F(CrossPromo, GetItNowOpensTheShownGamesPageAndTheFadeHoldsRequests) {
  std::vector<std::string> opened;
  // Records the last argument, the address, instead of opening anything. Returning true reports
  // success, so OpenStoreLink logs no error.
  services::Services::Install(std::make_unique<services::LocalExternalLinks>([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  }));
  Menu menu(world, true);
  menu.promo->ShowPopup();
  menu.promo->HidePopup();  // still fading in: ignored
  EXPECT_TRUE(menu.promo->Opened);
  // Lets the fade-in end, without which the HidePopup at the bottom would be ignored like the one
  // above.
  world.RunFrames(20);
  menu.promo->GoRight();
  menu.promo->OpenStoreLink();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://hillhorde.example/games/1"}));
  menu.promo->HidePopup();
  // Checked without running a frame: the flag falls with the call, not with the end of the fade.
  EXPECT_FALSE(menu.promo->Opened);
}

TEST(CrossPromoData, TheShippedGamesHaveHttpsPagesArtworkAndTextsInEveryLanguage) {
  const auto& entries = CrossPromoCatalogue::Shared();
  // With a single entry the rotation and both arrows would always land on the same one.
  ASSERT_GE(entries.size(), 2u);
  for (const CrossPromoEntry& e : entries) {
    EXPECT_TRUE(e.link.starts_with("https://")) << e.id;
    // Holds only for links on a .example host, so a link to another host has to be entered
    // together with a change here.
    EXPECT_NE(e.link.find(".example/"), std::string::npos) << e.id << ": no real page yet";
    EXPECT_FALSE(e.artwork.empty()) << e.id;
  }
  for (int language = 0; language < 8; ++language) {
    // Both the index and the switch are static state of the text manager, which is why language 0
    // is put back after the loop.
    TextManager::languageIdx = language;
    TextManager::ChangeLanguage(language);
    for (const CrossPromoEntry& e : entries) {
      EXPECT_FALSE(TextManager::GetTextOriginalCasing(e.name).empty()) << e.name << " in " << language;
      EXPECT_FALSE(TextManager::GetTextOriginalCasing(e.pitch).empty()) << e.pitch << " in " << language;
    }
  }
  TextManager::languageIdx = 0;
  TextManager::ChangeLanguage(0);
}

TEST(CrossPromoData, AnEntryMissingAFieldOrWithoutAnHttpsLinkIsLeftOut) {
  // Only the first element is whole. The others fail in one way each: plain http, another scheme,
  // a blank inside the link, no pitch, and a string in place of an object.
  const char* text = R"json({"promos": [
      {"id": "a", "name": "N", "pitch": "P", "artwork": "x", "link": "https://a.example/a"},
      {"id": "b", "name": "N", "pitch": "P", "artwork": "x", "link": "http://b.example/b"},
      {"id": "c", "name": "N", "pitch": "P", "artwork": "x", "link": "javascript:alert(1)"},
      {"id": "d", "name": "N", "pitch": "P", "artwork": "x", "link": "https://d.example/a b"},
      {"id": "e", "name": "N", "artwork": "x", "link": "https://e.example/e"},
      "not an entry"]
})json";
  auto entries = CrossPromoCatalogue::FromJson(text);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].id, "a");
  // A wrong root and broken JSON give nullopt, not an empty list, so a caller can tell a damaged
  // file from one whose entries were all left out. No error string is passed, which FromJson
  // allows.
  EXPECT_FALSE(CrossPromoCatalogue::FromJson(R"({"games": []})"));
  EXPECT_FALSE(CrossPromoCatalogue::FromJson("[1"));
}

}  // namespace
