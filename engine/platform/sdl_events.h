#pragma once

#include <functional>

#include "engine/core/engine.h"

union SDL_Event;

namespace engine::platform {

/// One pump of SDL's event queue per frame, shared by the window, input and
/// audio parts of the engine. Quit and focus changes reach the engine here.
using SdlEventListener = std::function<void(const SDL_Event&)>;
int AddSdlEventListener(SdlEventListener listener);
void RemoveSdlEventListener(int id);

/// Drains SDL's queue into the listeners; the engine system below calls it at
/// every frame start once something has brought SDL's event subsystem up.
void PumpSdlEvents();

class PlatformEventSystem : public EngineSystem {
 public:
  int order() const override { return -1000; }
  void PollEvents() override { PumpSdlEvents(); }
};

}  // namespace engine::platform
