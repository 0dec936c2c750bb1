/*
 * Holds the game objects of a scene and switches between registered scenes. A Scene owns its
 * objects through objects_, while roots_ merely points at top-level ones; Take and Adopt pass an
 * object and its ownership between scenes. SceneManager's load calls only record a request, and
 * ProcessFrameEnd carries it out: Activate unloads the active scene, replaces it, runs the builder
 * registered under the name and then raises sceneLoaded.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  // A child must live in its parent's scene, whichever scene was asked.
  if (parent && &parent->gameObject().scene() != this)
    return parent->gameObject().scene().CreateGameObject(std::move(name), parent);
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  roots_.push_back(&o);
  if (parent) o.transform().SetParent(parent, false);
  return o;
}

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->name() != first || r->isDestroying()) continue;
    if (slash == std::string_view::npos) return r;
    // Roots may share a name: for "a/b", an "a" without a "b" doesn't end the search.
    if (GameObject* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

std::unique_ptr<GameObject> Scene::Take(GameObject& o) {
  auto r = std::find(roots_.begin(), roots_.end(), &o);
  if (r != roots_.end()) roots_.erase(r);
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &o; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> o) {
  if (!o->transform().parent()) roots_.push_back(o.get());
  objects_.push_back(std::move(o));
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("", -1)), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder build) {
  for (auto& [n, b] : scenes_) {
    if (n == name) {
      // Registering a name again swaps its builder and keeps its build index.
      b = std::move(build);
      return;
    }
  }
  scenes_.emplace_back(std::move(name), std::move(build));
}

int SceneManager::buildIndex(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& SceneManager::sceneName(int index) const {
  static const std::string none;
  return index >= 0 && index < sceneCount() ? scenes_[index].first : none;
}

void SceneManager::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    return;
  }
  // A later request before the frame end replaces this one.
  pending_ = std::string(name);
}

void SceneManager::LoadScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    LogError("Scene with build index " + std::to_string(index) + " couldn't be loaded: no such index");
    return;
  }
  pending_ = scenes_[index].first;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene = std::string(name);
  if (!HasScene(name)) {
    LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    op->failed = true;
    op->isDone = true;
    return op;
  }
  async_ = op;
  return op;
}

void SceneManager::ReloadActive() {
  // The initial scene has index -1, so it isn't reloaded.
  if (active_->buildIndex() >= 0) pending_ = active_->name();
}

void SceneManager::ProcessFrameEnd() {
  if (!pending_.empty()) {
    // Emptied before Activate, so a LoadScene call made by the builder or a sceneLoaded handler
    // stands until the next frame end. A direct load goes first; a background one keeps its
    // progress meanwhile.
    std::string name = std::move(pending_);
    pending_.clear();
    Activate(name);
    return;
  }
  if (!async_) return;
  // A background load takes a few frames, and holds at 0.9 until it may activate.
  constexpr float kStep = 0.9f / 6;
  if (async_->progress < 0.9f) {
    // Steps of 0.15: 0, 0.15, 0.3 and so on, capped at 0.9. Activation comes in a later call at
    // the earliest.
    async_->progress = std::min(0.9f, async_->progress + kStep);
    return;
  }
  if (!async_->allowSceneActivation) return;
  // Moved out first, so a background load requested during Activate isn't lost.
  auto op = std::move(async_);
  Activate(op->scene);
  op->progress = 1;
  op->isDone = true;
}

void SceneManager::Unload() {
  Engine::Current().NotifySceneUnloading(*active_);
  Engine::Current().DestroySceneObjects(*active_);
}

void SceneManager::Activate(const std::string& name) {
  int index = buildIndex(name);
  // Must run before active_ is replaced, because Unload works on the scene it points to.
  Unload();
  active_ = std::make_unique<Scene>(name, index);
  LogInfo("Scene loaded: " + name);
  {
    BuildScope scope;
    try {
      scenes_[index].second(*active_);
    } catch (const std::exception& e) {
      // The scene stays active with what was built so far, and sceneLoaded is still raised.
      LogError("Exception while building scene '" + name + "': " + e.what());
    }
  }
  sceneLoaded.Invoke(*active_);
}

}  // namespace engine
