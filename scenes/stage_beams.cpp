// The stage files' beams: a bridge over a ditch, a roof or a plain beam that
// comes apart into pooled pieces once the car comes near, each piece falling
// when the car touches it and shattering into splinters when hit hard.
#include "scenes/stage_beams.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <vector>

#include "art/props/beam_art.h"
#include "art/sounds/sound_bank.h"
#include "core/ui/layers.h"
#include "core/util/json_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/stage_backdrop.h"
#include "stage/run/stage_prefabs.h"
#include "world/obstacles/beam.h"
#include "world/obstacles/beam_piece.h"
#include "world/obstacles/object_pooler.h"

namespace scenes {
namespace {

constexpr float kBridgeBreakForce = 4;

using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;

constexpr int kBeamOrder = StageOrder::kProps;
constexpr int kShards = 4;
/// A piece's weight per metre of length: the car pushes it down, not aside.
constexpr float kPieceMass = 2.5f;
/// The spawner stands this far before the beam's left end.
constexpr float kSpawnerLead = 2;

int PiecesOf(float length, int look) {
  return std::max(1, static_cast<int>(std::lround(length / art::beams::PieceSize(look).x)));
}

// The pool sizes by look: every piece of every beam of the stage; beams lie far apart,
// but a piece stays out until its shards are hidden.
std::map<int, int> PiecesByLook(const StageContext& ctx) {
  std::map<int, int> pieces;
  for (const StageEntity& e : ctx.file.entities) {
    if (e.kind != "beam") continue;
    int look = BeamLookOf(e.fields.value("type", ""), ctx.file.theme);
    if (look >= 0 && e.fields.value("length", 0.0) > 0) pieces[look] += PiecesOf(e.fields.value("length", 0.f), look);
  }
  return pieces;
}

void BuildBeamPools(StageContext& ctx) {
  auto* pools = ctx.scene.FindObjectOfType<LevelObjectPooler>(true);
  if (!pools) return;
  const bool pictures = ctx.withPictures;
  const auto pieces = PiecesByLook(ctx);
  engine::BuildScope scope;
  const int looks = static_cast<int>(art::beams::Looks().size());
  for (int look = 0; look < looks; ++look) {
    GameObject& o = engine::CreateGameObject("beam pieces " + std::to_string(look), &pools->transform());
    auto& pool = o.AddComponent<ObjectPooler>();
    pool.prefab = [look, pictures](engine::Transform& p) -> GameObject& { return BeamPiece(p, look, pictures); };
    auto it = pieces.find(look);
    pool.initialSize = it == pieces.end() ? 0 : it->second;
    pool.canGrow = true;
    pools->brokenBeamOPs.emplace_back(&pool);
  }
}

void Shard(GameObject& piece, BrokenBeamCrate& crate, int look, int i, bool pictures) {
  const Vec2 size = art::beams::PieceSize(look);
  GameObject& o = engine::CreateGameObject("shard " + std::to_string(i), &piece.transform());
  o.layer = Layers::CRATEPART;
  o.transform().localPosition({(static_cast<float>(i) - 1.5f) * size.x * 0.25f, (i % 2 ? 0.25f : -0.25f) * size.y});
  o.transform().localRotation(static_cast<float>(i * 67 % 120) - 60);
  auto& body = o.AddComponent<engine::Rigidbody2D>();
  body.mass(0.1f);
  o.AddComponent<engine::BoxCollider2D>().size({0.3f, 0.14f});
  auto& shard = o.AddComponent<BrokenBeamShard>();
  shard.beamCrate = &crate;
  shard.rb2D = &body;
  if (pictures)
    shard.spriteRenderer = &StageSprite(o, art::beams::Get(art::beams::Looks()[look] + "_shard"), kBeamOrder + 1);
  crate.brokenBeamShards.emplace_back(&shard);
  o.SetActive(false);
}

}  // namespace

int BeamLookOf(const std::string& type, const std::string& theme) {
  if (type == "beam") return 0;
  if (type == "roof") return 1;
  if (type == "bridge") {
    // Steel where the land is worked, planks elsewhere.
    const bool steel = theme == "oilfields" || theme == "launchsite" || theme == "ruins";
    return steel ? 2 : 3;
  }
  return -1;
}

GameObject& BeamPiece(engine::Transform& parent, int look, bool pictures) {
  engine::BuildScope scope;
  const std::string& name = art::beams::Looks()[static_cast<size_t>(look)];
  const Vec2 size = art::beams::PieceSize(look);
  GameObject& root = engine::CreateGameObject("beam piece", &parent);
  root.layer = Layers::BROKENBEAMCRATE;
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.mass(kPieceMass * size.x);
  body.bodyType(engine::RigidbodyType2D::Kinematic);
  // A hair narrower than its place, so a falling piece does not scrape its resting neighbours.
  auto& box = root.AddComponent<engine::BoxCollider2D>();
  box.size({size.x * 0.97f, size.y});
  auto& source = root.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  auto& crate = root.AddComponent<BrokenBeamCrate>();
  crate.rb2D = &body;
  crate.boxColl2D = &box;
  crate.audioSource = &source;
  crate.audiClips = {art::sounds::GetClip("beam_fall"), art::sounds::GetClip("beam_break")};
  if (pictures) crate.spriteRenderer = &StageSprite(root, art::beams::Get(name + "_piece"), kBeamOrder);
  for (int i = 0; i < kShards; ++i) Shard(root, crate, look, i, pictures);
  return root;
}

namespace {

void PlaceBeam(StageContext& ctx, const StageEntity& e) {
  JsonFieldReader fields(e.fields, "[Stage]", ctx.sceneName, "entities[" + std::to_string(e.index) + "].");
  std::string type;
  float length = 0;
  if (!fields.Read("type", type) || !fields.Read("length", length)) return;
  const int look = BeamLookOf(type, ctx.file.theme);
  if (look < 0 || !(length > 0)) {
    engine::LogWarning(fmt::format("[Stage] {}: beam entity {} of type \"{}\", {} m long, skipped", ctx.sceneName,
                                   e.index, type, length));
    return;
  }
  const Vec2 size = art::beams::PieceSize(look);
  const int parts = PiecesOf(length, look);
  const float width = size.x * static_cast<float>(parts);
  engine::BuildScope scope;
  GameObject& root = engine::CreateGameObject(type, &ctx.entities.transform());
  // The file gives the left end, the deck's top at the road's height there.
  root.transform().position({e.position.x + width / 2, e.position.y - size.y / 2});
  root.layer = Layers::BEAM;
  auto& box = root.AddComponent<engine::BoxCollider2D>();
  box.size({width, size.y});
  auto& beam = root.AddComponent<BrokenBeam>();
  beam.boxCollider2D = &box;
  beam.brakeAll = e.fields.value("brakeAll", false) == true;
  beam.beamParts = parts;
  // Low enough that a piece landing on the ditch's floor shatters there instead
  // of lying as a plank a slow car wedges on.
  beam.breakForce = kBridgeBreakForce;
  beam.spriteWidth = size.x;
  beam.beamPartsPositions = BrokenBeam::Layout(size.x, parts);
  // The pictures name the pool; a stage that draws nothing names it outright.
  if (ctx.withPictures) {
    auto& sr = StageSprite(root, art::beams::Get(art::beams::Looks()[static_cast<size_t>(look)]), kBeamOrder);
    sr.drawMode = render::SpriteDrawMode::Tiled;
    sr.size = {width, size.y};
    beam.spriteRenderer = &sr;
    beam.obj = art::beams::Get(art::beams::Looks()[static_cast<size_t>(look)] + "_piece");
  } else {
    beam.manualBrokenBeamOPIndex = look;
  }
  if (type == "bridge") root.AddComponent<Bridge>().length = parts;
  GameObject& trigger = engine::CreateGameObject("beam spawner", &ctx.entities.transform());
  trigger.layer = Layers::TRIGGER;
  trigger.transform().position({e.position.x - kSpawnerLead, e.position.y});
  auto& area = trigger.AddComponent<engine::BoxCollider2D>();
  area.isTrigger(true);
  area.size({1, 80});
  auto& spawner = trigger.AddComponent<BrokenBeamSpawner>();
  spawner.boxCollider2D = &area;
  spawner.brokenBeam = &beam;
}

}  // namespace

void RegisterBeamPrefabs() {
  StagePrefabs::Register("beam", PlaceBeam);
  StageParts::Set(StageParts::Slot::Pools, "beams", BuildBeamPools);
}

}  // namespace scenes
