#include "scenes/loading_scene.h"

#include <algorithm>

#include "art/backdrops.h"
#include "art/palette.h"
#include "art/sprites.h"
#include "core/startup/scene_loader.h"
#include "core/text/text_manager.h"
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

// Shows a filled image's amount as a nine-slice bar that grows, so the bar keeps
// its round ends at every length.
class SlicedFill : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> source;
  engine::Ref<engine::ui::RectTransform> bar;
  float fullWidth = 0, minWidth = 0;
  void LateUpdate() override {
    if (!source || !bar) return;
    float amount = std::clamp(source->fillAmount, 0.f, 1.f);
    bar->gameObject().SetActive(amount > 0);
    float width = std::max(minWidth, fullWidth * amount);
    bar->sizeDelta = {width, bar->sizeDelta.y};
    bar->anchoredPosition({(width - fullWidth) / 2, 0});
  }
};

void BuildLoadingScene(engine::Scene& scene, art::BackdropTime time) {
  // Opened by name, no splash has read the texts: the tip would come out empty.
  TextManager::EnsureTexts();
  auto& loaderObject = scene.CreateGameObject("SceneLoader");
  auto& loader = loaderObject.AddComponent<SceneLoader>();

  auto& canvas = MakeCanvas(scene);
  Picture(FullScreen("Background", canvas), "").sprite = art::LoadingBackdrop(time);

  auto& panelRt = Box("TipPanel", canvas, {0, 70}, {1200, 330});
  auto& panel = Picture(panelRt, "panel");
  panel.type = engine::ui::ImageType::Sliced;
  auto& tipRt = Box("TipText", panelRt, {0, 0}, {1080, 260});
  loader.tipText = Label(tipRt, "", 50, pal::navyDeep);

  auto& iconRt = Box("LoadingIcon", canvas, {0, 360}, {150, 150});
  loader.loadingIcon = Picture(iconRt, "car_wheel");
  iconRt.gameObject().AddComponent<SpinForever>();

  auto& barBack = Box("ProgressBack", canvas, {0, -260}, {1100, 72});
  auto& back = Picture(barBack, "progress_bg");
  back.type = engine::ui::ImageType::Sliced;
  // The loader fills an invisible filled image; the bar drawn follows it.
  auto& amountRt = Box("Progress", barBack, {0, 0}, {1076, 50});
  auto& amount = Picture(amountRt, "", engine::Color::white().WithAlpha(0));
  amount.type = engine::ui::ImageType::Filled;
  amount.fillMethod = engine::ui::FillMethod::Horizontal;
  amount.fillAmount = 0;
  loader.progressBar = amount;
  auto& fillRt = Box("ProgressFill", amountRt, {0, 0}, {1076, 50});
  Picture(fillRt, "progress_fill").type = engine::ui::ImageType::Sliced;
  auto& follow = amountRt.gameObject().AddComponent<SlicedFill>();
  follow.source = amount;
  follow.bar = fillRt;
  follow.fullWidth = 1076;
  follow.minWidth = 40;

  // Opaque at first: the screen fades in as the load begins and out as the target comes in.
  auto& overlay = Picture(FullScreen("FadeOverlay", canvas), "", engine::Color::black());
  loader.fadeOverlay = overlay;
}

}  // namespace

void BuildMenuToGameLoadingScene(engine::Scene& scene) { BuildLoadingScene(scene, art::BackdropTime::Day); }

void BuildGameToMenuLoadingScene(engine::Scene& scene) { BuildLoadingScene(scene, art::BackdropTime::Dusk); }

}  // namespace scenes
