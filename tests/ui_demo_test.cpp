// The "uidemo" scene drawn headless after 90 frames: the window has slid in over
// the dimmer, and the cards, the texts in three languages and the icons are where
// they belong, in their colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/ui/ui.h"
#include "scenes/scene_registry.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::render::Pixel;
using namespace engine::ui;

RectTransform& Element(engine::testing::HeadlessWorld& world, const char* path) {
  engine::GameObject* go = world.scene().Find(path);
  EXPECT_NE(go, nullptr) << path;
  return *go->GetComponent<RectTransform>();
}

class UiDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    rs.UseHeadless(1280, 720);
    scenes::RegisterAll(world.scenes());
    world.LoadScene("uidemo");
    world.RunFrames(89);
    auto path = world.dataDir() / "uidemo.png";
    rs.RequestScreenshot(path.string());
    world.RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(path));
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
      std::filesystem::copy_file(path, std::filesystem::path(keep) / "uidemo.png",
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  // A pixel at a UI screen point (y up).
  Pixel At(Vec2 p) { return rs.renderer().ReadPixel(static_cast<int>(p.x), 719 - static_cast<int>(p.y)); }
  int Ink(Rect screen) {
    int n = 0;
    for (float y = screen.y; y < screen.yMax(); y += 1) {
      for (float x = screen.x; x < screen.xMax(); x += 1) {
        Pixel p = At({x, y});
        n += p.r < 150 && p.g < 150 ? 1 : 0;  // dark text on the cream panel, faded runs too
      }
    }
    return n;
  }

  engine::testing::HeadlessWorld world;
  engine::render::RenderSystem& rs = engine::render::RenderSystem::Get();
};

TEST_F(UiDemo, WindowHasSlidInOverTheDimmer) {
  RectTransform& window = Element(world, "Canvas/Window");
  EXPECT_NEAR(window.anchoredPosition().x, 0, 1e-3);
  EXPECT_NEAR(window.anchoredPosition().y, -50, 1e-3);
  Rect w = window.screenBounds();
  // The panel's cream inside, near its lower left corner.
  Pixel panel = At({w.x + 40, w.y + 30});
  EXPECT_GT(panel.r, 225);
  EXPECT_GT(panel.g, 200);
  EXPECT_GT(panel.b, 150);
  // Beside the window the sky shows dimmed to about a third.
  Pixel sky = At({60, 400});
  EXPECT_LT(sky.r, 80);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_LT(sky.b, 120);
  // The top bar's navy.
  Pixel bar = At({560, 700});
  EXPECT_LT(bar.r, 60);
  EXPECT_GT(bar.b, 70);
  // The green of the play button, left of its label.
  Rect play = Element(world, "Canvas/Window/Play").screenBounds();
  Pixel green = At({play.x + 22, play.center().y - 10});
  EXPECT_GT(green.g, 160);
  EXPECT_LT(green.r, 160);
  EXPECT_LT(green.b, 110);
}

TEST_F(UiDemo, CardsScrollAndTextsInThreeLanguagesDraw) {
  // Cards in a clipped row that has been scrolled a little.
  RectTransform& content = Element(world, "Canvas/Window/Cards/Content");
  EXPECT_LT(content.anchoredPosition().x, -50);
  Rect view = Element(world, "Canvas/Window/Cards").screenBounds();
  Rect rows = content.screenBounds();
  EXPECT_GT(rows.width, view.width * 1.4f);  // more cards than show
  // A card's dark blue between the cards' icons and names.
  auto* card = world.scene().Find("Canvas/Window/Cards/Content")->transform().GetChild(2);
  Rect c = card->gameObject().GetComponent<RectTransform>()->screenBounds();
  Pixel blue = At({c.x + 12, c.center().y});
  EXPECT_GT(blue.b, 80);
  EXPECT_LT(blue.r, 90);

  // Each language's line has ink under its characters.
  auto* lines = world.scene().Find("Canvas/Window/Messages");
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->transform().childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* t = lines->transform().GetChild(i)->gameObject().GetComponent<Text>();
    ASSERT_NE(t, nullptr);
    EXPECT_GT(Ink(t->rectTransform().screenBounds()), 400) << t->text();
    // The last visible letter (of "!" lines: the one before it) is inked where the layout put it.
    int last = t->characterCount() - 2;
    Text::CharacterInfo ch = t->characterInfo(last);
    engine::Affine2 m = t->rectTransform().localToScreen();
    Vec2 a = m.Point(ch.bottomLeft), b = m.Point(ch.topRight);
    EXPECT_GT(Ink({a.x, a.y, b.x - a.x, b.y - a.y}), 3) << t->text();
  }
}

TEST_F(UiDemo, CountersAndIconsAreFinished) {
  auto* coins = Element(world, "Canvas/TopBar/Counters").transform().GetChild(0)->GetChild(0);
  Text* label = coins->gameObject().GetComponent<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "<sprite name=\"coin\"> 12 345");
  // The inline coin is gold.
  Text::CharacterInfo icon = label->characterInfo(0);
  Vec2 centre = label->rectTransform().localToScreen().Point((icon.bottomLeft + icon.topRight) / 2);
  Pixel gold = At(centre);
  EXPECT_GT(gold.r, 200);
  EXPECT_GT(gold.g, 150);
  EXPECT_LT(gold.b, 120);
  // The fuel bar filled to its value, and the coins flying behind the window.
  auto* fill = world.scene().Find("Canvas/Window/FuelBar/Fill")->GetComponent<Image>();
  EXPECT_NEAR(fill->fillAmount, 0.72f, 1e-3);
  auto* burst = world.scene().Find("reward burst")->GetComponent<engine::render::ParticleSystem>();
  EXPECT_GT(burst->particleCount(), 10);
}

}  // namespace
