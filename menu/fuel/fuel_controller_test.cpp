/*
 * Checks the refill, the displays and the tank-full reminder on a menu driven by a test clock.
 * Tank stores a period start, moves the clock by the time away and then builds the menu, so the
 * controller meets the state of a returning player. UpdateUI starts the refill routine, whose
 * first step runs at once, so results can be read right after the call. Longer waits move the
 * clock and run frames together, because the routine waits in game time while the refill measures
 * the clock.
 */
#include "menu/fuel/fuel_controller.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/util/date_text.h"
#include "engine/core/clock.h"
#include "engine/testing/log_capture.h"
#include "menu/testing/menu_fixture.h"
#include "services/local_notifications.h"

namespace {

using namespace std::chrono;
using menu_testing::MenuFixture;
using TimePoint = FuelController::TimePoint;

const char* const kStart = "LastRegularFuelRewardDateTime";

TimePoint Now() { return engine::Clock::LocalNow(); }

// A menu with a fuel tank whose period started `away` ago, `fuel` in the tank.
struct Tank {
  explicit Tank(int fuel, duration<double> away = {}) {
    GameDataManager& gdm = f.Record();
    gdm.SetCurrentFuel(fuel, true);
    // The start has to be written before the clock moves, or `away` would not count as elapsed
    // time. It also has to exist before the menu is built, so that Awake leaves it alone.
    PlayerPrefsBridge::SetString(kStart, DateText::FormatShort(Now()));
    engine::Clock::AdvanceTestTime(duration_cast<system_clock::duration>(away));
    f.Build([this](MenuController& m) {
      m.shop.updateFuelRefillAvailable = f.Count("refillCard");
      display.valueText = f.ui.Box("TankValue", {}, {200, 60}).gameObject().AddComponent<engine::ui::Text>();
      display.progressBar = f.ui.Picture("TankBar", {}, {200, 20});
      display.refillTimeText = f.ui.Box("TankTime", {}, {300, 60}).gameObject().AddComponent<engine::ui::Text>();
    });
    // The controller gets a copy of the references, so `display` still reaches the same texts and
    // bar in the checks.
    f.fuel->shopTankDisplays.push_back(display);
    f.fuel->fuelCostText = f.ui.Box("Cost", {}, {400, 60}).gameObject().AddComponent<engine::ui::Text>();
  }
  int Fuel() const { return GameDataManager::I->CurrentFuel(); }
  std::string StoredStart() const { return PlayerPrefsBridge::GetString(kStart); }

  MenuFixture f;
  FuelController::TankDisplay display;
};

// The notification stand-in's scheduled reminders on the fuel channel.
std::vector<services::LocalNotifications::Entry> Reminders() {
  // A cast to a reference throws when the service has another type, so a wrong set-up fails here
  // instead of looking like an empty list.
  auto& local = dynamic_cast<services::LocalNotifications&>(services::Services::notifications());
  std::vector<services::LocalNotifications::Entry> out;
  for (auto& e : local.entries()) {
    if (e.channel == FuelController::kChannelId) out.push_back(e);
  }
  return out;
}

TEST(FuelRefill, AUnitEveryFiveMinutesAndTheTimeAwayAtTheFirstTick) {
  struct Case {
    const char* what;
    int fuel;
    duration<double> away;
    int after;
    bool periodRestarts;
  };
  // The tank holds 100. The cases sit around the period's limit and the tank's: 4:59 pays nothing,
  // 12 minutes pay two units, 99 takes only one of the six units offered, and 130 is left as it
  // is, not cut down to 100.
  const Case cases[] = {
      {"4:59", 50, minutes(4) + seconds(59), 50, false},
      {"5:00.5", 50, minutes(5) + milliseconds(500), 51, true},
      {"12 minutes away", 50, minutes(12), 52, true},
      {"a full tank", 100, minutes(30), 100, true},
      {"one short after 30 minutes", 99, minutes(30), 100, true},
      {"above the tank", 130, minutes(30), 130, true},
  };
  for (const Case& c : cases) {
    Tank tank(c.fuel, c.away);
    const std::string before = tank.StoredStart();
    tank.f.fuel->UpdateUI();  // the menu's start-up: the routine's first step runs at once
    EXPECT_EQ(tank.Fuel(), c.after) << c.what;
    // The start is checked apart from the amount, because a full tank restarts its period without
    // gaining a unit.
    EXPECT_EQ(tank.StoredStart() != before, c.periodRestarts) << c.what;
    if (c.periodRestarts) {
      EXPECT_EQ(tank.StoredStart(), DateText::FormatShort(Now())) << c.what;
      // The shop's hook runs once for the step, however many units it pays, and also when it pays
      // none.
      EXPECT_EQ(tank.f.calls["refillCard"], 1) << c.what;
    }
  }
}

TEST(FuelRefill, AfterTheTimeAwayTheNextUnitNeedsAWholePeriodOfTheMenu) {
  Tank tank(50, minutes(12));
  tank.f.fuel->UpdateUI();
  ASSERT_EQ(tank.Fuel(), 52);
  // The reminder counts from the new period, not from before the time away.
  ASSERT_EQ(Reminders().size(), 1u);
  // 52 of 100 leaves 48 units missing, which is four hours from now before any move out of the
  // night and the 10 s.
  EXPECT_EQ(Reminders()[0].notification.fireTime, FuelController::FullTankTime(Now(), 48));
  // The routine polls every second of game time while the clock moves on.
  auto runMinutes = [&](duration<double> d) {
    const int seconds = static_cast<int>(d.count());
    for (int s = 0; s < seconds; ++s) {
      // The clock moves one second before each batch of 60 frames, so the routine sees time pass
      // in small steps and not in one jump, which would be paid like time away.
      engine::Clock::AdvanceTestTime(std::chrono::seconds(1));
      tank.f.ui.world.RunFrames(60);
    }
  };
  // 4:58 leaves 2 s on the countdown. The 3 s that follow bring the period to 5:01, past the limit
  // that exactly 5:00 would not pass.
  runMinutes(minutes(4) + seconds(58));
  EXPECT_EQ(tank.Fuel(), 52);
  EXPECT_EQ(tank.display.refillTimeText->text(), "+1 in 0m 2s");
  runMinutes(seconds(3));
  EXPECT_EQ(tank.Fuel(), 53);
  EXPECT_EQ(tank.display.valueText->text(), "53/100");
  // Paused, the routine stops with the game's time.
  engine::time().timeScale = 0;
  // Six minutes are more than a period on the clock, so only the stopped routine can explain the
  // unchanged amount.
  runMinutes(minutes(6));
  EXPECT_EQ(tank.Fuel(), 53);
  engine::time().timeScale = 1;
}

TEST(FuelRefill, BadStoredTimesNeverReachThePlayer) {
  struct Case {
    const char* what;
    std::string stored;
    duration<double> shift;  // the clock moved after the start was written
    const char* logged;
  };
  const Case cases[] = {
      {"a damaged date", "13/45/26 99:00:00", {}, "The stored refill start \"13/45/26 99:00:00\" is not a date"},
      {"a text", "soon", {}, "is not a date"},
      {"the clock set back", "", -minutes(7), "The refill started in the future; it starts again now"},
  };
  for (const Case& c : cases) {
    Tank tank(50);
    if (!c.stored.empty()) PlayerPrefsBridge::SetString(kStart, c.stored);
    // Moving the clock back by 7 minutes puts the stored start 7 minutes ahead of now, which makes
    // the elapsed time negative.
    engine::Clock::AdvanceTestTime(duration_cast<system_clock::duration>(c.shift));
    // The capture starts after the set-up, so the search covers only what the refill logs.
    engine::testing::LogCapture log;
    tank.f.fuel->UpdateUI();
    EXPECT_TRUE(log.Contains(c.logged)) << c.what << "\n" << log.Joined();
    EXPECT_EQ(tank.Fuel(), 50) << c.what;
    // The new start must be stored and not just used for this step, or the next tick would meet
    // the bad value again.
    EXPECT_EQ(tank.StoredStart(), DateText::FormatShort(Now())) << c.what << ": now, stored";
    EXPECT_EQ(tank.display.refillTimeText->text(), "+1 in 5m 0s") << c.what;
  }
}

TEST(FuelRefill, TheCountdownNeverReadsBelowZeroOrAboveAPeriod) {
  struct Case {
    duration<double> elapsed;
    const char* text;
  };
  // 299.5 s leave half a second, which is cut to 0 and not rounded up to 1. A negative time is
  // held at one whole period, and 12 minutes at none.
  for (Case c : {Case{seconds(53), "+1 in 4m 7s"}, Case{seconds(0), "+1 in 5m 0s"}, Case{minutes(12), "+1 in 0m 0s"},
                 Case{-minutes(7), "+1 in 5m 0s"}, Case{milliseconds(299500), "+1 in 0m 0s"}}) {
    EXPECT_EQ(FuelController::RefillTimeText(c.elapsed), c.text) << c.elapsed.count();
  }
}

TEST(FuelDisplays, BarsCostTextAndTopBarFollowEveryChangeOfTheTank) {
  struct Bar {
    int fuel;
    float fill;
  };
  // The offset changes sign at half the tank: 49 gives 0.49 + 0.03 and 50 gives 0.50 − 0.03, so
  // the bar gets shorter there although the fuel grows. Only 0 has no offset.
  for (Bar b : {Bar{0, 0}, Bar{1, 0.04f}, Bar{49, 0.52f}, Bar{50, 0.47f}, Bar{100, 0.97f}}) {
    EXPECT_FLOAT_EQ(FuelController::BarFill(b.fuel, 100), b.fill) << b.fuel;
  }
  Tank tank(10);
  TextManager::FUEL_COST = "FUEL COST";
  tank.f.fuel->costColorAffordable = engine::Color::FromRGB(0x00ff00);
  tank.f.fuel->costColorUnaffordable = engine::Color::FromRGB(0xff0000);
  tank.f.fuel->UpdateUI();
  // The stage costs 4, so the ten units here give the affordable colour and the three set next
  // give the other one.
  EXPECT_EQ(tank.f.fuel->fuelCostText->text(), "FUEL COST: <color=#00FF00><alpha=#CC><sprite=2> 4");
  // Any change of the tank reaches every display.
  GameDataManager::I->SetCurrentFuel(3);
  EXPECT_EQ(tank.f.fuel->fuelCostText->text(), "FUEL COST: <color=#FF0000><alpha=#CC><sprite=2> 4");
  EXPECT_EQ(tank.display.valueText->text(), "3/100");
  // 3 of 100 is 0.03, and the lift for a low tank adds another 0.03.
  EXPECT_FLOAT_EQ(tank.display.progressBar->fillAmount, 0.06f);
}

TEST(FuelReminder, ComesWhenTheTankIsFullButNotAtNight) {
  struct Case {
    TimePoint start;
    int missing;
    TimePoint fires;
  };
  // 22:50 plus 15 minutes is 23:05 and waits for 10:05. 22:00 plus an hour lands exactly on 23:00,
  // which already counts as night, and waits eleven hours. 9:59:59 is still night and moves on by
  // one hour, keeping its minutes and seconds. In the last case 144 units take twelve hours, and
  // 20:00 stays where it is.
  const Case cases[] = {
      {DateText::Make(2026, 6, 15, 22, 50), 3, DateText::Make(2026, 6, 16, 10, 5, 10)},
      {DateText::Make(2026, 6, 15, 12, 0), 4, DateText::Make(2026, 6, 15, 12, 20, 10)},
      {DateText::Make(2026, 6, 15, 22, 0), 12, DateText::Make(2026, 6, 15, 23, 0, 10) + hours(11)},
      {DateText::Make(2026, 6, 16, 9, 59, 59), 0, DateText::Make(2026, 6, 16, 10, 59, 59) + seconds(10)},
      {DateText::Make(2026, 6, 15, 8, 0), 12 * 60 / 5, DateText::Make(2026, 6, 15, 20, 0, 10)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FuelController::FullTankTime(c.start, c.missing), c.fires)
        << DateText::FormatLong(c.start) << " + " << c.missing;
  }

  // 97 of 100 leaves three units missing, as in the first case above, so the same time must now
  // come out by way of the stored text and the scheduled reminder.
  Tank tank(97);
  PlayerPrefsBridge::SetString(kStart, "06/15/26 22:50:00");
  tank.f.fuel->SetFuelFullNotification();
  auto reminders = Reminders();
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_EQ(reminders[0].notification.fireTime, DateText::Make(2026, 6, 16, 10, 5, 10));
  EXPECT_EQ(reminders[0].notification.intentData, "fuel");
  EXPECT_EQ(reminders[0].notification.smallIcon, "icon_0");
  EXPECT_EQ(reminders[0].notification.largeIcon, "icon_1");
  // The next rescheduling cancels by this stored id, so it has to be the id of the entry that was
  // scheduled.
  EXPECT_EQ(PlayerPrefsBridge::GetInt("FuelFullLastNotifID"), reminders[0].id);
  auto& local = dynamic_cast<services::LocalNotifications&>(services::Services::notifications());
  EXPECT_EQ(local.channels().at(FuelController::kChannelId).name, "Fuel Full Channel");

  GameDataManager::I->SetCurrentFuel(98);  // every change replaces the reminder
  ASSERT_EQ(Reminders().size(), 1u);
  // One entry with a new id shows that the old reminder was cancelled and not kept beside the new
  // one.
  EXPECT_NE(Reminders()[0].id, reminders[0].id);
  GameDataManager::I->SetCurrentFuel(100);  // full: none
  EXPECT_TRUE(Reminders().empty());
}

TEST(FuelReminder, TheThreeTextsTakeTurnsAlsoAcrossRestarts) {
  std::vector<std::string> titles;
  {
    Tank tank(10);
    TextManager::NOTIF_TANK_REFILL_1_TITLE = "one";  // after the world is made, which starts the texts empty
    TextManager::NOTIF_TANK_REFILL_2_TITLE = "two";
    TextManager::NOTIF_TANK_REFILL_3_TITLE = "three";
    // Each call stores its index for the next, giving 0, 1 and 2. Each call also cancels the
    // reminder before it, so entry 0 is the newest one.
    for (int i = 0; i < 3; ++i) {
      tank.f.fuel->SetFuelFullNotification();
      titles.push_back(Reminders().at(0).notification.title);
    }
    // Another controller, as at the next start, goes on from the stored index.
    int stored = PlayerPrefsBridge::GetInt("FuelNotifTextIndex");
    EXPECT_EQ(stored, 2);
    FuelController& again = tank.f.ui.world.CreateGameObject("Restarted").AddComponent<FuelController>();
    again.SetFuelFullNotification();
    titles.push_back(Reminders().at(0).notification.title);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"one", "two", "three", "one"}));

  struct Case {
    int stored, next;
    bool logged;
  };
  // Both 2 and 3 lead to 0, but 2 is the normal wrap and 3 is out of range; only the log tells
  // them apart.
  for (Case c : {Case{-1, 0, false}, Case{0, 1, false}, Case{1, 2, false}, Case{2, 0, false}, Case{-7, 0, true},
                 Case{3, 0, true}}) {
    engine::testing::LogCapture log;
    EXPECT_EQ(FuelController::NextTextIndex(c.stored), c.next) << c.stored;
    EXPECT_EQ(log.Contains("is not one of the three"), c.logged) << c.stored;
  }
}

}  // namespace
