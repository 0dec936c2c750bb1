#include "scenes/loading_scene.h"

#include "art/backdrops.h"
#include "art/palette.h"
#include "art/sprites.h"
#include "core/startup/scene_loader.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "scenes/ui_build.h"

namespace scenes {
namespace {

namespace pal = art::palette;
namespace tw = engine::tween;
using namespace ui_build;

// Turns the loading wheel for as long as the screen shows.
class SpinForever : public engine::Component {
 public:
  float secondsPerTurn = 1.2f;
  void OnEnable() override {
    tw::LocalRotate(transform(), -360, secondsPerTurn, tw::RotateMode::FastBeyond360)
        .SetEase(tw::Ease::Linear)
        .SetLoops(-1, tw::LoopType::Incremental);
  }
  void OnDisable() override { tw::Kill(gameObject()); }
};

void BuildLoadingScene(engine::Scene& scene, art::BackdropTime time) {
  auto& loaderObject = scene.CreateGameObject("SceneLoader");
  auto& loader = loaderObject.AddComponent<SceneLoader>();

  auto& canvas = MakeCanvas(scene);
  Picture(FullScreen("Background", canvas), "").sprite = art::LoadingBackdrop(time);

  auto& panelRt = Box("TipPanel", canvas, {0, 70}, {1200, 330});
  auto& panel = Picture(panelRt, "panel");
  panel.type = engine::ui::ImageType::Sliced;
  auto& tipRt = Box("TipText", panelRt, {0, 0}, {1080, 260});
  loader.tipText = Label(tipRt, "", 50, engine::ui::TextAlignment::Center, pal::navyDeep);

  auto& iconRt = Box("LoadingIcon", canvas, {0, 360}, {150, 150});
  loader.loadingIcon = Picture(iconRt, "car_wheel");
  iconRt.gameObject().AddComponent<SpinForever>();

  auto& barBack = Box("ProgressBack", canvas, {0, -260}, {1100, 72});
  auto& back = Picture(barBack, "progress_bg");
  back.type = engine::ui::ImageType::Sliced;
  auto& fillRt = Box("ProgressFill", barBack, {0, 0}, {1076, 50});
  auto& fill = Picture(fillRt, "progress_fill");
  fill.type = engine::ui::ImageType::Filled;
  fill.fillMethod = engine::ui::FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.fillAmount = 0;
  loader.progressBar = fill;

  // Opaque at first: the screen fades in as the load begins and out as the target comes in.
  auto& overlay = Picture(FullScreen("FadeOverlay", canvas), "", engine::Color::black());
  loader.fadeOverlay = overlay;
}

}  // namespace

void BuildMenuToGameLoadingScene(engine::Scene& scene) { BuildLoadingScene(scene, art::BackdropTime::Day); }

void BuildGameToMenuLoadingScene(engine::Scene& scene) { BuildLoadingScene(scene, art::BackdropTime::Dusk); }

}  // namespace scenes
