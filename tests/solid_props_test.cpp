// The stage files' trees, haystacks, gates, wheat fields, mud patches and
// escalator zones as a stage builds them, and the bot driving into them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/text/text_manager.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "progression/quests/testing/quest_world.h"
#include "stage/car/car_tech.h"
#include "stage/run/stage_file.h"
#include "stage_rig.h"
#include "world/obstacles/gate_building.h"
#include "world/obstacles/geyser.h"
#include "world/obstacles/haystack.h"
#include "world/obstacles/tree.h"
#include "world/obstacles/water.h"
#include "world/obstacles/zombie_escalator.h"

namespace {

using stagetest::StageRig;

// Compares what a stage file lists with what the stage builds from it, then lets the car meet
// those objects in a running world. Listed entities are counted straight from the loaded file,
// where a failed load gives -1 and so can't equal a number of built objects; built ones are
// searched for by component type, after one frame has run. Other tests move a prop under the car
// or wait for the bot to reach it, and the last one photographs such moments.
int EntitiesOfType(const std::string& scene, const std::string& kind, const std::string& type) {
  StageLoad load = StageFile::Load(scene);
  if (!load.file) return -1;
  int n = 0;
  for (const StageEntity& e : load.file->entities) n += e.kind == kind && e.fields.value("type", "") == type;
  return n;
}

// Returns plain pointers to components held by the rig's scene, so the result must not be used
// after the rig is gone.
template <class T>
std::vector<T*> Built(StageRig& rig) {
  std::vector<T*> all;
  rig.world.scene().FindObjectsOfType(all, true);
  return all;
}

TEST(StageSolidProps, EveryTreeHaystackAndGateOfTheFileIsBuiltReadyToBeHit) {
  struct Case {
    const char* scene;
    const char* type;
    std::function<int(StageRig&)> built;
  };
  const Case cases[] = {
      {"lvl_10_2", "tree", [](StageRig& rig) { return static_cast<int>(Built<Tree>(rig).size()); }},
      {"lvl_2_2", "haystack", [](StageRig& rig) { return static_cast<int>(Built<Haystack>(rig).size()); }},
      {"lvl_13_3", "gate", [](StageRig& rig) { return static_cast<int>(Built<GateBuilding>(rig).size()); }},
  };
  for (const Case& c : cases) {
    // A count above zero rules out both a failed load, which gives -1, and a file with no such
    // prop, where 0 built would match 0 listed.
    const int listed = EntitiesOfType(c.scene, "prop", c.type);
    ASSERT_GT(listed, 0) << c.scene;
    StageRig rig(c.scene, true, false, false);
    rig.world.RunFrames(1);
    EXPECT_EQ(c.built(rig), listed) << c.scene << " " << c.type;
    // This loop and the next run for every row, so the trees and haystacks found in a stage are
    // checked even when the row counts another type.
    for (Tree* t : Built<Tree>(rig)) {
      EXPECT_EQ(t->gameObject().layer, Layers::TREE) << "the collector and the car meet it by its layer";
      EXPECT_EQ(t->trunk->constraints(), engine::FreezeAll) << "standing until hit";
      ASSERT_TRUE(t->joint);
      EXPECT_NE(t->joint->connectedBody(), nullptr) << "hinged to its stump";
      const float foot = t->trunk->position().y;
      EXPECT_TRUE(t->breakPoint > foot && t->breakPoint < foot + 1.5f) << "the break point sits low on the trunk";
      EXPECT_TRUE(t->clip_fall_front && t->clip_fall_back);
    }
    for (Haystack* h : Built<Haystack>(rig)) {
      EXPECT_EQ(h->hp, 4);
      EXPECT_TRUE(h->haystackCollider && h->haystackCollider->enabled() && !h->haystackCollider->isTrigger());
      EXPECT_FALSE(h->particles->activeSelf()) << "the straw flies only when it gives way";
    }
  }
}

// The bot drives into the first tree of 9-1: the tree goes over, counts once,
// and the car drives on past it.
TEST(StageSolidProps, TheBotsRunFellsATreeAndCountsItForTreesOnce) {
  StageRig rig("lvl_9_1", true);
  QuestsData defs =
      quest_testing::Defs({quest_testing::Def(QuestManager::QuestTypes::Trees, {99, 99, 99, 99}, {99, 99, 99, 99})});
  auto& quests = rig.world.CreateGameObject("QuestManager").AddComponent<QuestManager>();
  quests.data = &defs;
  quests.Init();
  for (int slot = 0; slot < QuestManager::QUEST_COUNT; ++slot) {
    QuestManager::SetQuestSavedData(slot, {slot == 0 ? 0 : QuestManager::kNotReachable, 0, 0, -1});
    QuestManager::SetNextQuestTime(slot, QuestManager::minDate());
  }
  rig.world.RunFrames(1);
  std::vector<Tree*> trees = Built<Tree>(rig);
  ASSERT_GE(trees.size(), 2u);
  // The search promises no road order, so the trees are sorted by x to make the first one the tree
  // the bot meets first.
  std::sort(trees.begin(), trees.end(),
            [](Tree* a, Tree* b) { return a->transform().position().x < b->transform().position().x; });
  Tree& first = *trees[0];
  const float at = first.transform().position().x, next = trees[1]->transform().position().x;
  ASSERT_TRUE(rig.world.RunUntil([&] { return first.beenTouched; }, 60 * 60)) << "the bot meets the tree at " << at;
  // The car must get 12 units past the first tree yet stay short of the second, or a second tree
  // could add to the count checked below.
  ASSERT_TRUE(rig.world.RunUntil([&] { return rig.car()->transform().position().x > at + 12; }, 20 * 60))
      << "the felled tree lets the car on";
  EXPECT_LT(rig.car()->transform().position().x, next) << "no other tree met yet";
  EXPECT_NE(first.fall(), Tree::Fall::None);
  rig.world.RunFrames(90);
  // The angle is taken the shorter way round, so a trunk at 350 degrees is 10 from upright and
  // fails, while one at 270 is 90 away and passes.
  EXPECT_GT(std::abs(engine::Mathf::DeltaAngle(first.trunk->rotation(), 0)), 45) << "it lies, not stands";
  EXPECT_EQ(QuestManager::GetQuestSavedData(0)[QuestManager::QuestDataMember_PROGRESS], 1);
}

// A gate of 12-1 moved under the standing car: the pillars rise and lift the
// car gently, then drop on green, for ever.
TEST(StageSolidProps, AGatesPillarsRiseUnderTheCarOnRedAndDropOnGreen) {
  StageRig rig("lvl_12_1", true, false, false);
  rig.world.RunFrames(1);
  std::vector<GateBuilding*> gates = Built<GateBuilding>(rig);
  ASSERT_FALSE(gates.empty());
  GateBuilding& gate = *gates.front();
  CarController& car = *rig.car();
  const float x = car._rigidbody2D->position().x;
  gate.transform().position({x, StageFile::Load("lvl_12_1").file->HeightAt(x)});
  engine::GameObject* body =
      gate.transform().Find("pillar body") ? &gate.transform().Find("pillar body")->gameObject() : nullptr;
  ASSERT_NE(body, nullptr);
  const float foot = gate.transform().position().y;
  using L = GateBuilding::LightColor;
  struct Sample {
    float at;
    L light;
    bool up;
  };
  // The cycle began a frame before the gate moved: red 0 to 2.5 s, green 2.5 to 4.
  const Sample samples[] = {
      {2.3f, L::Red, true}, {3.8f, L::Green, false}, {6.4f, L::Red, true}, {7.9f, L::Green, false}};
  float t = 0, fastestUp = 0;
  // The cycle is 4 s long, so 6.4 lies 2.4 s into the second round, still red, and 7.9 lies 3.9 s
  // into it, on green. Sampling late in each phase leaves the pillars time to finish moving.
  for (const Sample& s : samples) {
    while (t < s.at) {
      rig.world.RunFrames(1);
      t += 1 / 60.f;
      // The peak is taken every frame, since a short fling between two samples would otherwise go
      // unseen.
      fastestUp = std::max(fastestUp, car._rigidbody2D->velocity().y);
    }
    EXPECT_EQ(gate.light(), s.light) << s.at;
    const float top = body->transform().position().y + 2.6f;
    if (s.up) {
      EXPECT_GT(top, foot + 2) << s.at << ": risen out of the road";
    } else {
      EXPECT_LT(top, foot) << s.at << ": sunk below the road";
    }
  }
  EXPECT_GT(car._rigidbody2D->position().y, foot) << "the car stays on the road";
  EXPECT_LT(fastestUp, 5) << "lifted, not flung";
}

TEST(StageFields, WheatMudAndEscalatorZonesAreBuiltWhereTheFilesPutThem) {
  {
    // The braces end this rig's life before the next stage is built, so two stage worlds don't
    // exist at once.
    StageRig rig("lvl_1_1", true, false, false);
    rig.world.RunFrames(1);
    EXPECT_EQ(static_cast<int>(Built<Klas_Trigger>(rig).size()), EntitiesOfType("lvl_1_1", "zone", "wheat"));
  }
  {
    StageRig rig("lvl_9_1", true, false, false);
    rig.world.RunFrames(1);
    ASSERT_EQ(EntitiesOfType("lvl_9_1", "zone", "mud"), 1);
    auto mud = Built<MudTrigger>(rig);
    ASSERT_EQ(mud.size(), 1u);
    EXPECT_EQ(mud[0]->GetComponent<Water>()->type, Water::Type::Mud);
  }
  StageRig rig("lvl_15_1", true, false, false);
  rig.world.RunFrames(1);
  auto lifts = Built<ZombieEscalator>(rig);
  ASSERT_EQ(static_cast<int>(lifts.size()), EntitiesOfType("lvl_15_1", "zone", "escalator"));
  ASSERT_FALSE(lifts.empty());
  // Put under the car, the zone lets the car be.
  ZombieEscalator& lift = *lifts.front();
  // Half a second with the zone one unit below the car's body gives it time to act; its list must
  // stay empty and the car's upward speed under 1.
  lift.transform().position(rig.car()->_rigidbody2D->position() + engine::Vec2{0, -1});
  rig.world.RunFrames(30);
  EXPECT_TRUE(lift.zombies().empty()) << "only zombies meet the zone";
  EXPECT_LT(rig.car()->_rigidbody2D->velocity().y, 1);
}

// The picture is written while the next frame runs, hence the frame before the file is looked for.
// A kept copy replaces one of the same name, and its folder must already exist, or copy_file
// throws.
void KeepShot(StageRig& rig, const std::string& name) {
  auto path = rig.world.dataDir() / name;
  engine::render::RenderSystem::Get().RequestScreenshot(path.string());
  rig.world.RunFrames(1);
  ASSERT_TRUE(std::filesystem::exists(path)) << name;
  if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS"))
    std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
}

// Measures along x alone, so height on a hill doesn't count. With the car at 100 and props at 93
// and 104 the result is 4, which is within a limit of 5. With no props it stays at 1e9, so the
// moment isn't reached.
float DistanceToNearest(StageRig& rig, const std::vector<engine::Vec2>& at) {
  float best = 1e9f;
  const engine::Vec2 car = rig.car()->transform().position();
  for (engine::Vec2 p : at) best = std::min(best, std::abs(p.x - car.x));
  return best;
}

template <class T>
std::vector<engine::Vec2> Places(StageRig& rig) {
  std::vector<engine::Vec2> at;
  for (T* t : Built<T>(rig)) at.push_back(t->transform().position());
  return at;
}

// The bot drives a drawn stage to each prop; each moment is kept in English and German.
TEST(StageSolidProps, ScreensOfTheFallingTreeHaystackGateMagnetAndMudSpray) {
  struct Shot {
    const char* scene;
    const char* name;
    std::function<bool(StageRig&)> moment;
    int after;
  };
  const Shot shots[] = {
      {"lvl_9_1", "tree_falling",
       [](StageRig& rig) {
         auto trees = Built<Tree>(rig);
         return std::any_of(trees.begin(), trees.end(), [](Tree* t) { return t->beenTouched; });
       },
       20},
      {"lvl_1_1", "haystack", [](StageRig& rig) { return DistanceToNearest(rig, Places<Haystack>(rig)) < 5; }, 0},
      {"lvl_12_1", "gate", [](StageRig& rig) { return DistanceToNearest(rig, Places<GateBuilding>(rig)) < 9; }, 0},
      {"lvl_14_1", "magnet", [](StageRig& rig) { return DistanceToNearest(rig, Places<Magnet>(rig)) < 4; }, 0},
      {"lvl_9_1", "mud_spray",
       [](StageRig& rig) {
         auto* mud = rig.car()->GetComponent<CarTech_MudParticles>();
         return mud && mud->inMud;
       },
       25},
  };
  for (const Shot& s : shots) {
    StageRig rig(s.scene, true, true);
    rig.world.RunFrames(1);
    // The car is tested first because the moments dereference it. The limit is 7200 frames, two
    // minutes of stage time.
    ASSERT_TRUE(rig.world.RunUntil([&] { return rig.car() && s.moment(rig); }, 120 * 60)) << s.name;
    rig.world.RunFrames(s.after);
    // The language is static state that outlives the rig, so it is put back to 0 after both
    // pictures; otherwise the next stage would start in German.
    for (int language : {0, 1}) {
      TextManager::languageIdx = language;
      TextManager::ChangeLanguage(language);
      KeepShot(rig, std::string(s.name) + (language ? "_de.png" : "_en.png"));
    }
    TextManager::languageIdx = 0;
    TextManager::ChangeLanguage(0);
  }
}

}  // namespace
