/*
 * Checks when components wake, start, update and die by comparing recorded callback sequences with
 * exact expected lists. Probe appends each callback to the global g_events, tests clear that list
 * once setup noise is out of the way, and a headless world advances frames on request.
 * Table-driven tests give each scenario its own world and use a "--" entry to separate what
 * happened before a step from what happened after. The later tests cover handles, exceptions,
 * lookups, delayed calls and fixed steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"

namespace engine {
namespace {

// Shared by all probes, so the order between objects is recorded too. It outlives each test and
// has to be cleared before use.
std::vector<std::string> g_events;

// Records every entry point it receives as "name:Entry".
class Probe : public Component {
 public:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Log(const char* what) { g_events.push_back(name() + ":" + what); }
};

class EarlyProbe : public Probe {
 public:
  // Hides the inherited constant. AddComponent reads T::kExecutionOrder from the concrete type, so
  // this works without a virtual call.
  static constexpr int kExecutionOrder = -100;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  testing::HeadlessWorld world;
};

TEST_F(LifecycleTest, AFrameRunsEntryPointsInOrder) {
  world.CreateGameObject("a").AddComponent<Probe>();
  // Waking happens inside AddComponent, before any frame has run.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  g_events.clear();
  world.RunFrames(2);
  // Start comes once, ahead of the first FixedUpdate; the second frame repeats only the three
  // update phases.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate", "a:FixedUpdate",
                                                "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, EdgeCasesOfWakingEnablingAndDestroying) {
  struct Case {
    const char* name;
    std::function<void(testing::HeadlessWorld&)> act;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"created inactive wakes on first activation",
       [](testing::HeadlessWorld& w) {
         auto& o = w.CreateGameObject("a");
         // Must precede AddComponent, which would otherwise wake the probe at once.
         o.SetActive(false);
         o.AddComponent<Probe>();
         w.RunFrames(1);
         g_events.push_back("--");
         o.SetActive(true);
         w.RunFrames(1);
       },
       {"--", "a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
      {"disabled component gets no Update and starts when enabled",
       [](testing::HeadlessWorld& w) {
         auto& p = w.CreateGameObject("a").AddComponent<Probe>();
         // OnEnable has already run inside AddComponent, so this logs OnDisable. Start has not run
         // yet and stays pending until the component is enabled again.
         p.enabled(false);
         w.RunFrames(1);
         g_events.push_back("--");
         p.enabled(true);
         w.RunFrames(1);
       },
       {"a:Awake", "a:OnEnable", "a:OnDisable", "--", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update",
        "a:LateUpdate"}},
      {"deactivating a parent disables its children",
       [](testing::HeadlessWorld& w) {
         auto& parent = w.CreateGameObject("p");
         w.CreateGameObject("c", &parent.transform()).AddComponent<Probe>();
         // Drops the child's Awake and OnEnable, leaving only the effects of toggling the parent.
         g_events.clear();
         parent.SetActive(false);
         w.RunFrames(1);
         // No frame follows, so the list ends at OnEnable. A second activation does not repeat
         // Awake.
         parent.SetActive(true);
       },
       {"c:OnDisable", "c:OnEnable"}},
      {"destroy is deferred to the frame end",
       [](testing::HeadlessWorld& w) {
         auto& o = w.CreateGameObject("a");
         o.AddComponent<Probe>();
         w.RunFrames(1);
         g_events.clear();
         // Only marks the object: the "--" pushed next comes first in the list, and the object
         // still gets a full last frame before OnDisable and OnDestroy.
         Destroy(o);
         g_events.push_back("--");
         w.RunFrames(1);
       },
       {"--", "a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}},
      {"destroy with a delay waits for game time",
       [](testing::HeadlessWorld& w) {
         auto& o = w.CreateGameObject("a");
         // A disabled probe logs no updates and no second OnDisable, so OnDestroy is the only
         // event left to time.
         o.AddComponent<Probe>().enabled(false);
         g_events.clear();
         Destroy(o, 0.5f);
         // The delay must run out after frame 29 and by frame 31, which leaves room for rounding
         // in the summed frame times.
         w.RunFrames(29);
         g_events.push_back("--");
         w.RunFrames(2);
       },
       {"--", "a:OnDestroy"}},
      {"an inactive object never woken gets no OnDestroy",
       [](testing::HeadlessWorld& w) {
         auto& o = w.CreateGameObject("a");
         o.SetActive(false);
         o.AddComponent<Probe>();
         // OnDestroy is paired with Awake: a component that never woke is freed without any
         // callback.
         Destroy(o);
         w.RunFrames(1);
       },
       {}},
  };
  for (const auto& c : cases) {
    testing::HeadlessWorld w;
    // Cleared after the new world is built, which also discards anything the previous case's world
    // logged while it was torn down.
    g_events.clear();
    c.act(w);
    EXPECT_EQ(g_events, c.expected) << c.name;
  }
}

// A ragdoll bone: going away takes its joint, a component on another object, with it.
class Bone : public Probe {
 public:
  // A Ref rather than a pointer, because the joint may be freed before the bone. The checks below
  // then see an empty handle.
  Ref<Component> joint;
  Ref<GameObject> takesAlong;  // an object it destroys as it goes
  bool childOnDestroy = false;
  void OnDisable() override {
    Probe::OnDisable();
    if (joint) Destroy(*joint);
  }
  void OnDestroy() override {
    Probe::OnDestroy();
    // Usually a repeat of the request made in OnDisable. The expected lists show the joint's
    // callbacks once, so asking twice must not tear it down twice.
    if (joint) Destroy(*joint);
    if (takesAlong) Destroy(*takesAlong);
    if (takesAlong) Destroy(*takesAlong);  // a second destroy of something dying does nothing
    // Creates an object while its parent is already being torn down, the case where a new child
    // could be left behind.
    if (childOnDestroy) CreateGameObject("late child", &transform()).AddComponent<Probe>();
  }
};

TEST_F(LifecycleTest, DestroysAskedForByDyingComponentsAreTakenBeforeAnythingIsFreed) {
  struct Case {
    const char* name;
    std::function<void(testing::HeadlessWorld&)> act;
    std::vector<std::string> expected;
  };
  // Bone "b" on one object, its joint "j" on another.
  auto rig = [](testing::HeadlessWorld& w) -> Bone& {
    auto& bone = w.CreateGameObject("b").AddComponent<Bone>();
    bone.joint = &w.CreateGameObject("j").AddComponent<Probe>();
    // Gets Start and the first updates out of the way, so the cases begin with a running rig and
    // an empty list.
    w.RunFrames(1);
    g_events.clear();
    return bone;
  };
  const Case cases[] = {
      {"bone and joint object destroyed in one frame",
       [&](testing::HeadlessWorld& w) {
         Bone& bone = rig(w);
         Destroy(bone.gameObject());
         // The joint is now doomed twice, through its own object and through the bone's callbacks.
         // Both OnDisable calls come before either OnDestroy.
         Destroy(bone.joint->gameObject());
         w.RunFrames(1);
       },
       {"b:FixedUpdate", "j:FixedUpdate", "b:Update", "j:Update", "b:LateUpdate", "j:LateUpdate", "b:OnDisable",
        "j:OnDisable", "b:OnDestroy", "j:OnDestroy"}},
      {"bone and joint go with their scene",
       [&](testing::HeadlessWorld& w) {
         rig(w);
         // There is no RunFrames here, yet the expected list holds a frame of updates: loading
         // runs that frame before the old scene goes.
         w.LoadScene("next", [](Scene&) {});
       },
       {"b:FixedUpdate", "j:FixedUpdate", "b:Update", "j:Update", "b:LateUpdate", "j:LateUpdate", "b:OnDisable",
        "j:OnDisable", "b:OnDestroy", "j:OnDestroy"}},
      {"the bone alone takes its joint in the same frame end",
       [&](testing::HeadlessWorld& w) {
         Bone& bone = rig(w);
         // Destroys the component, not its object. The joint is requested only during this
         // teardown, so its callbacks follow the bone's OnDestroy but still fall in the same frame
         // end.
         Destroy(bone);
         w.RunFrames(1);
         // Object "j" has to survive, with its component gone.
         g_events.push_back(w.scene().Find("j")->components().empty() ? "j bare" : "j keeps a component");
       },
       {"b:FixedUpdate", "j:FixedUpdate", "b:Update", "j:Update", "b:LateUpdate", "j:LateUpdate", "b:OnDisable",
        "b:OnDestroy", "j:OnDisable", "j:OnDestroy", "j bare"}},
      {"an object destroyed from OnDestroy goes at once, and only once",
       [&](testing::HeadlessWorld& w) {
         Bone& bone = rig(w);
         bone.joint = nullptr;
         // Made after the rig's warm-up frame, which is why "t:Start" opens the expected list.
         bone.takesAlong = &w.CreateGameObject("t");
         bone.takesAlong->AddComponent<Probe>();
         g_events.clear();
         Destroy(bone.gameObject());
         w.RunFrames(1);
         g_events.push_back(w.scene().Find("t") ? "t stays" : "t gone");
       },
       {"t:Start", "b:FixedUpdate", "j:FixedUpdate", "t:FixedUpdate", "b:Update", "j:Update", "t:Update",
        "b:LateUpdate", "j:LateUpdate", "t:LateUpdate", "b:OnDisable", "b:OnDestroy", "t:OnDisable", "t:OnDestroy",
        "t gone"}},
      {"a child made under a dying object dies with it",
       [&](testing::HeadlessWorld& w) {
         Bone& bone = rig(w);
         bone.joint = nullptr;
         bone.childOnDestroy = true;
         Destroy(bone.gameObject());
         // The second frame shows that neither the bone nor the late child is still updated: only
         // "j" appears, and it is the one object left.
         w.RunFrames(2);
         g_events.push_back(std::to_string(w.scene().objectCount()) + " left");
       },
       {"b:FixedUpdate", "j:FixedUpdate", "b:Update", "j:Update", "b:LateUpdate", "j:LateUpdate", "b:OnDisable",
        "b:OnDestroy", "late child:Awake", "late child:OnEnable", "late child:OnDisable", "late child:OnDestroy",
        "j:FixedUpdate", "j:Update", "j:LateUpdate", "1 left"}},
  };
  for (const auto& c : cases) {
    testing::HeadlessWorld w;
    g_events.clear();
    c.act(w);
    EXPECT_EQ(g_events, c.expected) << c.name;
  }
}

TEST_F(LifecycleTest, BuildScopeWakesInExecutionOrderAfterWiring) {
  {
    BuildScope scope;
    world.CreateGameObject("late").AddComponent<Probe>();
    // Created second but expected to wake first, since execution order -100 outranks creation
    // order.
    world.CreateGameObject("early").AddComponent<EarlyProbe>();
    EXPECT_TRUE(g_events.empty());
  }
  EXPECT_EQ(g_events, (std::vector<std::string>{"early:Awake", "early:OnEnable", "late:Awake", "late:OnEnable"}));
  g_events.clear();
  world.RunFrames(1);
  // Start follows execution order as well, even though it runs later, in the first frame.
  EXPECT_EQ(g_events[0], "early:Start");
  EXPECT_EQ(g_events[1], "late:Start");
}

TEST_F(LifecycleTest, RefIsEmptyOnceTheTargetIsDestroyed) {
  auto& o = world.CreateGameObject("a");
  auto& p = o.AddComponent<Probe>();
  Ref<GameObject> ro(o);
  Ref<Probe> rp(p);
  // A handle converted to the base type must empty together with the one it was copied from.
  Ref<Component> base = rp;
  Destroy(o);
  EXPECT_TRUE(ro);  // still there until the frame ends
  world.RunFrames(1);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(base);
  // A new object in the same slot must not revive the old handle.
  auto& again = world.CreateGameObject("b");
  // Checked again after a new object exists, since a handle that looked only at the slot would now
  // point to "b".
  EXPECT_FALSE(ro);
  EXPECT_EQ(Ref<GameObject>(again).get(), &again);
}

TEST_F(LifecycleTest, AnExceptionInAnEntryPointIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  testing::LogCapture log;
  // Created before "good", so the exception has to be contained for the second object to be
  // reached.
  world.CreateGameObject("bad").AddComponent<Thrower>();
  world.CreateGameObject("good").AddComponent<Probe>();
  g_events.clear();
  world.RunFrames(1);
  EXPECT_TRUE(log.Contains("Exception in bad: boom"));
  // LateUpdate is the last phase recorded, so finding it shows the frame went on past the Update
  // that threw.
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "good:LateUpdate"), g_events.end());
}

TEST_F(LifecycleTest, FindsObjectsAndComponents) {
  auto& root = world.CreateGameObject("root");
  auto& mid = world.CreateGameObject("mid", &root.transform());
  auto& leaf = world.CreateGameObject("leaf", &mid.transform());
  auto& p = leaf.AddComponent<Probe>();
  // A path starts below the object searched from, while the scene search on the next line starts
  // with the root's own name.
  EXPECT_EQ(root.Find("mid/leaf"), &leaf);
  EXPECT_EQ(world.scene().Find("root/mid/leaf"), &leaf);
  EXPECT_EQ(root.Find("mid/none"), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), &p);
  EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &p);
  EXPECT_EQ(FindObjectOfType<Probe>(), &p);
  // Switches off the middle object only. The leaf's own flag stays true, but it is inactive in the
  // hierarchy, so default searches skip it.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &p);
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

TEST_F(LifecycleTest, InvokeRunsOnGameTimeAndCanBeCancelled) {
  auto& p = world.CreateGameObject("a").AddComponent<Probe>();
  int calls = 0, cancelled = 0;
  p.Invoke(
      "Go", [&] { ++calls; }, 0.5f);
  p.Invoke(
      "Never", [&] { ++cancelled; }, 0.1f);
  p.CancelInvoke("Never");
  EXPECT_TRUE(p.IsInvoking("Go"));
  EXPECT_FALSE(p.IsInvoking("Never"));
  // With game time stopped, 60 frames bring the call no closer.
  world.time().timeScale = 0;
  world.RunFrames(60);
  EXPECT_EQ(calls, 0);
  world.time().timeScale = 1;
  // Enough game time for both delays, 0.5 and 0.1 seconds, so a zero count for "Never" proves the
  // cancel worked.
  world.RunFrames(31);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cancelled, 0);
  // Without a name it asks about any pending call; one that has run is no longer pending.
  EXPECT_FALSE(p.IsInvoking());
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  int steps = 0;
  struct Counter : Component {
    // A local class cannot use the function's local variables, so the counter comes in as a
    // pointer. It must be set before the first fixed step.
    int* n = nullptr;
    void FixedUpdate() override { ++*n; }
  };
  world.CreateGameObject("c").AddComponent<Counter>().n = &steps;
  world.RunFrames(60);
  EXPECT_EQ(steps, 60);
  world.time().timeScale = 0.5f;
  world.RunFrames(60);
  // Half speed adds 30 steps over 60 frames: 60 + 30 = 90. At scale 0 below, the total stays at
  // 90.
  EXPECT_EQ(steps, 90);
  world.time().timeScale = 0;
  world.RunFrames(60);
  EXPECT_EQ(steps, 90);
}

}  // namespace
}  // namespace engine
