#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

/// The loader of the two loading scenes and of the splash: shows a random
/// tip, loads the target in the background behind a fade and a progress bar
/// and lets it in after a short pause. Start-up services that must finish
/// first register waiting tasks, which hold the load until each is complete.
class SceneLoader : public engine::Component {
 public:
  /// Start loading at the first frame; the splash's loader waits for its logo instead.
  bool loadOnStart = true;
  engine::Ref<engine::ui::Image> loadingIcon;
  engine::Ref<engine::ui::Text> loadingText;
  /// Filled image: its fill shows the progress, 0 to 1.
  engine::Ref<engine::ui::Image> progressBar;
  /// Full-screen overlay, faded in and out.
  engine::Ref<engine::ui::Image> fadeOverlay;
  /// Optional; receives a random tip.
  engine::Ref<engine::ui::Text> tipText;
  /// Real seconds after the load completed, before the scene comes in.
  float waitOnLoadEnd = 0.25f;
  float fadeInDuration = 0.25f;
  float fadeOutDuration = 0.25f;
  /// The scene that was active when loading began (kept, never read).
  std::string currentScene;
  std::shared_ptr<engine::AsyncOperation> operation;
  std::string sceneToLoad;

  static inline int _waitForTasks = 0;
  static inline int _completedTasks = 0;

  /// A start-up service that the splash must wait for: register once at its
  /// start, complete once when it succeeded or failed.
  static void RegisterWaitingTask();
  static void CompleteWaitingTask();

  /// Resets both waiting-task counters: only registrations after this loader count.
  void Awake() override;
  void Start() override;

  /// Begins loading SceneController::sceneToLoad.
  void LoadScene();
  /// One of the loading tips, never the one shown last.
  static std::string GetRandomTip();
  /// The bar's cap while loading: only the menu's load is shown to its end.
  static float ProgressCap(const std::string& sceneName) { return sceneName == "menu" ? 1.f : 0.7f; }

  engine::Routine LoadAsync(std::string sceneName);

 private:
  bool DoneLoading() const;
  void FadeIn();
  void FadeOut();
  void ShowLoadingVisuals();
  void ShowCompletionVisuals();
  void SetBar(float fill);
};
