/*
 * Builds the zombies' particle effects in code and pools two of them. Each builder creates a child
 * object, takes the shared defaults from one helper and then overrides what differs, so the helper
 * has to run first. The pools keep a pointer to a builder and call on it for their instances.
 */
#include "world/zombies/zombie_effects.h"

#include "engine/core/game_object.h"
#include "engine/core/game_object_pool.h"
#include "engine/render/particle_system.h"

namespace zombie_effects {
namespace {

using engine::Color;
using engine::render::ParticleSystem;

// With these defaults an effect stays silent until it is played, and particles already emitted
// stay where they are in the world when the emitter moves on.
ParticleSystem& Particles(engine::GameObject& o) {
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.simulationSpace = engine::render::ParticleSpace::World;
  ps.sortingOrder = 30;
  return ps;
}

}  // namespace

engine::GameObject& Blood(engine::Transform& parent) {
  engine::GameObject& o = engine::CreateGameObject("blood", &parent);
  auto& ps = Particles(o);
  // Behind the ground: drops that fall below the road line vanish into it.
  ps.sortingOrder = -2;
  // At 45 a second and at most 0.8 seconds of life, about 36 drops are alive at once, well below
  // the cap of 80.
  ps.rateOverTime = 45;
  ps.startLifetime = {0.4f, 0.8f};
  ps.startSpeed = {1.5f, 3.2f};
  ps.startSize = {0.07f, 0.15f};
  ps.sizeAtEnd = 0.5f;
  ps.gravityModifier = 1;
  ps.shapeAngle = 40;
  ps.startColor = engine::render::Gradient(Color::FromRGB(0xc8101a), Color::FromRGB(0x7a0610));
  ps.maxParticles = 80;
  return o;
}

engine::GameObject& Fire(engine::Transform& parent) {
  engine::GameObject& o = engine::CreateGameObject("fire", &parent);
  auto& ps = Particles(o);
  ps.rateOverTime = 35;
  ps.startLifetime = {0.3f, 0.6f};
  ps.startSpeed = {0.6f, 1.6f};
  ps.startSize = {0.18f, 0.32f};
  ps.sizeAtEnd = 0.2f;
  // Negative gravity makes the flames speed up as they rise, at about a third of normal strength.
  ps.gravityModifier = -0.35f;
  ps.shapeAngle = 20;
  ps.startColor = engine::render::Gradient(Color::FromRGB(0xffb020), Color::FromRGB(0xf0400e));
  // Bright at the root, reddening and thinning to smoke as a flame rises.
  ps.colorOverLifetime = engine::render::Gradient(
      {{0.f, Color::white()}, {0.6f, Color{1, 0.7f, 0.5f, 0.8f}}, {1.f, Color{0.4f, 0.35f, 0.35f, 0}}});
  ps.maxParticles = 60;
  return o;
}

engine::GameObject& Lightning(engine::Transform& parent) {
  engine::GameObject& o = engine::CreateGameObject("lightning", &parent);
  o.transform().localPosition({0, 1.2f});
  auto& ps = Particles(o);
  // Unlike the other effects, this one starts by itself, so switching its object on is enough.
  ps.playOnAwake = true;
  // Local space makes the sparks move along with the parent instead of trailing behind it.
  ps.simulationSpace = engine::render::ParticleSpace::Local;
  ps.rateOverTime = 18;
  ps.startLifetime = {0.1f, 0.25f};
  ps.startSpeed = {0.5f, 2.0f};
  ps.startSize = {0.05f, 0.12f};
  ps.shape = engine::render::ParticleShape::Circle;
  ps.shapeRadius = 0.6f;
  ps.startColor = engine::render::Gradient(Color::FromRGB(0xb8f4ff), Color::FromRGB(0x3ab0ff));
  ps.blend = engine::render::BlendMode::Additive;
  return o;
}

engine::GameObject& BalloonPop(engine::Transform& parent) {
  engine::GameObject& o = engine::CreateGameObject("pop", &parent);
  auto& ps = Particles(o);
  ps.loop = false;
  ps.duration = 0.1f;
  // No steady emission: the particles come from the burst alone, and without looping it fires once
  // for each play.
  ps.rateOverTime = 0;
  ps.bursts = {{0, 16, 1, 0.01f}};
  ps.startLifetime = {0.4f, 0.7f};
  ps.startSpeed = {2.5f, 5.0f};
  ps.startSize = {0.08f, 0.16f};
  ps.gravityModifier = 1;
  ps.shape = engine::render::ParticleShape::Circle;
  ps.shapeRadius = 0.3f;
  ps.startColor = engine::render::Gradient(Color::FromRGB(0xf2503f), Color::FromRGB(0xb8261c));
  return o;
}

namespace {
// Puts the pool on an object of its own under the parent. The builder and the size must be set
// before prewarming, which creates the first instances from them. The builder is a plain function
// pointer, so it can't carry captured state.
engine::GameObjectPool& MakePool(const char* name, engine::Transform* parent, int size,
                                 engine::GameObject& (*make)(engine::Transform&)) {
  engine::GameObject& o = engine::CreateGameObject(name, parent);
  auto& pool = o.AddComponent<engine::GameObjectPool>();
  pool.prefab = make;
  pool.initialSize = size;
  pool.Prewarm();
  return pool;
}
}  // namespace

// The size is the number made up front, so creation costs fall here and not in the middle of play.
engine::GameObjectPool& MakeBloodPool(engine::Transform* parent, int size) {
  return MakePool("BloodPool", parent, size, &Blood);
}
engine::GameObjectPool& MakeFirePool(engine::Transform* parent, int size) {
  return MakePool("FirePool", parent, size, &Fire);
}

}  // namespace zombie_effects
