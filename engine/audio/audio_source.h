#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

/// Plays a clip. Its state (playing, time) is kept here on the game thread and
/// advanced by real time, whether or not a sound device exists.
class AudioSource : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  AudioClipRef clip;
  bool playOnAwake = false;
  /// 0 to 1.
  float volume() const { return volume_; }
  void volume(float v);
  /// Speed and pitch together, 0.1 to 3 (values outside are clamped).
  float pitch() const { return pitch_; }
  void pitch(float p);
  bool loop() const { return loop_; }
  void loop(bool on);
  bool mute() const { return mute_; }
  void mute(bool on);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_ && !paused_; }
  /// Seconds into the clip.
  float time() const;
  void time(float seconds);
  /// Plays a clip once over whatever plays, at volume × volumeScale.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);

  /// Real seconds passed (the audio system calls this).
  void Advance(double seconds);

 private:
  void SendParams();
  void StartVoice(double at);
  float effectiveVolume() const { return mute_ ? 0.f : volume_; }

  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;  // clip samples
  uint32_t voice_ = 0;
};

}  // namespace engine
