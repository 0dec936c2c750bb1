#pragma once

#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
}

namespace engine::render {

class ShapeRenderer;
class ParticleSystem;

/// A stretch of 2D water: a row of spring columns along the top of a box
/// (local x from -width/2 to width/2, the rest surface at local y 0, the
/// bottom at -depth). Each column springs back to rest and passes part of its
/// height to its neighbours, so a ripple runs along the surface and dies out.
/// The surface is drawn into the object's ShapeRenderer as a filled mesh with
/// a bright strip along the edge.
///
/// The simulation runs in FixedUpdate, so it costs nothing while its object
/// is switched off; a stage switches it on only while the car is near.
class WaterSurface2D : public Component {
 public:
  float width = 10;
  float depth = 3;
  /// Columns per world unit (at least two columns in all).
  float columnsPerUnit = 4;
  /// Spring constant pulling each column back to rest, per second².
  float stiffness = 60;
  /// Share of a column's speed lost per second.
  float damping = 3;
  /// How strongly a column pulls its neighbours toward its height, per
  /// second² (the speed a ripple runs along the surface).
  float coupling = 600;
  /// Speed (units per second) a ripple of factor 1 gives its centre column.
  float rippleSpeed = 3;
  /// Columns on each side of the centre a ripple reaches.
  int rippleReach = 4;

  Color fill = Color::FromRGB(0x2f79b8, 0.8f);
  Color deep = Color::FromRGB(0x173f6b, 0.9f);
  Color edge = Color::FromRGB(0xbfe9ff, 1);
  float edgeWidth = 0.08f;

  /// Optional: splash particles emitted at a ripple, and its sound.
  Ref<ParticleSystem> splashParticles;
  int splashCount = 16;
  Ref<AudioSource> splashSource;
  AudioClipRef splashClip;

  /// A disturbance at a world point: the column under it (and `rippleReach`
  /// on each side, each weaker by `smoothing`, 0..1) is pushed down when
  /// `pullDown`, up otherwise, at `disturbance` times `rippleSpeed`. A point
  /// off the surface ripples nothing. Returns whether a column moved.
  bool Ripple(Vec2 worldPoint, float disturbance, bool pullDown, bool playSound, bool playParticles, float smoothing);

  /// Advances the columns by `dt` seconds (FixedUpdate does this each step).
  void Step(float dt);

  int columnCount() const { return static_cast<int>(heights_.size()); }
  /// Local height of column `i` above rest.
  float height(int i) const { return heights_[i]; }
  float speed(int i) const { return speeds_[i]; }
  /// Local x of column `i`.
  float columnX(int i) const;
  /// The column under a world point, or -1 when the point is off the surface.
  int ColumnAt(Vec2 worldPoint) const;
  /// Steps run so far (tells a test whether the surface was simulated).
  long steps() const { return steps_; }
  /// Largest |height| of any column.
  float MaxHeight() const;

  /// Rebuilds the columns at rest (after a change of width or density).
  void Rebuild();
  /// The bed under each column, from the height of the ground at a world x:
  /// the water is drawn only down to it, and not at all where the ground
  /// rises above the surface (the banks). Without a bed the box goes down to `depth`.
  void SetBed(const std::function<float(float worldX)>& groundY);

  void Awake() override;
  void FixedUpdate() override;

 private:
  void UpdateMesh();

  std::vector<float> heights_, speeds_, accel_, bed_;
  long steps_ = 0;
  bool meshDirty_ = true;
};

}  // namespace engine::render
