// The engine and turbo loops.
#include "core/audio/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"
#include "stage/car/car_controller.h"

namespace tw = engine::tween;

namespace {

bool SoundEnabled() { return SoundManager::IsSoundEnabled(); }
float SoundVolume() { return SoundManager::soundVolume; }

// Ending the running fade first keeps an earlier fade-out from stopping a loop that is being faded
// up again.
void FadeTo(engine::AudioSource& source, float volume, float seconds, bool stopAtEnd) {
  tw::Kill(source);
  engine::Ref<engine::AudioSource> ref(&source);
  auto& fade = tw::Volume(source, volume, seconds);
  if (stopAtEnd)
    fade.OnComplete([ref] {
      // The source may be destroyed before the fade ends, so it is checked through the Ref.
      if (ref) ref->Stop();
    });
}

}  // namespace

// Pitch rises from 0.8 at rest towards 1.1, with 0.95 at half speed. At or above MaxSpeed the last
// pitch stays, and the MaxSpeed check prevents division by zero.
void CarController::SetEnginePitch() {
  if (!engineSound || Speed() >= MaxSpeed || MaxSpeed <= 0) return;
  engineSound->pitch(_rigidbody2D->velocity().x / MaxSpeed * 0.3f + 0.8f);
}

void CarController::PlayEngineSound() {
  if (!engineSound || !SoundEnabled()) return;
  if (!engineSound->isPlaying()) engineSound->Play();
  FadeTo(*engineSound, engineVolume * SoundVolume(), 0.6f, false);
}

// Unlike the turbo, this fades out even when sound is disabled.
void CarController::StopEngineSound() {
  if (!engineSound) return;
  FadeTo(*engineSound, 0, 0.6f, true);
}

void CarController::PlayTurboSound() {
  if (!turboSound || !SoundEnabled()) return;
  if (!turboSound->isPlaying()) turboSound->Play();
  FadeTo(*turboSound, SoundVolume() * 1.5f, 0.5f, false);
}

void CarController::StopTurboSound() {
  if (!turboSound || !SoundEnabled()) return;
  FadeTo(*turboSound, 0, 0.5f, true);
}
