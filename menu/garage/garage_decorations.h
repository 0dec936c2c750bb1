#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

/// One bulb of the Christmas lights: its glow shows its colour.
class LightBulb : public engine::Component {
 public:
  enum class LightColor : int { Red = 0, Green = 1, Blue = 2, Yellow = 3 };

  engine::Ref<engine::ui::Image> shineImg;
  LightColor color = LightColor::Red;
  /// The glow's colour as built.
  engine::Color shineImgColor = engine::Color::white();

  void Start() override;
  void TurnOn(bool turnOn);
  void ShineIntensity(float intensity);
};

/// The Christmas lights across the garage, switched on remotely; each menu
/// load plays one of three looping light patterns, chosen at random.
class LightBulbController : public engine::Component {
 public:
  enum class Pattern : int { ColorSwitch = 0, FadingColorSwitch = 1, Fading = 2, None = -1 };
  static constexpr const char* kRemoteKey = "christmasEnabled";

  std::vector<engine::Ref<LightBulb>> lightBulbs;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void TurnOnColor(LightBulb::LightColor lightColor);
  void ChangeColorIntensity(LightBulb::LightColor lightColor, float intensity);
  void ChangeIntensity(float intensity);
  void TurnOnAll(bool turnOn);
  void DoColorSwitchAnimation();
  void DoFadingColorSwitchAnimation();
  void DoFadingAnimation();

  /// The pattern this load plays; None while the lights are off.
  Pattern pattern() const { return pattern_; }
  /// The pattern a draw of 0 to 98 picks: a third of the values each.
  static Pattern PatternFor(int draw);

 private:
  Pattern pattern_ = Pattern::None;
};

/// The Halloween dressing of the garage, shown only while switched on remotely.
class HalloweenGarageController : public engine::Component {
 public:
  static constexpr const char* kRemoteKey = "halloweenEnabled";
  void Awake() override;
};
