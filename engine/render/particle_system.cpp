/*
 * Runs a particle effect frame by frame and draws it as textured quads. LateUpdate passes scaled
 * frame time to Simulate, which moves and retires the living particles, then emits new ones by
 * time, distance and bursts, and last wraps or ends the cycle. Emission paths all end in EmitOne,
 * which fills in one particle in the chosen simulation space. Draw turns the list into a mesh
 * through BuildMesh. Two flags carry the state: emitting_ ends with the cycle or Stop, while
 * playing_ lasts until the remaining particles are gone.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine::render {
namespace {

constexpr float kGravity = 9.81f;

// A soft round dot: the particle picture when none is given.
std::shared_ptr<Texture> DotTexture() {
  // Built on the first call and shared by all systems that need it.
  static std::shared_ptr<Texture> dot = [] {
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // Opaque out to two thirds of the radius, then a linear fade to nothing at the rim: d =
        // 5/6 gives 0.5.
        float a = std::clamp((1 - d) * 3.f, 0.f, 1.f);
        uint8_t* p = &px[static_cast<size_t>(y * n + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(std::lround(a * 255));
      }
    }
    return Texture::Create(n, n, std::move(px));
  }();
  return dot;
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(Random::Global().NextUInt()) {}

void ParticleSystem::Start() {
  lastEmitterPosition_ = emitterWorld();
  // A Play or Stop called before Start has already set autoPlayed_, so Start does not override
  // that choice.
  if (playOnAwake && !autoPlayed_) Play();
  autoPlayed_ = true;
}

void ParticleSystem::OnEnable() {
  WorldRenderer::OnEnable();
  // The first time, Start plays it, after the builder has set the fields.
  if (!autoPlayed_ || !playOnAwake) return;
  particles_.clear();
  // The flags must be reset first, or Play would merely resume a pause or return because it is
  // still emitting.
  playing_ = emitting_ = paused_ = false;
  Play();
}

Vec2 ParticleSystem::emitterWorld() const { return transform().position(); }

void ParticleSystem::Play() {
  autoPlayed_ = true;
  // Resuming keeps the cycle time, the accumulators and the burst counts.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (isEmitting()) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  timeAccumulator_ = 0;
  distanceAccumulator_ = 0;
  burstFired_.assign(bursts.size(), 0);
  // Movement from before this moment must not count towards rateOverDistance.
  lastEmitterPosition_ = emitterWorld();
}

void ParticleSystem::Stop(bool clear) {
  autoPlayed_ = true;
  emitting_ = false;
  paused_ = false;
  if (clear) particles_.clear();
  // With particles still alive playing_ stays set, and Simulate clears it once the last one has
  // died.
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Pause() {
  if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  Vec2 at = emitterWorld();
  for (int i = 0; i < count; ++i) EmitOne(at, 0);
}

void ParticleSystem::EmitOne(Vec2 world, float age) {
  // Particles over the limit are dropped, not held back for a later frame.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  // The order of the random draws in this method decides what a given seed produces, so reordering
  // them changes seeded effects.
  float angle = shape == ParticleShape::Circle ? random_.Range(0.f, 360.f) : random_.Range(-shapeAngle, shapeAngle);
  // Directions are local: the cone opens around the emitter's up axis.
  float rad = (angle + 90) * Mathf::Deg2Rad;
  Vec2 dir{std::cos(rad), std::sin(rad)};
  Vec2 offset;
  if (shapeRadius > 0) {
    // The square root spreads the points evenly over the disc: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the area.
    float r = shapeRadius * std::sqrt(random_.value());
    float a = random_.Range(0.f, 360.f) * Mathf::Deg2Rad;
    offset = {std::cos(a) * r, std::sin(a) * r};
  }
  float speed = startSpeed.Pick(random_);
  if (simulationSpace == ParticleSpace::World) {
    p.position = world + transform().TransformDirection(offset);
    p.velocity = transform().TransformDirection(dir) * speed;
  } else {
    p.position = transform().InverseTransformPoint(world) + offset;
    p.velocity = dir * speed;
  }
  // The floor keeps BuildMesh from dividing by a zero lifetime.
  p.lifetime = std::max(1e-3f, startLifetime.Pick(random_));
  p.size = startSize.Pick(random_);
  p.rotation = startRotation.Pick(random_);
  p.color = startColorMode == ParticleColorMode::RandomFromGradient
                ? startColor.Evaluate(random_.value())
                : startColor.Evaluate(duration > 0 ? time_ / duration : 0);
  p.age = age;
  // A particle born partway through the frame is moved on by the time it has already lived.
  p.position += (p.velocity + Vec2{velocityOverLifetimeX, 0}) * age;
  particles_.push_back(p);
}

void ParticleSystem::EmitAt(int count, Vec2 fromWorld, Vec2 toWorld, float dt) {
  // Spread over the frame, in time and along the path moved, so trails stay even.
  for (int i = 0; i < count; ++i) {
    // For 4 particles and dt = 0.02 the ages are 0.015, 0.01, 0.005 and 0, the last one sitting at
    // toWorld.
    float f = (i + 1.f) / count;
    EmitOne(Vec2::Lerp(fromWorld, toWorld, f), (1 - f) * dt);
  }
}

void ParticleSystem::FireBursts(float from, float to, float dt) {
  burstFired_.resize(bursts.size(), 0);
  for (size_t i = 0; i < bursts.size(); ++i) {
    const ParticleBurst& b = bursts[i];
    int& fired = burstFired_[i];
    while ((b.cycles <= 0 || fired < b.cycles) && fired < 100000) {
      float at = b.time + fired * std::max(b.interval, 1e-3f);
      // The window includes from but not to, so a burst right on the boundary waits for the next
      // step. The minimum interval keeps the times advancing when interval is 0.
      if (at >= to || at >= duration) break;
      if (at >= from) {
        Vec2 w = emitterWorld();
        for (int k = 0; k < b.count; ++k) EmitOne(w, std::clamp(to - at, 0.f, dt));
      }
      ++fired;
    }
  }
}

void ParticleSystem::LateUpdate() {
  const Time& t = engine::time();
  Simulate((useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) {
    // Following the emitter while frozen avoids a flood of distance particles on resuming.
    lastEmitterPosition_ = emitterWorld();
    return;
  }
  // Age and move what is alive first, so new particles start this frame fresh.
  Vec2 gravity{0, -kGravity * gravityModifier};
  // Turned into local axes, gravity still pulls down in the world when the emitter is rotated.
  if (simulationSpace == ParticleSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // Held at 0 so that strong drag or a long step stops a particle instead of reversing it; drag 2
  // with dt 0.1 keeps 0.8.
  float keep = std::max(0.f, 1 - drag * dt);
  Vec2 drift{velocityOverLifetimeX, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += (p.velocity + drift) * dt;
  }
  // Removing the dead before emitting frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  Vec2 now = emitterWorld();
  if (isEmitting()) {
    float from = time_;
    float to = time_ + dt;
    timeAccumulator_ += rateOverTime * dt;
    distanceAccumulator_ += rateOverDistance * Vec2::Distance(lastEmitterPosition_, now);
    // The fraction left over carries to later frames: a rate of 10 at 60 frames a second adds 1/6
    // a frame and emits on the sixth. The small tolerance lets a sum just short of 1 through.
    int byTime = static_cast<int>(std::floor(timeAccumulator_ + 1e-4f));
    int byDistance = static_cast<int>(std::floor(distanceAccumulator_ + 1e-4f));
    timeAccumulator_ -= byTime;
    distanceAccumulator_ -= byDistance;
    EmitAt(byTime, now, now, dt);
    EmitAt(byDistance, lastEmitterPosition_, now, dt);
    FireBursts(from, std::min(to, duration), dt);
    time_ = to;
    if (time_ >= duration) {
      if (loop && duration > 0) {
        time_ = std::fmod(time_ - duration, duration);
        // A new cycle fires its bursts afresh, starting with those inside the part of this step
        // that ran past the end.
        burstFired_.assign(bursts.size(), 0);
        FireBursts(0, time_, dt);
      } else {
        time_ = duration;
        emitting_ = false;
      }
    }
  }
  lastEmitterPosition_ = now;
  if (!emitting_ && particles_.empty()) playing_ = false;
}

bool ParticleSystem::WorldBounds(Rect& out) const {
  if (particles_.empty() || !drawnByCameras) return false;
  Affine2 m = simulationSpace == ParticleSpace::Local ? drawMatrix() : Affine2{};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Particle& p : particles_) {
    Vec2 w = m.Point(p.position);
    float r = p.size * std::max(1.f, sizeAtEnd);
    x0 = std::min(x0, w.x - r);
    y0 = std::min(y0, w.y - r);
    x1 = std::max(x1, w.x + r);
    y1 = std::max(y1, w.y + r);
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

std::shared_ptr<Texture> ParticleSystem::texture() const {
  return sprite && sprite->texture ? sprite->texture : DotTexture();
}

void ParticleSystem::BuildMesh(const Affine2& m, std::vector<Vertex>& vertices, std::vector<int>& indices) const {
  // Uses the same test as texture(), so the coordinates fit the picture that is bound.
  Rect uv = sprite && sprite->texture ? sprite->uv() : Rect{0, 0, 1, 1};
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    float half = p.size * Mathf::LerpUnclamped(1, sizeAtEnd, life) / 2;
    Color c = p.color * colorOverLifetime.Evaluate(life);
    float rad = p.rotation * Mathf::Deg2Rad;
    Vec2 ax = Vec2{std::cos(rad), std::sin(rad)} * half, ay{-ax.y, ax.x};
    // Quads are appended, so indices count from what the caller's list already holds; Draw empties
    // its lists first.
    int base = static_cast<int>(vertices.size());
    vertices.push_back({m.Point(p.position - ax + ay), c, {uv.x, uv.y}});
    vertices.push_back({m.Point(p.position + ax + ay), c, {uv.xMax(), uv.y}});
    vertices.push_back({m.Point(p.position + ax - ay), c, {uv.xMax(), uv.yMax()}});
    vertices.push_back({m.Point(p.position - ax - ay), c, {uv.x, uv.yMax()}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

void ParticleSystem::Draw(Renderer& renderer, const Affine2& worldToPixels) {
  if (particles_.empty() || !drawnByCameras) return;
  // The right-hand matrix applies first, taking local particles to the world and then to pixels.
  Affine2 m = simulationSpace == ParticleSpace::Local ? worldToPixels * drawMatrix() : worldToPixels;
  vertices_.clear();
  indices_.clear();
  BuildMesh(m, vertices_, indices_);
  renderer.DrawGeometry(texture().get(), vertices_, indices_, blend);
}

}  // namespace engine::render
