/*
 * Gives store tests a fixture that starts from cleared shared state, opens a scene and saves its
 * picture. SetUp runs before each test and registers the scenes, so a test calls Open first and
 * Shot afterwards. The managers reset here are static and would otherwise carry coins, purchases
 * or a language into the next test.
 */
#pragma once

// The store's development scenes drawn on a headless engine in a chosen
// language, from fresh stand-ins, a fresh shop clock and an empty wallet; the
// pictures are kept with HILLHORDE_KEEP_SHOTS=DIR.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/text/text_manager.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "scenes/scene_registry.h"
#include "services/service_script.h"
#include "services/services.h"
#include "store/ads/ad_manager.h"
#include "store/shop/iap_manager.h"
#include "store/shop/shop_clock.h"
#include "store/shop/store_data.h"

class StoreScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    services::ServiceScript::Clear();
    services::Services::Reset();
    AdManager::Reset();
    IAPManager::I = nullptr;
    GameDataManager::I = nullptr;
    BalanceManager::loaded = false;
    BalanceManager::coins = BalanceManager::gems = 0;
    ShopClock::Reset();
    StoreData::ReloadShared();
    rs.UseHeadless(1280, 720);
    scenes::RegisterAll(world.scenes());
  }
  void TearDown() override {
    AdManager::Reset();
    TextManager::languageIdx = 0;
    TextManager::ChangeLanguage(0);
  }
  // The language is switched before the scene loads, so labels filled during loading use it. The
  // frames then give the screen time to settle.
  void Open(const std::string& scene, int language, int frames = 80) {
    TextManager::languageIdx = language;
    TextManager::ChangeLanguage(language);
    world.LoadScene(scene);
    world.RunFrames(frames);
  }
  void Shot(const std::string& name) {
    auto path = world.dataDir() / (name + ".png");
    rs.RequestScreenshot(path.string());
    // The request is served when a frame is drawn, so the file exists after this frame and not
    // before.
    world.RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    if (const char* keep = std::getenv("HILLHORDE_KEEP_SHOTS")) {
      std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  engine::testing::HeadlessWorld world;
  engine::render::RenderSystem& rs = engine::render::RenderSystem::Get();
};
