#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
namespace render {
class Camera;
}
}  // namespace engine

/// Keeps the rain at the top of the view, a little to the right, since it falls slanting left.
class Rain : public engine::Component {
 public:
  static constexpr int kExecutionOrder = 100;
  engine::Ref<engine::render::Camera> cam;

  void Start() override;
  void LateUpdate() override;
};

/// The rain's loop, at the effects' volume.
class RainSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> soundSource;

  void Start() override;
};
