#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

/// A thing in a scene: a transform, a layer and a list of components. Owned by
/// its scene; create one with Scene::CreateGameObject or engine::CreateGameObject.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void name(std::string n) { name_ = std::move(n); }
  /// Physics layer, 0 to 31.
  int layer = 0;
  std::string tag = "Untagged";

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  bool isDestroying() const { return destroying_; }

  /// Adds a component. On an active object it wakes at once (Awake, then
  /// OnEnable), unless a BuildScope is open, which wakes everything at its end;
  /// on an inactive object it wakes when the object is first activated.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    ref.pointerHandlers_ = detail::OverriddenPointerHandlers<T>();
    ref.contactHandlers_ = detail::OverriddenContactHandlers<T>();
    Attach(std::move(c), T::kExecutionOrder, detail::OverriddenPhases<T>());
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  /// This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  /// The contact callbacks some component of this object overrides (ContactBits).
  uint8_t contactHandlers() const { return contactHandlers_; }

  /// A descendant by name or by a path "a/b/c".
  GameObject* Find(std::string_view path) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Component;
  friend void DontDestroyOnLoad(GameObject&);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> c, int executionOrder, uint8_t phases);
  void OnParentChanged();
  void RefreshActive();
  int RootSiblingIndex() const;
  void SetRootSiblingIndex(int index);

  std::string name_;
  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  uint8_t contactHandlers_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

/// Creates an object in the parent's scene, or in the active scene.
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
/// Destroys at the end of the frame (or once `delaySeconds` of game time have passed).
void Destroy(GameObject& object, float delaySeconds = 0);
void Destroy(Component& component, float delaySeconds = 0);
/// Moves a root object and its children to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject& object);

/// Defers Awake/OnEnable of everything created while it is open until it
/// closes, so a builder can wire fields first (as a scene or prefab load does).
/// At the end components wake in execution order, then creation order.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
