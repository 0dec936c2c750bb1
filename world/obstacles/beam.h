#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
struct Collision2D;
namespace render {
class SpriteRenderer;
}
}  // namespace engine

class BrokenBeamCrate;

/// A beam, bridge or roof that comes apart: once its spawner is reached it is
/// swapped for pieces from the stage's beam pools, laid where it stood; a beam
/// that breaks all at once stays whole until the car or a container touches
/// it, and then drops every piece.
class BrokenBeam : public engine::Component {
 public:
  /// The pool to draw pieces from; −1 chooses by the sprite's name.
  int manualBrokenBeamOPIndex = -1;
  /// The whole beam, drawn tiled.
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
  /// One piece's picture: its width is the layout's unit.
  engine::render::SpritePtr obj;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  /// Handed to every piece as its break threshold.
  float breakForce = 10;
  bool brakeAll = false;
  int beamParts = 0;
  /// The pieces' places in the beam's own space.
  std::vector<engine::Vec2> beamPartsPositions;
  bool setScale = false;
  float spriteWidth = 0;

  /// The pool index of each sprite name that has pieces of its own; any other name draws from pool 0.
  static int PoolOfSprite(const std::string& spriteName);

  /// Lays the pieces in place, resting, and hides the beam.
  void CrateBeamParts();
  int GetBrokenBeamOPIndex() const;
  /// The layout aid: `beamParts` pieces of `obj`'s width, centred on the beam.
  void OnBeamPartsCountChange();
  /// The places of `parts` pieces `width` wide, side by side and centred on the beam.
  static std::vector<engine::Vec2> Layout(float width, int parts);

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// What a touch by an object on `layer` does.
  void Touched(int layer);

  /// The pieces this beam laid, in order.
  const std::vector<engine::Ref<BrokenBeamCrate>>& pieces() const { return pieces_; }

 private:
  /// Lays the pieces; `falling` sets each one falling as it is placed.
  void Lay(bool falling);
  std::vector<engine::Ref<BrokenBeamCrate>> pieces_;
  bool laid_ = false;
};

/// The trigger ahead of a beam: the first thing to enter it has the beam lay its pieces.
class BrokenBeamSpawner : public engine::Component {
 public:
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Ref<BrokenBeam> brokenBeam;
  bool triggered = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

/// Marks a platform hanging from above; nothing else.
class HangingPlatform : public engine::Component {};

/// A bridge's authored shape: its length in planks and how stiff it is.
class Bridge : public engine::Component {
 public:
  int length = 5;
  int stiffness = 10;
  engine::Ref<engine::GameObject> plankTemplate;
  std::vector<engine::Ref<engine::GameObject>> planks;
};

/// Marks a stretch of road; it does nothing each frame, so it takes no frame time either.
class Road : public engine::Component {};
