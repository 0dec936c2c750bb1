#include "scenes/splash_scene.h"

#include "art/logo.h"
#include "art/palette.h"
#include "art/sounds/sound_bank.h"
#include "core/data/fetch_remote_config.h"
#include "core/data/game_data_manager.h"
#include "core/startup/long_task_manager.h"
#include "core/startup/notifications_object.h"
#include "core/startup/splash_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "progression/chests/chests_manager.h"
#include "progression/collection/collection_manager.h"
#include "progression/quests/quest_manager.h"
#include "progression/quests/quest_pass_manager.h"
#include "scenes/ui_build.h"
#include "stage/run/game_controller.h"
#include "store/ads/ad_mediation_init.h"
#include "store/ads/attribution_init.h"
#include "store/boxes/box_reward_generator.h"
#include "store/shop/iap_manager.h"

namespace scenes {
namespace {

namespace pal = art::palette;
using namespace ui_build;

// The logo grows from this to 0.8 and fades in from nothing.
constexpr float kLogoStartScale = 0.62f;
// At its full 0.8 the logo spans a bit over half the screen.
constexpr float kLogoBoxScale = 1.4f;

void BuildLogoScreen(engine::Scene& scene, SplashLoader& splash, SceneLoader& loader) {
  auto& canvas = MakeCanvas(scene);
  Picture(FullScreen("Background", canvas), "", pal::navyDeep);
  auto& logoRt =
      Box("QuorvelLogo", canvas, {0, 20}, {art::kLogoWidth * kLogoBoxScale, art::kLogoHeight * kLogoBoxScale});
  auto& logo = Picture(logoRt, "");
  logo.sprite = art::Logo();
  logo.preserveAspect = true;
  logo.color = engine::Color::white().WithAlpha(0);
  logoRt.localScale({kLogoStartScale, kLogoStartScale});
  splash.quorvelLogoImg = logo;
  // The splash's hand-over fades to its own background colour, so nothing flashes.
  auto& overlay = Picture(FullScreen("FadeOverlay", canvas), "", pal::navyDeep.WithAlpha(0));
  overlay.gameObject().SetActive(false);
  loader.fadeOverlay = overlay;
}

}  // namespace

void BuildSplashScene(engine::Scene& scene) {
  // Creation order is the start-up tasks' order: the record first, the load sequence
  // next, then attribution; the reminders subscribe on their first frame.
  scene.CreateGameObject("GameDataManager").AddComponent<GameDataManager>();
  // The start-up tasks may ask for the sections' chests.
  scene.CreateGameObject("ChestsManager").AddComponent<ChestsManager>();
  // The card counts outlive the splash: the menu and every stage read and raise them.
  CollectionManager::Ensure(scene);

  auto& splashObject = scene.CreateGameObject("SplashLoader");
  auto& loader = splashObject.AddComponent<SceneLoader>();
  loader.loadOnStart = false;
  auto& splash = splashObject.AddComponent<SplashLoader>();
  splash.sceneLoader = loader;
  auto& sound = splashObject.AddComponent<engine::AudioSource>();
  sound.clip = art::sounds::GetClip("logo_sting");
  splash.audioSource = sound;

  scene.CreateGameObject("LongTaskManager").AddComponent<LongTaskManager>();
  scene.CreateGameObject("GameController").AddComponent<GameController>();
  scene.CreateGameObject("QuestManager").AddComponent<QuestManager>();
  // One pass for the whole run: loaded here, read by the menu's quest window.
  auto& questPass = scene.CreateGameObject("QuestPassManager");
  questPass.AddComponent<QuestPassManager>();
  engine::DontDestroyOnLoad(questPass);
  scene.CreateGameObject("AttributionInit").AddComponent<AttributionInit>();
  scene.CreateGameObject("NotificationsObject").AddComponent<NotificationsObject>();
  scene.CreateGameObject("FetchRemoteConfig").AddComponent<FetchRemoteConfig>();
  scene.CreateGameObject("AdMediationInit").AddComponent<AdMediationInit>();
  scene.CreateGameObject("IAPManager").AddComponent<IAPManager>();
  scene.CreateGameObject("BoxRewardGenerator").AddComponent<BoxRewardGenerator>();

  BuildLogoScreen(scene, splash, loader);
}

}  // namespace scenes
