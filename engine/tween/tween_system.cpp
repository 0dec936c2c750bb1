#include "engine/tween/tween_system.h"

#include <algorithm>

namespace engine::tween {

TweenSystem::~TweenSystem() {
  // Tweens tell the serial table when they go, so they go first.
  added_.clear();
  roots_.clear();
}

TweenSystem& TweenSystem::Get() { return Engine::Current().GetSystem<TweenSystem>(); }

void TweenSystem::Register(std::unique_ptr<Tween> t) {
  t->system_ = this;
  t->serial_ = ++nextSerial_;
  t->ease_ = dynamic_cast<Sequence*>(t.get()) ? Ease::Linear : defaultEase;
  Remember(*t);
  (stepping_ ? added_ : roots_).push_back(std::move(t));
}

std::unique_ptr<Tween> TweenSystem::Detach(Tween& t) {
  for (auto& slot : roots_) {
    if (slot.get() == &t) return std::move(slot);  // the empty slot goes at the next compaction
  }
  for (auto it = added_.begin(); it != added_.end(); ++it) {
    if (it->get() == &t) {
      auto owned = std::move(*it);
      added_.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void TweenSystem::AfterLateUpdate(float unscaledDt) {
  const double dt = static_cast<double>(unscaledDt) * std::max(0.f, timeScale);
  ++stepping_;
  const size_t n = roots_.size();
  for (size_t i = 0; i < n; ++i) {
    if (roots_[i]) roots_[i]->Step(dt);
  }
  --stepping_;
  Compact();
}

void TweenSystem::Compact() {
  if (stepping_) return;
  std::erase_if(roots_, [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); });
  for (auto& t : added_) roots_.push_back(std::move(t));
  added_.clear();
}

void TweenSystem::Shutdown() {
  KillAll(false);
  added_.clear();
  roots_.clear();
}

bool TweenSystem::Matches(const Tween& t, const TweenKey& key) const {
  if (!t.IsActive() || key.empty()) return false;
  if (t.id_ == key) return true;
  return key.object() && key.object() == t.target_ && t.TargetAlive();
}

template <class F>
int TweenSystem::ForEachMatch(const TweenKey* key, F&& fn) {
  int count = 0;
  // Callbacks may add tweens (to either list): walk the sizes as they were.
  for (auto* list : {&roots_, &added_}) {
    const size_t n = list->size();
    for (size_t i = 0; i < n && i < list->size(); ++i) {
      Tween* t = (*list)[i].get();
      if (!t || !t->IsActive() || (key && !Matches(*t, *key))) continue;
      if (fn(*t)) ++count;
    }
  }
  return count;
}

int TweenSystem::Kill(const TweenKey& key, bool complete) {
  return ForEachMatch(&key, [&](Tween& t) {
    t.Kill(complete);
    return true;
  });
}

int TweenSystem::Complete(const TweenKey& key) {
  return ForEachMatch(&key, [](Tween& t) {
    if (t.loops() < 0) return false;
    t.Complete();
    return true;
  });
}

int TweenSystem::KillAll(bool complete) {
  return ForEachMatch(nullptr, [&](Tween& t) {
    t.Kill(complete);
    return true;
  });
}

int TweenSystem::CompleteAll() {
  return ForEachMatch(nullptr, [](Tween& t) {
    if (t.loops() < 0) return false;
    t.Complete();
    return true;
  });
}

bool TweenSystem::IsTweening(const TweenKey& key) const {
  for (auto* list : {&roots_, &added_}) {
    for (auto& t : *list) {
      if (t && Matches(*t, key)) return true;
    }
  }
  return false;
}

int TweenSystem::activeCount() const {
  int n = 0;
  for (auto* list : {&roots_, &added_}) {
    for (auto& t : *list) n += t && t->IsActive() ? 1 : 0;
  }
  return n;
}

Tween* TweenSystem::Find(uint64_t serial) const {
  auto it = bySerial_.find(serial);
  return it == bySerial_.end() ? nullptr : it->second;
}

}  // namespace engine::tween
