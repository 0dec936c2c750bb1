#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine::ui {

class Image;

/// Dissolves the picture of the Image on its object: a factor of 1 shows it
/// whole, 0 shows nothing, and in between the pixels whose noise lies above the
/// factor are gone while a thin band at the threshold glows. The noise is
/// spread evenly, so the factor is the share of the picture still standing.
/// Worked on the CPU into a streaming texture of the picture's size, again
/// only when the factor changes.
class UiDissolve : public Component {
 public:
  /// Width of the glowing band, as a share of the noise's range.
  float edgeWidth = 0.07f;
  Color edgeColor = Color::FromRGB(0xffc94a);
  /// Noise blobs across the picture's width.
  float noiseCells = 9;
  /// Seed of the noise, so a picture always dissolves the same way.
  uint64_t seed = 7;

  float factor() const { return factor_; }
  void factor(float f);
  /// How often the pixels were worked out (benchmarks and tests).
  int rebuilds() const { return rebuilds_; }
  /// The noise value (0 to 255) at a pixel of the picture, top row first.
  uint8_t NoiseAt(int x, int y) const;

 private:
  bool Prepare();
  void Apply();

  Ref<Image> image_;
  render::SpritePtr source_;
  render::SpritePtr dissolved_;
  std::shared_ptr<render::Texture> texture_;
  std::vector<uint8_t> sourcePixels_;
  std::vector<uint8_t> noise_;
  int width_ = 0, height_ = 0;
  float factor_ = 1;
  int appliedStep_ = -1;
  int rebuilds_ = 0;
};

}  // namespace engine::ui
