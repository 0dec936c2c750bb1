#pragma once

#include <optional>
#include <string_view>

namespace engine::tween {

/// The standard easing set. Unset means "the package-wide default", which a
/// tween reads when it is created.
enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The eased value of t (0..1); back and elastic eases leave 0..1 on the way.
float Evaluate(Ease ease, float t);

/// "OutBack", "linear", "InOutQuad": case-insensitive; empty when unknown.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine::tween
