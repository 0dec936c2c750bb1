#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::render {

template <class T>
struct Keyframe {
  float time = 0;
  T value{};
};

/// Keys for one object of the animated hierarchy. Empty key lists leave that
/// property alone. Values are local: position, rotation (degrees), scale, and
/// the colour of the object's SpriteRenderer (or of the animator's colour target).
struct AnimationTrack {
  /// Child path from the animated object ("" is the object itself, "a/b" a descendant).
  std::string path;
  std::vector<Keyframe<Vec2>> position;
  std::vector<Keyframe<float>> rotation;
  std::vector<Keyframe<Vec2>> scale;
  std::vector<Keyframe<Color>> color;
};

enum class KeyInterpolation { Linear, Smooth, Step };

/// A named, keyframed clip. Keys must be in time order.
struct AnimationClip {
  std::string name;
  bool loop = false;
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  std::vector<AnimationTrack> tracks;

  /// The track of a path, added when missing.
  AnimationTrack& Track(const std::string& path = {});
  /// The time of the last key.
  float length() const;
};

/// Samples keys at a time (holding the end values outside them).
template <class T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float t, KeyInterpolation mode);

}  // namespace engine::render
