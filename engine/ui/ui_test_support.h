#pragma once

// A canvas on a headless engine for the UI's tests: a 1920 × 1080 output (so
// one canvas unit is one pixel unless a test asks for another size) and
// helpers that build elements and send pointers in screen points (y up).

#include <string>

#include "engine/core/core.h"
#include "engine/render/render_system.h"
#include "engine/testing/headless_world.h"
#include "engine/ui/ui.h"

namespace engine::ui::test {

class UiWorld {
 public:
  explicit UiWorld(int width = 1920, int height = 1080) {
    render::RenderSystem::Get().UseHeadless(width, height);
    auto& go = world.CreateGameObject("Canvas");
    canvas = &go.AddComponent<Canvas>();
    root = &canvas->rectTransform();
  }

  /// An element centred at `centre` (canvas units from the canvas centre) of the given size.
  RectTransform& Box(const std::string& name, Vec2 centre, Vec2 size, RectTransform* parent = nullptr) {
    RectTransform& rt = CreateUIObject(name, parent ? *parent : *root, size);
    rt.anchoredPosition(centre);
    return rt;
  }
  Image& Picture(const std::string& name, Vec2 centre, Vec2 size, Color color = Color::white(),
                 RectTransform* parent = nullptr) {
    RectTransform& rt = Box(name, centre, size, parent);
    Image& img = rt.gameObject().AddComponent<Image>();
    img.color = color;
    return img;
  }

  /// One frame with this pointer sample (position in screen points, y up).
  static PointerSample Sample(Vec2 at, bool down, bool pressed, bool released, int id = kMousePointerId) {
    float h = static_cast<float>(render::RenderSystem::Get().renderer().height());
    PointerSample s;
    s.id = id;
    s.kind = id == kMousePointerId ? PointerKind::Mouse : PointerKind::Touch;
    s.position = {at.x, h - at.y};
    s.down = down;
    s.pressedThisFrame = pressed;
    s.releasedThisFrame = released;
    return s;
  }
  void Pointer(Vec2 at, bool down, bool pressed, bool released, int id = kMousePointerId) {
    EventSystem::Get().InjectPointer(Sample(at, down, pressed, released, id));
    world.RunFrames(1);
  }
  void Press(Vec2 at, int id = kMousePointerId) { Pointer(at, true, true, false, id); }
  void Hold(Vec2 at, int id = kMousePointerId) { Pointer(at, true, false, false, id); }
  void Release(Vec2 at, int id = kMousePointerId) { Pointer(at, false, false, true, id); }
  void Hover(Vec2 at, int id = kMousePointerId) { Pointer(at, false, false, false, id); }
  void Tap(Vec2 at, int id = kMousePointerId) { Pointer(at, false, true, true, id); }

  /// Screen point (y up) of a canvas position (from the canvas centre).
  Vec2 At(Vec2 canvasPos) const {
    Vec2 px = canvas->pixelSize();
    return px / 2 + canvasPos * canvas->scaleFactor();
  }

  /// Draws a frame and reads a pixel at a screen point (y up).
  render::Pixel PixelAt(Vec2 screen) {
    auto& rs = render::RenderSystem::Get();
    rs.DrawFrame();
    return rs.renderer().ReadPixel(static_cast<int>(screen.x), rs.renderer().height() - 1 - static_cast<int>(screen.y));
  }

  testing::HeadlessWorld world;
  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
};

/// Records the press callbacks an object gets (it takes no drags).
struct PressLog : Component {
  std::string* log = nullptr;
  std::string tag;
  void Add(const char* what) {
    if (!log) return;
    if (!log->empty()) *log += " ";
    *log += tag + "." + what;
  }
  void OnPointerDown(const PointerEvent&) override { Add("down"); }
  void OnPointerUp(const PointerEvent&) override { Add("up"); }
  void OnPointerClick(const PointerEvent&) override { Add("click"); }
  void OnPointerEnter(const PointerEvent&) override { Add("enter"); }
  void OnPointerExit(const PointerEvent&) override { Add("exit"); }
};

/// Records every pointer callback an object gets, drags included.
struct PointerLog : PressLog {
  void OnBeginDrag(const PointerEvent&) override { Add("begin"); }
  void OnDrag(const PointerEvent&) override { Add("drag"); }
  void OnEndDrag(const PointerEvent&) override { Add("end"); }
};

}  // namespace engine::ui::test
