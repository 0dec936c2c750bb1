/*
 * Plays keyframed clips on a GameObject and its descendants. Play picks a clip by name and shows
 * its starting pose at once; Update then moves the clock, wraps or clamps it and calls Apply,
 * which samples the tracks and writes to transforms and colours. The clip in play is kept as an
 * index into clips_, with -1 for none, so Apply may run only while that index is set.
 */
#include "engine/render/clip_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/safe_call.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace engine::render {
namespace {

Vec2 Mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

}  // namespace

// The reference points into the vector, so adding another track can leave it dangling.
AnimationTrack& AnimationClip::Track(const std::string& path) {
  for (auto& t : tracks) {
    if (t.path == path) return t;
  }
  tracks.push_back({});
  tracks.back().path = path;
  return tracks.back();
}

// Looks only at each list's last key, which is the latest one because keys are in time order.
float AnimationClip::length() const {
  float len = 0;
  auto last = [&](const auto& keys) {
    if (!keys.empty()) len = std::max(len, keys.back().time);
  };
  for (const auto& t : tracks) {
    last(t.position);
    last(t.rotation);
    last(t.scale);
    last(t.color);
  }
  return len;
}

template <class T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float t, KeyInterpolation mode) {
  if (keys.empty()) return T{};
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    // The strict comparison makes the later of two keys at the same time win: with keys at 0, 1, 1
    // and 2, time 1 gives the third key's value, which allows a sudden jump.
    if (t < keys[i].time) {
      const auto& a = keys[i - 1];
      const auto& b = keys[i];
      float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.f;
      if (mode == KeyInterpolation::Step) return a.value;
      // Eases in and out: a quarter of the way, 0.25, becomes 0.0625 * 2.5 = 0.156, while 0, 0.5
      // and 1 stay put.
      if (mode == KeyInterpolation::Smooth) f = f * f * (3 - 2 * f);
      return Mix(a.value, b.value, f);
    }
  }
  return keys.back().value;
}

// The template's body is in this file, so other files can link only against the types instantiated
// here. A new value type needs a line here and a Mix overload.
template Vec2 SampleKeys(const std::vector<Keyframe<Vec2>>&, float, KeyInterpolation);
template float SampleKeys(const std::vector<Keyframe<float>>&, float, KeyInterpolation);
template Color SampleKeys(const std::vector<Keyframe<Color>>&, float, KeyInterpolation);

void ClipAnimator::AddClip(AnimationClip clip) {
  for (auto& c : clips_) {
    if (c.name == clip.name) {
      // Replacing in place keeps the indices steady, so a clip that is playing carries on with the
      // new keys.
      c = std::move(clip);
      return;
    }
  }
  clips_.push_back(std::move(clip));
}

const AnimationClip* ClipAnimator::GetClip(std::string_view name) const {
  for (auto& c : clips_) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

bool ClipAnimator::Play(std::string_view name) {
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == name) {
      playing_ = static_cast<int>(i);
      // Played backwards, a clip starts from its end.
      time_ = speed < 0 ? clips_[i].length() : 0;
      Apply();
      return true;
    }
  }
  LogWarning("ClipAnimator on " + gameObject().name() + ": no clip '" + std::string(name) + "'");
  return false;
}

void ClipAnimator::Stop() { playing_ = -1; }

bool ClipAnimator::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

// The time isn't clamped here: sampling holds the end values, and the next Update wraps or clamps
// it.
void ClipAnimator::SetTime(float t) {
  time_ = t;
  if (playing_ >= 0) Apply();
}

void ClipAnimator::Start() {
  // A clip started before this call keeps playing.
  if (!playOnStart.empty() && playing_ < 0) Play(playOnStart);
}

void ClipAnimator::Update() {
  if (playing_ < 0) return;
  const Time& t = engine::time();
  const AnimationClip& clip = clips_[static_cast<size_t>(playing_)];
  float len = clip.length();
  time_ += (useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * speed;
  bool finished = false;
  if (clip.loop && len > 0) {
    // floor also brings negative times back into range: with a length of 2, -0.5 becomes 1.5, so
    // backward loops work.
    time_ = time_ - std::floor(time_ / len) * len;
  } else if (time_ >= len || time_ <= 0) {
    // The end depends on the direction: a forward clip still at 0, as after a frame with no
    // elapsed time, isn't finished. A clip of length 0 comes here even when it loops, and ends on
    // its first Update after Play.
    finished = speed >= 0 ? time_ >= len : time_ <= 0;
    time_ = std::clamp(time_, 0.f, len);
  }
  Apply();
  if (finished) {
    // The callback may call Play or AddClip. Copying the name keeps it valid if the clip is
    // replaced or moved, and clearing the index first keeps a newly started clip from being
    // stopped.
    std::string name = clip.name;
    playing_ = -1;
    if (onComplete) detail::SafeCall(gameObject().name(), "ClipAnimator.onComplete", [&] { onComplete(name); });
  }
}

void ClipAnimator::Apply() {
  const AnimationClip& clip = clips_[static_cast<size_t>(playing_)];
  for (const AnimationTrack& track : clip.tracks) {
    // Looked up on each call, so children may come and go during play; a track whose object isn't
    // found is skipped.
    GameObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
    if (!target) continue;
    Transform& tr = target->transform();
    // SampleKeys returns a default value for an empty list, so without these checks a track
    // lacking position keys would snap its object to the origin.
    if (!track.position.empty()) tr.localPosition(SampleKeys(track.position, time_, clip.interpolation));
    if (!track.rotation.empty()) tr.localRotation(SampleKeys(track.rotation, time_, clip.interpolation));
    if (!track.scale.empty()) tr.localScale(SampleKeys(track.scale, time_, clip.interpolation));
    if (!track.color.empty()) {
      Color c = SampleKeys(track.color, time_, clip.interpolation);
      // A SpriteRenderer on the object takes the colour itself; colorTarget is asked only when
      // there is none.
      if (auto* sr = target->GetComponent<SpriteRenderer>()) {
        sr->color = c;
      } else if (colorTarget) {
        colorTarget(*target, c);
      }
    }
  }
}

}  // namespace engine::render
