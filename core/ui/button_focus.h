#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/screen_drawer.h"

namespace engine::ui {
class Selectable;
}

/// Lets the keyboard work every screen. The arrow keys (and WASD, Tab) move a
/// focus between the buttons a pointer could press now, Enter or Space presses
/// the focused one by a pointer tap at its centre, so every button works as it
/// does for a click. The focus shows a frame from the first key press on and
/// hides when a pointer is used. While the keys drive the car it stays out.
class ButtonFocus : public engine::EngineSystem, public engine::render::ScreenDrawer {
 public:
  enum class Direction { Left, Right, Up, Down };
  /// A button a pointer could press now; screen pixels, y up.
  struct Candidate {
    engine::Ref<engine::ui::Selectable> button;
    engine::Vec2 centre;
    engine::Rect bounds;
  };
  /// The pointer id the focus presses with (no device uses it).
  static constexpr int kPointerId = -3;

  static ButtonFocus& Get();
  static ButtonFocus* Find();
  ButtonFocus();

  /// After the devices settle and before the UI's event system handles this frame's pointers.
  int order() const override { return 400; }
  void PollEvents() override;
  void SceneUnloading(engine::Scene&) override;
  void Shutdown() override;
  int screenOrder() const override { return 1 << 28; }
  void DrawScreen(engine::render::Renderer& renderer) override;

  /// Every button whose centre a pointer reaches (one in a scroll view counts
  /// when the view itself is reachable), in reading order.
  static std::vector<Candidate> Candidates();
  /// The candidate the focus moves to from `from` in `dir`, or `from` when none lies that way.
  static int Next(const std::vector<Candidate>& candidates, int from, Direction dir);

  engine::ui::Selectable* focused() const;
  /// The frame is drawn.
  bool shown() const { return shown_; }
  /// Whether the keys belong to the focus now; unset, they do unless the car is driven by them.
  std::function<bool()> keysAllowed;

 private:
  bool KeysAllowed() const;
  void Move(const std::vector<Candidate>& all, int step, const Direction* dir);
  void PressFocused();
  void Focus(const Candidate& c);
  static void ScrollIntoView(engine::ui::Selectable& button);

  engine::Ref<engine::ui::Selectable> focused_;
  bool shown_ = false;
  bool drawing_ = false;
};
