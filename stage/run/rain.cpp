/*
 * Each LateUpdate puts the rain 3 units right of the camera and one orthographicSize above it; the
 * sound component adds its source to SoundManager's list and takes on the current volume.
 */
#include "stage/run/rain.h"

#include "core/audio/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

void Rain::Start() { cam = engine::render::Camera::main(); }

void Rain::LateUpdate() {
  if (!cam) return;
  engine::Vec2 at = cam->transform().position();
  transform().position({at.x + 3, at.y + cam->orthographicSize});
}

void RainSound::Start() {
  if (!soundSource) soundSource = GetComponent<engine::AudioSource>();
  if (!soundSource) return;
  SoundManager::soundSources.push_back(soundSource);
  soundSource->volume(SoundManager::soundVolume);
}
