/*
 * Decides whether overlays may appear and supplies the parts they share. Enabled weighs the mode
 * against the running engine and its window. MakeOverlayCanvas sets up the root with the canvas
 * group that FadeOutAndDestroy later uses to take the overlay down.
 */
#include "services/overlays/overlay_kit.h"

#include "engine/core/core.h"
#include "engine/core/static_resets.h"
#include "engine/render/render_system.h"
#include "engine/tween/tweens.h"

namespace services::overlays {
namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;
namespace tw = engine::tween;

Mode& TheMode() {
  static Mode m = Mode::Auto;
  return m;
}

// Registered during static initialisation, so a mode set in one run goes back to Auto when the
// static resets run.
[[maybe_unused]] const int kModeReset = engine::StaticResets::Add([] { TheMode() = Mode::Auto; });

}  // namespace

void SetMode(Mode m) { TheMode() = m; }
Mode mode() { return TheMode(); }

bool Enabled() {
  switch (TheMode()) {
    case Mode::Always:
      // Even a forced overlay is made of engine objects, so it needs a current engine.
      return engine::Engine::HasCurrent();
    case Mode::Never:
      return false;
    default:
      break;
  }
  if (!engine::Engine::HasCurrent()) return false;
  // Asked without making a render system: a run that draws nothing has no window.
  auto* render = engine::Engine::Current().FindSystem<engine::render::RenderSystem>();
  return render && render->hasWindow();
}

RectTransform& MakeOverlayCanvas(const std::string& name, int sortingOrder, Color backdrop) {
  engine::GameObject& go = engine::CreateGameObject(name);
  engine::DontDestroyOnLoad(go);
  Canvas& canvas = go.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  go.AddComponent<CanvasGroup>();
  RectTransform& root = canvas.rectTransform();
  // The first child lies beneath whatever the caller adds later. Flat turns raycasts off, so they
  // are switched on here to block the game.
  RectTransform& blocker = Filling("Backdrop", root);
  Flat(blocker, backdrop).raycastTarget = true;
  return root;
}

void FadeOutAndDestroy(engine::GameObject& overlay, CanvasGroup* group, float seconds) {
  if (!group) {
    engine::Destroy(overlay);
    return;
  }
  // Stops a fade-in that may still be running, which would otherwise pull alpha the other way.
  tw::Kill(*group);
  group->blocksRaycasts = false;
  group->interactable = false;
  // The overlay may be destroyed by other means before the fade ends; the reference then tests
  // false and nothing is destroyed twice.
  engine::Ref<engine::GameObject> self = overlay;
  tw::FadeAlpha(*group, 0, seconds).OnComplete([self] {
    if (self) engine::Destroy(*self);
  });
}

Button& LabelButton(const char* name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size, const char* sprite,
                    std::string text, Color textColor) {
  RectTransform& rt = Element(name, parent, anchor, position, size);
  Picture(rt, sprite, Color::white(), true).raycastTarget = true;
  // The text scales with the button: a height of 120 gives a font size of 50.4.
  Label(Filling("Label", rt), std::move(text), size.y * 0.42f, textColor, TextAlignment::Center, true);
  return rt.gameObject().AddComponent<Button>();
}

}  // namespace services::overlays
