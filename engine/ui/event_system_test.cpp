/*
 * Each test builds pictures on a canvas, feeds pointer samples at screen points and compares what
 * reached the objects. Handlers attached with Log append words such as "front.down" to one string
 * shared by the whole test, so an expected string pins the order across objects as well as the
 * events themselves. Clearing that string between gestures does not reset the event system: a
 * mouse left resting on an object still hovers it, and the next string then opens with that
 * object's exit. Touches end with their own exit, which keeps consecutive gestures independent.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input_system.h"
#include "engine/input/synthetic_input.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using test::PointerLog;
using test::UiWorld;

// Puts the logging component on the same object as `on`, so it receives what that object is sent.
// It keeps a pointer to `log`, so the string has to live as long as events can arrive. The default
// logger is enough for presses; the drag test passes PointerLog to see drag events too.
template <class L = test::PressLog>
L& Log(Component& on, std::string& log, std::string tag) {
  auto& l = on.gameObject().AddComponent<L>();
  l.log = &log;
  l.tag = std::move(tag);
  return l;
}

// The bits decide which object an event stops at. Image reports 0, so a plain picture can be hit
// yet lets events go on to its ancestors, while ScrollRect takes a press but neither release nor
// click.
TEST(PointerBits, ComeFromTheTypesOverrides) {
  testing::HeadlessWorld world;
  auto& go = world.CreateGameObject("b");
  EXPECT_EQ(go.AddComponent<Button>().pointerHandlers(),
            kPointerDown | kPointerUp | kPointerEnter | kPointerExit | kPointerClick);
  EXPECT_EQ(go.AddComponent<Image>().pointerHandlers(), 0);
  EXPECT_EQ(go.AddComponent<ScrollRect>().pointerHandlers(),
            kPointerDown | kPointerBeginDrag | kPointerDrag | kPointerEndDrag);
}

TEST(EventSystem, PressGoesToTheFrontMostTarget) {
  UiWorld ui;
  std::string log;
  Image& back = ui.Picture("back", {0, 0}, {400, 400});
  Image& front = ui.Picture("front", {50, 0}, {200, 200});
  Log(back, log, "back");
  Log(front, log, "front");
  ui.Tap(ui.At({50, 0}));
  // No exit at the end: the mouse still rests on front, which is why the next string starts with
  // front.exit.
  EXPECT_EQ(log, "front.enter front.down front.up front.click");
  log.clear();
  ui.Tap(ui.At({-150, 0}));  // only the back one is there
  EXPECT_EQ(log, "front.exit back.enter back.down back.up back.click");
  // The list front-most first.
  auto hits = EventSystem::Get().RaycastAll(ui.At({50, 0}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.get(), &front.gameObject());
  EXPECT_EQ(hits[1].gameObject.get(), &back.gameObject());
}

TEST(EventSystem, SiblingOrderAndCanvasOrderDecideTheFront) {
  UiWorld ui;
  std::string log;
  Image& a = ui.Picture("a", {0, 0}, {200, 200});
  Image& b = ui.Picture("b", {0, 0}, {200, 200});
  Log(a, log, "a");
  Log(b, log, "b");
  // Later siblings draw in front, so without this call b would win, having been created last.
  b.transform().SetAsFirstSibling();  // b now draws first, under a
  ui.Press(ui.At({0, 0}));
  EXPECT_NE(log.find("a.down"), std::string::npos);
  EXPECT_EQ(log.find("b.down"), std::string::npos);

  // A second canvas with a higher order takes the pointer first.
  auto& top = ui.world.CreateGameObject("Overlay").AddComponent<Canvas>();
  top.sortingOrder = 5;
  auto& c = CreateUIObject("c", top.rectTransform(), {50, 50}).gameObject().AddComponent<Image>();
  // Ends the press begun above before the query. All three pictures cover the centre, so three
  // hits are expected, with c first because its canvas has the higher order.
  ui.Release(ui.At({0, 0}));
  auto hits = EventSystem::Get().RaycastAll(ui.At({0, 0}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].graphic, &c);
}

TEST(EventSystem, EventsBubbleToTheObjectThatTakesThem) {
  UiWorld ui;
  Image& bg = ui.Picture("button", {0, 0}, {300, 100});
  auto& button = bg.gameObject().AddComponent<Button>();
  // The label has the button's full size, so a hit anywhere on the button meets the label first
  // and the click has to climb to the parent.
  auto& label = CreateUIObject("label", bg.rectTransform(), {300, 100}).gameObject().AddComponent<Text>();
  label.text("Play");
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  auto hits = EventSystem::Get().RaycastAll(ui.At({0, 0}));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].graphic, &label);  // the label is in front...
  ui.Tap(ui.At({0, 0}));
  EXPECT_EQ(clicks, 1);  // ...but the button takes the click
}

TEST(EventSystem, ATapWithinOneFrameIsAPressThenARelease) {
  UiWorld ui;
  std::string log;
  Image& pedal = ui.Picture("gas", {0, 0}, {200, 200});
  Log(pedal, log, "gas");
  ui.Tap(ui.At({0, 0}), 3);  // a touch: it also leaves at once
  EXPECT_EQ(log, "gas.enter gas.down gas.up gas.click gas.exit");
}

TEST(EventSystem, TheObserverHearsPressesAndOnlyRealClicks) {
  UiWorld ui;
  std::string heard;
  // Only presses and clicks are reported here, so whatever is not Down can be labelled a click. A
  // press that no object took arrives with a null target and is written as "nothing".
  EventSystem::Get().observer = [&](PointerEventType type, const PointerEvent& e, GameObject* target) {
    heard += (type == PointerEventType::Down ? "down:" : "click:") + (target ? target->name() : "nothing") + "@" +
             std::to_string(e.pointerId) + " ";
  };
  ui.Picture("ok", {0, 0}, {200, 200}).gameObject().AddComponent<Button>();
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* heard;
  };
  const Case cases[] = {
      {"a tap on the button",
       [&] {
         ui.Tap(ui.At({0, 0}));
       },
       "down:ok@-1 click:ok@-1 "},
      {"a tap beside it",
       [&] {
         ui.Tap(ui.At({500, 0}));
       },
       "down:nothing@-1 "},
      {"a press dragged off before the release",
       [&] {
         // The button reaches from -100 to 100, so a release at 500 is outside it and the press is
         // the only thing heard.
         ui.Press(ui.At({0, 0}));
         ui.Release(ui.At({500, 0}));
       },
       "down:ok@-1 "},
      {"a finger",
       [&] {
         ui.Tap(ui.At({0, 0}), 4);
       },
       "down:ok@4 click:ok@4 "},
  };
  // The cases share one world and run in order, so each one has to leave its pointer released for
  // the next.
  for (const Case& c : cases) {
    heard.clear();
    c.act();
    EXPECT_EQ(heard, c.heard) << c.what;
  }
}

TEST(EventSystem, SeveralPointersAtOnce) {
  UiWorld ui;
  std::string log;
  Image& gas = ui.Picture("gas", {600, 0}, {200, 200});
  Image& brake = ui.Picture("brake", {-600, 0}, {200, 200});
  Log(gas, log, "gas");
  Log(brake, log, "brake");
  auto& es = EventSystem::Get();
  Vec2 g = ui.At({600, 0}), b = ui.At({-600, 0});
  // The flags after the position say held, went down this frame and went up this frame; the last
  // argument is the pointer id that keeps the two fingers apart.
  es.InjectPointer(UiWorld::Sample(g, true, true, false, 0));
  es.InjectPointer(UiWorld::Sample(b, true, true, false, 1));
  ui.world.RunFrames(1);
  EXPECT_EQ(log, "gas.enter gas.down brake.enter brake.down");
  log.clear();
  // The held finger has to be sampled again in this frame, since a touch missing from the samples
  // counts as lifted.
  es.InjectPointer(UiWorld::Sample(g, true, false, false, 0));  // still holding gas
  es.InjectPointer(UiWorld::Sample(b, false, false, true, 1));  // lifts off the brake
  ui.world.RunFrames(1);
  EXPECT_EQ(log, "brake.up brake.click brake.exit");
  log.clear();
  // A touch that vanishes is released without a click, unlike the brake's reported lift, which did
  // click.
  ui.world.RunFrames(1);  // the gas finger is no longer reported: it lifted
  EXPECT_EQ(log, "gas.up gas.exit");
}

TEST(EventSystem, InverseMaskLetsThePointerThroughItsHole) {
  UiWorld ui;
  std::string log;
  Image& target = ui.Picture("button", {0, 0}, {100, 100});
  Log(target, log, "button");
  // A full-screen dimmer over it, with a hole around the button.
  Image& dimmer = ui.Picture("dimmer", {0, 0}, {1920, 1080}, Color{0, 0, 0, 0.65f});
  Log(dimmer, log, "dimmer");
  // The hole spans -80 to 80 and the button -50 to 50, so the button lies wholly inside it, while
  // the tap at 300 falls on the dimmer.
  RectTransform& hole = ui.Box("hole", {0, 0}, {160, 160}, &dimmer.rectTransform());
  hole.gameObject().AddComponent<InverseMask>();
  ui.Tap(ui.At({0, 0}), 1);
  EXPECT_EQ(log, "button.enter button.down button.up button.click button.exit");
  log.clear();
  ui.Tap(ui.At({300, 0}), 1);  // outside the hole the dimmer catches it
  EXPECT_EQ(log, "dimmer.enter dimmer.down dimmer.up dimmer.click dimmer.exit");
  // And the hole is not drawn: the button's white shows there, the dimmer's dark outside.
  EXPECT_EQ(ui.PixelAt(ui.At({0, 0})).r, 255);
  EXPECT_LT(ui.PixelAt(ui.At({300, 0})).r, 20);
  // Without the cut-out the dimmer covers the button.
  hole.gameObject().SetActive(false);
  log.clear();
  ui.Tap(ui.At({0, 0}), 1);
  EXPECT_EQ(log, "dimmer.enter dimmer.down dimmer.up dimmer.click dimmer.exit");
}

TEST(EventSystem, GroupsAndMasksStopThePointer) {
  UiWorld ui;
  std::string log;
  Image& back = ui.Picture("back", {0, 0}, {800, 800});
  Log(back, log, "back");
  Image& panel = ui.Picture("panel", {0, 0}, {200, 200});
  // The item spans 50 to 250 and its parent panel -100 to 100, so only 50 to 100 is left inside
  // the mask: a tap at 60 hits the item, one at 180 does not.
  Image& item = ui.Picture("item", {150, 0}, {200, 200}, Color::white(), &panel.rectTransform());
  Log(item, log, "item");
  // Keeps the panel itself out of the hits, so the results depend on the item and the mask alone.
  panel.raycastTarget = false;
  panel.gameObject().AddComponent<RectMask>();
  // Part of the item sticks out of the mask: there the pointer reaches the back.
  ui.Tap(ui.At({180, 0}), 1);
  EXPECT_EQ(log, "back.enter back.down back.up back.click back.exit");
  log.clear();
  ui.Tap(ui.At({60, 0}), 1);
  EXPECT_EQ(log, "item.enter item.down item.up item.click item.exit");
  log.clear();
  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  // The group sits on the panel but covers its children too, so the same tap at 60 now passes
  // through the item to the back.
  group.blocksRaycasts = false;
  ui.Tap(ui.At({60, 0}), 1);
  EXPECT_EQ(log, "back.enter back.down back.up back.click back.exit");
}

TEST(EventSystem, DraggingAButtonInsideAScrollViewScrollsWithoutAClick) {
  UiWorld ui;
  std::string log;
  Image& view = ui.Picture("view", {0, 0}, {400, 400});
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  Log<PointerLog>(view, log, "scroll");
  RectTransform& content = ui.Box("content", {0, 0}, {400, 1200}, &view.rectTransform());
  scroll.content = content;
  scroll.horizontal = false;
  Image& card = ui.Picture("card", {0, 0}, {300, 100}, Color::white(), &content);
  auto& button = card.gameObject().AddComponent<Button>();
  Log(card, log, "card");
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  ui.Press(ui.At({0, 0}));
  ui.Hold(ui.At({0, 20}));  // past the drag threshold: the drag starts here
  ui.Hold(ui.At({0, 40}));
  ui.Release(ui.At({0, 40}));
  EXPECT_EQ(clicks, 0);
  // The pointer travels 40 in all. The bound of 20 holds even if the first 20, spent on passing
  // the threshold, do not move the content.
  EXPECT_GE(content.anchoredPosition().y, 20);  // dragged, and coasting on after the release
  // Enter reaches the card and then its ancestor, but down stops at the card. Once the drag goes
  // to the scroll view, the card gets its up early and no click; each of the two holds gives one
  // drag, and the release adds only the end.
  EXPECT_EQ(log, "card.enter scroll.enter card.down scroll.begin card.up scroll.drag scroll.drag scroll.end");
}

TEST(EventSystem, EventsSentOnDemand) {
  UiWorld ui;
  Image& img = ui.Picture("gas", {0, 0}, {100, 100});
  auto& button = img.gameObject().AddComponent<Button>();
  std::string log;
  Log(img, log, "gas");
  PointerEvent e;
  // Execute goes straight to the object's components, with no raycast and no frame. Both the
  // logger and the button receive the event, so the string and isPointerDown are checked.
  EXPECT_TRUE(EventSystem::Execute(img.gameObject(), PointerEventType::Enter, e));
  EXPECT_TRUE(EventSystem::Execute(img.gameObject(), PointerEventType::Down, e));
  EXPECT_EQ(log, "gas.enter gas.down");
  EXPECT_TRUE(button.isPointerDown());
  // A disabled component is skipped; an object with no taker says so.
  button.enabled(false);
  auto& other = ui.Picture("other", {300, 0}, {10, 10});
  EXPECT_FALSE(EventSystem::Execute(other.gameObject(), PointerEventType::Down, e));
}

TEST(EventSystem, AHandlerThatDestroysItsObjectIsSafe) {
  UiWorld ui;
  Image& img = ui.Picture("closer", {0, 0}, {100, 100});
  auto& button = img.gameObject().AddComponent<Button>();
  button.onClick.AddListener([&] { Destroy(img.gameObject()); });
  ui.Tap(ui.At({0, 0}));
  // The event system still remembers the object as hovered and last pressed. Hovering the same
  // spot and then moving away makes it work through those references after the object is gone.
  ui.Hover(ui.At({0, 0}));
  ui.Hover(ui.At({200, 0}));
  EXPECT_EQ(ui.world.scene().Find("closer"), nullptr);
}

TEST(EventSystem, AHeldInputBlockKeepsThePointerOffAndLetsAPressedButtonGoWithoutAClick) {
  UiWorld ui;
  std::string log;
  Image& img = ui.Picture("play", {0, 0}, {200, 100});
  Log(img, log, "play");
  auto block = InputSystem::Get().Block();
  ui.Tap(ui.At({0, 0}));
  EXPECT_EQ(log, "");
  block.Release();
  ui.Press(ui.At({0, 0}));
  // A block taken in mid-press takes the pointer off the button before letting it go, so exit
  // comes before up here, and no click follows.
  block = InputSystem::Get().Block();
  ui.Release(ui.At({0, 0}));
  EXPECT_EQ(log, "play.enter play.down play.exit play.up");
}

TEST(EventSystem, TakesThePointersOfInput) {
  UiWorld ui;
  Image& img = ui.Picture("button", {0, 0}, {200, 100});
  auto& button = img.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  InputSystem& input = InputSystem::Get();
  SyntheticInput device(input);
  // Device events are scheduled by frame number, so they start at the next frame to run. Five
  // frames reach next + 4, one past the mouse release at next + 3.
  long next = ui.world.time().frameCount + 1;
  // A touch down and up within one frame, then a mouse click over two frames (input's pixels: y down).
  device.Touch(next, 0, {960, 540}, true).Touch(next, 0, {960, 540}, false);
  device.Mouse(next + 2, MouseButton::Left, true, {960, 540}).Mouse(next + 3, MouseButton::Left, false, {960, 540});
  ui.world.RunFrames(5);
  // One click comes from the touch and one from the mouse.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine::ui
