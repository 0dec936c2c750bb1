#pragma once

#include "engine/core/component.h"

/// A piece of start-up work that the task queue runs after the ones before it
/// have finished. A subclass overrides Init and sets `loaded` when done.
class LongTask : public engine::Component {
 public:
  bool loaded = false;
  virtual void Init() {}
  virtual bool IsLoaded() { return loaded; }
};
