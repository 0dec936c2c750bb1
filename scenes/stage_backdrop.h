#pragma once

#include "art/themes/theme_art.h"
#include "engine/render/sprite_renderer.h"
#include "stage/run/stage_prefabs.h"

namespace scenes {

/// Draw orders of a stage, back to front.
struct StageOrder {
  static constexpr int kSky = -1000;
  static constexpr int kCelestial = -995;
  static constexpr int kClouds = -990;
  /// The first band; each nearer one is 20 in front.
  static constexpr int kBands = -900;
  /// Scenery behind the road: its foot is hidden by the ground.
  static constexpr int kScenery = -100;
  /// Props, fields and beams: in front of the road, behind the car.
  static constexpr int kProps = 3;
  static constexpr int kForeground = 60;
  static constexpr int kWeather = 70;
};

/// A sprite on `o`, drawn at `order` and tinted.
engine::render::SpriteRenderer& StageSprite(engine::GameObject& o, engine::render::SpritePtr sprite, int order,
                                            engine::Color tint = engine::Color::white());

/// The stage's sky, sun or moon, clouds, bands of hills, the pictures in front
/// of the road, and its snow or rain (with the rain's loop).
void BuildStageBackdrop(StageContext& context, const art::themes::ThemeArt& art);

}  // namespace scenes
