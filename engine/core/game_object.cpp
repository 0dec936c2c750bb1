/*
 * Keeps an object's components, active state, parent and scene consistent with one another.
 * Attached components are registered with the current engine, and changes of the active flag or
 * the parent both end in RefreshActive, which works out the effective state and passes it down the
 * hierarchy. Scenes own the objects, so moving a subtree hands over ownership object by object.
 * Destroying is only requested here; the engine carries it out.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/safe_call.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c, int executionOrder, uint8_t phases) {
  Engine& engine = Engine::Current();
  c->owner_ = this;
  c->executionOrder_ = executionOrder;
  c->phases_ = phases;
  contactHandlers_ |= c->contactHandlers_;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine.Register(ref);
  // On an inactive object the component stays asleep until RefreshActive switches the object on.
  if (activeInHierarchy_ && !destroying_) engine.WakeOrQueue(ref);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  // An unchanged result ends the walk here: a child switched on under an inactive parent stays
  // inactive, and nothing below it is visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = Engine::Current();
  // Index loops: a callback may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (now) {
      if (!c.awoken_) {
        engine.WakeOrQueue(c);
      } else if (c.enabled_ && !c.live_) {
        // Marked live before the callback, so if OnEnable switches the object off, the nested
        // refresh finds a live component and calls OnDisable.
        c.SetLive(true);
        detail::SafeCall(name_, "OnEnable", [&] { c.OnEnable(); });
        engine.QueueStart(c);
      }
    } else {
      if (c.live_) {
        c.SetLive(false);
        detail::SafeCall(name_, "OnDisable", [&] { c.OnDisable(); });
      }
      // Outside the live check, so a disabled component's routines end as well.
      engine.routines().StopAll(c);
    }
    if (activeInHierarchy_ != now) return;  // a callback flipped us back; that call finished the job
  }
  auto children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActive();
}

void GameObject::OnParentChanged() {
  Transform* p = transform_.parent();
  auto& roots = scene_->roots_;
  auto it = std::find(roots.begin(), roots.end(), this);
  if (p && it != roots.end()) roots.erase(it);
  if (!p && it == roots.end()) roots.push_back(this);
  if (p && &p->gameObject().scene() != scene_) {
    // Parenting under an object of another scene moves the whole subtree there.
    Scene& to = p->gameObject().scene();
    // The list grows while it is walked, parents before children, and is complete before any
    // object changes scene.
    std::vector<GameObject*> subtree{this};
    for (size_t i = 0; i < subtree.size(); ++i) {
      for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->gameObject());
    }
    for (GameObject* o : subtree) {
      // Take must run on the old scene, before scene_ is changed; the local pointer owns the
      // object in between.
      auto owned = o->scene_->Take(*o);
      o->scene_ = &to;
      to.objects_.push_back(std::move(owned));
    }
  }
  // The new parent may differ in active state, so this runs on every parent change, within one
  // scene too.
  RefreshActive();
}

int GameObject::RootSiblingIndex() const {
  auto& roots = scene_->roots_;
  return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootSiblingIndex(int index) {
  auto& roots = scene_->roots_;
  roots.erase(std::find(roots.begin(), roots.end(), this));
  // The object is already out of the list, so the index counts the others: with three roots the
  // range is 0 to 2, and 9 becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(roots.size()));
  roots.insert(roots.begin() + index, this);
}

GameObject* GameObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->gameObject() : nullptr;
}

GameObject& CreateGameObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : Engine::Current().scenes().active();
  return scene.CreateGameObject(std::move(name), parent);
}

void Destroy(GameObject& object, float delaySeconds) { Engine::Current().RequestDestroy(object, delaySeconds); }

void Destroy(Component& component, float delaySeconds) { Engine::Current().RequestDestroy(component, delaySeconds); }

void DontDestroyOnLoad(GameObject& object) {
  // The whole hierarchy moves, starting from its root, even when a deep child is passed in.
  GameObject* root = &object.transform().root().gameObject();
  Scene& to = Engine::Current().scenes().persistent();
  if (&root->scene() == &to) return;
  std::vector<GameObject*> subtree{root};
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->gameObject());
  }
  for (GameObject* o : subtree) {
    auto owned = o->scene_->Take(*o);
    o->scene_ = &to;
    to.Adopt(std::move(owned));
  }
}

BuildScope::BuildScope() { Engine::Current().OpenBuildScope(); }

BuildScope::~BuildScope() { Engine::Current().CloseBuildScope(); }

}  // namespace engine
