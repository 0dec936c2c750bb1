// Geysers, magnets, the escalator zone and the gate.
#include <gtest/gtest.h>

#include "core/audio/level_music_controller.h"
#include "core/audio/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "world/obstacles/gate_building.h"
#include "world/obstacles/geyser.h"
#include "world/obstacles/haystack.h"
#include "world/obstacles/tree.h"
#include "world/obstacles/zombie_escalator.h"
#include "world/testing/zombie_world.h"

namespace {

using engine::Vec2;
using zombietest::ZombieWorld;

// A silent clip. The tests check whether a source plays and how loud it is set, so the samples
// themselves do not matter.
engine::AudioClipRef Loop() { return engine::AudioClip::FromFloats("loop", std::vector<float>(8000, 0.f), 8000); }

// The volume and the list of sources are static and outlive a test, so they are cleared on the way
// in and again on the way out. Declared after the world, the guard is destroyed before it, and the
// list is emptied while the world still stands.
struct SoundReset {
  SoundReset() { Clear(); }
  ~SoundReset() { Clear(); }
  static void Clear() {
    SoundManager::soundVolume = 1;
    SoundManager::soundSources.clear();
  }
};

// Builds one looping prop of the given type with its own sound source. The requires check wires
// the particle system only into a type that has a particles member, so one helper serves geysers
// and magnets alike.
template <class Prop>
Prop& MakeLoopProp(ZombieWorld& zw, const char* name) {
  engine::GameObject& o = zw.w.CreateGameObject(name);
  auto& source = o.AddComponent<engine::AudioSource>();
  source.clip = Loop();
  source.loop(true);
  auto& ps = o.AddComponent<engine::render::ParticleSystem>();
  // With play on awake off, particles seen playing later were started by the prop and not by the
  // system itself.
  ps.playOnAwake = false;
  auto& prop = o.AddComponent<Prop>();
  prop.audioSource = &source;
  if constexpr (requires { prop.particles; }) prop.particles = &ps;
  return prop;
}

// Walks one geyser through its life: known to the sound manager after the first frame but silent,
// playing once seen, unchanged by a second sighting, then faded out and switched off after the
// collector's report.
TEST(Geyser, StartsWhenFirstSeenAndTheCollectorRetiresItAfterTheFade) {
  ZombieWorld zw;
  SoundReset sound;
  auto& g = MakeLoopProp<Geyser>(zw, "geyser");
  zw.w.RunFrames(1);
  EXPECT_EQ(SoundManager::soundSources.size(), 1u);
  EXPECT_FALSE(g.particles->isPlaying() || g.audioSource->isPlaying()) << "nothing before it is seen";
  g.OnBecameVisible();
  zw.w.RunFrames(30);
  EXPECT_TRUE(g.isPlaying && g.particles->isPlaying() && g.audioSource->isPlaying());
  // 0.7 is the level reached with the sound setting at 1. The next test halves the setting and
  // expects half of this, 0.35.
  EXPECT_NEAR(g.audioSource->volume(), 0.7f, 1e-3f);
  g.OnBecameVisible();  // seen again: it goes on
  g.ReportCollectorCollision("geyser");
  // The two checks bracket the fade: 2 frames after the report the object is still active, and
  // after 32 frames, a little over half a second, it is not.
  zw.w.RunFrames(2);
  EXPECT_TRUE(g.gameObject().activeSelf()) << "still fading";
  zw.w.RunFrames(30);
  EXPECT_FALSE(g.gameObject().activeSelf());
  EXPECT_FALSE(g.audioSource->isPlaying());
}

// Four props cover the ways a loop can stand when the sound comes back: a geyser seen, a geyser
// never seen, a magnet in view and a magnet that has left the view. Only the first and third may
// restart.
TEST(PropLoopSound, SoundOffThenOnRestartsOnlyTheLoopsAlreadyHeard) {
  ZombieWorld zw;
  SoundReset sound;
  auto& seen = MakeLoopProp<Geyser>(zw, "seen geyser");
  auto& unseen = MakeLoopProp<Geyser>(zw, "unseen geyser");
  auto& hum = MakeLoopProp<Magnet>(zw, "magnet in view");
  auto& gone = MakeLoopProp<Magnet>(zw, "magnet gone by");
  seen.OnBecameVisible();
  hum.OnBecameVisible();
  gone.OnBecameVisible();
  gone.OnBecameInvisible();
  zw.w.RunFrames(30);
  EXPECT_FALSE(gone.audioSource->isPlaying());
  // The setting is changed before the event is raised, so whatever listens reads the new value.
  SoundManager::soundVolume = 0;
  LevelMusicController::OnSoundChanged.Invoke();
  // At volume 0 the loops are stopped, not merely turned down, so switching the sound on again has
  // to start them anew.
  for (auto* s : {seen.audioSource.get(), hum.audioSource.get()}) EXPECT_FALSE(s->isPlaying());
  SoundManager::soundVolume = 0.5f;
  LevelMusicController::OnSoundChanged.Invoke();
  struct Case {
    const char* what;
    engine::AudioSource* source;
    bool playing;
  };
  const Case cases[] = {{"the geyser seen", seen.audioSource.get(), true},
                        {"the geyser not seen", unseen.audioSource.get(), false},
                        {"the magnet in view", hum.audioSource.get(), true},
                        {"the magnet out of view", gone.audioSource.get(), false}};
  // The loops that must stay silent are checked for playing only; their volume says nothing. For
  // the others the level is 0.7 times the setting of 0.5, which is 0.35.
  for (const Case& c : cases) {
    EXPECT_EQ(c.source->isPlaying(), c.playing) << c.what;
    if (c.playing) {
      EXPECT_FLOAT_EQ(c.source->volume(), 0.35f) << c.what;
    }
  }
}

// The jet has to count colliders rather than keep a flag: wheel in, body in, wheel out still
// leaves the body inside, and a flag would be cleared by that first exit.
TEST(GeyserCollider, TheCarStaysInTheJetWhileAnyOfItsCollidersIs) {
  ZombieWorld zw;
  zw.m.level->carController = zw.m.car;
  auto& jet = zw.w.CreateGameObject("jet").AddComponent<GeyserCollider>();
  auto& body = *zw.m.object->GetComponent<engine::BoxCollider2D>();
  auto& wheel = *zw.m.car->wheelRigidbodies[0]->gameObject().GetComponent<engine::CircleCollider2D>();
  jet.OnTriggerEnter2D(wheel);
  jet.OnTriggerEnter2D(body);
  jet.OnTriggerExit2D(wheel);
  EXPECT_TRUE(zw.m.car->inGeyser);
  jet.OnTriggerExit2D(body);
  EXPECT_FALSE(zw.m.car->inGeyser);
  // The count must stop at 0. Were it to reach -1 here, the next entry would only bring it back to
  // 0 and the car would not be in the jet.
  jet.OnTriggerExit2D(body);  // a stray exit
  jet.OnTriggerEnter2D(body);
  EXPECT_TRUE(zw.m.car->inGeyser);
}

TEST(GeyserZombieKill, ThrowsUpTheOlderZombiesOnly) {
  ZombieWorld zw;
  std::vector<Vec2> pushes;
  GeyserZombieKill::killLegacyZombie = [&](engine::GameObject&, Vec2 push) { pushes.push_back(push); };
  auto& jet = zw.w.CreateGameObject("jet").AddComponent<GeyserZombieKill>();
  // The car's body enters first and must cause no push, so the single push counted below belongs
  // to the zombie.
  jet.OnTriggerEnter2D(*zw.m.object->GetComponent<engine::BoxCollider2D>());
  engine::GameObject& z = zw.w.CreateGameObject("older zombie");
  z.layer = Layers::ZOMBIE;
  jet.OnTriggerEnter2D(z.AddComponent<engine::BoxCollider2D>());
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_FLOAT_EQ(pushes[0].y, 10000);
  // The hook is static and its lambda refers to the local list of pushes, so it must be taken down
  // before that list goes out of scope.
  GeyserZombieKill::killLegacyZombie = nullptr;
}

// Two bodies with three colliders between them show that the zone lists bodies, not colliders, yet
// keeps a body until the last of its colliders has left. The enter and exit calls are made by
// hand.
TEST(ZombieEscalator, ListsEachBodyOnceLiftsItAndDropsTheDestroyed) {
  ZombieWorld zw;
  auto& zone = zw.w.CreateGameObject("escalator").AddComponent<ZombieEscalator>();
  engine::GameObject& z = zw.w.CreateGameObject("limb");
  z.transform().position({50, 20});
  auto& body = z.AddComponent<engine::Rigidbody2D>();
  // Without gravity any upward speed comes from the zone alone. The starting angle of 40 degrees
  // lets the test see the zone turn the body back towards upright.
  body.gravityScale(0);
  body.rotation(40);
  auto& a = z.AddComponent<engine::BoxCollider2D>();
  auto& b = z.AddComponent<engine::CircleCollider2D>();
  engine::GameObject& other = zw.w.CreateGameObject("other limb");
  other.AddComponent<engine::Rigidbody2D>();
  auto& c = other.AddComponent<engine::BoxCollider2D>();
  zone.OnTriggerEnter2D(a);
  zone.OnTriggerEnter2D(b);
  zone.OnTriggerEnter2D(c);
  // Three entries give two bodies, because the first two colliders share one.
  EXPECT_EQ(zone.zombies().size(), 2u);
  zw.w.RunFrames(10);
  EXPECT_GT(body.velocity().y, 0);
  EXPECT_LT(body.rotation(), 40);
  zone.OnTriggerExit2D(a);
  EXPECT_EQ(zone.zombies().size(), 2u) << "one of its colliders is still inside";
  // No exit is sent for the destroyed body, so the zone has to drop it from the list on its own
  // within the next frames.
  engine::Destroy(other);
  zw.w.RunFrames(2);
  EXPECT_EQ(zone.zombies().size(), 1u);
  zone.OnTriggerExit2D(b);
  EXPECT_TRUE(zone.zombies().empty());
}

TEST(GateBuilding, CyclesEveryFourSecondsRedAndRisingThenGreenAndFalling) {
  ZombieWorld zw;
  engine::GameObject& o = zw.w.CreateGameObject("gate");
  auto& gate = o.AddComponent<GateBuilding>();
  engine::GameObject& pillars = zw.w.CreateGameObject("pillars", &o.transform());
  engine::GameObject& red = zw.w.CreateGameObject("red", &o.transform());
  engine::GameObject& green = zw.w.CreateGameObject("green", &o.transform());
  gate._pillars = &pillars;
  gate._redLights = {&red};
  gate._greenLights = {&green};
  struct Case {
    float at;  // seconds into the run
    GateBuilding::LightColor light;
  };
  using L = GateBuilding::LightColor;
  // The times sit just either side of the changes: red gives way to green between 2.4 and 2.6 s,
  // red returns by 4.2 s, and the second round repeats this 4 s later at 6.4 and 6.6 s.
  const Case cases[] = {{0.2f, L::Red}, {2.4f, L::Red}, {2.6f, L::Green}, {3.9f, L::Green},
                        {4.2f, L::Red}, {6.4f, L::Red}, {6.6f, L::Green}, {8.2f, L::Red}};
  float t = 0;
  for (const Case& c : cases) {
    // Adding 0.5 rounds to the nearest frame at 60 a second: from 0.2 s to 2.4 s is 2.2 s, or 132
    // frames. The clock then advances by the frames really run, so rounding errors do not add up
    // from case to case.
    int frames = static_cast<int>((c.at - t) * 60 + 0.5f);
    zw.w.RunFrames(frames);
    t += frames / 60.f;
    EXPECT_EQ(gate.light(), c.light) << c.at;
    EXPECT_EQ(red.activeSelf(), c.light == L::Red) << c.at;
    EXPECT_EQ(green.activeSelf(), c.light == L::Green) << c.at;
  }
  // At 8.2 s the third rise has just begun, so the pillars are already off their low end. A local
  // height of 0, checked next, is the raised end.
  EXPECT_GT(pillars.transform().localPosition().y, -2);
  zw.w.RunFrames(114);  // 10.1 s: the slide up that began at 8 s is over
  EXPECT_NEAR(pillars.transform().localPosition().y, 0, 0.05f);
}

// Plain pointers into objects the world owns, good only while that world lives.
struct Stack {
  Haystack* stack;
  engine::GameObject* straw;
  engine::BoxCollider2D* box;
};

Stack MakeHaystack(ZombieWorld& zw) {
  engine::GameObject& o = zw.w.CreateGameObject("haystack");
  o.transform().position({60, 0.5f});  // clear of the car: the test brings the touches
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  auto& sprite = o.AddComponent<engine::render::SpriteRenderer>();
  engine::GameObject& straw = zw.w.CreateGameObject("straw", &o.transform());
  // The straw starts switched off, so finding it active later shows that the stack gave way.
  straw.SetActive(false);
  auto& h = o.AddComponent<Haystack>();
  h.haystack = &sprite;
  h.haystackCollider = &box;
  h.particles = &straw;
  return {&h, &straw, &box};
}

// Fills in only the collider that touches. The contacts and the other collider keep their
// defaults, so a test that needs them sets them itself. The collision keeps the collider's
// address, which must stay valid while it is used.
engine::Collision2D Touch(engine::Collider2D& by) {
  engine::Collision2D c;
  c.collider = &by;
  return c;
}

TEST(Haystack, ACarRestingAgainstItKnocksItAgainEachFewTenthsTillItGivesWayAtTheFourth) {
  ZombieWorld zw;
  Stack s = MakeHaystack(zw);
  EXPECT_EQ(s.stack->hp, 4);
  auto& body = *zw.m.object->GetComponent<engine::BoxCollider2D>();
  auto& wheel = *zw.m.car->wheelRigidbodies[0]->gameObject().GetComponent<engine::CircleCollider2D>();
  s.stack->OnCollisionEnter2D(Touch(body));
  // The wheel must not start a second series of knocks: at 0.05 s the stack has 3 points left, not
  // 2.
  s.stack->OnCollisionEnter2D(Touch(wheel));  // the same car touching with a wheel too
  struct Case {
    float at;
    int hp;
  };
  // The first knock falls at the touch, and the rest follow about 0.9 s apart, near 0.9, 1.8 and
  // 2.7 s. So the points go 4, 3, 2, 1, 0, with checks just before and after a knock. The late
  // check at 4.5 s shows that they stop at 0.
  const Case cases[] = {{0.05f, 3}, {0.85f, 3}, {0.95f, 2}, {1.85f, 1}, {2.65f, 1}, {2.75f, 0}, {4.5f, 0}};
  float t = 0;
  for (const Case& c : cases) {
    int frames = static_cast<int>((c.at - t) * 60 + 0.5f);
    zw.w.RunFrames(frames);
    t += frames / 60.f;
    EXPECT_EQ(s.stack->hp, c.hp) << c.at;
    EXPECT_EQ(s.straw->activeSelf(), c.hp == 0) << c.at;
  }
  // A stack that has given way no longer blocks the car and has ended its own knocking, although
  // no exit was ever sent.
  EXPECT_FALSE(s.box->enabled());
  EXPECT_FALSE(s.stack->knocking());
}

TEST(Haystack, TheKnocksStopWhenTheCarsLastColliderLeaves) {
  ZombieWorld zw;
  Stack s = MakeHaystack(zw);
  auto& body = *zw.m.object->GetComponent<engine::BoxCollider2D>();
  auto& wheel = *zw.m.car->wheelRigidbodies[0]->gameObject().GetComponent<engine::CircleCollider2D>();
  engine::GameObject& z = zw.w.CreateGameObject("zombie");
  z.layer = Layers::ZOMBIE;
  s.stack->OnCollisionEnter2D(Touch(z.AddComponent<engine::BoxCollider2D>()));
  EXPECT_EQ(s.stack->hp, 4) << "only the car knocks";
  s.stack->OnCollisionEnter2D(Touch(body));
  s.stack->OnCollisionEnter2D(Touch(wheel));
  s.stack->OnCollisionExit2D(Touch(wheel));
  // One second holds one repeat after the knock at the touch, so 4 goes to 3 at once and to 2 at
  // about 0.9 s.
  zw.w.RunFrames(60);
  EXPECT_EQ(s.stack->hp, 2) << "the body still touches";
  s.stack->OnCollisionExit2D(Touch(body));
  EXPECT_FALSE(s.stack->knocking());
  // Two more seconds would hold two knocks at that pace. The unchanged 2 shows that the series
  // really ended with the last exit.
  zw.w.RunFrames(120);
  EXPECT_EQ(s.stack->hp, 2);
  s.stack->OnCollisionEnter2D(Touch(body));  // a new knock
  EXPECT_EQ(s.stack->hp, 1);
}

// The parts of a planted tree that the tests look at. The world owns them, as with the haystack.
struct Grove {
  Tree* tree;
  engine::Rigidbody2D* trunk;
  engine::HingeJoint2D* hinge;
  engine::Rigidbody2D* leaf;
  engine::Collider2D* bark;
};

// Builds a static stump and a trunk hinged to it, both under one root. The root matters because
// the tree acts on its parent when it is disabled or collected, and so takes the stump along.
Grove PlantTree(ZombieWorld& zw, float x) {
  engine::GameObject& root = zw.w.CreateGameObject("tree root");
  engine::GameObject& stump = zw.w.CreateGameObject("stump", &root.transform());
  stump.transform().position({x, 0});
  auto& base = stump.AddComponent<engine::Rigidbody2D>();
  base.bodyType(engine::RigidbodyType2D::Static);
  engine::GameObject& t = zw.w.CreateGameObject("trunk", &root.transform());
  t.layer = Layers::TREE;
  t.transform().position({x, 3});
  auto& trunk = t.AddComponent<engine::Rigidbody2D>();
  auto& bark = t.AddComponent<engine::BoxCollider2D>();
  bark.size({0.6f, 6});
  auto& hinge = t.AddComponent<engine::HingeJoint2D>();
  hinge.connectedBody(&base);
  engine::GameObject& l = zw.w.CreateGameObject("leaves", &t.transform());
  auto& leaf = l.AddComponent<engine::Rigidbody2D>();
  // The leaf's body starts out of the simulation, so that its release by the fall can be seen.
  leaf.simulated(false);
  auto& tree = t.AddComponent<Tree>();
  tree.trunk = &trunk;
  tree.joint = &hinge;
  // This lies between the two contact heights used below, 0.4 and 2.5, so one hit snaps the trunk
  // and the other tips it.
  tree.breakPoint = 1.5f;
  tree.leaves = {&leaf};
  // The tree's Awake freezes only a trunk already assigned, and here the trunk is assigned after
  // the component is added. Freezing it by hand makes the start the same whenever Awake runs.
  trunk.constraints(engine::FreezeAll);
  return {&tree, &trunk, &hinge, &leaf, &bark};
}

// Adds one contact at height y. The contact's x can stay 0, since the tree takes the side of the
// hit from the position of the object that struck it.
engine::Collision2D Hit(engine::Collider2D& by, float y) {
  engine::Collision2D c = Touch(by);
  c.contactCount = 1;
  c.contacts[0].point = {0, y};
  return c;
}

TEST(Tree, AHitLowSnapsItAndAHitHighTipsItEachCountedOnce) {
  ZombieWorld zw;
  zw.Quests({QuestManager::QuestTypes::Trees});
  auto& body = *zw.m.object->GetComponent<engine::BoxCollider2D>();
  struct Case {
    const char* what;
    float y;
    Tree::Fall fall;
    bool hinged;
  };
  const Case cases[] = {{"low", 0.4f, Tree::Fall::Back, false}, {"high", 2.5f, Tree::Fall::Front, true}};
  int felled = 0;
  for (const Case& c : cases) {
    // The trees stand at 20 and 30, so the one felled first is clear of the second.
    Grove g = PlantTree(zw, 20 + 10 * felled);
    zw.w.RunFrames(1);
    EXPECT_EQ(g.trunk->constraints(), engine::FreezeAll) << c.what;
    g.tree->OnCollisionEnter2D(Hit(body, c.y));
    g.tree->OnCollisionEnter2D(Hit(body, c.y));  // a second hit counts no more
    ++felled;
    EXPECT_EQ(g.tree->fall(), c.fall) << c.what;
    EXPECT_EQ(g.hinge->enabled(), c.hinged) << c.what;
    EXPECT_EQ(g.trunk->constraints(), engine::None) << c.what;
    EXPECT_TRUE(g.leaf->simulated()) << c.what;
    // The progress reads 1 after the first tree and 2 after the second. If repeated hits counted,
    // it would already read 2 after the first.
    EXPECT_EQ(ZombieWorld::QuestProgress(0), felled) << c.what;
  }
}

TEST(Tree, ADeadZombieNeverFellsIt) {
  ZombieWorld zw;
  Grove g = PlantTree(zw, 30);
  auto& z = zw.Place(ZombiePlacement::Kind::Small, 20, 0, 1, "idle");
  ASSERT_FALSE(z.bones.empty());
  // The collider belongs to a bone, not to the zombie's root, so the tree has to find the zombie
  // through the bone's parents.
  engine::Collider2D& limb = *z.bones.front()->gameObject().GetComponent<engine::Collider2D>();
  engine::Collision2D c = Hit(limb, 2);
  // The tree can ignore a pair only when both colliders are known, and the helper leaves this one
  // unset.
  c.otherCollider = g.bark;
  g.tree->OnCollisionEnter2D(c);
  EXPECT_FALSE(g.tree->beenTouched) << "a living one neither";
  z.ReportBulletCollision({2000, 500});
  ASSERT_TRUE(z.IsDead());
  // The same collision is sent again with only the zombie's state changed, so the ignored pair is
  // due to its death.
  g.tree->OnCollisionEnter2D(c);
  EXPECT_FALSE(g.tree->beenTouched);
  EXPECT_EQ(g.trunk->constraints(), engine::FreezeAll);
  EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(limb, *g.bark));
}

}  // namespace
