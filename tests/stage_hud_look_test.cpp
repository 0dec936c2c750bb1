// The HUD as a player sees it, pictured headless: mid-run in English, German and
// Russian, the pause menu, the stage windows and both tutorial hints. Every
// label fits its box and no two parts of the HUD cover each other.
// HILLHORDE_KEEP_SHOTS=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "stage/run/autoplay_driver.h"
#include "stage/run/stage_triggers.h"
#include "tests/hud_rig.h"

namespace stagetest {
namespace {

using engine::Rect;
using engine::ui::Graphic;
using engine::ui::RectTransform;
using engine::ui::Text;

// Draws the stage HUD in three languages and measures the laid-out result: texts that spill out of
// their box, texts left empty, and HUD parts whose drawn areas meet. Each language gets a fresh
// rig, which is started first. The tests then call the HUD's own methods or fire a stage event,
// let some time pass so that windows and hints can settle, take a picture, and inspect the objects
// after that.
const char* kLanguages[] = {"en", "de", "ru"};
// Same order as the codes above, which name the pictures: index 2 pairs ru with id 6.
constexpr int kLanguageIds[] = {0, 1, 6};

// Edges may share one unit before they count as overlapping. For parts at the same height, one
// ending at x 100 clears one starting at 99, since 99 < 100 - 1 is false, but meets one starting
// at 98.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() - 1 && b.x < a.xMax() - 1 && a.y < b.yMax() - 1 && b.y < a.yMax() - 1;
}

Rect Union(const Rect& a, const Rect& b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// What the player sees of a part: every graphic drawn under it.
bool VisibleBounds(engine::GameObject& part, Rect& out) {
  bool any = false;
  for (Graphic* g : part.GetComponentsInChildren<Graphic>()) {
    // Hidden and fully transparent graphics are skipped, as are empty texts below, or their boxes
    // would widen the part beyond what is seen.
    if (!g->isActiveAndEnabled() || g->color.a <= 0) continue;
    if (auto* text = dynamic_cast<Text*>(g); text && text->text().empty()) continue;
    Rect r = g->GetComponent<RectTransform>()->screenBounds();
    // The first rectangle replaces out instead of joining it, since a union with the caller's
    // starting value could stretch the bounds over an area the part doesn't draw. When nothing is
    // drawn, out is left alone and the result is false.
    out = any ? Union(out, r) : r;
    any = true;
  }
  return any;
}

std::vector<std::string> OverflowingLabels(engine::GameObject& root) {
  std::vector<std::string> out;
  for (Text* t : root.GetComponentsInChildren<Text>()) {
    if (t->isActiveAndEnabled() && !t->text().empty() && t->isTextOverflowing()) out.push_back(t->text());
  }
  return out;
}

// Gives object names, as an empty text would say nothing in the failure message.
std::vector<std::string> EmptyLabels(engine::GameObject& root) {
  std::vector<std::string> out;
  for (Text* t : root.GetComponentsInChildren<Text>()) {
    if (t->isActiveAndEnabled() && t->text().empty()) out.push_back(t->gameObject().name());
  }
  return out;
}

TEST(StageHudLook, MidRunTheWholeHudShowsInThreeLanguagesWithNothingOverlapping) {
  for (int l = 0; l < 3; ++l) {
    HudRig rig("lvl_2_2", true, true, kLanguageIds[l]);
    LevelUIController& hud = rig.Start();
    rig.world.CreateGameObject("bot").AddComponent<AutoplayDriver>();
    rig.Seconds(6);
    ASSERT_EQ(rig.outcome(), StageRig::Outcome::Running);
    hud.ShowLowFuelLight();
    hud.ShowLowTurboLight();
    // A fast car hides the too-slow banner at once; the out-of-turbo one stays a while.
    hud.ShowWarningText(2);
    rig.Seconds(0.6f);
    rig.Shot(std::string("hud_midrun_") + kLanguages[l]);

    engine::GameObject& root = hud.gameObject();
    // Calling front() on an empty list is undefined, but the message is evaluated only when the
    // check fails, and then the list holds an entry.
    EXPECT_TRUE(OverflowingLabels(root).empty()) << kLanguages[l] << ": " << OverflowingLabels(root).front();
    EXPECT_EQ(hud.warningText->text(), TextManager::outOfTurboText);
    const char* parts[] = {"Dashboard", "ProgressBar", "ChestCounter", "BulletCounter", "Warning",
                           "LeanBack",  "LeanForward", "Turbo",        "Gas",           "PauseButton"};
    std::vector<Rect> bounds;
    for (const char* name : parts) {
      engine::GameObject* part = root.transform().Find(name) ? &root.transform().Find(name)->gameObject() : nullptr;
      ASSERT_NE(part, nullptr) << name;
      Rect r;
      ASSERT_TRUE(VisibleBounds(*part, r)) << name << " shows nothing";
      bounds.push_back(r);
    }
    // Starting j at i + 1 compares each pair once, 45 for the 10 parts. A part is one rectangle
    // around everything drawn in it, so gaps inside it count as covered.
    for (size_t i = 0; i < bounds.size(); ++i) {
      for (size_t j = i + 1; j < bounds.size(); ++j) {
        EXPECT_FALSE(Overlap(bounds[i], bounds[j])) << kLanguages[l] << ": " << parts[i] << " covers " << parts[j];
      }
    }
  }
}

TEST(StageHudLook, ThePauseMenuAndTheWindowsLookFinished) {
  for (int l = 0; l < 3; ++l) {
    HudRig rig("lvl_2_2", true, true, kLanguageIds[l]);
    LevelUIController& hud = rig.Start();
    rig.Seconds(2.5f);
    hud.CallPauseMenu();
    rig.Seconds(1);
    rig.Shot(std::string("hud_pause_") + kLanguages[l]);
    engine::GameObject& pause = hud.pauseWindow->gameObject();
    EXPECT_TRUE(OverflowingLabels(pause).empty()) << kLanguages[l] << ": " << OverflowingLabels(pause).front();
    EXPECT_TRUE(EmptyLabels(pause).empty()) << kLanguages[l] << ": " << EmptyLabels(pause).front();
    // The pause menu, and later the chest window, is closed and given a second before the next one
    // opens, so each picture shows one window by itself.
    hud.ContinuePlay();
    rig.Seconds(1);

    hud.OpenChestWindow();
    rig.Seconds(1);
    rig.Shot(std::string("hud_chest_window_") + kLanguages[l]);
    engine::GameObject& chest = hud.chestOnboardingWindow->gameObject();
    EXPECT_TRUE(OverflowingLabels(chest).empty()) << kLanguages[l] << ": " << OverflowingLabels(chest).front();
    EXPECT_TRUE(EmptyLabels(chest).empty()) << kLanguages[l];
    hud.CloseChestWindow();
    rig.Seconds(1);

    hud.OpenTurboTutorialWindow();
    rig.Seconds(2.5f);
    rig.Shot(std::string("hud_turbo_window_") + kLanguages[l]);
    engine::GameObject& turbo = hud.turboTutorialWindow->gameObject();
    EXPECT_TRUE(OverflowingLabels(turbo).empty()) << kLanguages[l] << ": " << OverflowingLabels(turbo).front();
    EXPECT_TRUE(EmptyLabels(turbo).empty()) << kLanguages[l];
  }
}

TEST(StageHudLook, BothTutorialHintsShowOverTheirDimmer) {
  for (int l = 0; l < 3; ++l) {
    HudRig rig("lvl_tutorial", false, true, kLanguageIds[l]);
    LevelUIController& hud = rig.Start();
    rig.Seconds(2.5f);
    rig.Shot(std::string("hud_gas_hint_") + kLanguages[l]);
    EXPECT_TRUE(hud.gasHoldText->gameObject().activeInHierarchy());
    EXPECT_EQ(hud.gasHoldText->text(), TextManager::holdText);
    EXPECT_FALSE(hud.gasHoldText->isTextOverflowing()) << kLanguages[l];
    hud.GasDown();
    rig.Seconds(1);
    // The event is fired by hand, so the car needn't reach the trigger. Gas is pressed a second
    // earlier, so the gas hint has had its answer before the turbo hint is due.
    TurboTutorialTrigger::Triggered.Invoke();
    rig.Seconds(1);
    rig.Shot(std::string("hud_turbo_hint_") + kLanguages[l]);
    EXPECT_TRUE(hud.turboHoldText->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud.turboHoldText->isTextOverflowing()) << kLanguages[l];
  }
}

}  // namespace
}  // namespace stagetest
