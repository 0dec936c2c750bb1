/*
 * Passes sound commands from the game thread to a mixer on SDL's audio thread, and moves tracked
 * sources and one-shots on by real time. Send queues a command, and Callback applies all that wait
 * before it renders a block. Without a device Send does nothing, but the play state advances just
 * the same, so game code sees no difference.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool g_useDevice = false;
constexpr int kRate = 44100;

}  // namespace

// The constructor reads this setting once, so it has to be chosen before the system is made; a
// later change doesn't open or close a device.
void AudioSystem::UseDevice(bool on) {
  g_useDevice = on;
  AudioClip::MakeAhead(on);
}

AudioSystem::AudioSystem() : core_(std::make_unique<audio::MixerCore>(kRate)) {
  if (!g_useDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("[Audio] no sound device, playing silently: ") + SDL_GetError());
    // UseDevice had turned this on. With no device nothing will read the samples, so new deferred
    // clips are left unmade.
    AudioClip::MakeAhead(false);
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &AudioSystem::Callback;
  want.userdata = this;
  // The final 0 allows no changes to the format, so SDL converts where the hardware differs and
  // Callback can count on mono floats at kRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    LogWarning(std::string("[Audio] no sound device, playing silently: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    AudioClip::MakeAhead(false);
    return;
  }
  scratch_.resize(static_cast<size_t>(have.samples) * 4);
  // SDL opens a device paused. It is started last, when all that Callback uses is in place.
  SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
  if (device_) {
    // Closing waits for a running callback to end, so this must come before the members it uses,
    // the queue and the mixer core, are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

AudioSystem& AudioSystem::Get() { return Engine::Current().GetSystem<AudioSystem>(); }

AudioSystem* AudioSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Callback(void* self, uint8_t* stream, int len) {
  auto* sys = static_cast<AudioSystem*>(self);
  while (auto c = sys->queue_.Pop()) sys->core_->Apply(*c);
  auto* out = reinterpret_cast<float*>(stream);
  // Mono output, so one float is one frame: 4096 bytes are 1024 frames.
  int frames = len / static_cast<int>(sizeof(float));
  // SDL 2 doesn't clear the buffer, so what no voice fills must be set to silence here.
  std::memset(stream, 0, static_cast<size_t>(len));
  sys->core_->Render(out, frames);
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void AudioSystem::Send(const audio::MixerCommand& c) {
  if (!device_) return;  // the null device: state lives in the sources
  // A command the queue refuses is counted and lost; the game thread neither waits nor tries
  // again.
  if (!queue_.Push(c)) dropped_.fetch_add(1);
}

void AudioSystem::Keep(const AudioClipRef& clip) {
  if (!clip) return;
  // The mixer reads the samples on its own thread: they must be made before it hears of the clip.
  if (device_) (void)clip->samples();
  for (auto& k : kept_) {
    if (k == clip) return;
  }
  kept_.push_back(clip);
}

void AudioSystem::volume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  audio::MixerCommand c;
  c.kind = audio::MixerCommand::Kind::Master;
  c.volume = volume_;
  Send(c);
}

void AudioSystem::paused(bool on) {
  if (paused_ == on) return;
  paused_ = on;
  audio::MixerCommand c;
  c.kind = on ? audio::MixerCommand::Kind::PauseAll : audio::MixerCommand::Kind::ResumeAll;
  Send(c);
}

void AudioSystem::Track(AudioSource& s) {
  // A source listed twice would be advanced twice a frame and run at double speed.
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::Untrack(AudioSource& s) { std::erase(sources_, &s); }

void AudioSystem::PlayOneShot(const AudioClipRef& clip, float volume, float pitch) {
  if (!clip || clip->sampleCount() == 0) return;
  Keep(clip);
  audio::MixerCommand c;
  c.kind = audio::MixerCommand::Kind::Play;
  c.voice = NewVoice();
  c.clip = clip.get();
  c.volume = volume;
  c.pitch = std::clamp(pitch, 0.1f, 3.f);
  Send(c);
  // Time left is in real seconds, so pitch shortens it: a 0.1 s clip at pitch 2 lasts 0.05 s. The
  // clip is held here for its name in Audible.
  oneShots_.push_back({c.voice, clip->length() / c.pitch, clip, volume});
}

std::vector<std::string> AudioSystem::Audible() const {
  std::vector<std::string> out;
  if (paused_ || volume_ <= 0) return out;
  for (const AudioSource* s : sources_) {
    if (s->isPlaying() && !s->mute() && s->volume() > 0 && s->clip) out.push_back(s->clip->name);
  }
  for (const OneShot& o : oneShots_) {
    if (o.volume > 0) out.push_back(o.clip->name);
  }
  return out;
}

void AudioSystem::AfterLateUpdate(float unscaledDt) {
  if (paused_) return;      // the mixer plays nothing, so nothing moves on
  auto sources = sources_;  // a source may stop (and untrack) itself
  for (AudioSource* s : sources) s->Advance(unscaledDt);
  for (OneShot& o : oneShots_) o.remaining -= unscaledDt;
  std::erase_if(oneShots_, [](const OneShot& o) { return o.remaining <= 0; });
}

}  // namespace engine
