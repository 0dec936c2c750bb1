// A quest item in a window of eight and the quest dialog, as the menu builds
// them: claims, cool-downs, the gem-paid replace and next quest, the reminders
// and the result screen's form.
#include "progression/quests/quest_item.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/data/balance_manager.h"
#include "core/text/menu_text_controller.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_writer.h"
#include "progression/quests/quest_dialog_window.h"
#include "progression/quests/quest_item_host.h"
#include "progression/quests/quest_pass_ui_data_collection.h"
#include "progression/quests/testing/quest_world.h"
#include "scenes/demo_menu.h"
#include "scenes/menu/quest_views.h"
#include "scenes/ui_build.h"
#include "services/local_notifications.h"

namespace {

using namespace quest_testing;
using std::chrono::hours;
using std::chrono::minutes;

// The quest window's part the items need: the points, a refresh of all eight, the countdowns.
class TestWindow : public QuestItemHost {
 public:
  std::vector<engine::Ref<QuestItem>> items;
  int points = 0;
  void Awake() override { I = this; }
  std::vector<QuestItem*> QuestItems() override {
    std::vector<QuestItem*> out;
    for (auto& i : items) out.push_back(i.get());
    return out;
  }
  void AddPoints(int p) override { points += p; }
  void UpdateItems(bool) override {
    for (auto& i : items) i->UpdateUI();
  }
};

constexpr std::array<int, 4> kGoals = {5, 10, 20, 40};

QuestsData ItemDefs() {
  return Defs({Def(Types::Drive, kGoals, kGoals), Def(Types::Crates, kGoals, kGoals), Def(Types::Trees, kGoals, kGoals),
               Def(Types::Barrels, kGoals, kGoals), Def(Types::Boss_shoot, kGoals, kGoals)});
}

class QuestItems : public ::testing::Test {
 protected:
  QuestItems() : q(ItemDefs()) {
    q.ClearSlots();
    q.world.LoadScene("questitems", [this](engine::Scene& scene) {
      scenes::ui_build::RegisterCurrencySprites();
      auto& canvas = scenes::ui_build::MakeCanvas(scene);
      scenes::BuildDemoMenu(canvas);
      window = &canvas.gameObject().AddComponent<TestWindow>();
      for (int s = 0; s < QuestManager::QUEST_COUNT; ++s) {
        window->items.emplace_back(scenes::menu::BuildQuestItem(canvas, s, {0, 0}, scenes::menu::QuestItemPictures()));
      }
      dialog = &scenes::menu::BuildQuestDialog(canvas);
    });
  }
  QuestItem& Item(int slot) { return *window->items[static_cast<size_t>(slot)]; }
  void Refresh() { window->UpdateItems(true); }
  /// Opens the dialog from the item, lets it slide in and confirms.
  void PressAndConfirm(int slot) {
    Item(slot).Clicked();
    q.world.RunFrames(40);
    dialog->ConfirmClicked();
  }
  std::vector<services::LocalNotifications::Entry> Reminders() const {
    auto& local = dynamic_cast<services::LocalNotifications&>(services::Services::notifications());
    std::vector<services::LocalNotifications::Entry> out;
    for (const auto& e : local.entries()) {
      if (e.channel == "questNotifChannel") out.push_back(e);
    }
    return out;
  }
  engine::Clock::TimePoint Now() const { return engine::Clock::LocalNow(); }

  QuestWorld q;
  TestWindow* window = nullptr;
  QuestDialogWindow* dialog = nullptr;
};

TEST_F(QuestItems, ACooldownThatEndedUnwatchedGivesAQuestAtOnce) {
  struct Case {
    const char* what;
    bool firstRefresh;
  };
  for (Case c : {Case{"the first refresh of a visit", true}, Case{"a later refresh", false}}) {
    SCOPED_TRACE(c.what);
    q.Slot(2, {-1, 0, 1, -1});
    QuestManager::SetNextQuestTime(2, Now() - hours(1));
    Item(2).firstUpdate = c.firstRefresh;
    Refresh();
    Record r = q.SlotRecord(2);
    EXPECT_GE(r[0], 0);
    EXPECT_EQ(r[2], 1) << "the slot's tier";
    EXPECT_EQ(QuestManager::GetNextQuestTime(2), QuestManager::minDate());
    EXPECT_EQ(Item(2).state, QuestItem::State::Normal);
    EXPECT_FALSE(Item(2).animating) << "no slide";
    EXPECT_TRUE(Item(2).mainContent->gameObject().activeSelf());
    EXPECT_TRUE(Item(2).notifIcon->gameObject().activeSelf()) << "a new quest is NEW";
  }
}

TEST_F(QuestItems, AClaimCoolsDownPaysOnceAndRemindsAndTheSlotCanBeClaimedAgain) {
  q.Slot(0, {0, 5, 0, -1});
  Refresh();
  ASSERT_EQ(Item(0).state, QuestItem::State::Claimable);
  Item(0).Clicked();
  Item(0).Collect();  // a second press on the same view
  EXPECT_EQ(window->points, 10);
  EXPECT_EQ(q.SlotRecord(0), (Record{-1, 0, 0, -1}));
  EXPECT_EQ(PlayerPrefsBridge::GetString("NEXT_QUEST_TIME_2022_0"), DateText::FormatLong(Now() + hours(3)));
  EXPECT_EQ(Item(0).state, QuestItem::State::Cooldown);
  EXPECT_NE(Item(0).nextQuestTimer, 0);
  ASSERT_EQ(Reminders().size(), 1u);
  // 12:00 + 3 hours, plus a minute.
  EXPECT_EQ(Reminders()[0].notification.fireTime, Now() + hours(3) + minutes(1));
  EXPECT_EQ(Reminders()[0].notification.largeIcon, "icon_1");
  // The next quest bought at once with exactly its price, then completed and claimed again.
  BalanceManager::gems = 10;
  PressAndConfirm(0);
  EXPECT_EQ(BalanceManager::gems, 0);
  EXPECT_GE(q.SlotRecord(0)[0], 0);
  EXPECT_TRUE(Reminders().empty()) << "buying the next quest cancels its reminder";
  q.world.RunFrames(80);
  Record r = q.SlotRecord(0);
  Types second = q.defs->questDataItems[static_cast<size_t>(r[0])].type;
  r[1] = 5;
  QuestManager::SetQuestSavedData(0, r);
  Refresh();
  Item(0).Clicked();
  EXPECT_EQ(window->points, 20);
  EXPECT_EQ(Item(0).state, QuestItem::State::Cooldown);
  EXPECT_NE(Item(0).nextQuestTimer, 0) << "the second cool-down has its countdown too";
  EXPECT_TRUE(Item(0).nextQuestText->gameObject().activeSelf());
  // Each claim names the kind it claimed, read before the record forgot it.
  std::ifstream events(q.world.dataDir() / "analytics.jsonl");
  std::vector<std::string> claimed;
  for (std::string line; std::getline(events, line);) {
    if (line.find("questRewardClaimed") != std::string::npos) claimed.push_back(line);
  }
  ASSERT_EQ(claimed.size(), 2u);
  EXPECT_NE(claimed[0].find("\"Drive\""), std::string::npos) << claimed[0];
  EXPECT_NE(claimed[1].find(std::string("\"") + QuestManager::TypeName(second) + "\""), std::string::npos)
      << claimed[1];
  // What a restart would find: the time in the store, one reminder in the notifications file.
  engine::platform::WaitForWrites();
  std::ifstream in(q.world.dataDir() / "notifications.json");
  auto file = nlohmann::json::parse(in);
  int quests = 0;
  for (const auto& n : file["notifications"]) quests += n["channel"] == "questNotifChannel" ? 1 : 0;
  EXPECT_EQ(quests, 1);
}

TEST_F(QuestItems, ProgressPastTheGoalShowsCompleted) {
  q.Slot(0, {1, 7, 0, 0});
  Item(0).Seen(true);
  Refresh();
  EXPECT_EQ(Item(0).state, QuestItem::State::Claimable);
  EXPECT_EQ(Item(0).progressBarText->text(), TextManager::COMPLETED);
  EXPECT_FLOAT_EQ(Item(0).progressBarFill->fillAmount, 1.f);
  EXPECT_EQ(Item(0).panelImage->sprite, scenes::menu::QuestItemPictures().questPanelClaim);
  EXPECT_FALSE(Item(0).notifIcon->gameObject().activeSelf());
  EXPECT_TRUE(Item(0).carImage->gameObject().activeSelf());
  EXPECT_EQ(Item(0).rewardText->text(), "10");
}

TEST_F(QuestItems, TitlesCarryTheGoalAndFollowTheLanguage) {
  q.Slot(4, {1, 0, 2, -1});
  q.Slot(6, {4, 0, 3, -1});
  Refresh();
  EXPECT_EQ(Item(4).goalText->text(), "Break 20 crates");
  EXPECT_EQ(Item(6).goalText->text(), TextManager::QUEST_EXTRA_4) << "a template without (x) stays as it is";
  TextManager::languageIdx = 1;
  TextManager::ChangeLanguage(1);
  MenuTextController::OnLanguageChange.Invoke();
  Refresh();
  EXPECT_EQ(Item(4).goalText->text(), "Zerlege 20 Kisten");
  TextManager::languageIdx = 0;
  TextManager::ChangeLanguage(0);
}

// The gems were spent before the close animation ran the action, so a double
// press paid twice and a cut slide kept the gems and the quest alike.
TEST_F(QuestItems, AReplacementIsPaidOnceWhenItHappensAndPressesWaitForTheSlide) {
  q.Slot(2, {1, 4, 1, -1});
  Refresh();
  BalanceManager::gems = 100;
  PressAndConfirm(2);
  dialog->ConfirmClicked();
  EXPECT_EQ(BalanceManager::gems, 90);
  Record replaced = q.SlotRecord(2);
  EXPECT_GE(replaced[0], 0);
  EXPECT_NE(replaced[0], 1) << "never the kind it replaced";
  EXPECT_EQ(replaced[1], 0);
  EXPECT_TRUE(Item(2).animating);
  Item(2).Clicked();  // mid-slide
  q.world.RunFrames(20);
  EXPECT_FALSE(dialog->opened);
  engine::tween::KillAll();  // a scene change cuts the slide short
  EXPECT_EQ(q.SlotRecord(2), replaced) << "what was paid for is stored";
  // "questRerolled" names the kind that went.
  std::ifstream in(q.world.dataDir() / "analytics.jsonl");
  std::string line, rerolled;
  while (std::getline(in, line)) {
    if (line.find("questRerolled") != std::string::npos) rerolled = line;
  }
  EXPECT_NE(rerolled.find("Crates(1)"), std::string::npos) << rerolled;
}

TEST_F(QuestItems, TheDialogPaysForNothingThatChangedOrIsShortOfGems) {
  int offered = 0;
  QuestDialogWindow::showNotEnoughGems = [&offered] { ++offered; };
  q.Slot(3, {-1, 0, 1, -1}, 2);
  Refresh();
  BalanceManager::gems = 19;
  PressAndConfirm(3);
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(BalanceManager::gems, 19);
  EXPECT_TRUE(dialog->opened) << "the dialog stays for the shop's answer";
  EXPECT_EQ(q.SlotRecord(3)[0], -1);
  // The cool-down ends while the dialog is open: nothing left to buy.
  BalanceManager::gems = 50;
  engine::Clock::AdvanceTestTime(hours(3));
  dialog->ConfirmClicked();
  EXPECT_EQ(BalanceManager::gems, 50);
  EXPECT_FALSE(dialog->opened);
  // Closed, it ignores the button.
  q.Slot(2, {1, 4, 1, -1});
  Refresh();
  dialog->ConfirmClicked();
  EXPECT_EQ(BalanceManager::gems, 50);
  EXPECT_EQ(q.SlotRecord(2)[0], 1);
}

TEST_F(QuestItems, ACountdownThatRunsOutBringsTheNextQuestWithASlide) {
  q.Slot(6, {-1, 0, 3, 1}, 1);
  Refresh();
  ASSERT_EQ(Item(6).state, QuestItem::State::Cooldown);
  engine::Clock::AdvanceTestTime(hours(1));
  q.world.RunFrames(150);
  EXPECT_GE(q.SlotRecord(6)[0], 0);
  EXPECT_EQ(Item(6).state, QuestItem::State::Normal);
  EXPECT_EQ(Item(6).nextQuestTimer, 0);
  EXPECT_FALSE(Item(6).animating) << "the slide has ended";
  EXPECT_EQ(Item(6).mainContent->anchoredPosition().x, 0);
}

TEST_F(QuestItems, RemindersSkipTheNightAndTakeTheirTextsInTurn) {
  struct Case {
    int hour, minute, hours;
    int day, fireHour, fireMinute;
  };
  const Case cases[] = {{20, 30, 3, 16, 10, 31}, {13, 0, 3, 15, 16, 1}, {23, 15, 24, 17, 10, 16},
                        {8, 30, 1, 15, 10, 31},  {3, 0, 0, 15, 10, 1},  {12, 0, 5000, 27, 10, 1}};
  for (const Case& c : cases) {
    auto at = DateText::Make(2026, 6, 15, c.hour, c.minute);
    auto fire = QuestItem::ReminderFireTime(at, c.hours);
    EXPECT_EQ(DateText::FormatLong(fire),
              DateText::FormatLong(DateText::Make(2026, c.hours == 5000 ? 7 : 6, c.day, c.fireHour, c.fireMinute)))
        << c.hour << ":" << c.minute << " + " << c.hours << " h";
  }
  // Pairs 4, 5, 6, 4 across slots; a damaged stored index starts over.
  const std::string* titles[] = {&TextManager::NOTIF_QUEST_4_TITLE, &TextManager::NOTIF_QUEST_5_TITLE,
                                 &TextManager::NOTIF_QUEST_6_TITLE, &TextManager::NOTIF_QUEST_4_TITLE};
  for (int i = 0; i < 4; ++i) {
    Item(i).SetNotification(3);
    EXPECT_EQ(Reminders().back().notification.title, *titles[i]) << i;
  }
  EXPECT_EQ(Reminders().size(), 4u) << "each slot keeps its own";
  Item(0).SetNotification(6);
  EXPECT_EQ(Reminders().size(), 4u) << "a slot's new reminder replaces its old one";
  for (int damaged : {7, -5}) {
    PlayerPrefsBridge::SetInt("QuestNotifTextIndex", damaged);
    Item(5).SetNotification(3);
    EXPECT_EQ(Reminders().back().notification.text, TextManager::NOTIF_QUEST_4_TEXT) << damaged;
  }
}

TEST_F(QuestItems, TheResultScreenFormShowsTheStoredProgressWithoutBadgeOrCooldown) {
  q.Slot(1, {2, 3, 0, -1});
  q.Slot(3, {-1, 0, 1, -1}, 2);
  q.Slot(5, {3, 20, 2, 0}, 2);  // reached, but cooling down after a regeneration
  QuestItem::SetSeen(1, false);
  QuestItem& row = Item(1);
  row.UpdateUI_ResultScreen(-1);
  EXPECT_EQ(row.progressBarText->text(), "3/5");
  EXPECT_FALSE(row.notifIcon->gameObject().activeSelf());
  EXPECT_FALSE(row.refreshIcon->activeSelf());
  row.UpdateUI_ResultScreen(1);
  EXPECT_EQ(row.progressBarText->text(), "1/5");
  EXPECT_EQ(row.GetCurrentProgress(), 3);
  row.ResultScreen_Hide();
  EXPECT_EQ(row.mainContent->anchoredPosition().x, -QuestItem::kSlide);
  bool arrived = false;
  row.ResultScreen_AnimateIn(0.1f, [&arrived] { arrived = true; });
  q.world.RunFrames(40);
  EXPECT_TRUE(arrived);
  EXPECT_NEAR(row.mainContent->anchoredPosition().x, 0, 0.01);
  EXPECT_FALSE(Item(3).GoalReached()) << "collected";
  EXPECT_FALSE(Item(5).GoalReached()) << "cooling down";
  q.Slot(5, {3, 20, 2, 0});
  EXPECT_TRUE(Item(5).GoalReached());
}

}  // namespace
