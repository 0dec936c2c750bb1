/*
 * Drains SDL's event queue and offers each event first to the current engine, for quit, focus and
 * minimising, then to the registered listeners in the order they were added. The listeners sit in
 * one process-wide hub under ids counted up from 1.
 */
#include "engine/platform/sdl_events.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/platform/file_writer.h"

namespace engine::platform {
namespace {

struct Hub {
  std::vector<std::pair<int, SdlEventListener>> listeners;
  int nextId = 1;
};

Hub& TheHub() {
  static Hub hub;
  return hub;
}

void HandleEngineEvents(const SDL_Event& e) {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  if (e.type == SDL_QUIT) engine.Quit();
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetApplicationFocus(true);
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetApplicationFocus(false);
    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
      // Pausing comes before the wait, so that writes queued while pausing are waited for too.
      engine.SetApplicationPause(true);
      // A paused app may be ended without another word.
      WaitForWrites();
    }
    if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.SetApplicationPause(false);
  }
}

}  // namespace

int AddSdlEventListener(SdlEventListener listener) {
  auto& hub = TheHub();
  hub.listeners.emplace_back(hub.nextId, std::move(listener));
  return hub.nextId++;
}

void RemoveSdlEventListener(int id) {
  std::erase_if(TheHub().listeners, [id](auto& p) { return p.first == id; });
}

void PumpSdlEvents() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    HandleEngineEvents(e);
    // Changing the live list inside the loop would invalidate its iterators. With the copy, a
    // listener removed by an earlier one still gets the current event, and one just added starts
    // with the next.
    auto listeners = TheHub().listeners;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(e);
  }
}

}  // namespace engine::platform
