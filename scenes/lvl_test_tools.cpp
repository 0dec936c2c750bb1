/*
 * Adds test aids to the development stage and ties them to keys. AddLvlTestTools makes the props,
 * hands them to the tool components, and gives those components to DevToolKeys, which turns a key
 * press into a call on one of them. The letters shown in the labels are written separately from
 * the keys polled in Update, so a change of key has to be made in both places.
 */
#include "scenes/lvl_test_tools.h"

#include <fmt/format.h>

#include <string>

#include "art/palette.h"
#include "core/data/game_data_manager.h"
#include "core/text/localization_manager.h"
#include "core/text/text_manager.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "scenes/obstacle_prefabs.h"
#include "scenes/test_road.h"
#include "scenes/ui_build.h"
#include "stage/run/test_tools.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;
namespace pal = art::palette;

/// Past the finish line, where the bot's runs never reach.
constexpr float kBarrelsX = 392;

// Each reference is tested before use, so a key whose tool was not set does nothing.
class DevToolKeys : public engine::Component {
 public:
  engine::Ref<Debug_Exploder> exploder;
  engine::Ref<Testing_PillarsAndWind> switches;
  engine::Ref<TestingResetUpgrades> reset;

  void Update() override {
    auto& input = engine::InputSystem::Get();
    if (input.key(engine::Key::X).pressedThisFrame && exploder) exploder->Explode();
    if (input.key(engine::Key::P).pressedThisFrame && switches) switches->TogglePillars();
    if (input.key(engine::Key::O).pressedThisFrame && switches) switches->ToggleWind();
    // The reload follows the reset, so the stage is built again after the upgrades have changed.
    if (input.key(engine::Key::Z).pressedThisFrame && reset) {
      reset->ResetUpgrades();
      engine::Engine::Current().scenes().ReloadActive();
    }
  }
};

// The foot is sunk 0.5 into the road, so a slope under its width shows no gap. It is a drawing
// without a collider, sorted far back, and the car passes in front.
GameObject& Pillar(engine::Scene& scene, float x) {
  GameObject& o = scene.CreateGameObject("pillar");
  o.transform().position({x, TestRoad::Height(x) - 0.5f});
  auto& shape = o.AddComponent<render::ShapeRenderer>();
  // Added before the stone and 0.07 wider on each side, so its rim shows as an outline; the cap
  // covers the 0.1 it rises above the stone.
  const Vec2 ink[] = {{-0.45f, 0}, {0.45f, 0}, {0.45f, 6.1f}, {-0.45f, 6.1f}};
  const Vec2 stone[] = {{-0.38f, 0}, {0.38f, 0}, {0.38f, 6}, {-0.38f, 6}};
  const Vec2 cap[] = {{-0.7f, 6}, {0.7f, 6}, {0.7f, 6.5f}, {-0.7f, 6.5f}};
  shape.AddPolygon(ink, pal::ink);
  shape.AddPolygon(stone, pal::steel);
  shape.AddPolygon(cap, pal::steelDeep);
  shape.sortingOrder = -50;
  return o;
}

// Only particles are made here; no force on the car is set up. The emitter is 3 above the road
// with a radius of 2.5, so it spans heights of 0.5 to 5.5.
GameObject& Wind(engine::Scene& scene, float x) {
  GameObject& o = scene.CreateGameObject("wind");
  o.transform().position({x, TestRoad::Height(x) + 3});
  o.transform().rotation(90);
  auto& ps = o.AddComponent<render::ParticleSystem>();
  // With lifetimes of 0.8 to 1.4 seconds, 12 a second keeps about 13 particles alive.
  ps.rateOverTime = 12;
  ps.startSpeed = {6, 9};
  ps.startLifetime = {0.8f, 1.4f};
  ps.startSize = {0.15f, 0.3f};
  ps.shape = render::ParticleShape::Circle;
  ps.shapeRadius = 2.5f;
  ps.simulationSpace = render::ParticleSpace::World;
  ps.startColor = render::Gradient(engine::Color{1, 1, 1, 0.7f});
  ps.colorOverLifetime = render::Gradient(engine::Color::white(), engine::Color{1, 1, 1, 0});
  ps.sortingOrder = 40;
  return o;
}

// The id is both the object's name and the text key. The text is read once, while the label is
// built, so the language must be loaded before this is called.
engine::ui::Text& SwitchLabel(engine::ui::RectTransform& canvas, const char* id, const char* key, float y) {
  auto& box = ui_build::Box(id, canvas, {-640, y}, {560, 56});
  std::string text = TextManager::GetTextOriginalCasing(id);
  return art::ui_parts::FittedLabel(box, fmt::format("{} [{}]", text, key), 40, engine::Color::white(),
                                    engine::ui::TextAlignment::Left);
}

}  // namespace

void AddLvlTestTools(engine::Scene& scene) {
  GameObject& tools = scene.CreateGameObject("TestTools");
  auto& barrels = tools.AddComponent<Debug_Exploder>();
  GameObject* made[2] = {};
  // The red barrel stands at x 392 and the fire one at 395, each 0.6 above the road.
  for (int i = 0; i < 2; ++i) {
    float x = kBarrelsX + 3.f * static_cast<float>(i);
    made[i] = &obstacle_prefabs::Barrel(tools.transform(),
                                        i == 0 ? BarrelID::BarrelType::Red : BarrelID::BarrelType::Fire, true);
    made[i]->transform().position({x, TestRoad::Height(x) + 0.6f});
  }
  // The exploder borrows the barrels' own particles, so the barrels are made first. This relies on
  // each returned object carrying a ::Barrel, the global class.
  barrels.sys1 = made[0]->GetComponent<::Barrel>()->explosionParticles;
  barrels.sys2 = made[1]->GetComponent<::Barrel>()->explosionParticles;

  auto& switches = tools.AddComponent<Testing_PillarsAndWind>();
  // The switch component learns of pillars and winds through these lists alone; one created but
  // not added would be unknown to it.
  for (float x : {30.f, 60.f, 95.f, 140.f}) switches.pillars.emplace_back(&Pillar(scene, x));
  for (float x : {70.f, 180.f}) switches.winds.emplace_back(&Wind(scene, x));
  // Started on its own the stage has no boot to load the texts.
  if (LocalizationManager::i().localizedContent.empty()) TextManager::InitLanguage();
  auto& canvas = ui_build::MakeCanvas(scene, "TestToolsCanvas", 5);
  // The rows are 60 apart and each box is 56 high, which leaves a gap of 4 between them.
  switches.pillars_text = &SwitchLabel(canvas, "TESTING_PILLARS", "P", 470);
  switches.wind_text = &SwitchLabel(canvas, "TESTING_WIND", "O", 410);

  auto& keys = tools.AddComponent<DevToolKeys>();
  keys.exploder = &barrels;
  keys.switches = &switches;
  keys.reset = &tools.AddComponent<TestingResetUpgrades>();
  auto& ghost = tools.AddComponent<GhostRaceRecorder>();
  ghost.StartRunning();
  tools.AddComponent<EditorLevelLoader>();
  // The budget is worked out from the record's data, so it is skipped when there is no record.
  if (GameDataManager::I) GhostRaceRecorder::LogRecordingBudget(GameDataManager::I->gameData);
}

}  // namespace scenes
