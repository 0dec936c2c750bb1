#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine::render {
class Camera;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

/// Small stateless helpers several subsystems share.
class Utilities {
 public:
  /// The place of `rt` as an anchored position inside `newParent` (the map puts
  /// its checkpoints with it). Screen points go through `uiCam` when there is one;
  /// a screen-space canvas's world space is already the screen.
  static engine::Vec2 GetAnchoredPositionInNewTransform(const engine::ui::RectTransform& rt,
                                                        const engine::ui::RectTransform& newParent,
                                                        const engine::ui::RectTransform& canvas,
                                                        const engine::render::Camera* uiCam);
  /// The world point half a character's size right of and above the bottom left
  /// corner of the label's last character; the label's own position when it is empty.
  static engine::Vec3 GetTextLastCharPosition(engine::ui::Text& label);

  /// (val − min) ÷ (max − min).
  static float NormalizeValue(float val, float max, float min) { return (val - min) / (max - min); }

  /// Writes an analytics event to the log: a dash line, the name with a
  /// colon, one "key - value" line per entry in the map's order, a dash line.
  /// Works with any map or list of pairs whose values are numbers, bools,
  /// texts, variants of those or optionals (empty prints as nothing).
  template <class Map>
  static void PrintEventData(std::string_view eventName, const Map& eventData) {
    engine::LogInfo(kDashes);
    engine::LogInfo(std::string(eventName) + ":");
    for (const auto& [key, value] : eventData) engine::LogInfo(fmt::format("{} - {}", key, ValueText(value)));
    engine::LogInfo(kDashes);
  }

  /// How a logged value reads: bools as True/False, numbers in their shortest form.
  template <class T>
  static std::string ValueText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return v ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
      return fmt::format("{}", v);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(v));
    } else if constexpr (requires {
                           v.has_value();
                           *v;
                         }) {
      return v.has_value() ? ValueText(*v) : std::string();
    } else {
      return std::visit([](const auto& x) { return ValueText(x); }, v);
    }
  }

 private:
  static constexpr const char* kDashes = "-----------------------------";
};
