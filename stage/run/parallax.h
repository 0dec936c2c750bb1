#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "stage/run/camera_follow.h"
#include "stage/run/i_parallax.h"

class AutoStretchSprite;

/// An endless band of tiles behind the road: the tiles follow a fraction of
/// the stage camera's horizontal travel, grow and shrink with its altitude zoom
/// and wrap the leftmost tile to the right of the rightmost one. A band
/// registers with the stage controller when it is made and does nothing until
/// the stage's set-up calls Init.
class ParallaxBand : public engine::Component, public IParallax {
 public:
  /// After the camera follower, which moves the camera late in the frame.
  static constexpr int kExecutionOrder = 100;

  /// x: the share of the camera's horizontal travel that the tiles follow (1 stays with the camera, 0 stays put).
  engine::Vec3 parallaxSpeed{0.5f, 0, 0};
  /// Tile spacing, world units.
  float backgroundWidth = 0;
  /// The view box at Init.
  CameraFollow::Bounds cameraBounds;
  engine::Ref<engine::GameObject> cameraTransform;
  bool inited = false;
  int leftIndex = 0;
  int rightIndex = 0;
  /// Wrap margin: 0.4 of the view width.
  float offSet = 0;
  /// The band's local scale at Init.
  engine::Vec3 startScale{1, 1, 1};
  /// (camera x × speed, camera y, camera z) of the last frame.
  engine::Vec3 v3;

  void Awake() override;
  void LateUpdate() override;
  void Init() override;
  void ScrollRight() override;

 protected:
  virtual int TileCount() const = 0;
  virtual engine::Transform* Tile(int index) const = 0;
  /// Fits the tiles to the view before they are measured (sprite bands stretch).
  virtual void FitTiles() {}
  /// The spacing when nothing fixes it: tile 0's drawn width, a hair less so no seam shows.
  virtual float MeasureWidth() const;
  /// The start x of tile 1 relative to the band.
  virtual float StartOffset(float cameraX) const { return cameraX - cameraX * parallaxSpeed.x; }
  virtual float TileOffsetY() const { return 0; }
  /// A tile was just moved to the right end.
  virtual void Wrapped(int /*index*/) {}

 private:
  void FrameWork();
};

/// A band of sprite tiles, each stretched to the view.
class Parallax : public ParallaxBand {
 public:
  std::vector<engine::Ref<AutoStretchSprite>> layers;
  /// A tile that wraps takes its next picture from the band's SpriteCollection.
  bool hasMultipleBGs = false;
  /// Tiles sit this far above the camera's centre.
  float offsetY = 0;
  /// Tile 1 shows a different first picture, replaced by tile 0's the first time it wraps.
  bool isFirstDiff = false;
  bool isManualBackgroundSpacing = false;
  float manualbackgroundSpacing = 0;
  bool hasCustomStartXOffset = false;
  float customStartXOffset = 0;

 protected:
  int TileCount() const override { return static_cast<int>(layers.size()); }
  engine::Transform* Tile(int index) const override;
  void FitTiles() override;
  float MeasureWidth() const override;
  float StartOffset(float cameraX) const override;
  float TileOffsetY() const override { return offsetY; }
  void Wrapped(int index) override;
};

/// A band of animated tiles (meshes and moving pieces), which are not stretched.
class AnimatedParallax : public ParallaxBand {
 public:
  std::vector<engine::Ref<engine::GameObject>> layers;

 protected:
  int TileCount() const override { return static_cast<int>(layers.size()); }
  engine::Transform* Tile(int index) const override;
};
