/*
 * Turns pointer samples into enter, exit, down, up, click and drag calls on UI components.
 * PollEvents gathers the samples; Process refreshes the layouts and passes each sample to Handle,
 * which ray casts and then runs Hover, Press, Move and Release in that order as needed. What a
 * pointer is over, has pressed and is dragging lives in its PointerState between frames, keyed by
 * pointer id. Press, click and drag events go to the nearest object at or above the hit that has
 * an enabled handler, while enter and exit go to the whole chain of parents.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/safe_call.h"
#include "engine/input/pointers.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

uint8_t BitOf(PointerEventType type) { return static_cast<uint8_t>(1u << static_cast<unsigned>(type)); }

void Call(Component& c, PointerEventType type, const PointerEvent& e) {
  switch (type) {
    case PointerEventType::Down:
      return c.OnPointerDown(e);
    case PointerEventType::Up:
      return c.OnPointerUp(e);
    case PointerEventType::Enter:
      return c.OnPointerEnter(e);
    case PointerEventType::Exit:
      return c.OnPointerExit(e);
    case PointerEventType::Click:
      return c.OnPointerClick(e);
    case PointerEventType::BeginDrag:
      return c.OnBeginDrag(e);
    case PointerEventType::Drag:
      return c.OnDrag(e);
    case PointerEventType::EndDrag:
      return c.OnEndDrag(e);
  }
}

const char* NameOf(PointerEventType type) {
  // Indexed by the enum value, so the strings must keep the order of PointerEventType.
  static const char* kNames[] = {"OnPointerDown",  "OnPointerUp", "OnPointerEnter", "OnPointerExit",
                                 "OnPointerClick", "OnBeginDrag", "OnDrag",         "OnEndDrag"};
  return kNames[static_cast<int>(type)];
}

}  // namespace

static_assert(kPointerDown == 1 << static_cast<int>(PointerEventType::Down));
static_assert(kPointerEndDrag == 1 << static_cast<int>(PointerEventType::EndDrag));

// ---- sending ----

bool EventSystem::Handles(const GameObject& go, PointerEventType type) {
  for (auto& c : go.components()) {
    if ((c->pointerHandlers() & BitOf(type)) && c->isActiveAndEnabled()) return true;
  }
  return false;
}

bool EventSystem::Execute(GameObject& target, PointerEventType type, const PointerEvent& e) {
  // Collected before any call, since a handler may add or remove components and upset a loop over
  // the live list.
  std::vector<Ref<Component>> takers;
  for (auto& c : target.components()) {
    if ((c->pointerHandlers() & BitOf(type)) && c->isActiveAndEnabled()) takers.emplace_back(c.get());
  }
  for (auto& ref : takers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;  // an earlier handler switched it off
    engine::detail::SafeCall(c->name(), NameOf(type), [&] { Call(*c, type, e); });
  }
  return !takers.empty();
}

GameObject* EventSystem::GetEventHandler(GameObject* from, PointerEventType type) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    if (Handles(t->gameObject(), type)) return &t->gameObject();
  }
  return nullptr;
}

GameObject* EventSystem::ExecuteHierarchy(GameObject& from, PointerEventType type, const PointerEvent& e) {
  GameObject* handler = GetEventHandler(&from, type);
  if (handler) Execute(*handler, type, e);
  return handler;
}

// ---- canvases and ray casts ----

void EventSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

Vec2 EventSystem::ToScreenPoint(Vec2 outputPixel) {
  // Flips y: with an output 1080 high, y = 100 from the top becomes 980 from the bottom.
  return {outputPixel.x, static_cast<float>(render::RenderSystem::Get().renderer().height()) - outputPixel.y};
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
  std::vector<RaycastResult> out;
  auto canvases = canvases_;  // a ray cast may run layout, which may change nothing here but be safe
  for (Canvas* c : canvases) c->Raycast(screenPoint, out);
  // Later canvases of one order draw over earlier ones; keep their registration order as a tie-break.
  auto rank = [&](const Canvas* c) {
    return static_cast<int>(std::find(canvases.begin(), canvases.end(), c) - canvases.begin());
  };
  // Topmost hit first, the reverse of draw order, because Handle takes the front one.
  std::stable_sort(out.begin(), out.end(), [&](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depths start again from zero in each canvas, so they compare only within one.
    if (a.canvas != b.canvas) return rank(a.canvas) > rank(b.canvas);
    return a.depth > b.depth;
  });
  return out;
}

const PointerEvent* EventSystem::pointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second.ev;
}

bool EventSystem::IsPointerOverGameObject(int id) const {
  const PointerEvent* e = pointer(id);
  return e && e->pointerEnter;
}

// ---- the frame ----

void EventSystem::PollEvents() {
  // A source_ replaces the real pointers, while injected samples are added to either and used
  // once.
  std::vector<PointerSample> samples = source_ ? source_() : ActivePointers();
  samples.insert(samples.end(), injected_.begin(), injected_.end());
  injected_.clear();
  // A tracked touch needs Process even without samples, or its release and exit would not be sent.
  bool touching = std::any_of(pointers_.begin(), pointers_.end(), [](auto& p) { return p.first != kMousePointerId; });
  if (samples.empty() && !touching) return;
  Process(samples);
}

void EventSystem::UpdateLayouts() {
  auto canvases = canvases_;
  for (Canvas* c : canvases) c->UpdateLayout();
}

void EventSystem::Process(std::span<const PointerSample> samples) {
  UpdateLayouts();
  std::vector<int> seen;
  for (const PointerSample& s : samples) {
    seen.push_back(s.id);
    Handle(pointers_[s.id], s);
  }
  // A touch that lifted, or is no longer reported, has left; a mouse not
  // reported this frame stays where it was.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool touch = it->first != kMousePointerId;
    bool gone = touch && std::find(seen.begin(), seen.end(), it->first) == seen.end();
    bool lifted = touch && !it->second.down;
    if (!gone && !lifted) {
      ++it;
      continue;
    }
    // No top object means Up without a click; the exits follow, and only then is the state
    // dropped.
    if (it->second.down) Release(it->second, nullptr);
    Hover(it->second, nullptr);
    it = pointers_.erase(it);
  }
}

void EventSystem::Handle(PointerState& st, const PointerSample& s) {
  Vec2 pos = ToScreenPoint(s.position);
  st.ev.pointerId = s.id;
  st.ev.delta = st.known ? pos - st.ev.position : Vec2{};
  st.known = true;
  st.ev.position = pos;
  // While the input is blocked the pointer finds nothing: a press starts nothing
  // and a button held from before lets go without a click.
  auto hits = InputBlocked() ? std::vector<RaycastResult>{} : RaycastAll(pos);
  st.ev.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  st.ev.pointerCurrentRaycast.screenPosition = pos;
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
  if (s.pressedThisFrame && st.down) Release(st, top);  // a release we never saw
  // Order matters: Enter comes before Down, and Move before Release so the last stretch of a drag
  // is delivered. A sample both pressed and released runs Press and Release at once, a whole tap
  // in one frame.
  Hover(st, top);
  if (s.pressedThisFrame) Press(st, top);
  if (st.down) Move(st);
  if (s.releasedThisFrame || (st.down && !s.down && !s.pressedThisFrame)) Release(st, top);
}

// Compares the old hover set with the hit object and its parents. Going from B to its sibling C
// under A sends Exit to B and Enter to C; A stays in the set and hears nothing.
void EventSystem::Hover(PointerState& st, GameObject* top) {
  std::vector<GameObject*> chain;
  for (Transform* t = top ? &top->transform() : nullptr; t; t = t->parent()) chain.push_back(&t->gameObject());
  auto inChain = [&](GameObject* g) { return std::find(chain.begin(), chain.end(), g) != chain.end(); };
  // Leave what the pointer left (innermost first), then enter what it came into.
  std::vector<Ref<GameObject>> kept;
  for (auto& h : st.hovered) {
    GameObject* g = h.get();
    if (!g) continue;
    if (inChain(g)) {
      kept.push_back(h);
    } else {
      Execute(*g, PointerEventType::Exit, st.ev);
    }
  }
  // Changed between the two passes: Exit handlers still see the old object, Enter handlers the new
  // one.
  st.ev.pointerEnter = top;
  for (GameObject* g : chain) {
    bool had = std::any_of(kept.begin(), kept.end(), [&](const Ref<GameObject>& k) { return k.get() == g; });
    if (had) continue;
    kept.emplace_back(g);
    Execute(*g, PointerEventType::Enter, st.ev);
  }
  st.hovered = std::move(kept);
}

void EventSystem::Press(PointerState& st, GameObject* top) {
  PointerEvent& ev = st.ev;
  ev.eligibleForClick = true;
  ev.delta = {};
  ev.dragging = false;
  ev.pressPosition = ev.position;
  ev.pressTime = time().unscaledTime;
  ev.pointerPressRaycast = ev.pointerCurrentRaycast;
  st.down = true;
  GameObject* pressed = top ? ExecuteHierarchy(*top, PointerEventType::Down, ev) : nullptr;
  // With no taker for Down, the click handler counts as pressed, so that Release can still click
  // it.
  if (!pressed) pressed = GetEventHandler(top, PointerEventType::Click);
  float now = time().unscaledTime;
  // Time runs from press to press: with multiClickTime at 0.3, presses on one object at 1.0 and
  // 1.2 seconds give clickCount 1 and then 2.
  if (pressed && st.lastPress.get() == pressed && now - st.lastClickTime < multiClickTime) {
    ++ev.clickCount;
  } else {
    ev.clickCount = 1;
  }
  st.lastClickTime = now;
  st.lastPress = pressed;
  ev.pointerPress = pressed;
  ev.rawPointerPress = top;
  ev.pointerDrag = GetEventHandler(top, PointerEventType::Drag);
  if (!ev.pointerDrag) ev.pointerDrag = GetEventHandler(top, PointerEventType::BeginDrag);
  if (observer) observer(PointerEventType::Down, ev, pressed);
}

void EventSystem::Move(PointerState& st) {
  PointerEvent& ev = st.ev;
  GameObject* drag = ev.pointerDrag.get();
  if (!drag) return;
  // With a threshold of 10, a pointer 6 and then 12 units from the press gets BeginDrag on the
  // second move, and Drag in that same call.
  if (!ev.dragging && Vec2::Distance(ev.pressPosition, ev.position) >= dragThreshold) {
    Execute(*drag, PointerEventType::BeginDrag, ev);
    ev.dragging = true;
  }
  if (!ev.dragging || ev.delta == Vec2{}) return;
  // A press on the dragged object itself is kept, so it can still click on release.
  if (GameObject* press = ev.pointerPress.get(); press && press != drag) {
    // The press became a drag of something else: release it without a click.
    Execute(*press, PointerEventType::Up, ev);
    ev.eligibleForClick = false;
    ev.pointerPress = nullptr;
    ev.rawPointerPress = nullptr;
  }
  // The handlers above may have destroyed the object, so the Ref is read again.
  if (ev.pointerDrag) Execute(*ev.pointerDrag, PointerEventType::Drag, ev);
}

void EventSystem::Release(PointerState& st, GameObject* top) {
  PointerEvent& ev = st.ev;
  st.down = false;
  if (GameObject* press = ev.pointerPress.get()) {
    Execute(*press, PointerEventType::Up, ev);
    // Resolves the release point to its click handler, so pressing a button's icon and releasing
    // on its label still clicks, while releasing elsewhere sends only Up.
    GameObject* clicker = GetEventHandler(top, PointerEventType::Click);
    if (ev.pointerPress && ev.pointerPress.get() == clicker && ev.eligibleForClick) {
      Execute(*clicker, PointerEventType::Click, ev);
      if (observer) observer(PointerEventType::Click, ev, clicker);
    }
  }
  if (ev.dragging && ev.pointerDrag) Execute(*ev.pointerDrag, PointerEventType::EndDrag, ev);
  ev.eligibleForClick = false;
  ev.pointerPress = nullptr;
  ev.rawPointerPress = nullptr;
  ev.pointerDrag = nullptr;
  ev.dragging = false;
}

// Forgets the pointers without sending Up or Exit. Canvases stay listed, as each leaves through
// RemoveCanvas when disabled.
void EventSystem::SceneUnloading(Scene&) { pointers_.clear(); }

void EventSystem::Shutdown() {
  pointers_.clear();
  canvases_.clear();
}

}  // namespace engine::ui
