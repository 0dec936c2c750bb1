/*
 * Draws small canvases and compares pixels read back from the output with what images, masks, text
 * and cameras should leave there. Probe points are given in canvas units through At, in output
 * pixels, or computed from a character's box through localToScreen, and PixelAt or InkIn reads the
 * result. Tests that look at glyph ink are skipped when the font is missing. The inline picture
 * list is shared between labels, so tests that set it empty it again at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using test::UiWorld;

// Compares each colour channel within a tolerance and leaves alpha out.
bool Near(render::Pixel p, int r, int g, int b, int tol = 6) {
  return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

TEST(ImageDrawing, ColoursGroupsAndFills) {
  UiWorld ui;
  Image& back = ui.Picture("back", {0, 0}, {1920, 1080}, Color::FromRGB(0x204080));
  (void)back;
  Image& bar = ui.Picture("bar", {0, 200}, {400, 100}, Color::FromRGB(0xFF0000));
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  // The bar spans x -200 to 200, so a quarter ends at -100; the probes at -190 and -50 lie on
  // either side.
  bar.fillAmount = 0.25f;
  Image& pie = ui.Picture("pie", {0, -200}, {200, 200}, Color::FromRGB(0x00FF00));
  pie.type = ImageType::Filled;
  pie.fillMethod = FillMethod::Radial360;
  pie.fillOrigin = 2;  // from the top, clockwise
  // Clockwise from the top, a quarter covers x 0 to 100 and y -200 to -100. The upper left probe
  // would catch a turn the wrong way, the lower right one a fill that goes too far.
  pie.fillAmount = 0.25f;
  Image& faded = ui.Picture("faded", {500, 0}, {100, 100}, Color::white());
  // Half alpha averages white with the background, so red should be (255 + 32) / 2 = 143.
  faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& bright = ui.Picture("bright", {-500, 0}, {100, 100}, Color(1, 1, 1, 2.5f));  // alpha above 1 draws opaque
  (void)bright;
  EXPECT_TRUE(Near(ui.PixelAt(ui.At({-190, 200})), 255, 0, 0));  // inside the first quarter of the bar
  EXPECT_TRUE(Near(ui.PixelAt(ui.At({-50, 200})), 0x20, 0x40, 0x80));
  EXPECT_TRUE(Near(ui.PixelAt(ui.At({50, -150})), 0, 255, 0));  // upper right quadrant of the pie
  EXPECT_TRUE(Near(ui.PixelAt(ui.At({-50, -150})), 0x20, 0x40, 0x80));
  EXPECT_TRUE(Near(ui.PixelAt(ui.At({50, -250})), 0x20, 0x40, 0x80));
  EXPECT_TRUE(Near(ui.PixelAt(ui.At({500, 0})), (255 + 0x20) / 2, (255 + 0x40) / 2, (255 + 0x80) / 2));
  EXPECT_TRUE(Near(ui.PixelAt(ui.At({-500, 0})), 255, 255, 255));
}

TEST(ImageDrawing, MaskClipsChildren) {
  UiWorld ui;
  Image& view = ui.Picture("view", {0, 0}, {200, 200}, Color::black());
  view.gameObject().AddComponent<RectMask>();
  // The child reaches 300 to each side but its mask only 100, so x 90 shows and x 150 must not.
  ui.Picture("wide", {0, 0}, {600, 50}, Color::FromRGB(0xFFFF00), &view.rectTransform());
  EXPECT_TRUE(Near(ui.PixelAt(ui.At({90, 0})), 255, 255, 0));
  EXPECT_TRUE(Near(ui.PixelAt(ui.At({150, 0})), 0, 0, 0, 0) || ui.PixelAt(ui.At({150, 0})).r < 10);
}

TEST(ImageDrawing, SlicedKeepsItsBorders) {
  UiWorld ui;
  // A 30 × 30 picture: 10 pixel red border, white middle.
  std::vector<uint8_t> px(30 * 30 * 4);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      bool border = x < 10 || y < 10 || x >= 20 || y >= 20;
      uint8_t* p = &px[static_cast<size_t>(y * 30 + x) * 4];
      p[0] = 255;
      p[1] = p[2] = border ? 0 : 255;
      p[3] = 255;
    }
  }
  auto sprite = render::Sprite::Create(render::Texture::Create(30, 30, px, render::TextureFilter::Nearest));
  // The borders keep 10 units whatever the panel's size. Plain stretching to 400 would widen the
  // left one to about 133, and the probe 15 in would be red.
  sprite->border = {10, 10, 10, 10};
  Image& panel = ui.Picture("panel", {0, 0}, {400, 200});
  panel.sprite = sprite;
  panel.type = ImageType::Sliced;
  EXPECT_TRUE(Near(ui.PixelAt(ui.At({-195, 0})), 255, 0, 0));      // 5 in from the left edge: border
  EXPECT_TRUE(Near(ui.PixelAt(ui.At({-185, 0})), 255, 255, 255));  // 15 in: the middle
}

// Dark pixels of a label's glyphs inside a screen rectangle (the label is black on white).
int InkIn(Rect screen) {
  // Each call draws a new frame, so changes made to a label just before are counted.
  auto& rs = render::RenderSystem::Get();
  rs.DrawFrame();
  auto& r = rs.renderer();
  int ink = 0;
  for (int y = static_cast<int>(screen.y); y < static_cast<int>(screen.yMax()); ++y) {
    for (int x = static_cast<int>(screen.x); x < static_cast<int>(screen.xMax()); ++x) {
      // Screen y counts from the bottom and ReadPixel rows from the top: at height 540, y 0 is row
      // 539.
      if (r.ReadPixel(x, r.height() - 1 - y).r < 128) ++ink;
    }
  }
  return ink;
}

TEST(TextDrawing, LatinTurkishAndCyrillicDraw) {
  if (!FontLibrary::available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  UiWorld ui(960, 540);
  ui.Picture("paper", {0, 0}, {1920, 1080});
  for (char32_t cp : {U'ğ', U'İ', U'ş', U'ı', U'Ж', U'я', U'ё'}) {
    FontFace* f = FontLibrary::Get(20, false);
    ASSERT_NE(f, nullptr);
    // The page is an index, so a negative one means the glyph has none.
    EXPECT_GE(f->GetGlyph(cp).page, 0) << static_cast<uint32_t>(cp);
  }
  RectTransform& rt = ui.Box("label", {0, 0}, {1600, 120});
  auto& t = rt.gameObject().AddComponent<Text>();
  t.color = Color::black();
  t.fontSize = 60;
  t.alignment = TextAlignment::Center;
  t.text("Hello İğüşö Привет");
  int ink = InkIn(rt.screenBounds());
  EXPECT_GT(ink, 1500);
  // Each script draws somewhere: the first and last characters have ink under them.
  Text::CharacterInfo first = t.characterInfo(0), last = t.characterInfo(t.characterCount() - 1);
  // Character boxes are in the label's own space and InkIn wants screen pixels, so both corners go
  // through the matrix.
  Affine2 m = rt.localToScreen();
  Vec2 a = m.Point(first.bottomLeft), b = m.Point(first.topRight);
  EXPECT_GT(InkIn({a.x, a.y, b.x - a.x, b.y - a.y}), 10);
  a = m.Point(last.bottomLeft);
  b = m.Point(last.topRight);
  EXPECT_GT(InkIn({a.x, a.y, b.x - a.x, b.y - a.y}), 10);
}

TEST(TextDrawing, UnchangedTextIsNotRasterisedAgain) {
  if (!FontLibrary::available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  UiWorld ui;
  RectTransform& rt = ui.Box("label", {0, 0}, {800, 100});
  auto& t = rt.gameObject().AddComponent<Text>();
  t.fontSize = 48;
  t.text("Coins: 1 234");
  auto& rs = render::RenderSystem::Get();
  rs.DrawFrame();
  FontFace* f = FontLibrary::Get(48, false);
  ASSERT_NE(f, nullptr);
  // Counted after the first frame, which may have to rasterise the glyphs; the five frames that
  // follow may add none.
  long glyphs = f->rasterised();
  int uploads = f->Page(0)->uploadCount();
  for (int i = 0; i < 5; ++i) rs.DrawFrame();
  EXPECT_EQ(f->rasterised(), glyphs);
  EXPECT_EQ(f->Page(0)->uploadCount(), uploads);
  t.text("Coins: 4 321");  // the same characters in another order
  rs.DrawFrame();
  EXPECT_EQ(f->rasterised(), glyphs);
}

TEST(TextDrawing, InlineSpritesAndCharacterPositions) {
  UiWorld ui;
  std::vector<uint8_t> gold(16 * 16 * 4, 255);
  for (size_t i = 2; i < gold.size(); i += 4) gold[i] = 0;  // yellow
  auto coin = render::Sprite::Create(render::Texture::Create(16, 16, gold), "coin");
  SetTextSprites({coin});
  ui.Picture("paper", {0, 0}, {1920, 1080}, Color::black());
  RectTransform& rt = ui.Box("label", {0, 0}, {800, 100});
  auto& t = rt.gameObject().AddComponent<Text>();
  t.fontSize = 50;
  t.text("<sprite name=\"coin\"> 150");
  // The tag counts as one character: icon, blank, 1, 5 and 0.
  ASSERT_EQ(t.characterCount(), 5);
  Text::CharacterInfo icon = t.characterInfo(0);
  Vec2 centre = rt.localToScreen().Point((icon.bottomLeft + icon.topRight) / 2);
  render::Pixel p = ui.PixelAt(centre);
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 255);
  EXPECT_LT(p.b, 20);
  // Characters run left to right and the last one is a digit.
  EXPECT_LT(t.characterInfo(2).bottomLeft.x, t.characterInfo(4).bottomLeft.x);
  EXPECT_EQ(t.characterInfo(4).character, U'0');
  // The list outlives this world, so it is emptied for the tests that follow.
  SetTextSprites({});
}

TEST(TextDrawing, ALabelsOwnSpritesComeBeforeTheSharedOnes) {
  UiWorld ui;
  auto plain = [](uint8_t r, uint8_t g, uint8_t b, int w) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * 16 * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b;
    return render::Sprite::Create(render::Texture::Create(w, 16, px), "");
  };
  SetTextSprites({plain(255, 255, 0, 16), plain(0, 0, 255, 16)});
  auto chest = plain(255, 0, 0, 32);  // twice as wide as the shared ones
  chest->name = "chest";
  ui.Picture("paper", {0, 0}, {1920, 1080}, Color::black());
  struct Case {
    const char* text;
    bool ownSet;
    render::Pixel want;
    float widthToHeight;
  };
  // The label's own set holds just the chest. Number 1 is past its end and falls back to number 1
  // of the shared list, blue; counting on through both lists joined would give yellow.
  for (const Case& c :
       {Case{"<sprite=0>", true, {255, 0, 0, 255}, 2}, Case{"<sprite=1>", true, {0, 0, 255, 255}, 1},
        Case{"<sprite=0>", false, {255, 255, 0, 255}, 1}, Case{"<sprite name=\"chest\">", true, {255, 0, 0, 255}, 2}}) {
    RectTransform& rt = ui.Box("label", {0, 0}, {800, 100});
    auto& t = rt.gameObject().AddComponent<Text>();
    t.fontSize = 50;
    if (c.ownSet) t.spriteSet(std::make_shared<std::vector<render::SpritePtr>>(std::vector<render::SpritePtr>{chest}));
    t.text(c.text);
    ASSERT_EQ(t.characterCount(), 1) << c.text;
    Text::CharacterInfo icon = t.characterInfo(0);
    // An inline picture stands as tall as 1.05 em, keeps its proportions and takes a small gap.
    EXPECT_NEAR((icon.topRight.x - icon.bottomLeft.x) / (50 * 1.05f), c.widthToHeight, 0.1f) << c.text;
    render::Pixel p = ui.PixelAt(rt.localToScreen().Point((icon.bottomLeft + icon.topRight) / 2));
    EXPECT_EQ(p.r, c.want.r) << c.text;
    EXPECT_EQ(p.g, c.want.g) << c.text;
    EXPECT_EQ(p.b, c.want.b) << c.text;
    // The next label stands in the same place, so this one must stop drawing first.
    rt.gameObject().SetActive(false);
  }
  SetTextSprites({});
}

TEST(TextDrawing, LinksAreFoundUnderThePointer) {
  UiWorld ui;
  RectTransform& rt = ui.Box("label", {0, 0}, {800, 100});
  auto& t = rt.gameObject().AddComponent<Text>();
  t.fontSize = 40;
  t.text("Read the <link=\"privacy\"><u>privacy policy</u></link>.");
  // Tags take no index: "Read the " fills 0 to 8, so 12 is the v.
  Text::CharacterInfo c = t.characterInfo(12);  // inside "privacy"
  Vec2 p = rt.localToScreen().Point((c.bottomLeft + c.topRight) / 2);
  EXPECT_EQ(t.FindLinkAt(p), "privacy");
  // The e of "Read" lies outside the link, where the answer is an empty string.
  Text::CharacterInfo r = t.characterInfo(1);
  EXPECT_EQ(t.FindLinkAt(rt.localToScreen().Point((r.bottomLeft + r.topRight) / 2)), "");
}

// A typewriter shows the start of a label where the whole label would stand.
TEST(TextDrawing, OnlyTheFirstVisibleCharactersDraw) {
  if (!FontLibrary::available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  UiWorld ui(960, 540);
  ui.Picture("paper", {0, 0}, {1920, 1080});
  RectTransform& rt = ui.Box("label", {0, 0}, {1600, 200});
  auto& t = rt.gameObject().AddComponent<Text>();
  t.color = Color::black();
  t.fontSize = 100;
  t.text("<u>WAVE</u> 12");
  // Boxes are asked for while characters are hidden, so the layout must keep places for the whole
  // text.
  auto inkOf = [&](int i) {
    Text::CharacterInfo c = t.characterInfo(i);
    Affine2 m = rt.localToScreen();
    Vec2 a = m.Point(c.bottomLeft), b = m.Point(c.topRight);
    return InkIn({a.x, a.y, b.x - a.x, b.y - a.y});
  };
  struct Case {
    int visible;
    std::vector<bool> inked;  // W A V E, blank, 1 2
  };
  // -1 means no limit and 99 is more than the 7 characters, so both show everything; 6 leaves off
  // just the final 2.
  const Case cases[] = {
      {-1, {true, true, true, true, false, true, true}},    {0, {false, false, false, false, false, false, false}},
      {2, {true, true, false, false, false, false, false}}, {6, {true, true, true, true, false, true, false}},
      {99, {true, true, true, true, false, true, true}},
  };
  for (const Case& c : cases) {
    t.maxVisibleCharacters = c.visible;
    for (int i = 0; i < 7; ++i) {
      if (i == 4) continue;  // the blank has no ink of its own, only the underline's
      // Up to 20 dark pixels still count as blank, which leaves room for a neighbour's stroke
      // reaching into the box.
      EXPECT_EQ(inkOf(i) > 20, c.inked[static_cast<size_t>(i)]) << c.visible << " visible, character " << i;
    }
  }
}

// A canvas that draws through a camera lies on that camera's rectangle, and a
// camera drawn after it covers it; without one, a canvas covers every camera.
TEST(CanvasDrawing, ACanvasThroughACameraIsPartOfItsPicture) {
  UiWorld ui(960, 540);
  auto camera = [&](const char* name, Rect rect, float depth, Color background) -> render::Camera& {
    auto& c = ui.world.CreateGameObject(name).AddComponent<render::Camera>();
    c.rect = rect;
    c.depth = depth;
    c.backgroundColor = background;
    return c;
  };
  // This camera covers x 0 to 480 of the 960 wide output and the next one 360 to 600, so 420 lies
  // in both.
  render::Camera& left = camera("left", {0, 0, 0.5f, 1}, 0, Color::FromRGB(0x0000ff));
  camera("over", {0.375f, 0, 0.25f, 1}, 1, Color::FromRGB(0xff0000));
  ui.canvas->worldCamera = left;
  // Larger than the output, so only the camera's rectangle can end it.
  ui.Picture("field", {0, 0}, {4000, 4000}, Color::FromRGB(0x00ff00));
  ui.Picture("centre", {0, 0}, {40, 40}, Color::white());
  EXPECT_TRUE(Near(ui.PixelAt({100, 270}), 0, 255, 0)) << "on its camera";
  EXPECT_TRUE(Near(ui.PixelAt({240, 270}), 255, 255, 255)) << "centred on its camera's rectangle";
  EXPECT_TRUE(Near(ui.PixelAt({420, 270}), 255, 0, 0)) << "under the camera drawn after its own";
  EXPECT_FALSE(Near(ui.PixelAt({800, 270}), 0, 255, 0)) << "not beyond its camera";
  // Without a camera the canvas takes the whole output: its centre moves from x 240 to 480, and
  // 420 turns from red to green.
  ui.canvas->worldCamera = nullptr;
  EXPECT_TRUE(Near(ui.PixelAt({420, 270}), 0, 255, 0)) << "over every camera";
  EXPECT_TRUE(Near(ui.PixelAt({480, 270}), 255, 255, 255)) << "centred on the output";
}

}  // namespace
}  // namespace engine::ui
