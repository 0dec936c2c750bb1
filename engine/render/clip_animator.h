#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/animation_clip.h"

namespace engine::render {

/// Plays keyframed clips on its object's transform and its children's. It
/// samples after every other Update, so a clip wins over scripts that move the
/// same object in Update.
class ClipAnimator : public Component {
 public:
  static constexpr int kExecutionOrder = 10000;

  /// Playback rate; negative plays backwards.
  float speed = 1;
  bool useUnscaledTime = false;
  /// Plays this clip when the object starts (empty: none).
  std::string playOnStart;
  /// Receives colour keys of tracks whose object has no SpriteRenderer (UI images).
  std::function<void(GameObject&, Color)> colorTarget;
  /// Called when a clip that does not loop reaches its end.
  std::function<void(const std::string&)> onComplete;

  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(std::string_view name) const;
  /// Starts a clip from its beginning; false (and logged) when there is no clip of that name.
  bool Play(std::string_view name);
  /// Stops where it is; the object keeps the last sampled pose.
  void Stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  /// Seconds into the playing clip.
  float time() const { return time_; }
  /// Moves the playing clip to a time and applies it now.
  void SetTime(float t);

  void Start() override;
  void Update() override;

 private:
  void Apply();

  std::vector<AnimationClip> clips_;
  int playing_ = -1;
  float time_ = 0;
};

}  // namespace engine::render
