/*
 * Plays the rescue in a small headless stage and checks the helpers and data around it. TowerStage
 * builds the car, tower, trigger, marker and manager; a case then runs a frame or two so that
 * their start code has run, calls a trigger or collision handler directly, and reads the prefs,
 * the cards and the shown objects. Much of the state is static or stored, so the fixture wipes it
 * on both sides of a case. The remaining cases need no stage: they cover the marker's texts, the
 * choice and facing of looks, and the agreement between rig, facing list and card catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "art/rigs/survivor_rig.h"
#include "core/save/player_prefs_bridge.h"
#include "core/ui/layers.h"
#include "engine/anim/rig_file.h"
#include "engine/core/clock.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/collection/collection_manager.h"
#include "progression/collection/collection_catalogue.h"
#include "services/services.h"
#include "stage/run/autoplay_driver.h"
#include "stage/testing/mini_car.h"
#include "store/ads/ad_manager.h"
#include "world/survivors/survivor.h"
#include "world/survivors/survivor_looks.h"
#include "world/survivors/survivors_car_trigger.h"
#include "world/survivors/survivors_group.h"
#include "world/survivors/survivors_level_manager.h"
#include "world/survivors/survivors_level_marker.h"
#include "world/survivors/survivors_level_window.h"
#include "world/survivors/survivors_manager.h"

namespace {

using engine::Vec2;
using State = SurvivorsManager::SurvivorsState;
using Survivors::SurvivorsLevelManager;
using Type = CollectionCardData::CollectionCardType;

TEST(SurvivorsMarker, CountdownAndDistanceTexts) {
  struct Case {
    double seconds;
    const char* text;
  };
  // 59.99 shows that seconds are cut and not rounded, -3 that a finished wait stays at zero, and
  // 6000 that minutes may grow to three digits.
  for (Case c :
       {Case{75.4, "01:15"}, Case{59.99, "00:59"}, Case{0.4, "00:00"}, Case{-3, "00:00"}, Case{6000, "100:00"}}) {
    EXPECT_EQ(SurvivorsLevelMarker::CountdownText(c.seconds), c.text) << c.seconds;
  }
  struct Metres {
    float metres;
    const char* text;
  };
  // A whole 11 stays 11 while 10.2 goes up to it; 0.2 and -40 both end at the lower bound of 1.
  for (Metres c : {Metres{10.2f, "11m"}, Metres{11, "11m"}, Metres{0.2f, "1m"}, Metres{-40, "1m"}}) {
    EXPECT_EQ(SurvivorsLevelMarker::DistanceText(c.metres), c.text) << c.metres;
  }
}

TEST(SurvivorLooks, ThePickPrefersUncollectedCardsAndEnds) {
  const std::vector<std::string> all{"survivor_1", "survivor_2", "survivor_3", "survivor_4"};
  struct Case {
    std::set<std::string> collected;
    std::set<std::string> firstFrom;
    std::set<std::string> secondFrom;
  };
  // Each row lists the collected cards, then the looks allowed as first and as second pick. In the
  // third row one uncollected look is left: it has to come first, and the second pick falls back
  // to the collected ones.
  const Case cases[] = {
      {{}, {all.begin(), all.end()}, {all.begin(), all.end()}},
      {{"survivor_1", "survivor_2"}, {"survivor_3", "survivor_4"}, {"survivor_3", "survivor_4"}},
      {{"survivor_1", "survivor_2", "survivor_3"}, {"survivor_4"}, {"survivor_1", "survivor_2", "survivor_3"}},
      {{all.begin(), all.end()}, {all.begin(), all.end()}, {all.begin(), all.end()}},
  };
  for (const Case& c : cases) {
    auto counted = [&](std::string_view look) { return c.collected.count(std::string(look)) ? 1 : 0; };
    // The rows name allowed sets and not single answers, so each is drawn 40 times to give a wrong
    // pick the chance to show.
    for (int draw = 0; draw < 40; ++draw) {
      auto [first, second] = SurvivorLooks::PickTwo(all, counted);
      EXPECT_TRUE(c.firstFrom.count(first)) << first << " with " << c.collected.size() << " collected";
      EXPECT_TRUE(c.secondFrom.count(second)) << second << " with " << c.collected.size() << " collected";
      EXPECT_NE(first, second);
    }
  }
  auto none = [](std::string_view) { return 0; };
  // With a single look no different second one exists, so the same name has to come back twice; a
  // search that insisted on a different one would never end. An empty list gives two empty names.
  EXPECT_EQ(SurvivorLooks::PickTwo({"survivor_9"}, none),
            std::make_pair(std::string("survivor_9"), std::string("survivor_9")));
  EXPECT_EQ(SurvivorLooks::PickTwo({}, none), std::make_pair(std::string(), std::string()));
}

TEST(SurvivorLooks, FacingMirrorsTheLooksDrawnFacingRight) {
  struct Case {
    const char* look;
    Vec2 dir;
    std::optional<float> yaw;
  };
  // survivor_1 needs a half turn to face right and survivor_4 to face left. A direction with no
  // sideways part gives survivor_1 no yaw at all, but survivor_4 a yaw of 0.
  const Case cases[] = {
      {"survivor_1", {1, 0}, 180.f}, {"survivor_1", {-1, 0}, 0.f},   {"survivor_1", {0, 1}, std::nullopt},
      {"survivor_4", {1, 0}, 0.f},   {"survivor_4", {-1, 0}, 180.f}, {"survivor_4", {0, 1}, 0.f},
  };
  for (const Case& c : cases) EXPECT_EQ(SurvivorLooks::FacingYaw(c.look, c.dir), c.yaw) << c.look << " " << c.dir.x;
}

// The mini car on a flat road, a tower at x 30 with two survivors, its trigger
// and the stage's rescue manager with a marker, for level 2 section 1.
struct TowerStage {
  // Takes the state found in the prefs at the start and the x of the mark where the car should
  // stop.
  explicit TowerStage(State stored = State::NotLocatedYet, float stopX = 20) {
    PlayerPrefsBridge::DeleteAll();
    services::Services::Reset();
    stagetest::FlatRoad(w);
    m = stagetest::BuildMiniCar(w);
    GameDataManager::I->LevelID(2);
    GameDataManager::I->SectionID(1);
    // NotLocatedYet is left unwritten, so that case begins like a section never read before. The
    // value is stored before the first frame, when the manager and the group have yet to start.
    if (stored != State::NotLocatedYet) PlayerPrefsBridge::SetInt("SurvivorsState_2_1", static_cast<int>(stored));
    auto& cards = w.CreateGameObject("collection").AddComponent<CollectionManager>();
    // Two cards for two survivors, so a full rescue can hand out both looks; the rescue case
    // counts them together.
    cards.data_Survivors = {{Type::Survivor, "survivor_1", -1}, {Type::Survivor, "survivor_4", -1}};
    // Lives until the constructor ends, so it spans the components added below and the references
    // set on them afterwards.
    engine::BuildScope scope;
    auto& tower = w.CreateGameObject("tower");
    tower.transform().position({30, 0});
    group = &tower.AddComponent<SurvivorsGroup>();
    for (int i = 0; i < 2; ++i) {
      auto& figure = w.CreateGameObject("survivor", &tower.transform());
      figure.transform().localPosition({0, 6});
      survivors.push_back(&figure.AddComponent<Survivor>());
    }
    auto& top = w.CreateGameObject("top", &tower.transform());
    top.transform().localPosition({0, 5});
    group->towerPosition = &top.transform();
    auto& stop = w.CreateGameObject("stop");
    stop.transform().position({stopX, 0});
    group->carStopPosition = &stop.transform();
    group->zombies.push_back(&w.CreateGameObject("zombie", &tower.transform()));
    auto& trig = w.CreateGameObject("trigger", &tower.transform());
    trigger = &trig.AddComponent<Survivors_CarTrigger>();

    auto& mk = w.CreateGameObject("marker");
    // Well short of the tower at x 30, so the marker begins in Screen mode.
    mk.transform().position({10, 0});
    marker = &mk.AddComponent<SurvivorsLevelMarker>();
    marker->timeText = &w.CreateGameObject("time", &mk.transform()).AddComponent<engine::ui::Text>();
    marker->distanceText = &w.CreateGameObject("distance", &mk.transform()).AddComponent<engine::ui::Text>();
    marker->checkmark = &w.CreateGameObject("check", &mk.transform());
    // Hidden here so that a case can tell the rescue has brought it up.
    marker->checkmark->SetActive(false);
    marker->markerRT = w.CreateGameObject("hud marker").AddComponent<engine::ui::RectTransform>();
    manager = &w.CreateGameObject("survivors").AddComponent<SurvivorsLevelManager>();
    manager->marker = marker;
  }
  ~TowerStage() {
    PlayerPrefsBridge::DeleteAll();
    // A static flag: left set, it would make the next case start as a lost run.
    LevelController::gameLost = false;
  }
  // The default of -1 keeps a missing key apart from a stored NotLocatedYet, which is 0.
  State Stored() const { return static_cast<State>(PlayerPrefsBridge::GetInt("SurvivorsState_2_1", -1)); }
  int Cards(const char* look) const { return CollectionManager::GetCollectibleAmount(Type::Survivor, -1, look); }
  engine::Collider2D& CarCollider() { return *m.object->GetComponent<engine::BoxCollider2D>(); }
  bool Shown(const engine::GameObject& o) const { return o.activeSelf(); }

  engine::testing::HeadlessWorld w;
  stagetest::MiniCar m;
  SurvivorsGroup* group = nullptr;
  std::vector<Survivor*> survivors;
  Survivors_CarTrigger* trigger = nullptr;
  SurvivorsLevelMarker* marker = nullptr;
  SurvivorsLevelManager* manager = nullptr;
};

TEST(SurvivorsStage, TheStartFollowsTheStoredState) {
  struct Case {
    State stored;
    State after;
    bool figures;
    bool marker;
  };
  // Of the four states NotLocatedYet is the one the start changes, to Waiting. Rescued and
  // EatenAlive both leave an empty tower and no marker, though the stage still counts as having a
  // group.
  for (Case c :
       {Case{State::NotLocatedYet, State::Waiting, true, true}, Case{State::Waiting, State::Waiting, true, true},
        Case{State::Rescued, State::Rescued, false, false}, Case{State::EatenAlive, State::EatenAlive, false, false}}) {
    TowerStage s(c.stored);
    s.w.RunFrames(2);
    const int stored = static_cast<int>(c.stored);
    EXPECT_TRUE(s.manager->isThereGroupInLevel) << stored;
    EXPECT_EQ(s.Stored(), c.after) << stored;
    EXPECT_EQ(s.group->isEmpty, !c.figures) << stored;
    EXPECT_EQ(s.Shown(s.survivors[0]->gameObject()), c.figures) << stored;
    EXPECT_EQ(s.Shown(*s.group->zombies[0]), c.figures) << stored;
    EXPECT_EQ(s.Shown(s.marker->gameObject()), c.marker) << stored;
    EXPECT_EQ(s.Shown(s.marker->markerRT->gameObject()), c.marker) << stored << ": the HUD's marker goes with it";
    EXPECT_EQ(SurvivorsManager::HasSeenPopup(), c.stored == State::NotLocatedYet) << stored;
    // The wait start is written at the first meeting. The Waiting case therefore runs without a
    // stored start, which reads as now, and must not have one written for it.
    EXPECT_EQ(PlayerPrefsBridge::HasKey("SurvivorsTimerStart_2_1"), c.stored == State::NotLocatedYet) << stored;
  }
}

TEST(SurvivorsStage, TheMarkerCountsOnEveryFifthFrameUntilTheWaitRunsOut) {
  TowerStage s;
  s.w.RunFrames(1);
  const std::string first = s.marker->timeText->text();
  // The texts are refreshed on each fifth frame, so six frames are enough to reach the first
  // refresh.
  s.w.RunUntil([&] { return !s.marker->timeText->text().empty(); }, 6);
  ASSERT_FALSE(s.marker->timeText->text().empty());
  EXPECT_EQ(s.marker->distanceText->text().back(), 'm');
  const std::string shown = s.marker->timeText->text();
  engine::Clock::AdvanceTestTime(std::chrono::seconds(30));
  // One frame after a refresh the 30 s jump must not show yet; the four frames that follow reach
  // the next refresh.
  s.w.RunFrames(1);
  EXPECT_EQ(s.marker->timeText->text(), shown) << "no refresh between fifth frames";
  s.w.RunFrames(4);
  EXPECT_NE(s.marker->timeText->text(), shown);

  // Paused, it keeps its last text and checks nothing.
  SurvivorsManager::PauseTimer();
  // Far longer than the wait, so a single expiry check during the pause would already turn the
  // state to EatenAlive.
  engine::Clock::AdvanceTestTime(std::chrono::hours(5));
  s.w.RunFrames(10);
  EXPECT_EQ(s.Stored(), State::Waiting);
  // The flag is cleared by hand because ResumeTimer would move the start on by the five hours and
  // keep the wait alive.
  SurvivorsManager::isPaused = false;
  s.w.RunFrames(5);
  EXPECT_EQ(s.Stored(), State::EatenAlive);
  EXPECT_TRUE(s.group->isEmpty);
  EXPECT_FALSE(s.Shown(s.marker->gameObject()));
  EXPECT_FALSE(s.Shown(s.marker->markerRT->gameObject())) << "an expired wait leaves no marker on the HUD";
  EXPECT_FALSE(s.manager->isThereGroupInLevel);
}

TEST(SurvivorsStage, InTowerModeTheCountdownStops) {
  TowerStage s;
  s.w.RunFrames(2);
  // Just past the tower's x of 30, which is what switches the manager to Tower mode.
  s.marker->transform().position({31, 0});
  s.w.RunFrames(5);
  ASSERT_EQ(s.manager->currentMarkerPosition, SurvivorsLevelManager::MarkerPosition::Tower);
  engine::Clock::AdvanceTestTime(std::chrono::hours(5));
  s.w.RunFrames(20);
  // Five hours exceed the wait, yet the state holds: once the marker is at the tower, the wait can
  // no longer run out under the player.
  EXPECT_EQ(s.Stored(), State::Waiting);
  // The tower's top mark is at a height of 5, and the marker has to end above it.
  EXPECT_GT(s.marker->transform().position().y, 5) << "it rises over the tower";
}

TEST(SurvivorsStage, TwoCarCollidersStartOneSceneThatRescuesAndHandsTheCarBack) {
  TowerStage s;
  s.w.RunFrames(2);
  int scenes = 0;
  // A wheel belongs to the same car as the body, so one arrival can reach the trigger through
  // several colliders.
  auto& other = *s.m.car->wheelColliders[0];
  s.trigger->OnTriggerEnter2D(s.CarCollider());
  // Read before a frame has run: the flag has to be up as soon as the handler returns, since the
  // wheel's touch follows at once.
  scenes += s.manager->isInCutscene;
  s.trigger->OnTriggerEnter2D(other);
  EXPECT_EQ(scenes, 1);
  EXPECT_TRUE(CarController::rescueSceneRunning());
  // Allows 20 seconds at 60 frames each for the roll, the rescue and the return of control.
  ASSERT_TRUE(s.w.RunUntil([&] { return !s.manager->isInCutscene; }, 60 * 20));
  EXPECT_EQ(s.Stored(), State::Rescued);
  EXPECT_EQ(s.Cards("survivor_1") + s.Cards("survivor_4"), 2);
  EXPECT_TRUE(s.Shown(*s.marker->checkmark));
  // The stop mark is at x 20; one unit is left as a margin.
  EXPECT_GE(s.m.car->transform().position().x, 19) << "it rolled to the stop mark";

  // Nothing changes a rescue; the trigger stays quiet.
  s.manager->TimeRanOut();
  EXPECT_EQ(s.Stored(), State::Rescued);
  // With the group already rescued, a further touch must not open a second scene.
  s.trigger->OnTriggerEnter2D(s.CarCollider());
  EXPECT_FALSE(s.manager->isInCutscene);
}

TEST(SurvivorsStage, AStuckCarEndsTheScene) {
  // The stop mark at x 80 lies far behind the wall at x 4, so the roll can end only by its time
  // limit.
  TowerStage s(State::NotLocatedYet, 80);
  auto& wall = s.w.CreateGameObject("wall");
  wall.layer = Layers::ROAD;
  wall.transform().position({4, 1});
  wall.AddComponent<engine::BoxCollider2D>().size({1, 6});
  s.w.RunFrames(2);
  s.trigger->OnTriggerEnter2D(s.CarCollider());
  // Six seconds on top of the push limit leave room for the rest of the scene.
  ASSERT_TRUE(s.w.RunUntil([&] { return !s.manager->isInCutscene; },
                           static_cast<int>(60 * (SurvivorsLevelManager::kPushTimeout + 6))));
  EXPECT_LT(s.m.car->transform().position().x, 5);
  // Giving up on the roll does not call off the rescue; the scene goes on and stores it.
  EXPECT_EQ(s.Stored(), State::Rescued);
}

TEST(SurvivorsStage, ALostRunEndsTheSceneAndTheTriggerRefusesIt) {
  TowerStage s;
  s.w.RunFrames(2);
  s.trigger->OnTriggerEnter2D(s.CarCollider());
  LevelController::gameLost = true;
  ASSERT_TRUE(s.w.RunUntil([&] { return !s.manager->isInCutscene; }, 60));
  // The state was not moved on, so the next start of this stage still finds the group waiting.
  EXPECT_EQ(s.Stored(), State::Waiting);

  // A second stage, whose constructor empties the prefs again, though the first one still stands
  // until the case ends.
  TowerStage again;
  again.w.RunFrames(2);
  LevelController::gameLost = true;
  again.trigger->OnTriggerEnter2D(again.CarCollider());
  EXPECT_FALSE(again.manager->isInCutscene);
}

TEST(SurvivorsStage, ATriggerAndACollisionInOneStepRescueOnce) {
  TowerStage s;
  s.w.RunFrames(2);
  Survivor& figure = *s.survivors[0];
  // The figure needs a collider of its own to be the other side of the collision built below.
  auto& own = figure.gameObject().AddComponent<engine::BoxCollider2D>();
  figure.OnTriggerEnter2D(s.CarCollider());
  engine::Collision2D hit;
  hit.collider = &s.CarCollider();
  hit.otherCollider = &own;
  // Comes right after the trigger call with no frame between, as when physics reports both in one
  // step.
  figure.OnCollisionEnter2D(hit);
  EXPECT_TRUE(figure.rescued);
  s.w.RunFrames(30);
  EXPECT_FALSE(s.Shown(figure.gameObject()));
  EXPECT_EQ(s.Cards(figure.look.c_str()), 0) << "cards come with the scene, not the touch";
}

TEST(SurvivorsStage, TheGroupAndManagerAreClearedWhenTheyGo) {
  TowerStage s;
  s.w.RunFrames(1);
  EXPECT_EQ(SurvivorsGroup::I.get(), s.group);
  // Both objects go within the same frame, so neither one's teardown may count on the other still
  // being there.
  engine::Destroy(s.group->gameObject());
  engine::Destroy(s.manager->gameObject());
  s.w.RunFrames(1);
  EXPECT_EQ(SurvivorsGroup::I.get(), nullptr);
  EXPECT_EQ(SurvivorsLevelManager::I.get(), nullptr);
}

}  // namespace

namespace {

TEST(SurvivorsStage, AStageOpenedByNameCountsForItselfNotForTheRecord) {
  TowerStage s;
  // Called before the first frame, so the group and the manager start with 3/2 although the
  // progress record says 2/1.
  s.manager->SetStage(3, 2);
  // Six frames take in one of the marker's fifth-frame refreshes, which the last check needs.
  s.w.RunFrames(6);
  EXPECT_EQ(PlayerPrefsBridge::GetInt("SurvivorsState_3_2", -1), static_cast<int>(State::Waiting));
  EXPECT_TRUE(PlayerPrefsBridge::HasKey("SurvivorsTimerStart_3_2"));
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("SurvivorsState_2_1")) << "the record's stage is not the one played";
  EXPECT_FALSE(s.marker->timeText->text().empty()) << "the marker counts though the record names another section";
}

TEST(SurvivorRig, EveryLookIsAnAnimationDrawnFacingAsListed) {
  const auto rig = art::rigs::MakeSurvivorRig();
  const auto& looks = art::rigs::SurvivorLooksDrawn();
  ASSERT_GE(looks.size(), 17u);
  const auto& lefties = SurvivorLooks::survivorsFacingLeft();
  std::set<std::string> names;
  for (const auto& look : looks) {
    EXPECT_TRUE(rig.FindAnimation(look.name)) << look.name;
    // The list of looks facing left is kept apart from the drawings, so each look's own flag is
    // held against it here.
    const bool listed = std::find(lefties.begin(), lefties.end(), look.name) != lefties.end();
    EXPECT_EQ(look.facesLeft, listed) << look.name;
    names.insert(look.name);
  }
  // The set drops repeats, so equal sizes mean that each name occurs once.
  EXPECT_EQ(names.size(), looks.size()) << "no look twice";
  // The other direction: a listed name that is no longer drawn would slip through the loop above.
  for (const auto& left : lefties) EXPECT_TRUE(names.count(left)) << left << " is drawn";
}

}  // namespace

namespace {

TEST(SurvivorsStage, AVideoPausesTheWaitAndItResumesFiveFrameEndsAfterTheClose) {
  TowerStage s;
  s.w.RunFrames(2);
  const auto start = SurvivorsManager::GetSurvivorsWaitStart(2, 1);
  // The two ad events are raised by hand, which takes the manager through a video's pause and
  // resume without showing one.
  AdManager::OnGamePausedForAd.Invoke();
  EXPECT_TRUE(SurvivorsManager::isPaused);
  // The half second is there to be dropped: the start moves by 20 whole seconds.
  engine::Clock::AdvanceTestTime(std::chrono::milliseconds(20500));
  AdManager::OnGameResumedAfterAd.Invoke();
  // Four frames stay below kResumeFramesAfterVideo, which is 5; the two further ones pass it.
  s.w.RunFrames(4);
  EXPECT_TRUE(SurvivorsManager::isPaused) << "the game is still being handed back";
  s.w.RunFrames(2);
  EXPECT_FALSE(SurvivorsManager::isPaused);
  EXPECT_EQ(SurvivorsManager::GetSurvivorsWaitStart(2, 1), start + std::chrono::seconds(20));
}

}  // namespace

namespace {

TEST(SurvivorRig, EveryShippedCardIsALookOfTheShippedRig) {
  // Loaded from the stored rig, where the facing case builds its rig in memory, so this one
  // notices a stored rig that has fallen behind.
  const auto rig = engine::anim::LoadRig(art::rigs::kSurvivorRig);
  ASSERT_TRUE(rig);
  const auto cards = CollectionCatalogue::Load().survivors;
  ASSERT_GE(cards.size(), 17u);
  for (const auto& card : cards) EXPECT_TRUE(rig->FindAnimation(card.skinName)) << card.skinName;
  // Each card was found in the rig above, so with no card repeated, equal counts leave no drawn
  // look without a card.
  EXPECT_EQ(cards.size(), art::rigs::SurvivorLooksDrawn().size()) << "every drawn look is a card";
}

}  // namespace

namespace {

TEST(SurvivorsStage, TheBotReadsTheDistressWindowThenClosesItAndDrives) {
  TowerStage s;
  auto& holder = s.w.CreateGameObject("window");
  auto& window = holder.AddComponent<SurvivorsLevelWindow>();
  // Just the panel is set; the window skips its texts, dimmer and sound when they are empty.
  window.windowRT = s.w.CreateGameObject("panel", &holder.transform()).AddComponent<engine::ui::RectTransform>();
  // Set before the first frame, because the window opens when the stage starts.
  s.manager->levelWindow = window;
  s.m.object->AddComponent<AutoplayDriver>();
  s.w.RunFrames(2);
  ASSERT_TRUE(window.IsOpen()) << "a group met for the first time calls for help";
  // Stops 0.2 s short of the bot's reading time, so the window must still be open and the gas
  // untouched.
  s.w.RunFrames(static_cast<int>((AutoplayDriver::kWindowReadSeconds - 0.2f) * 60));
  EXPECT_TRUE(window.IsOpen());
  EXPECT_FALSE(s.m.car->gasPressed) << "the bot reads before it drives";
  // One more second covers the last 0.2 s of reading and the 0.35 s slide; IsOpen turns false when
  // the slide's end hides the panel.
  s.w.RunFrames(60);
  EXPECT_FALSE(window.IsOpen());
  EXPECT_TRUE(s.m.car->gasPressed);
}

}  // namespace
