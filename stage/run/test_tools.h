#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
namespace render {
class AnimationClip;
class ParticleSystem;
}  // namespace render
namespace ui {
class Text;
}
}  // namespace engine
class GameData;

// Development tools for test scenes; the game's own flow never calls them.

/// Plays a recorded ghost car over a run, or records one. Recordings are not
/// shipped, so in control mode it plays nothing when the stage has none.
class GhostRaceRecorder : public engine::Component {
 public:
  enum class Mode { Record = 0, Control = 1 };
  /// The newest recorder.
  static inline engine::Ref<GhostRaceRecorder> I;
  /// Frames a second a recording keeps.
  static constexpr int RecordingFPS = 5;

  bool _running = false;
  std::shared_ptr<engine::render::AnimationClip> _clip;
  engine::Ref<engine::GameObject> ghostCar;
  Mode _mode = Mode::Control;

  void Awake() override { I = this; }
  /// "GhostsData/{level}_{section}".
  static std::string ClipPathInResources();
  static std::string ClipPath() { return "Assets/Resources/" + ClipPathInResources(); }
  void StartRunning();
  void StopRunning() { _running = false; }
  /// The balance asset's log of what every stage's ghost would weigh at our frame rate.
  static void LogRecordingBudget(const GameData& data);
};

/// Switches the test stage's pillars and wind on and off; both choices are stored.
class Testing_PillarsAndWind : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> pillars_text;
  engine::Ref<engine::ui::Text> wind_text;
  std::vector<engine::Ref<engine::GameObject>> pillars;
  std::vector<engine::Ref<engine::GameObject>> winds;

  void Start() override;
  void TogglePillars();
  void ToggleWind();
  void UpdatePillars();
  void UpdateWind();
  void UpdateColor();
  static bool PillarsOn();
  static bool WindOn();
};

/// Takes the current car back to no upgrades.
class TestingResetUpgrades : public engine::Component {
 public:
  /// Raised after the reset is stored; the garage refreshes its cards and car on it.
  static inline engine::Event<> UpgradesReset;
  void ResetUpgrades();
};

/// Plays both barrels' explosion effects at once, to look at a blast without setting one off.
class Debug_Exploder : public engine::Component {
 public:
  /// The two barrels' explosion particles.
  engine::Ref<engine::render::ParticleSystem> sys1;
  engine::Ref<engine::render::ParticleSystem> sys2;
  void Explode();
};

/// A placeholder the test scenes carry; it does nothing.
class EditorLevelLoader : public engine::Component {};
