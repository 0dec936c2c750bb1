/*
 * Shows the quest views in four scenes that differ by a Show value. Build makes sure the game
 * managers exist, fills the quest slots with made-up data, then lays out either the eight-item
 * window or the result rows. A QuestsDemoDirector finishes the job a few frames later: it
 * refreshes the window and may click an item to open the dialog, or it fills and animates the
 * rows. Views and director meet through QuestManager's slots, so the slot numbers in FillSlots,
 * FillRun and the director must agree.
 */
#include "scenes/quests_demo_scene.h"

#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/quests/quest_art.h"
#include "art/ui_parts.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/text/text_manager.h"
#include "core/ui/coin_animator.h"
#include "core/ui/menu_shell.h"
#include "engine/core/clock.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "progression/quests/quest_dialog_window.h"
#include "progression/quests/quest_item.h"
#include "progression/quests/quest_item_host.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quests_data.h"
#include "scenes/demo_menu.h"
#include "scenes/menu/quest_views.h"
#include "scenes/ui_build.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Ref;
using namespace engine::ui;
using Types = QuestManager::QuestTypes;
namespace pal = art::palette;

// Result builds rows and no window; the other three share the window and differ in which item the
// director clicks.
enum class Show { Window, Reroll, GetItNow, Result };

// The eight items over a panel, standing in for the menu's quest window.
class QuestsDemoWindow : public QuestItemHost {
 public:
  std::vector<Ref<QuestItem>> items;
  Ref<Text> pointsText;
  int points = 0;

  void Awake() override { I = this; }
  void OnDestroy() override {
    // Cleared only if still ours: when another host has taken over before this one is destroyed,
    // its pointer must survive.
    if (I.get() == this) I = nullptr;
  }
  std::vector<QuestItem*> QuestItems() override {
    std::vector<QuestItem*> out;
    for (auto& i : items) out.push_back(i.get());
    return out;
  }
  // The total is kept even when there is no label to show it.
  void AddPoints(int p) override {
    points += p;
    if (pointsText) pointsText->text(std::to_string(points));
  }
  // Refreshes chest and upgrade quests before drawing, so the items show the result of those
  // checks. If anything throws, all quests are regenerated and the update runs once more with
  // canRegenerate false, which stops a second failure from recursing again.
  void UpdateItems(bool canRegenerate) override {
    try {
      if (QuestManager::I) {
        QuestManager::I->CheckForAllChestsQuest();
        QuestManager::I->CheckForAllUpgradesQuest();
      }
      for (auto& item : items) {
        if (item) item->UpdateUI();
      }
    } catch (const std::exception&) {
      if (!canRegenerate) return;
      QuestManager::RegenerateAllQuests();
      UpdateItems(false);
    }
  }
};

// Takes the first definition of the type. With none it returns kNotReachable, the same marker
// FillSlots puts in slot 5 for the empty look.
int DefinitionOf(Types type) {
  for (const auto& q : QuestManager::Definitions().questDataItems) {
    if (q.type == type) return q.ID;
  }
  return QuestManager::kNotReachable;
}

// One slot of every look: running, claimable, new, cooling down, empty, for any car and for cars.
void FillSlots() {
  struct Slot {
    Types type;
    int progress, car;
    bool seen;
  };
  // One row per slot, in slot order. The loop below reads QUEST_COUNT rows, so the table must have
  // at least that many.
  const Slot slots[] = {{Types::Drive, 350, -1, true},     {Types::Zombies_all, 20, 0, true},
                        {Types::Crates, 12, -1, false},    {Types::Trees, 0, 1, true},
                        {Types::Airtime, 9, 2, true},      {Types::Balloons, 0, 0, true},
                        {Types::Upgrade_max, 22, 1, true}, {Types::Doubler, 3, -1, false}};
  for (int s = 0; s < QuestManager::QUEST_COUNT; ++s) {
    const Slot& d = slots[s];
    // s / 2 gives the tier: slots 0 and 1 get 0, slots 6 and 7 get 3.
    QuestManager::SetQuestSavedData(s, QuestManager::CreateData(DefinitionOf(d.type), d.progress, s / 2, d.car));
    // The earliest date means no slot is waiting; slot 3 gets a real wait below.
    QuestManager::SetNextQuestTime(s, QuestManager::minDate());
    QuestItem::SetSeen(s, d.seen);
  }
  // Slots 3 and 5 are overwritten after the loop, which would otherwise undo them. Of their table
  // rows, Trees and Balloons, only the seen flag remains in effect.
  QuestManager::SetQuestSavedData(3, {QuestManager::kCollected, 0, 1, 1});
  QuestManager::SetNextQuestTime(3, engine::Clock::LocalNow() + std::chrono::hours(2) + std::chrono::minutes(14));
  QuestManager::SetQuestSavedData(5, {QuestManager::kNotReachable, 0, 0, 0});
}

class QuestsDemoDirector : public engine::Component {
 public:
  Show show = Show::Window;
  Ref<QuestsDemoWindow> window;
  std::vector<Ref<QuestItem>> rows;

  void Start() override { StartRoutine(Run()); }

 private:
  engine::Routine Run() {
    // Leaves the freshly built objects two frames to start up before they are used.
    co_await engine::Frames(2);
    if (MenuShell::I) MenuShell::I->UpdateTopBarValues();
    if (show == Show::Result) {
      ShowRows();
      co_return;
    }
    if (!window) co_return;
    window->UpdateItems(true);
    co_await engine::Frames(2);
    // Checked again because the window may have gone during the wait, and the clicks below need
    // the dialog.
    if (!window || !QuestDialogWindow::I) co_return;
    // Slot 0 holds a running quest, which leads to the reroll dialog; slot 3 is cooling down,
    // which leads to the get-it-now one.
    if (show == Show::Reroll && !window->items.empty()) window->items[0]->Clicked();
    if (show == Show::GetItNow && window->items.size() > 3) window->items[3]->Clicked();
  }
  // As the result screen shows them: the slots that moved in the last run, counted up from where they stood.
  void ShowRows() {
    if (!QuestManager::I) return;
    auto moved = QuestManager::I->ProgressedQuestsThisRun(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
      QuestItem* row = rows[r].get();
      if (!row) continue;
      // Rows beyond the quests that moved are switched off: with two moved, rows 2 and 3
      // disappear.
      bool used = r < moved.size();
      row->gameObject().SetActive(used);
      if (!used) continue;
      // The rows are built with index -1, so the slot has to be set before the row draws itself.
      row->index = moved[r].slot;
      row->temporaryProgress = moved[r].progressBefore;
      row->UpdateUI_ResultScreen(moved[r].progressBefore);
      row->ResultScreen_Hide();
      int slot = moved[r].slot;
      Ref<QuestItem> ref(*row);
      // Rows come in 0.15 apart, the fourth at 0.45. The callback runs later, so it first checks
      // that the row still exists and still stands for the same slot.
      row->ResultScreen_AnimateIn(0.15f * static_cast<float>(r), [ref, slot] {
        if (ref && ref->index == slot) ref->UpdateUI_ResultScreen(-1);
      });
    }
  }
};

// A run that moved four quests, for a result screen opened on its own.
void FillRun(QuestManager& quests) {
  FillSlots();
  // Clears earlier counts first, so that just the four slots set here have moved. Slots 3 and 5
  // are left out, as they hold no running quest.
  quests.ResetProgressedQuestsThisRun();
  quests.questProgressesThisRun[0] = 420;
  quests.questProgressesThisRun[1] = 6;
  quests.questProgressesThisRun[4] = 3;
  quests.questProgressesThisRun[7] = 1;
}

// Started on its own, the scene makes what the boot and the splash would have.
QuestManager& EnsureGame(engine::Scene& scene) {
  TextManager::EnsureTexts();
  if (!GameDataManager::I) {
    auto& gd = scene.CreateGameObject("GameData").AddComponent<GameDataManager>();
    engine::DontDestroyOnLoad(gd.gameObject());
  }
  GameDataManager::ShowTutorial = false;
  if (!BalanceManager::loaded) BalanceManager::LoadBalance();
  // Raises a low balance and leaves a higher one alone: 100 becomes 640, 900 stays.
  BalanceManager::gems = std::max(BalanceManager::gems, 640);
  QuestManager* quests = QuestManager::I.get();
  if (!quests) {
    // Awake runs once the builder is done; the titles are wanted now.
    quests = &scene.CreateGameObject("QuestManager").AddComponent<QuestManager>();
    quests->Init();
  }
  quests->LoadQuestTitles();
  return *quests;
}

void BuildWindow(RectTransform& canvas, engine::Scene& scene, Show show) {
  RectTransform& panel = art::ui_parts::Element("QuestWindow", canvas, {0.5f, 0.5f}, {0, -40}, {1880, 820});
  art::ui_parts::Picture(panel, "panel_dark", Color::white(), true);
  auto& window = panel.gameObject().AddComponent<QuestsDemoWindow>();
  Text& title = art::ui_parts::Label(art::ui_parts::Element("Title", panel, {0.5f, 1}, {0, -64}, {1200, 80}),
                                     TextManager::QUEST_MAIN, 50, pal::white, TextAlignment::Center, true);
  title.enableAutoSizing = true;
  title.fontSizeMin = 26;
  title.fontSizeMax = 50;
  RectTransform& points = art::ui_parts::Element("Points", panel, {1, 1}, {-150, -64}, {200, 70});
  RectTransform& token = art::ui_parts::Element("Token", points, {0, 0.5f}, {30, 0}, {60, 60});
  Image& tokenImage = token.gameObject().AddComponent<Image>();
  tokenImage.sprite = art::quests::Get("token");
  tokenImage.raycastTarget = false;
  window.pointsText = art::ui_parts::Label(art::ui_parts::Element("Value", points, {0, 0.5f}, {120, 0}, {110, 60}), "0",
                                           44, pal::gold, TextAlignment::Left, true);
  // One column per tier, so four tiers at most: slot 5 goes to xs[2] = 230 in the lower row.
  const float xs[] = {-690, -230, 230, 690};
  for (int s = 0; s < QuestManager::QUEST_COUNT; ++s) {
    // Slot pairs share a tier; the window shows them tier by tier, left to right.
    engine::Vec2 at{xs[s / 2], s % 2 == 0 ? 120.f : -160.f};
    window.items.emplace_back(menu::BuildQuestItem(panel, s, at, menu::QuestItemPictures()));
  }
  auto& director = scene.CreateGameObject("QuestsDemo").AddComponent<QuestsDemoDirector>();
  director.show = show;
  // The director reaches the items through this reference; without it Run stops after its first
  // wait.
  director.window = window;
}

// Lays four rows out two by two: row 2 lands at -235, -145. They belong to no quest until ShowRows
// gives them slots.
void BuildRows(RectTransform& canvas, engine::Scene& scene) {
  RectTransform& panel = art::ui_parts::Element("ResultQuests", canvas, {0.5f, 0.5f}, {0, -60}, {1000, 620});
  art::ui_parts::Picture(panel, "panel_dark", Color::white(), true);
  auto& director = scene.CreateGameObject("QuestsDemo").AddComponent<QuestsDemoDirector>();
  director.show = Show::Result;
  for (int r = 0; r < 4; ++r) {
    engine::Vec2 at{r % 2 == 0 ? -235.f : 235.f, r < 2 ? 135.f : -145.f};
    QuestItem& row = menu::BuildQuestItem(panel, -1, at, menu::QuestItemPictures());
    director.rows.emplace_back(row);
  }
}

void Build(engine::Scene& scene, Show show) {
  ui_build::RegisterCurrencySprites();
  auto& cam = scene.CreateGameObject("Main Camera").AddComponent<engine::render::Camera>();
  cam.backgroundColor = pal::skyDeep;
  // Must come before the views, as the window's title is read from the texts loaded here.
  QuestManager& quests = EnsureGame(scene);
  RectTransform& canvas = ui_build::MakeCanvas(scene);
  BuildDemoMenu(canvas);
  if (show == Show::Result) {
    // Opened on its own there was no run: show one.
    if (quests.ProgressedQuestsThisRun().empty()) FillRun(quests);
    BuildRows(canvas, scene);
  } else {
    // Unlike the result scene, which keeps the progress of a real run, the window scenes replace
    // the quests in all slots each time they are built.
    FillSlots();
    BuildWindow(canvas, scene, show);
  }
  menu::BuildQuestDialog(canvas);
}

}  // namespace

void RegisterQuestsDemoScenes(engine::SceneManager& manager) {
  const std::pair<const char*, Show> scenes[] = {{"questsdemo", Show::Window},
                                                 {"questsdemo_reroll", Show::Reroll},
                                                 {"questsdemo_getitnow", Show::GetItNow},
                                                 {"questsdemo_result", Show::Result}};
  for (auto [name, show] : scenes) {
    // Show is captured by value because the builder runs long after this loop has ended.
    manager.Register(name, [show](engine::Scene& s) { Build(s, show); });
  }
}

}  // namespace scenes
