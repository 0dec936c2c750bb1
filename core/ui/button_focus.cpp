#include "core/ui/button_focus.h"

#include <algorithm>
#include <cmath>

#include "core/ui/hardware_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/pointers.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

using engine::Key;
using engine::Rect;
using engine::Vec2;
using engine::ui::EventSystem;
using engine::ui::PointerEventType;
using engine::ui::ScrollRect;
using engine::ui::Selectable;

namespace {

// Pixels a focused button keeps from the edge of the scroll view it is scrolled into.
constexpr float kScrollMargin = 24;
// How much a step sideways counts against a button in the arrow's direction:
// the next button is the one most nearly in line, then the nearest.
constexpr float kSidewaysWeight = 2;

ScrollRect* ScrollViewOf(const Selectable& s) {
  for (engine::Transform* t = s.transform().parent(); t; t = t->parent()) {
    if (auto* scroll = t->gameObject().GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled())
      return scroll;
  }
  return nullptr;
}

engine::ui::RectTransform& ViewOf(ScrollRect& scroll) {
  return scroll.viewport ? *scroll.viewport : scroll.rectTransform();
}

bool IsUnder(const engine::GameObject* hit, const engine::GameObject& root) {
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

// Whether a pointer at the button's centre would press it; a button scrolled
// out of its view counts when a pointer reaches the view where it would enter.
bool Reachable(Selectable& s, Vec2 centre, Vec2 output) {
  Vec2 probe = centre;
  const engine::GameObject* mustBeUnder = &s.gameObject();
  if (ScrollRect* scroll = ScrollViewOf(s)) {
    Rect view = ViewOf(*scroll).screenBounds();
    if (!view.Contains(centre)) {
      probe = {std::clamp(centre.x, view.xMin() + 1, view.xMax() - 1),
               std::clamp(centre.y, view.yMin() + 1, view.yMax() - 1)};
      mustBeUnder = &scroll->gameObject();
    }
  }
  if (probe.x < 0 || probe.y < 0 || probe.x > output.x || probe.y > output.y) return false;
  auto hits = EventSystem::Get().RaycastAll(probe);
  if (hits.empty()) return false;
  engine::GameObject* top = hits.front().gameObject.get();
  if (mustBeUnder != &s.gameObject()) return IsUnder(top, *mustBeUnder);
  return EventSystem::GetEventHandler(top, PointerEventType::Click) == &s.gameObject();
}

Vec2 DirectionOf(ButtonFocus::Direction d) {
  switch (d) {
    case ButtonFocus::Direction::Left:
      return {-1, 0};
    case ButtonFocus::Direction::Right:
      return {1, 0};
    case ButtonFocus::Direction::Up:
      return {0, 1};
    case ButtonFocus::Direction::Down:
      return {0, -1};
  }
  return {};
}

bool PressedNow(Key k) { return engine::InputSystem::Get().key(k).pressedThisFrame; }

// Any pointer moved or pressed this frame: the player has left the keys.
bool PointerUsed() {
  for (const engine::PointerSample& p : engine::ActivePointers()) {
    if (p.pressedThisFrame || p.delta != Vec2{}) return true;
  }
  return engine::InputSystem::Get().mouseScroll() != Vec2{};
}

}  // namespace

ButtonFocus& ButtonFocus::Get() { return engine::Engine::Current().GetSystem<ButtonFocus>(); }

ButtonFocus* ButtonFocus::Find() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().FindSystem<ButtonFocus>() : nullptr;
}

ButtonFocus::ButtonFocus() {
  engine::render::RenderSystem::Get().AddScreenDrawer(*this);
  drawing_ = true;
}

std::vector<ButtonFocus::Candidate> ButtonFocus::Candidates() {
  std::vector<Candidate> out;
  if (engine::InputBlocked()) return out;
  const Vec2 output = engine::render::RenderSystem::Get().renderer().outputSize();
  for (Selectable* s : engine::FindObjectsOfType<Selectable>()) {
    if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
    if (!EventSystem::Handles(s->gameObject(), PointerEventType::Click)) continue;
    Rect bounds = s->rectTransform().screenBounds();
    if (bounds.width <= 0 || bounds.height <= 0) continue;
    if (!Reachable(*s, bounds.center(), output)) continue;
    out.push_back({s, bounds.center(), bounds});
  }
  // Reading order: rows from the top, left to right within a row.
  std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
    if (std::abs(a.centre.y - b.centre.y) > 1) return a.centre.y > b.centre.y;
    return a.centre.x < b.centre.x;
  });
  return out;
}

int ButtonFocus::Next(const std::vector<Candidate>& candidates, int from, Direction dir) {
  if (from < 0 || from >= static_cast<int>(candidates.size())) return from;
  const Vec2 d = DirectionOf(dir);
  const Vec2 origin = candidates[from].centre;
  int best = from;
  float bestScore = 0;
  for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
    if (i == from) continue;
    const Vec2 delta = candidates[i].centre - origin;
    const float along = delta.x * d.x + delta.y * d.y;
    if (along <= 1) continue;  // beside or behind
    const float sideways = std::abs(delta.x * d.y - delta.y * d.x);
    const float score = along + kSidewaysWeight * sideways;
    if (best == from || score < bestScore) best = i, bestScore = score;
  }
  return best;
}

Selectable* ButtonFocus::focused() const { return focused_.get(); }

bool ButtonFocus::KeysAllowed() const {
  if (keysAllowed) return keysAllowed();
  if (!HardwareController::InputEnabled) return true;
  // The flag outlives the stage that set it: only a live controller takes the keys.
  return engine::FindObjectOfType<HardwareController>() == nullptr;
}

void ButtonFocus::PollEvents() {
  if (!engine::InputSystem::Find()) return;
  if (shown_ && PointerUsed()) shown_ = false;
  const auto& input = engine::InputSystem::Get();
  const bool back = input.key(Key::LeftShift).held || input.key(Key::RightShift).held;
  struct Binding {
    Key key;
    Direction dir;
  };
  static constexpr Binding kMoves[] = {
      {Key::LeftArrow, Direction::Left}, {Key::A, Direction::Left},     {Key::RightArrow, Direction::Right},
      {Key::D, Direction::Right},        {Key::UpArrow, Direction::Up}, {Key::W, Direction::Up},
      {Key::DownArrow, Direction::Down}, {Key::S, Direction::Down},
  };
  const Direction* dir = nullptr;
  for (const Binding& b : kMoves) {
    if (PressedNow(b.key)) dir = &b.dir;
  }
  const int tab = PressedNow(Key::Tab) ? (back ? -1 : 1) : 0;
  const bool press = PressedNow(Key::Enter) || PressedNow(Key::Space);
  if (!dir && !tab && !press) return;
  if (!KeysAllowed()) return;
  // Buttons a layout has moved since the last draw (one just shown in a row) are
  // looked for where the pointer's ray finds them, as a click does.
  EventSystem::Get().UpdateLayouts();
  std::vector<Candidate> all = Candidates();
  auto at = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.button.get() == focused_.get(); });
  // Enter presses only a button still there to press; otherwise it shows where the focus is now.
  if (press && shown_ && at != all.end()) return PressFocused();
  Move(all, tab, shown_ ? dir : nullptr);
}

void ButtonFocus::Move(const std::vector<Candidate>& all, int step, const Direction* dir) {
  if (all.empty()) {
    focused_ = nullptr;
    shown_ = false;
    return;
  }
  auto at = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.button.get() == focused_.get(); });
  if (at == all.end()) {
    // Nothing focused yet, or the focused button went away: start with the
    // button nearest where the focus was (the middle of the screen at first).
    Vec2 from = engine::render::RenderSystem::Get().renderer().outputSize() / 2;
    if (focused_) from = focused_->rectTransform().screenBounds().center();
    at = std::min_element(all.begin(), all.end(), [&](const Candidate& a, const Candidate& b) {
      return Vec2::Distance(a.centre, from) < Vec2::Distance(b.centre, from);
    });
    return Focus(*at);
  }
  if (!shown_) return Focus(*at);  // the first key shows where the focus is
  const int n = static_cast<int>(all.size());
  int index = static_cast<int>(at - all.begin());
  if (dir) index = Next(all, index, *dir);
  if (step) index = ((index + step) % n + n) % n;
  Focus(all[index]);
}

void ButtonFocus::Focus(const Candidate& c) {
  focused_ = c.button;
  shown_ = true;
  ScrollIntoView(*c.button);
}

void ButtonFocus::ScrollIntoView(Selectable& button) {
  ScrollRect* scroll = ScrollViewOf(button);
  if (!scroll || !scroll->content || !scroll->content->parentRect()) return;
  const Rect view = ViewOf(*scroll).screenBounds();
  const Rect box = button.rectTransform().screenBounds();
  auto shift = [](float lo, float hi, float viewLo, float viewHi) {
    if (hi - lo > viewHi - viewLo - 2 * kScrollMargin || lo < viewLo + kScrollMargin)
      return viewLo + kScrollMargin - lo;
    if (hi > viewHi - kScrollMargin) return viewHi - kScrollMargin - hi;
    return 0.f;
  };
  Vec2 delta{scroll->horizontal ? shift(box.xMin(), box.xMax(), view.xMin(), view.xMax()) : 0,
             scroll->vertical ? shift(box.yMin(), box.yMax(), view.yMin(), view.yMax()) : 0};
  if (delta == Vec2{}) return;
  engine::ui::RectTransform& parent = *scroll->content->parentRect();
  const Vec2 p = box.center();
  scroll->StopMovement();
  scroll->content->anchoredPosition(scroll->content->anchoredPosition() + parent.ScreenToLocal(p + delta) -
                                    parent.ScreenToLocal(p));
}

void ButtonFocus::PressFocused() {
  Selectable& button = *focused_;
  ScrollIntoView(button);
  // A tap of a pointer of its own at the centre: the button goes through
  // enter, down, up and click as under a finger.
  const Vec2 centre = button.rectTransform().screenBounds().center();
  const float height = engine::render::RenderSystem::Get().renderer().outputSize().y;
  engine::PointerSample tap;
  tap.id = kPointerId;
  tap.kind = engine::PointerKind::Mouse;
  tap.position = {centre.x, height - centre.y};
  tap.pressedThisFrame = tap.releasedThisFrame = true;
  EventSystem::Get().InjectPointer(tap);
}

void ButtonFocus::DrawScreen(engine::render::Renderer& renderer) {
  Selectable* s = focused_.get();
  if (!shown_ || !s || !s->gameObject().activeInHierarchy()) return;
  Rect r = s->rectTransform().screenBounds();
  const float height = static_cast<float>(renderer.height());
  const float pad = 6;
  const Vec2 tl{r.xMin() - pad, height - r.yMax() - pad}, br{r.xMax() + pad, height - r.yMin() + pad};
  const Vec2 tr{br.x, tl.y}, bl{tl.x, br.y};
  // A dark band under a bright one reads on light and dark screens alike.
  for (auto [thickness, color] :
       {std::pair{9.f, engine::Color{0.05f, 0.05f, 0.1f, 0.85f}}, std::pair{5.f, engine::Color{1.f, 0.84f, 0.1f, 1}}}) {
    renderer.DrawLine(tl, tr, thickness, color);
    renderer.DrawLine(tr, br, thickness, color);
    renderer.DrawLine(br, bl, thickness, color);
    renderer.DrawLine(bl, tl, thickness, color);
  }
}

void ButtonFocus::SceneUnloading(engine::Scene&) {
  focused_ = nullptr;
  shown_ = false;
}

void ButtonFocus::Shutdown() {
  focused_ = nullptr;
  shown_ = false;
  if (drawing_) {
    if (auto* render = engine::Engine::Current().FindSystem<engine::render::RenderSystem>())
      render->RemoveScreenDrawer(*this);
    drawing_ = false;
  }
}
