/*
 * Keeps one sound's play state on the game thread and tells the mixer of changes by command. Each
 * start takes a new voice number, which later commands name. Time comes from Advance, not from the
 * mixer, so a clip ends here by its length. While playing, the source is tracked by the audio
 * system as a bare pointer, so it must be untracked before it dies.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"

namespace engine {
namespace {
using audio::MixerCommand;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // An object switched off goes quiet; it starts again from the top when played.
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
  // Stop returns early when nothing plays, so the pointer is removed here in any case. Find is
  // used because the system may not exist at this point.
  if (auto* a = AudioSystem::Find()) a->Untrack(*this);
}

void AudioSource::volume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  SendParams();
}

void AudioSource::pitch(float p) {
  // Clamping doesn't turn NaN into a number, so values that aren't finite become 1 first.
  // Otherwise 50 gives 3 and 0 gives 0.1.
  pitch_ = std::clamp(std::isfinite(p) ? p : 1.f, 0.1f, 3.f);
  SendParams();
}

void AudioSource::loop(bool on) {
  loop_ = on;
  SendParams();
}

void AudioSource::mute(bool on) {
  mute_ = on;
  SendParams();
}

void AudioSource::SendParams() {
  // With no voice there is nothing to tell; StartVoice reads the fields at the next start.
  if (!playing_) return;
  MixerCommand c;
  c.kind = MixerCommand::Kind::Set;
  c.voice = voice_;
  c.volume = effectiveVolume();
  c.pitch = pitch_;
  c.loop = loop_;
  AudioSystem::Get().Send(c);
}

// A source that is playing, even if paused, starts again from the top; a stopped one starts at the
// place set by time().
void AudioSource::Play() { StartVoice(playing_ ? 0 : position_); }

void AudioSource::StartVoice(double at) {
  if (!clip || clip->sampleCount() == 0) return;
  auto& sys = AudioSystem::Get();
  MixerCommand c;
  if (playing_) {
    c.kind = MixerCommand::Kind::Stop;
    c.voice = voice_;
    sys.Send(c);
  }
  // The Play command carries a raw pointer, so the system must hold the clip before the command is
  // sent.
  sys.Keep(clip);
  voice_ = sys.NewVoice();
  playing_ = true;
  paused_ = false;
  position_ = std::clamp(at, 0.0, static_cast<double>(clip->sampleCount()));
  c.kind = MixerCommand::Kind::Play;
  c.voice = voice_;
  c.clip = clip.get();
  c.volume = effectiveVolume();
  c.pitch = pitch_;
  c.loop = loop_;
  c.start = position_;
  sys.Send(c);
  sys.Track(*this);
}

void AudioSource::Stop() {
  position_ = 0;
  if (!playing_) return;
  playing_ = paused_ = false;
  if (auto* sys = AudioSystem::Find()) {
    MixerCommand c;
    c.kind = MixerCommand::Kind::Stop;
    c.voice = voice_;
    sys->Send(c);
    sys->Untrack(*this);
  }
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  MixerCommand c;
  c.kind = MixerCommand::Kind::Pause;
  c.voice = voice_;
  AudioSystem::Get().Send(c);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  MixerCommand c;
  c.kind = MixerCommand::Kind::Resume;
  c.voice = voice_;
  AudioSystem::Get().Send(c);
}

float AudioSource::time() const {
  return clip && clip->frequency > 0 ? static_cast<float>(position_ / clip->frequency) : 0.f;
}

void AudioSource::time(float seconds) {
  if (!clip) return;
  position_ = std::clamp(static_cast<double>(seconds) * clip->frequency, 0.0, static_cast<double>(clip->sampleCount()));
  if (playing_) {
    bool wasPaused = paused_;
    // Seeking means a new voice at the new place. StartVoice clears the pause, so it is set again
    // afterwards.
    StartVoice(position_);
    if (wasPaused) Pause();
  }
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (mute_ || !isActiveAndEnabled()) return;
  AudioSystem::Get().PlayOneShot(oneShot, volume_ * std::max(volumeScale, 0.f), pitch_);
}

void AudioSource::Advance(double seconds) {
  if (!playing_ || paused_ || !clip) return;
  const double n = static_cast<double>(clip->sampleCount());
  position_ += seconds * clip->frequency * pitch_;
  if (position_ < n) return;
  if (loop_) {
    // The remainder keeps the overshoot: in a clip of 44100 samples, position 45000 becomes 900.
    // Several laps in one long frame work too.
    position_ = std::fmod(position_, n);
    return;
  }
  playing_ = false;
  position_ = 0;
  AudioSystem::Get().Untrack(*this);
}

}  // namespace engine
