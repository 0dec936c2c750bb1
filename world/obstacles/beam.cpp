/*
 * Swaps a whole beam for pooled pieces laid along the same line. A spawner's trigger lays them at
 * rest, while a beam with brakeAll set ignores the spawner and lays them falling when touched.
 * Both ways meet in Lay, which picks the pool, places the pieces and hides the beam. The places
 * come from beamPartsPositions, which must be filled beforehand, as Lay does not compute them.
 */
#include "world/obstacles/beam.h"

#include <fmt/format.h>

#include "core/ui/layers.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/render/sprite_renderer.h"
#include "world/obstacles/beam_piece.h"
#include "world/obstacles/object_pooler.h"

// Names must match exactly, including the " 1" at the end of the first; an empty name also gives
// 0.
int BrokenBeam::PoolOfSprite(const std::string& spriteName) {
  if (spriteName == "hangar_roof_transparent_damaged 1") return 1;
  if (spriteName == "most_alternative_damaged") return 2;
  if (spriteName == "most_damaged") return 3;
  return 0;
}

int BrokenBeam::GetBrokenBeamOPIndex() const {
  if (manualBrokenBeamOPIndex != -1) return manualBrokenBeamOPIndex;
  const bool named = spriteRenderer && spriteRenderer->sprite;
  return PoolOfSprite(named ? spriteRenderer->sprite->name : std::string());
}

void BrokenBeam::CrateBeamParts() { Lay(false); }

// Laid once a run: the beam stays hidden after, and its pieces are the pool's again.
void BrokenBeam::Lay(bool falling) {
  if (laid_) return;
  laid_ = true;
  if (boxCollider2D) boxCollider2D->enabled(false);
  const int index = GetBrokenBeamOPIndex();
  LevelObjectPooler* pools = LevelObjectPooler::I.get();
  ObjectPooler* pool = nullptr;
  // Any index outside the list leaves the pool null: the beam still disappears, with a warning and
  // no pieces.
  if (pools && index >= 0 && index < static_cast<int>(pools->brokenBeamOPs.size()))
    pool = pools->brokenBeamOPs[static_cast<size_t>(index)].get();
  if (!pool) engine::LogWarning(fmt::format("[BrokenBeam] {}: no beam pool {}", gameObject().name(), index));
  for (engine::Vec2 at : beamPartsPositions) {
    engine::GameObject* o = pool ? pool->GetObject() : nullptr;
    auto* piece = o ? o->GetComponent<BrokenBeamCrate>() : nullptr;
    // A place whose piece can't be had is skipped, so pieces_ may be shorter than
    // beamPartsPositions.
    if (!piece) continue;
    // Placed, turned and given its threshold while still inactive, so the piece never appears at
    // its old spot.
    o->transform().position(transform().TransformPoint(at));
    o->transform().rotation(transform().rotation());
    piece->brakeForce = breakForce;
    o->SetActive(true);
    if (falling) piece->Fall();
    pieces_.emplace_back(piece);
  }
  if (spriteRenderer) spriteRenderer->enabled(false);
}

void BrokenBeam::OnBeamPartsCountChange() {
  spriteWidth = obj ? obj->worldSize().x : 0;
  engine::LogInfo(fmt::format("{}", spriteWidth));
  if (spriteRenderer) spriteRenderer->size = {spriteWidth * static_cast<float>(beamParts), spriteRenderer->size.y};
  beamPartsPositions = Layout(spriteWidth, beamParts);
}

// With width 2, three parts land at -2, 0 and 2, and four at -3, -1, 1 and 3. No parts give an
// empty list.
std::vector<engine::Vec2> BrokenBeam::Layout(float width, int parts) {
  std::vector<engine::Vec2> at;
  for (int i = 0; i < parts; ++i)
    at.push_back({width * static_cast<float>(i) - width * static_cast<float>(parts - 1) * 0.5f, 0});
  return at;
}

void BrokenBeam::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider) Touched(collision.collider->gameObject().layer);
}

void BrokenBeam::Touched(int layer) {
  if (brakeAll && (layer == Layers::CAR || layer == Layers::CONTAINER)) Lay(true);
}

void BrokenBeamSpawner::OnTriggerEnter2D(engine::Collider2D&) {
  if (triggered) return;
  // Spent by the first collider of any layer, even when the beam has brakeAll set and lays nothing
  // here.
  triggered = true;
  if (brokenBeam && !brokenBeam->brakeAll) {
    brokenBeam->CrateBeamParts();
    if (boxCollider2D) boxCollider2D->enabled(false);
  }
  enabled(false);
}
