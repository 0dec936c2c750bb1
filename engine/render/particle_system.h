#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine::render {

/// A value drawn uniformly between two bounds (equal bounds: a constant).
struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a range
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

/// `count` particles at `time` seconds into each cycle of the system, repeated
/// `cycles` times (0: for ever) every `interval` seconds.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
};

enum class ParticleSpace { Local, World };
enum class ParticleShape { Cone, Circle };
enum class ParticleColorMode { RandomFromGradient, OverDuration };

struct Particle {
  Vec2 position;  // in the system's simulation space
  Vec2 velocity;
  float age = 0, lifetime = 1;
  float size = 1;
  float rotation = 0;  // degrees
  Color color;
};

/// Emits, moves and draws particles. Emission by time, by distance moved and
/// by bursts; random values come from the system's own seeded generator, which
/// is drawn from engine::Random when the system is made, so runs repeat exactly.
class ParticleSystem : public WorldRenderer {
 public:
  ParticleSystem();

  // Main
  /// Seconds in one cycle.
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  MinMax startLifetime{5};
  /// World units per second along the emission direction.
  MinMax startSpeed{5};
  /// World units across.
  MinMax startSize{1};
  /// Degrees.
  MinMax startRotation{0};
  Gradient startColor{Color::white()};
  ParticleColorMode startColorMode = ParticleColorMode::RandomFromGradient;
  /// Multiplies 9.81 world units per second² downwards.
  float gravityModifier = 0;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::Local;

  // Emission
  /// Particles per second while playing.
  float rateOverTime = 10;
  /// Particles per world unit the emitter moves.
  float rateOverDistance = 0;
  std::vector<ParticleBurst> bursts;

  // Shape
  ParticleShape shape = ParticleShape::Cone;
  /// Cone: directions within ± this many degrees of the local up axis.
  float shapeAngle = 25;
  /// Particles start anywhere within this radius of the emitter.
  float shapeRadius = 0;

  // Over lifetime
  Gradient colorOverLifetime{Color::white()};
  /// Size at the end of a particle's life, as a share of its start size (linear in between).
  float sizeAtEnd = 1;
  /// Share of velocity lost per second.
  float drag = 0;
  /// World units per second added to every particle's own motion along x of the
  /// simulation space, over its whole life (a drift such as wind).
  float velocityOverLifetimeX = 0;

  // Drawing
  /// Null: a soft round dot.
  SpritePtr sprite;
  BlendMode blend = BlendMode::Alpha;
  /// Off: no world camera draws it (a UI element draws it on its canvas instead).
  bool drawnByCameras = true;

  // Control
  void Play();
  /// Stops emitting; the particles alive finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Pause();
  void Clear();
  /// Emits now, whether playing or not.
  void Emit(int count);
  /// Playing: emitting, or stopped with particles still alive.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  void SetRandomSeed(uint64_t seed) { random_ = Random(seed); }

  void Start() override;
  /// Plays again from the start when its object comes back on (pooled effects), if it plays on awake.
  void OnEnable() override;
  void LateUpdate() override;
  /// Advances the system by `dt` seconds of its own time (what LateUpdate does each frame).
  void Simulate(float dt);

  bool WorldBounds(Rect& out) const override;
  void Draw(Renderer& renderer, const Affine2& worldToPixels) override;
  /// The particles' quads, mapped by `m` from the simulation space (the
  /// transform's local space when simulating locally, else the world) to output.
  void BuildMesh(const Affine2& m, std::vector<Vertex>& vertices, std::vector<int>& indices) const;
  /// The picture every particle shows.
  std::shared_ptr<Texture> texture() const;

 private:
  void EmitAt(int count, Vec2 fromWorld, Vec2 toWorld, float dt);
  void EmitOne(Vec2 world, float age);
  void FireBursts(float from, float to, float dt);
  Vec2 emitterWorld() const;

  Random random_;
  std::vector<Particle> particles_;
  std::vector<int> burstFired_;
  float time_ = 0;
  float timeAccumulator_ = 0;
  float distanceAccumulator_ = 0;
  Vec2 lastEmitterPosition_;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  bool autoPlayed_ = false;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::render
