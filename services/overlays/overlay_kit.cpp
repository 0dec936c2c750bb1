#include "services/overlays/overlay_kit.h"

#include "art/sprites.h"
#include "engine/core/core.h"
#include "engine/render/render_system.h"

namespace services::overlays {
namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;

Mode& TheMode() {
  static Mode m = Mode::Auto;
  return m;
}

}  // namespace

void SetMode(Mode m) { TheMode() = m; }
Mode mode() { return TheMode(); }

bool Enabled() {
  switch (TheMode()) {
    case Mode::Always:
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
  RectTransform& blocker = Filling("Backdrop", root);
  Flat(blocker, backdrop).raycastTarget = true;
  return root;
}

RectTransform& Element(const char* name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform& rt = CreateUIObject(name, parent, size);
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition(position);
  return rt;
}

RectTransform& Filling(const char* name, RectTransform& parent) {
  RectTransform& rt = CreateUIObject(name, parent);
  rt.Stretch();
  return rt;
}

Image& Picture(RectTransform& rt, const char* sprite, Color color, bool sliced) {
  Image& img = rt.gameObject().AddComponent<Image>();
  img.sprite = art::Sprites::Get(sprite);
  img.color = color;
  img.raycastTarget = false;
  if (sliced) {
    img.type = ImageType::Sliced;
    img.pixelsPerUnitMultiplier = 1.4f;
  }
  return img;
}

Image& Flat(RectTransform& rt, Color color) {
  Image& img = rt.gameObject().AddComponent<Image>();
  img.color = color;
  img.raycastTarget = false;
  return img;
}

Text& Label(RectTransform& rt, std::string text, float size, Color color, TextAlignment align, bool bold) {
  Text& t = rt.gameObject().AddComponent<Text>();
  t.text(std::move(text));
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  t.bold = bold;
  t.raycastTarget = false;
  return t;
}

Button& LabelButton(const char* name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size, const char* sprite,
                    std::string text, Color textColor) {
  RectTransform& rt = Element(name, parent, anchor, position, size);
  Picture(rt, sprite, Color::white(), true).raycastTarget = true;
  Label(Filling("Label", rt), std::move(text), size.y * 0.42f, textColor, TextAlignment::Center, true);
  return rt.gameObject().AddComponent<Button>();
}

}  // namespace services::overlays
