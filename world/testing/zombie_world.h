#pragma once

// A flat road with the mini car and its stage controller, the blood and fire
// pools, and helpers that place and drive current zombies, for the zombies'
// tests. Everything it touches is reset when it goes.
#include <string>

#include "core/save/player_prefs_bridge.h"
#include "engine/anim/rig_file.h"
#include "engine/core/game_object_pool.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/testing/headless_world.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/testing/quest_world.h"
#include "services/services.h"
#include "services/testing/service_test.h"
#include "stage/testing/mini_car.h"
#include "world/zombies/zombie_effects.h"
#include "world/zombies/zombie_kinds.h"
#include "world/zombies/zombie_new.h"
#include "world/zombies/zombie_prefab.h"

namespace zombietest {

using engine::Vec2;

class ZombieWorld {
 public:
  ZombieWorld() {
    engine::Physics2D::ResetSettings();
    PlayerPrefsBridge::DeleteAll();
    services::Services::Reset();
    engine::anim::ClearRigCache();
    ResetStatics();
    stagetest::FlatRoad(w);
    m = stagetest::BuildMiniCar(w);
    m.level->bloodPool = &zombie_effects::MakeBloodPool(nullptr, 4);
    m.level->firePool = &zombie_effects::MakeFirePool(nullptr, 4);
  }
  ~ZombieWorld() {
    ResetStatics();
    PlayerPrefsBridge::DeleteAll();
    engine::Physics2D::ResetSettings();
    engine::anim::ClearRigCache();
  }
  static void ResetStatics() {
    ZombieNew::GetZombieSkinID = nullptr;
    QuestManager::I = nullptr;
    QuestManager::RuntimeInit();
    LevelController::zombieCoins = 0;
    LevelController::zombiesHit = 0;
    LevelController::gameLost = false;
  }

  /// A zombie standing (or hanging) at x, after its first frame.
  template <class Kind = SmallZombieNew>
  Kind& Place(ZombiePlacement::Kind kind, float x, float y = 0, int skin = 1, std::string animation = "walk") {
    ZombiePlacement p;
    p.kind = kind;
    p.position = {x, y};
    p.skin = skin;
    p.animation = std::move(animation);
    p.randomFall = false;
    p.triggerDepth = y + 1;
    ZombieNew* z = BuildZombie(p);
    w.RunFrames(1);
    return dynamic_cast<Kind&>(*z);
  }
  /// Drives the car at a steady velocity until `until` holds (or the frames run out).
  bool DriveUntil(Vec2 velocity, const std::function<bool()>& until, int frames = 120) {
    for (int i = 0; i < frames; ++i) {
      if (until()) return true;
      m.body().velocity(velocity);
      w.RunFrames(1);
    }
    return until();
  }
  void SetRemote(const std::string& json) {
    services::testing::WriteDataFile(w, "remote_config.json", json);
    auto& rc = services::Services::remoteConfig();
    services::testing::RunUntilDone(w, rc.InitializeOnlineServices());
    services::testing::RunUntilDone(w, rc.FetchConfigs({}, {}));
  }
  /// A quest manager whose slot i holds an any-car quest of types[i], far from its goal.
  void Quests(std::initializer_list<QuestManager::QuestTypes> types) {
    std::vector<QuestStaticData> defs;
    for (auto t : types) defs.push_back(quest_testing::Def(t, {999, 999, 999, 999}, {999, 999, 999, 999}));
    questDefs = quest_testing::Defs(defs);
    quests = &w.CreateGameObject("QuestManager").AddComponent<QuestManager>();
    quests->data = &questDefs;
    quests->Init();
    for (int slot = 0; slot < QuestManager::QUEST_COUNT; ++slot) {
      QuestManager::Record r = {slot < static_cast<int>(types.size()) ? slot : QuestManager::kNotReachable, 0, 0, -1};
      QuestManager::SetQuestSavedData(slot, r);
      QuestManager::SetNextQuestTime(slot, QuestManager::minDate());
    }
  }
  static int QuestProgress(int slot) {
    return QuestManager::GetQuestSavedData(slot)[QuestManager::QuestDataMember_PROGRESS];
  }
  static int Card(int type, const std::string& skin) {
    return PlayerPrefsBridge::GetInt("Collection_1_" + std::to_string(type) + "_" + skin, 0);
  }
  engine::GameObject* Bone(ZombieNew& z, const std::string& name) {
    return z.skeletonRoot ? z.skeletonRoot->Find(name) : nullptr;
  }

  engine::testing::HeadlessWorld w;
  stagetest::MiniCar m;
  QuestsData questDefs;
  QuestManager* quests = nullptr;
};

}  // namespace zombietest
