// Hill Horde: starts the engine in a window or headless and runs the game.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/input_trace.h"
#include "app/options.h"
#include "art/overlay_style.h"
#include "core/ui/button_focus.h"
#include "core/ui/layers.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/assets.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"
#include "scenes/lvl_test_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/stage_scenes.h"
#include "services/local_notifications.h"

namespace {

constexpr int kDefaultHeadlessFrames = 600;
/// Headless autoplay without --frames runs the stage to its end, for at most 20 minutes of play.
constexpr int kLongestHeadlessRun = 60 * 60 * 20;
constexpr int kAfterTheRun = 120;
/// The result screen's dimmer, slide and count-up, at most.
constexpr int kLongestResultCount = 60 * 30;

// Without its data the game would run on built-in defaults (a car with no wheels): stop and say where it looked.
bool AssetsFound() {
  if (engine::platform::AssetsFolderFound()) return true;
  std::cerr << "hillhorde: the game's assets folder was not found; looked in:\n";
  for (const auto& place : engine::platform::AssetsFolderCandidates()) std::cerr << "  " << place.string() << "\n";
  std::cerr << "Set HILLHORDE_ASSETS to the assets folder of the source tree or of the installed game.\n";
  return false;
}

int Run(const app::Options& opt) {
  if (!AssetsFound()) return 1;
  engine::LogInfo("Assets folder: " + engine::platform::AssetsFolder().string());
  if (!opt.dataDir.empty()) engine::platform::SetDataFolder(opt.dataDir);
  if (!opt.openedFromNotification.empty()) services::LocalNotifications::SetLaunchIntent(opt.openedFromNotification);
  bool headless = opt.headless;
  std::unique_ptr<engine::render::Renderer> window;
  if (!headless) {
    window = engine::render::Renderer::CreateWindow();
    if (!window) {
      std::cerr << "hillhorde: no display; running headless\n";
      headless = true;
    }
  }
  uint64_t seed =
      opt.seed ? *opt.seed
               : (headless ? 1 : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::Random::InitState(seed);
  engine::AudioSystem::UseDevice(!headless);
  engine::Physics2D::debugDraw(opt.physicsDebug);

  std::unique_ptr<engine::FrameClock> clock;
  if (headless) {
    clock = std::make_unique<engine::FixedFrameClock>();
  } else {
    clock = std::make_unique<engine::RealFrameClock>();
  }
  engine::Engine eng(std::move(clock));
  auto& render = engine::render::RenderSystem::Get();
  if (window) {
    render.UseRenderer(std::move(window));
  } else {
    render.UseHeadless(1280, 720);
  }
  Layers::RegisterNames();
  art::InstallOverlayStyle();
  auto& input = engine::InputSystem::Get();  // listens from the first frame on
  ButtonFocus::Get();                        // the keyboard's way through every screen
  if (opt.traceInput) InputTrace::Get();
  if (!opt.virtualGamepad.empty() && !engine::VirtualGamepad::Get().Listen(opt.virtualGamepad)) {
    std::cerr << "hillhorde: cannot read " << opt.virtualGamepad << "\n";
    return 2;
  }
  if (render.renderer().isWindow()) {
    // Pointers speak the letterboxed picture's pixels, as the UI and cameras do.
    input.windowToScreen = [&render](engine::Vec2 p) { return render.renderer().WindowPointToOutput(p); };
  }
  scenes::RegisterAll(eng.scenes());
  scenes::SetAutoplay(opt.autoplay);
  std::string first = opt.scene.empty() ? eng.scenes().sceneName(0) : opt.scene;
  if (!eng.scenes().HasScene(first)) {
    std::cerr << "hillhorde: no scene named '" << first << "'\n";
    return 2;
  }
  eng.scenes().LoadScene(first);
  int frames = opt.frames > 0 ? opt.frames : (headless ? kDefaultHeadlessFrames : 0);
  if (headless && opt.autoplay && opt.frames <= 0) {
    // The bot's run to its end, and a moment after it, however long the stage.
    eng.RunUntil(scenes::StageRunOver, kLongestHeadlessRun);
    eng.RunUntil(scenes::StageResultSettled, kLongestResultCount);
    frames = kAfterTheRun;
  }
  if (frames > 0) {
    // The screenshot is of the last frame, so only that one is drawn headless.
    eng.RunFrames(frames - 1);
    if (!opt.screenshot.empty()) render.RequestScreenshot(opt.screenshot);
    eng.RunFrames(1);
  } else {
    eng.Run();
    if (!opt.screenshot.empty()) render.RequestScreenshot(opt.screenshot);
  }
  // Quit came first: picture the state the game stopped in.
  if (render.screenshotPending()) render.DrawFrame();
  eng.SendApplicationQuit();
  // Whatever the quit queued is on disk before the process ends.
  engine::platform::WaitForWrites();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "hillhorde: " << parsed.error << "\n" << app::Usage() << "\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::Usage() << "\n";
    return 0;
  }
  return Run(parsed.options);
}
