#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace engine {

/// The objects of one loaded scene (or of the scene that survives loads).
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  /// A root object by name, or a path "root/child/...".
  GameObject* Find(std::string_view path) const;
  size_t objectCount() const { return objects_.size(); }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (auto& c : o->components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
    }
  }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  friend void DontDestroyOnLoad(GameObject&);

  std::unique_ptr<GameObject> Take(GameObject& o);
  void Adopt(std::unique_ptr<GameObject> o);

  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<GameObject*> roots_;                    // root sibling order
};

/// A background scene load. Progress rises over a few frames and stops at 0.9
/// while allowSceneActivation is false; the scene is swapped in at a frame end,
/// after which isDone is true. A load of a scene no builder has is done at
/// once and `failed` (nothing is swapped).
class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  bool failed = false;
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string scene;
};

/// Scenes are builder functions registered by name; the build index is the
/// registration order.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  void Register(std::string name, Builder build);
  bool HasScene(std::string_view name) const { return buildIndex(name) >= 0; }
  /// Replaces the active scene at the end of this frame.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  void ReloadActive();

  Scene& active() { return *active_; }
  /// Home of the objects marked DontDestroyOnLoad.
  Scene& persistent() { return *persistent_; }
  int buildIndex(std::string_view name) const;
  const std::string& sceneName(int buildIndex) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  bool loadPending() const { return !pending_.empty() || async_ != nullptr; }

  /// Raised after a scene was built and woken.
  Event<Scene&> sceneLoaded;

 private:
  friend class Engine;
  SceneManager();
  ~SceneManager();
  /// Frame end: advances a background load and swaps scenes when one is due.
  void ProcessFrameEnd();
  void Activate(const std::string& name);
  void Unload();

  std::vector<std::pair<std::string, Builder>> scenes_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pending_;
  std::shared_ptr<AsyncOperation> async_;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine
