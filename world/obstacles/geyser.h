#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "stage/run/stage_triggers.h"

namespace engine {
class AudioSource;
class GameObject;
class Collider2D;
namespace render {
class ParticleSystem;
}
}  // namespace engine

/// A prop's looping sound (a geyser's jet, a magnet's hum): registered with
/// the effect sources, faded in once the prop has been seen, faded out when it
/// goes, and, when sound is switched back on, restarted only if it was playing.
class PropLoopSound {
 public:
  static constexpr float kShare = 0.7f;
  static constexpr float kFade = 0.3f;

  /// Joins the effect sources at the effect volume.
  static void Register(engine::AudioSource& source);
  static void FadeIn(engine::AudioSource& source);
  /// Fades to silence, stops, then calls `after` (if any).
  static void FadeOut(engine::AudioSource& source, std::function<void()> after = nullptr);
  /// Sound switched: on restarts a loop that was `heard` at its share of the volume; off stops it.
  static void SoundSwitched(engine::AudioSource& source, bool heard);
};

/// A jet of water that starts when first seen, throws the car up and kills
/// the older zombies; the collector retires it.
class Geyser : public engine::Component, public CollectorReceiver {
 public:
  engine::Ref<engine::render::ParticleSystem> particles;
  engine::Ref<engine::AudioSource> audioSource;
  /// Switched off when the collector retires the geyser (this object if unset).
  engine::Ref<engine::GameObject> mainObject;
  bool isPlaying = false;

  /// Joins the effect sources (its source is set by then).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBecameVisible() override;
  void StartGeyser();
  void StopGeyserSound();
  void OnSoundChange();
  void ReportCollectorCollision(const std::string&) override { StopGeyserSound(); }

 private:
  bool retired_ = false;
};

/// The jet's trigger for the car: the car is in the jet while any of its
/// colliders is.
class GeyserCollider : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};

/// The jet's trigger for the older zombies, which it throws up dead.
class GeyserZombieKill : public engine::Component {
 public:
  float force = 10000;
  /// Kills the older zombie on the object with the push, if there is one.
  static inline std::function<void(engine::GameObject&, engine::Vec2 push)> killLegacyZombie;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

/// A humming magnet, heard while it is in view.
class Magnet : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;

  /// Joins the effect sources (its source is set by then).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBecameVisible() override { StartMagnetSound(); }
  void OnBecameInvisible() override { StopMagnetSound(); }
  void StartMagnetSound();
  void StopMagnetSound();
  void OnSoundChange();

 private:
  bool heard_ = false;
};
