#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::render {
class ClipAnimator;
}

/// Rockets in the backdrop: each time the launch pad comes into view, one of
/// its two rockets (or neither) lifts off after a short random wait.
class ParallaxRocket : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _rocket1;
  engine::Ref<engine::GameObject> _rocket2;
  /// The clip of each rocket's animator that makes it lift off.
  std::string launchClip = "launch";

  void OnBecameVisible() override;
};

/// A meteorite streaking across the sky a short random wait after its spot comes into view.
class ParallaxMeteorite : public engine::Component {
 public:
  engine::Ref<engine::render::ClipAnimator> _anim;
  std::string fallClip = "fall";

  void OnBecameVisible() override;
};
