/*
 * Drives the looping sounds of geysers and magnets and passes on what the jet's triggers touch.
 * Both props use the same helpers to join the effect sources, fade and answer the sound switch,
 * and they listen to that switch only while enabled. A geyser starts once and runs until it is
 * retired; a magnet fades in and out with each appearance.
 */
#include "world/obstacles/geyser.h"

#include "core/audio/level_music_controller.h"
#include "core/audio/sound_manager.h"
#include "core/ui/layers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "stage/car/car_controller.h"
#include "stage/run/level_controller.h"

namespace tw = engine::tween;

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(GeyserZombieKill::killLegacyZombie);

// ---- the loop ----

void PropLoopSound::Register(engine::AudioSource& source) {
  SoundManager::soundSources.push_back(&source);
  source.volume(SoundManager::soundVolume);
}

void PropLoopSound::FadeIn(engine::AudioSource& source) {
  if (!SoundManager::IsSoundEnabled()) return;
  // Ends a fade-out still under way, which would otherwise pull the volume down and stop the
  // source.
  tw::Kill(source);
  if (!source.isPlaying()) source.Play();
  // At an effect volume of 0.5 the loop settles at 0.35.
  tw::Volume(source, kShare * SoundManager::soundVolume, kFade);
}

void PropLoopSound::FadeOut(engine::AudioSource& source, std::function<void()> after) {
  tw::Kill(source);
  // The source may be destroyed during the fade, so the callback holds a reference it can test.
  engine::Ref<engine::AudioSource> ref = &source;
  tw::Volume(source, 0, kFade).OnComplete([ref, after = std::move(after)] {
    if (ref) ref->Stop();
    if (after) after();
  });
}

void PropLoopSound::SoundSwitched(engine::AudioSource& source, bool heard) {
  tw::Kill(source);
  if (SoundManager::IsSoundEnabled() && heard) {
    source.volume(kShare * SoundManager::soundVolume);
    if (!source.isPlaying()) source.Play();
  } else {
    source.Stop();
  }
}

// ---- the geyser ----

void Geyser::Start() {
  if (audioSource) PropLoopSound::Register(*audioSource);
}

void Geyser::OnEnable() {
  LevelMusicController::OnSoundChanged.Subscribe(*this, [this] { OnSoundChange(); });
}

void Geyser::OnDisable() { LevelMusicController::OnSoundChanged.UnsubscribeAll(*this); }

void Geyser::OnBecameVisible() {
  // isPlaying stays set after the first sighting, so coming back into view does not restart the
  // jet.
  if (isPlaying || retired_) return;
  isPlaying = true;
  StartGeyser();
}

void Geyser::StartGeyser() {
  if (particles) particles->Play();
  if (audioSource) PropLoopSound::FadeIn(*audioSource);
}

void Geyser::StopGeyserSound() {
  if (retired_) return;
  // Set at once, not when the fade ends, so further collector contacts do not start the retirement
  // again.
  retired_ = true;
  engine::Ref<Geyser> self = this;
  auto finish = [self] {
    if (!self) return;
    if (self->particles) self->particles->Stop();
    if (self->audioSource) self->audioSource->Stop();
    // Hiding waits for the end of the fade, because the sound needs those 0.3 seconds to die away.
    engine::GameObject* main = self->mainObject ? self->mainObject.get() : &self->gameObject();
    main->SetActive(false);
  };
  if (audioSource) {
    PropLoopSound::FadeOut(*audioSource, finish);
  } else {
    finish();
  }
}

void Geyser::OnSoundChange() {
  // Once retired, the geyser must ignore the switch: SoundSwitched would kill the fade whose
  // completion hides it.
  if (audioSource && !retired_) PropLoopSound::SoundSwitched(*audioSource, isPlaying);
}

// ---- the jet's triggers ----

namespace {

CarController* StageCar() {
  // Null when no level is running, in which case the triggers do nothing.
  LevelController* level = LevelController::I.get();
  return level ? level->carController.get() : nullptr;
}

}  // namespace

void GeyserCollider::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer != Layers::CAR) return;
  if (CarController* car = StageCar()) car->EnteredOrLeftGeyser(true);
}

void GeyserCollider::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().layer != Layers::CAR) return;
  if (CarController* car = StageCar()) car->EnteredOrLeftGeyser(false);
}

void GeyserZombieKill::OnTriggerEnter2D(engine::Collider2D& other) {
  // The handler is empty until it is assigned, and calling an empty std::function throws.
  if (other.gameObject().layer != Layers::ZOMBIE || !killLegacyZombie) return;
  killLegacyZombie(other.gameObject(), engine::Vec2{0, 1} * force);
}

// ---- the magnet ----

void Magnet::Start() {
  if (audioSource) PropLoopSound::Register(*audioSource);
}

void Magnet::OnEnable() {
  LevelMusicController::OnSoundChanged.Subscribe(*this, [this] { OnSoundChange(); });
}

void Magnet::OnDisable() { LevelMusicController::OnSoundChanged.UnsubscribeAll(*this); }

void Magnet::StartMagnetSound() {
  // Recorded even if sound is off and FadeIn does nothing, so that switching sound on can start
  // the hum of a magnet already in view.
  heard_ = true;
  if (audioSource) PropLoopSound::FadeIn(*audioSource);
}

void Magnet::StopMagnetSound() {
  // Cleared so that switching sound on later does not start a magnet that is out of view.
  heard_ = false;
  if (audioSource) PropLoopSound::FadeOut(*audioSource);
}

void Magnet::OnSoundChange() {
  if (audioSource) PropLoopSound::SoundSwitched(*audioSource, heard_);
}
