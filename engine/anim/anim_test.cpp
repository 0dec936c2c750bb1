/*
 * Exercises skeletal animation from track playback up to rig files, drawn pixels, ragdolls and UI
 * figures, mostly on one small rig built in code. An AnimationState is moved on by Update, and
 * Apply then writes its pose into a Skeleton, so a test calls them in that order before it reads a
 * bone. SceneFixture adds a headless renderer and a camera for the tests that need a scene, and
 * the object pool is tested on it as well. The UI tests build their own UiWorld instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/ragdoll.h"
#include "engine/anim/rig_file.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_bone.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/game_object_pool.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/ui_test_support.h"

namespace engine::anim {
namespace {

// A two-bone arm: "root" and "arm" (1 m long, a red square on it), two looks,
// one event, and animations that hold the arm at a fixed angle so blends read
// as plain numbers.
std::shared_ptr<SkeletonData> ArmRig() {
  auto d = std::make_shared<SkeletonData>();
  d->name = "arm";
  // Links are indices into these lists: the parent of "arm" is bone 0 and "root" has -1 for none,
  // the slot hangs on bone 1, and attachments are keyed by slot 0 and the name "box". Reordering a
  // list means changing the numbers that point into it.
  d->bones = {{"root", -1, {}, 0, {1, 1}, 0, PhysicsHints{{0.4f, 0.4f}, {}, 2, -10, 10}},
              {"arm", 0, {0, 0}, 0, {1, 1}, 1, PhysicsHints{{1, 0.2f}, {0.5f, 0}, 1, -45, 45, true}}};
  d->slots = {{"arm", 1, "box", Color::white()}};
  Polygon square{{{0, -0.5f}, {1, -0.5f}, {1, 0.5f}, {0, 0.5f}}, Color::FromRGB(0xff0000), {}};
  d->defaultSkin.attachments[{0, "box"}] = Attachment{{square}};
  Skin blue{"Blue", {}};
  blue.attachments[{0, "box"}] = Attachment{{Polygon{square.points, Color::FromRGB(0x0000ff), {}}}};
  // "Red" has no attachments of its own, so its square comes from the default skin. "Blue"
  // replaces that square under the same key.
  d->skins = {Skin{"Red", {}}, blue};
  d->events = {{"step", 0, 0, ""}};
  auto hold = [](std::string name, float angle, float duration) {
    Animation a{std::move(name), duration, {}, {}, {}, {}};
    // A single key at time 0 holds its angle for the whole animation.
    a.bones.push_back({1, {{0, angle}}, {}, {}});
    return a;
  };
  d->animations.push_back(hold("Basic/zero", 0, 1));
  d->animations.push_back(hold("Basic/ten", 10, 1));
  Animation steps = hold("Basic/walk", 0, 1);
  // Both keys point to event 0, "step", at 0 s and 0.25 s.
  steps.events = {{0, 0}, {0.25f, 0}};
  d->animations.push_back(steps);
  // The empty attachment name at 0.25 s clears the slot, which is how an animation hides a part.
  d->animations.push_back(Animation{"Basic/hide", 0.5f, {}, {{0, {{0, "box"}, {0.25f, ""}}}}, {}, {}});
  // Index comes after the last addition; a test that adds an animation later calls it again.
  d->Index();
  return d;
}

float ArmAngle(AnimationState& state, Skeleton& s) {
  // Apply has to come first, because Update alone leaves the bones as they were.
  state.Apply(s);
  return s.bones()[1].rotation;
}

TEST(AnimationState, CrossFadeWeighsByMixTimeWhileTheOldEntryKeepsAdvancing) {
  auto data = ArmRig();
  Skeleton s(data);
  AnimationState state(data);
  TrackEntry& zero = *state.SetAnimation(0, "Basic/zero", true);
  state.Update(0.4f);
  TrackEntry& ten = *state.SetAnimation(0, "Basic/ten", true);
  ten.mixDuration = 0.2f;
  EXPECT_EQ(ten.mixingFrom(), &zero);
  state.Update(0.05f);
  // 0.05 s into a 0.2 s mix gives the new entry a weight of 0.25, and a quarter of the way from 0
  // to 10 degrees is 2.5.
  EXPECT_NEAR(ArmAngle(state, s), 2.5f, 1e-4);
  EXPECT_NEAR(zero.trackTime, 0.45f, 1e-5);  // the old one still moves on
  state.Update(0.05f);
  EXPECT_NEAR(ArmAngle(state, s), 5.f, 1e-4);
  state.Update(0.2f);
  // Once the mix time has passed, the old entry is let go and the new angle counts in full.
  EXPECT_EQ(ten.mixingFrom(), nullptr);
  EXPECT_NEAR(ArmAngle(state, s), 10.f, 1e-4);
  // A higher track writes over a lower one; an empty one fades back to it.
  state.SetAnimation(1, "Basic/zero", false);
  state.Update(0.01f);
  EXPECT_NEAR(ArmAngle(state, s), 0.f, 1e-4);
  state.SetEmptyAnimation(1, 0.5f);
  state.Update(0.25f);
  // Half of the 0.5 s fade has passed, so track 1 still pulls the 10 degrees of track 0 halfway to
  // its own 0.
  EXPECT_NEAR(ArmAngle(state, s), 5.f, 1e-4);
  state.Update(0.3f);
  EXPECT_NEAR(ArmAngle(state, s), 10.f, 1e-4);
}

TEST(AnimationState, EventsAndCompletionsFireOncePerLoopWhateverTheStep) {
  struct Case {
    float step;
    float scale;
  };
  // 2.1 s of a 1 s loop with events at 0 and 0.25: loops 0, 1, 2 reach both events
  // of the first two loops and the 0 of the third; two completions.
  for (Case c : {Case{0.3f, 1}, Case{1.05f, 1}, Case{0.05f, 1}, Case{0.15f, 2}}) {
    SCOPED_TRACE(c.step);
    auto data = ArmRig();
    AnimationState state(data);
    std::vector<float> eventTimes;
    int completes = 0, starts = 0;
    TrackEntry& walk = *state.SetAnimation(0, "Basic/walk", true);
    walk.timeScale = c.scale;
    walk.Event = [&](TrackEntry& e, const EventData& ev) {
      EXPECT_EQ(ev.name, "step");
      eventTimes.push_back(e.trackTime);
    };
    state.onComplete.Subscribe([&](TrackEntry&) { ++completes; });
    state.onStart.Subscribe([&](TrackEntry&) { ++starts; });
    float t = 0;
    // The loop counts track time, which is the step times the entry's scale: 0.15 at scale 2 moves
    // like 0.3. The small allowance keeps float rounding from dropping the last step. With steps
    // of 1.05, the first update passes the events at 0, 0.25 and 1 and one completion, and the
    // second those at 1.25 and 2 and the other completion.
    while (t + c.step * c.scale <= 2.1f + 1e-4f) {
      state.Update(c.step);
      t += c.step * c.scale;
    }
    EXPECT_EQ(eventTimes.size(), 5u);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(starts, 1);
  }
}

TEST(AnimationState, QueuedEntryStartsAfterTheLastOneLessItsMix) {
  auto data = ArmRig();
  AnimationState state(data);
  std::vector<std::string> log;
  state.onStart.Subscribe([&](TrackEntry& e) { log.push_back("start " + e.animation->name); });
  state.onEnd.Subscribe([&](TrackEntry& e) { log.push_back("end " + e.animation->name); });
  state.SetAnimation(0, "Basic/zero", false);
  // A delay of 0 means right after the previous entry, less the mix. The mix is set after queuing
  // and still counts: it moves the start from 1 s to 0.8 s.
  TrackEntry& next = *state.AddAnimation(0, "Basic/ten", false, 0);
  next.mixDuration = 0.2f;
  state.Update(0.7f);
  EXPECT_EQ(state.GetCurrent(0)->animation->name, "Basic/zero");
  state.Update(0.15f);  // 0.85 ≥ 1 − 0.2
  EXPECT_EQ(state.GetCurrent(0), &next);
  // The fade lasts 0.2 s, so 0.25 s carries it past its end. The old entry's end is reported here,
  // not when the new one starts.
  state.Update(0.25f);  // the fade ends and so does the old entry
  EXPECT_EQ(log, (std::vector<std::string>{"start Basic/zero", "start Basic/ten", "end Basic/zero"}));
  // An emptied track takes a queued animation at once.
  state.SetEmptyAnimation(1, 0);
  state.AddAnimation(1, "Basic/ten", false, 0)->mixDuration = 0.2f;
  state.Update(0.01f);
  EXPECT_EQ(state.GetCurrent(1)->animation->name, "Basic/ten");
  // Clearing reports an end for what was still playing. Both tracks hold "Basic/ten" by now, so
  // the last log line is the same whichever is cleared last.
  state.ClearTracks();
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(log.back(), "end Basic/ten");
}

TEST(AnimationState, UnknownNameLogsAndKeepsTheCurrentEntry) {
  auto data = ArmRig();
  AnimationState state(data);
  TrackEntry* ten = state.SetAnimation(0, "Basic/ten", true);
  testing::LogCapture log;
  // A failed call returns null, so code that goes on to set fields on the entry has to check the
  // result when the name may be unknown.
  EXPECT_EQ(state.SetAnimation(0, "Basic/fly", true), nullptr);
  EXPECT_EQ(state.AddAnimation(0, "nope", true, 0), nullptr);
  EXPECT_EQ(state.GetCurrent(0), ten);
  EXPECT_TRUE(log.Contains("no animation \"Basic/fly\""));
}

TEST(Skeleton, SkinsAttachmentTimelinesAndSetupPose) {
  auto data = ArmRig();
  Skeleton s(data);
  AnimationState state(data);
  EXPECT_EQ(s.slots()[0].attachment->polygons[0].color.r, 1.f);  // the default look
  EXPECT_TRUE(s.SetSkin("Blue"));
  EXPECT_EQ(s.slots()[0].attachment->polygons[0].color.b, 1.f);
  // The rig has two skins, 0 and 1, so index 2 is refused and the current look stays.
  EXPECT_FALSE(s.SetSkin(2));
  EXPECT_EQ(s.skinName(), "Blue");
  state.SetAnimation(0, "Basic/hide", false);
  // 0.3 s lies past the key at 0.25 s that empties the slot. Going back to the setup pose brings
  // the attachment back.
  state.Update(0.3f);
  state.Apply(s);
  EXPECT_EQ(s.slots()[0].attachment, nullptr);
  s.SetSlotsToSetupPose();
  EXPECT_NE(s.slots()[0].attachment, nullptr);
}

TEST(RigFile, WritesAndReadsBackTheSameRig) {
  auto data = ArmRig();
  std::string text = WriteRig(*data).dump(1);
  RigReadResult r = ReadRig(text, "arm.rig.json");
  ASSERT_TRUE(r) << r.error;
  EXPECT_TRUE(*r.data == *data);
  EXPECT_EQ(r.data->FindAnimation("Basic/walk")->events.size(), 2u);
  // ArmRig lists no triangles for its polygons, so the ones found here were derived from the
  // points.
  EXPECT_FALSE(r.data->skins[1].attachments.begin()->second.polygons[0].triangles.empty());
}

TEST(RigFile, DamagedFilesNameTheFileAndTheField) {
  std::string good = WriteRig(*ArmRig()).dump();
  // Damages one spot of a good file by replacing the first match. The fragments depend on the
  // compact dump and its key order, so the check on the search reports a fragment that no longer
  // occurs; without it, the case would quietly read an undamaged file.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"{", "r.rig.json: not valid JSON"},
      {"{}", "r.rig.json.bones: missing"},
      {with("\"parent\":\"root\"", "\"parent\":\"hip\""), "r.rig.json.bones[1].parent: unknown name \"hip\""},
      {with("\"name\":\"arm\",\"parent\"", "\"name\":\"root\",\"parent\""), "bones[1].name: a bone of that name"},
      {with("\"mass\":2", "\"mass\":-2"), "bones[0].physics.mass: must be above 0"},
      {with("\"color\":\"ff0000ff\"", "\"color\":\"red\""), "attachments.arm.box[0].color: expected RRGGBBAA"},
      {with("\"attachments\":{\"arm\"", "\"attachments\":{\"leg\""), "default.attachments.leg: no such slot"},
      {with("{\"name\":\"arm\",\"bones\"", "{\"x\":1,\"name\":\"arm\",\"bones\""), ""},  // unknown keys are ignored
      {with("{\"time\":0.25,\"name\":\"step\"}", "{\"time\":0.25,\"name\":\"hop\"}"), "events[1].name: unknown"},
      {with("\"angle\":10.0", "\"angle\":\"10\""), "animations[1].bones[0].rotate[0].angle: expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    RigReadResult r = ReadRig(c.text, "r.rig.json");
    // An empty expected error marks a file that must still be read. The others are matched as part
    // of the message, so a row may leave out the file name at its start.
    if (c.error.empty()) {
      EXPECT_TRUE(r) << r.error;
      continue;
    }
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

// A scene with one camera on a black background, drawn to a 160 by 90 headless output. Resetting
// the physics settings in SetUp keeps a change made by one test from reaching the next.
struct SceneFixture : ::testing::Test {
  testing::HeadlessWorld world;
  render::Camera* cam = nullptr;
  void SetUp() override {
    render::RenderSystem::Get().UseHeadless(160, 90);
    auto& go = world.CreateGameObject("cam");
    cam = &go.AddComponent<render::Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::black();
    Physics2D::ResetSettings();
  }
  // Makes an object with an animation and its renderer. Tests run a frame or call Initialize
  // before they use its skeleton.
  SkeletonAnimation& Figure(const char* name, Vec2 at, std::shared_ptr<SkeletonData> data) {
    auto& go = world.CreateGameObject(name);
    go.transform().position(at);
    auto& a = go.AddComponent<SkeletonAnimation>();
    a.skeletonData = std::move(data);
    a.AnimationName = "Basic/zero";
    go.AddComponent<SkeletonRenderer>();
    return a;
  }
  render::Pixel At(Vec2 p) {
    // The camera maps the world point to output pixels, and the fraction is cut off to pick one
    // pixel.
    Vec2 px = cam->worldToOutputPixels().Point(p);
    return render::RenderSystem::Get().renderer().ReadPixel(static_cast<int>(px.x), static_cast<int>(px.y));
  }
};

TEST_F(SceneFixture, DrawsSlotsTintedAndMirroredByTheParent) {
  SkeletonAnimation& a = Figure("arm", {0, 0}, ArmRig());
  world.RunFrames(1);
  auto& rs = render::RenderSystem::Get();
  rs.DrawFrame();
  EXPECT_EQ(At({0.5f, 0}), (render::Pixel{255, 0, 0, 255}));
  // The square covers x from 0 to 1, so this point shows the background until the parent's
  // negative scale flips the square over to -1 to 0.
  EXPECT_EQ(At({-0.5f, 0}), (render::Pixel{0, 0, 0, 255}));
  a.transform().localScale({-1, 1});
  a.skeleton().SetSkin("Blue");
  rs.DrawFrame();
  EXPECT_EQ(At({-0.5f, 0}), (render::Pixel{0, 0, 255, 255}));
  // With an alpha of 0 in the renderer's tint, the figure disappears and the black background
  // shows again.
  a.GetComponent<SkeletonRenderer>()->color = {1, 1, 1, 0};
  rs.DrawFrame();
  EXPECT_EQ(At({-0.5f, 0}), (render::Pixel{0, 0, 0, 255}));
}

TEST_F(SceneFixture, RagdollBonesFollowThenDriveAndNeverTouchEachOther) {
  SkeletonAnimation& a = Figure("arm", {0, 3}, ArmRig());
  a.AnimationName = "Basic/ten";
  // The forced Initialize takes up the animation name just set, before the ragdoll is built from
  // the figure.
  a.Initialize(true);
  auto& holder = world.CreateGameObject("bones");
  Ragdoll r = BuildRagdoll(a, holder.transform(), {.layer = 3});
  // Parts follow the order of the bones. The root has nothing to hang on and so no hinge, while
  // the arm's hinge connects to the root's body.
  ASSERT_EQ(r.parts.size(), 2u);
  EXPECT_EQ(r.parts[0].hinge, nullptr);
  ASSERT_NE(r.parts[1].hinge, nullptr);
  EXPECT_EQ(r.parts[1].hinge->connectedBody(), r.parts[0].body);
  EXPECT_EQ(r.parts[1].object->layer, 3);
  EXPECT_FLOAT_EQ(r.parts[1].body->mass(), 1);
  world.RunFrames(2);
  // Until driving is switched on, the bodies copy the animated pose, here the arm held at 10
  // degrees.
  EXPECT_NEAR(r.parts[1].object->transform().rotation(), 10, 1e-3);  // following the animation
  auto& road = world.CreateGameObject("road");
  road.AddComponent<EdgeCollider2D>().points({{10, 0}, {-10, 0}});
  // From here the direction turns round: physics moves the bodies and the skeleton takes its pose
  // from them. In 180 frames they fall from a height of 3 to the road at 0.
  SetRagdollDriving(r, true);
  world.RunFrames(180);
  // Both bones lie on the road, overlapping each other as they please.
  for (const RagdollPart& p : r.parts) EXPECT_NEAR(p.object->transform().position().y, 0.15f, 0.3f);
  // The drawn arm is where its body is.
  const Affine2& w = a.skeleton().bones()[1].world;
  // The bone's matrix is relative to the figure, so its origin has to go through the figure's
  // transform before it can be compared with the body's world position.
  Vec2 drawn = a.transform().TransformPoint({w.tx, w.ty});
  EXPECT_NEAR(drawn.x, r.parts[1].object->transform().position().x, 1e-3);
  EXPECT_NEAR(drawn.y, r.parts[1].object->transform().position().y, 1e-3);
}

TEST_F(SceneFixture, PoolHandsOutTheFirstFreeInstanceAndGrowsOnlyWhenAllowed) {
  auto& go = world.CreateGameObject("pool");
  auto& pool = go.AddComponent<GameObjectPool>();
  // The pool makes its instances through this function and passes in the parent they belong under.
  pool.prefab = [&](Transform& parent) -> GameObject& { return world.CreateGameObject("blood", &parent); };
  pool.initialSize = 2;
  pool.Prewarm();
  EXPECT_EQ(pool.size(), 2);
  auto& zombie = world.CreateGameObject("zombie");
  zombie.transform().position({4, 4});
  GameObject* a = pool.Spawn(&zombie.transform());
  GameObject* b = pool.Spawn();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform().position(), (Vec2{4, 4}));
  EXPECT_EQ(pool.freeCount(), 0);
  // Both prewarmed instances are out, so this call has to make a third.
  GameObject* c = pool.Spawn();
  EXPECT_EQ(pool.size(), 3);
  pool.Despawn(*a);
  EXPECT_EQ(a->transform().parent(), &go.transform());
  EXPECT_EQ(pool.Spawn(), a);  // a freed instance comes back first
  pool.canGrow = false;
  // Three instances are in use and growing is off, so the caller gets null and must be ready for
  // it.
  EXPECT_EQ(pool.Spawn(), nullptr);
  Destroy(*c);
  // A frame runs after Destroy before the size is read; the pool then no longer counts the
  // destroyed instance.
  world.RunFrames(1);
  EXPECT_EQ(pool.size(), 2);
}

TEST(SkeletonGraphic, ARigFillsItsBoxInItsLookAndGreysByItsAmount) {
  ui::test::UiWorld ui;
  struct Case {
    const char* skin;
    float grey;
    render::Pixel want;
  };
  // Pure blue greys to its luminance: 0.114 × 255.
  for (const Case& c : {Case{"Blue", 0, {0, 0, 255, 255}}, Case{"Red", 0, {255, 0, 0, 255}},
                        Case{"Blue", 1, {29, 29, 29, 255}}, Case{"Red", 0.5f, {165, 38, 38, 255}}}) {
    ui::RectTransform& rt = ui.Box("figure", {0, 0}, {200, 200});
    auto& g = rt.gameObject().AddComponent<SkeletonGraphic>();
    g.skeletonData = ArmRig();
    g.skinName = c.skin;
    g.animationName = "Basic/zero";
    // The amount blends the colour with its luminance. Red has a luminance of 0.299 × 255, about
    // 76, so at 0.5 the red channel is halfway from 255 to 76, about 165, and the others are half
    // of 76, which is 38.
    g.greyAmount = c.grey;
    ASSERT_TRUE(g.Initialize());
    // The rig's square is one unit wide and the box 200, so colour near the corners shows that the
    // figure is scaled up to fill its box.
    for (Vec2 at : {Vec2{0, 0}, Vec2{-90, 90}, Vec2{90, -90}}) {  // the whole box, corners too
      render::Pixel p = ui.PixelAt(ui.At(at));
      EXPECT_NEAR(p.r, c.want.r, 2) << c.skin << " " << c.grey;
      EXPECT_NEAR(p.g, c.want.g, 2) << c.skin << " " << c.grey;
      EXPECT_NEAR(p.b, c.want.b, 2) << c.skin << " " << c.grey;
    }
    // Switched off so that this figure doesn't cover the next one in the same place.
    rt.gameObject().SetActive(false);
  }
  // Without a rig there is nothing to make or draw.
  auto& empty = ui.Box("empty", {0, 0}, {100, 100}).gameObject().AddComponent<SkeletonGraphic>();
  EXPECT_FALSE(empty.Initialize());
  // Draws once with the empty figure active, to show that a missing rig doesn't stop the frame.
  ui.PixelAt({0, 0});
}

TEST(SkeletonGraphic, ItsAnimationRunsOnRealTimeAtItsSpeed) {
  ui::test::UiWorld ui;
  ui.world.time().timeScale = 0;  // a paused game: menus still move
  auto rig = ArmRig();
  Animation turn{"Basic/turn", 1, {}, {}, {}, {}};
  turn.bones.push_back({1, {{0, 0}, {1, 90}}, {}, {}});
  rig->animations.push_back(turn);
  // The rig was already indexed without "Basic/turn", so it is indexed again before the name is
  // looked up.
  rig->Index();
  struct Case {
    float speed, angle;
  };
  for (Case c : {Case{1, 45}, Case{0.3f, 13.5f}}) {
    auto& g = ui.Box("figure", {0, 0}, {200, 200}).gameObject().AddComponent<SkeletonGraphic>();
    g.skeletonData = rig;
    g.animationName = "Basic/turn";
    g.timeScale = c.speed;
    ASSERT_TRUE(g.Initialize());
    ui.world.RunFrames(30);  // half a second
    // Half a second of a turn of 90 degrees per second is 45, and at speed 0.3 it is 13.5. A frame
    // at full speed is 1.5 degrees, so the margin of 3 allows for two frames.
    EXPECT_NEAR(g.skeleton()->bones()[1].rotation, c.angle, 3) << c.speed;
    g.gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace engine::anim
