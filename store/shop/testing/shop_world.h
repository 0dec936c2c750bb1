#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/save/testing/started_save.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_writer.h"
#include "engine/testing/headless_world.h"
#include "services/overlays/overlay_kit.h"
#include "services/service_script.h"
#include "services/services.h"
#include "store/shop/iap_manager.h"
#include "store/shop/shop_clock.h"
#include "store/shop/store_data.h"

namespace shop_testing {

/// A started game as the splash leaves it, for the shop's tests: the save
/// running in the world's data folder, the progress record, the wallet read and
/// the purchase holder started. Every static the shop reads is reset first, and
/// a world made on a copy of another's files is a restart of that game.
class ShopWorld {
 public:
  struct Snapshot;
  /// A fresh game, or a restart from the files of `from`.
  explicit ShopWorld(const Snapshot* from = nullptr, bool startStore = true) {
    if (from) Restore(*from);
    ResetStatics();
    save = &save_testing::StartSaveManager(world);
    data = &world.CreateGameObject("GameData").AddComponent<GameDataManager>();
    BalanceManager::LoadBalance();
    TextManager::languageIdx = 0;
    TextManager::ChangeLanguage(0);
    if (startStore) StartStore();
  }
  ~ShopWorld() {
    services::overlays::SetMode(services::overlays::Mode::Auto);
    services::ServiceScript::Clear();
    IAPManager::I = nullptr;
  }
  ShopWorld(const ShopWorld&) = delete;
  ShopWorld& operator=(const ShopWorld&) = delete;

  /// The purchase holder, started; true when the store came up.
  bool StartStore() {
    iap = &world.CreateGameObject("IAPManager").AddComponent<IAPManager>();
    return world.RunUntil([&] { return iap->_waitingTaskFinished; }, 120) && iap->_isInitialized;
  }

  static void ResetStatics() {
    services::ServiceScript::Clear();
    services::Services::Reset();
    IAPManager::I = nullptr;
    GameDataManager::I = nullptr;
    BalanceManager::coins = BalanceManager::gems = 0;
    BalanceManager::coinDoubler = 1;
    BalanceManager::loaded = false;
    GameDataManager::ShowTutorial = false;
    ShopClock::Reset();
    StoreData::ReloadShared();
  }

  /// An int as savedata.json on disk holds it (not the store in memory).
  std::optional<int> SavedInt(const std::string& key) const { return SavedIntIn(world.dataDir(), key); }
  static std::optional<int> SavedIntIn(const std::filesystem::path& dir, const std::string& key) {
    engine::platform::WaitForWrites();
    std::ifstream in(dir / "savedata.json");
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto& keys = j["ints"]["_keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == key) return j["ints"]["_values"][i].get<int>();
    }
    return std::nullopt;
  }

  /// The files of a game at one moment, to restart from them as after a kill.
  struct Snapshot {
    std::string save, purchases;
  };
  Snapshot Take() const { return {Read("savedata.json"), Read("purchases.json")}; }
  void Restore(const Snapshot& s) {
    Write("savedata.json", s.save);
    Write("purchases.json", s.purchases);
  }

  engine::testing::HeadlessWorld world;
  SaveManager* save = nullptr;
  GameDataManager* data = nullptr;
  IAPManager* iap = nullptr;

 private:
  std::string Read(const char* name) const {
    // What the game has saved by now, its queued writes landed.
    engine::platform::WaitForWritesOf(world.dataDir() / name);
    std::ifstream in(world.dataDir() / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const char* name, const std::string& text) {
    if (text.empty()) {
      std::filesystem::remove(world.dataDir() / name);
      return;
    }
    std::ofstream(world.dataDir() / name) << text;
  }
};

}  // namespace shop_testing
