#include "core/save/player_prefs_bridge_ticker.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

void PlayerPrefsBridgeTicker::Update() {
  _t += engine::time().deltaTime;
  if (_t < kInterval) return;
  // The part beyond the interval is dropped: ticks come every 10 s plus up to a frame.
  _t = 0;
  if (_onTick) _onTick();
}

PlayerPrefsBridgeTicker& PlayerPrefsBridgeTicker::Create(std::function<void()> onTick) {
  engine::Scene& scene = engine::Engine::Current().scenes().active();
  engine::GameObject& go = scene.CreateGameObject("[PlayerPrefsBridgeTicker]");
  engine::DontDestroyOnLoad(go);
  auto& ticker = go.AddComponent<PlayerPrefsBridgeTicker>();
  ticker._onTick = std::move(onTick);
  return ticker;
}
