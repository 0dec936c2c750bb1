#pragma once

#include <functional>
#include <map>
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

class Canvas;

enum class PointerEventType : uint8_t { Down, Up, Enter, Exit, Click, BeginDrag, Drag, EndDrag };

/// Routes pointers to the UI at the start of each frame: each pointer (the
/// mouse and every touch, several at once) goes to the front-most raycast
/// target under it; down, up and click go to the nearest object from there
/// upwards that takes them, enter and exit to every object the pointer comes
/// into or leaves, drags to the nearest object that takes drags (a press that
/// turns into a drag of another object is released without a click). A tap
/// that goes down and up within one frame arrives as a press, then a release
/// and a click.
class EventSystem : public EngineSystem {
 public:
  static EventSystem& Get() { return Engine::Current().GetSystem<EventSystem>(); }

  /// After input has read its devices.
  int order() const override { return 500; }
  void PollEvents() override;
  void SceneUnloading(Scene&) override;
  void Shutdown() override;

  /// Where each frame's pointer samples come from: the input system's pointers
  /// (output pixels, y down) unless set otherwise.
  void SetPointerSource(std::function<std::vector<PointerSample>()> source) { source_ = std::move(source); }
  /// A sample for the next frame, on top of the source's (tests, synthetic input).
  void InjectPointer(const PointerSample& sample) { injected_.push_back(sample); }
  /// Handles one frame's samples now.
  void Process(std::span<const PointerSample> samples);

  /// Lays out every canvas now: what moved since the last draw is measured
  /// where it will be drawn (a frame that is not drawn lays out nothing).
  void UpdateLayouts();
  /// Everything under a screen point (pixels, y up) that takes the pointer, front-most first.
  std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
  /// A pointer position of input (output pixels, y down) as a UI screen point (y up).
  static Vec2 ToScreenPoint(Vec2 outputPixel);
  /// The state of a pointer seen this or an earlier frame, or null.
  const PointerEvent* pointer(int id) const;
  bool IsPointerOverGameObject(int id = kMousePointerId) const;

  /// Told of each press (with the object that took it, or null) and each click,
  /// after they were sent: a trace of what reached the UI.
  std::function<void(PointerEventType, const PointerEvent&, GameObject*)> observer;

  /// Pixels a pressed pointer must move before it drags.
  float dragThreshold = 10;
  /// Seconds within which a second press counts as a double click.
  float multiClickTime = 0.3f;

  /// Sends an event to the components of this object that take it; false when none does.
  static bool Execute(GameObject& target, PointerEventType type, const PointerEvent& e);
  /// Sends to the nearest object from `from` upwards that takes the event; returns it.
  static GameObject* ExecuteHierarchy(GameObject& from, PointerEventType type, const PointerEvent& e);
  /// The nearest object from `from` upwards that takes the event, or null.
  static GameObject* GetEventHandler(GameObject* from, PointerEventType type);
  static bool Handles(const GameObject& go, PointerEventType type);

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  struct PointerState {
    PointerEvent ev;
    std::vector<Ref<GameObject>> hovered;  // the object under the pointer and its ancestors
    bool down = false;
    bool known = false;  // seen in an earlier frame
    Ref<GameObject> lastPress;
    float lastClickTime = -1;
  };

  void Handle(PointerState& st, const PointerSample& s);
  void Hover(PointerState& st, GameObject* top);
  void Press(PointerState& st, GameObject* top);
  void Move(PointerState& st);
  void Release(PointerState& st, GameObject* top);

  std::function<std::vector<PointerSample>()> source_;
  std::vector<PointerSample> injected_;
  std::map<int, PointerState> pointers_;
  std::vector<Canvas*> canvases_;
};

}  // namespace engine::ui
