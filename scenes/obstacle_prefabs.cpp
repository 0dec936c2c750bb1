/*
 * Assembles the road obstacles in code: each builder creates a small object tree, adds bodies,
 * colliders, sounds and particles, and stores pointers to them in the behaviour component that
 * will use them. Crate, plank, cone and chest share Breakable for the root and Pieces for the
 * debris; the barrels and the mine share Blast and LinkSmoke for the explosion. Each public
 * builder holds a BuildScope from before its first object until it returns. With `pictures` false
 * the sprites are left out, while bodies, colliders, sounds and particle systems are still made.
 */
#include "scenes/obstacle_prefabs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/obstacles/obstacle_art.h"
#include "art/sounds/sound_bank.h"
#include "core/ui/layers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "world/obstacles/chest.h"
#include "world/obstacles/levitate_on_y.h"
#include "world/obstacles/mine.h"
#include "world/obstacles/obstacle.h"

namespace scenes::obstacle_prefabs {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace render = engine::render;
namespace oart = art::obstacles;

/// In front of the road, behind the car.
constexpr int kOrder = 4;

// Returns null without pictures, and callers store the result as it is, so renderer fields may be
// null.
render::SpriteRenderer* Picture(GameObject& o, bool pictures, const std::string& sprite, int order = kOrder) {
  if (!pictures) return nullptr;
  auto& sr = o.AddComponent<render::SpriteRenderer>();
  sr.sprite = oart::Get(sprite);
  sr.sortingOrder = order;
  return &sr;
}

// Does not play on awake, so the sound waits until something starts it.
engine::AudioSource& Sound(GameObject& o, const char* clip) {
  auto& source = o.AddComponent<engine::AudioSource>();
  source.clip = art::sounds::GetClip(clip);
  source.playOnAwake = false;
  return source;
}

// A one-shot effect: the steady rate is zero and all `count` particles come at time 0. Speed and
// life are upper limits: 7 and 1.2 give speeds of 2.8 to 7 and lifetimes of 0.6 to 1.2. World
// space leaves the particles where they were thrown even if the object moves on. Callers may
// adjust the returned system afterwards.
render::ParticleSystem& Burst(GameObject& o, const char* sprite, bool pictures, int count, float speed, float life,
                              engine::Color colour, int order) {
  auto& ps = o.AddComponent<render::ParticleSystem>();
  ps.playOnAwake = false;
  ps.loop = false;
  ps.duration = life;
  ps.rateOverTime = 0;
  ps.bursts = {{0, count}};
  ps.shape = render::ParticleShape::Circle;
  ps.shapeRadius = 0.3f;
  ps.startSpeed = {speed * 0.4f, speed};
  ps.startLifetime = {life * 0.5f, life};
  ps.startSize = {0.5f, 1.2f};
  ps.sizeAtEnd = 1.8f;
  ps.drag = 1.5f;
  ps.simulationSpace = render::ParticleSpace::World;
  ps.startColor = render::Gradient(colour);
  ps.colorOverLifetime = render::Gradient(engine::Color::white(), engine::Color{1, 1, 1, 0});
  if (pictures) ps.sprite = oart::Get(sprite);
  ps.sortingOrder = order;
  return ps;
}

// The pieces are children hidden until the break, laid out in up to three
// columns over the obstacle's box, each tilted a little and kept inside its
// cell: pieces that start overlapping push each other about and never come to
// rest. Box2D sweeps every dynamic body against the static road, so even fast
// pieces never pass through it; as bullets they would also be swept against
// every ragdoll bone about, which costs a busy stage most of its step.
void Pieces(GameObject& root, Obstacle& obstacle, int count, Vec2 size, const std::string& sprite, bool pictures) {
  constexpr Vec2 kPiece{0.36f, 0.2f};
  constexpr float kFill = 0.9f;  // of a cell, tilt included
  // Rows round up: 5 pieces make 3 columns and (5 + 2) / 3 = 2 rows, with one cell empty. `count`
  // must be at least 1, because the column count is a divisor.
  const int columns = std::min(count, 3), rows = (count + columns - 1) / columns;
  const Vec2 cell{size.x / static_cast<float>(columns), size.y / static_cast<float>(rows)};
  for (int i = 0; i < count; ++i) {
    GameObject& piece = engine::CreateGameObject("piece " + std::to_string(i), &root.transform());
    piece.layer = Layers::CRATEPART;
    const float column = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
    piece.transform().localPosition({(column + 0.5f) * cell.x - size.x / 2, (row + 0.5f) * cell.y - size.y / 2});
    // A fixed scatter from -15 to 15 degrees, the same on every build: the first four pieces get
    // -15, 1, -14 and 2.
    const float tilt = static_cast<float>(i * 47 % 31) - 15;
    piece.transform().localRotation(tilt);
    const float c = std::cos(tilt * engine::Mathf::Deg2Rad), sn = std::fabs(std::sin(tilt * engine::Mathf::Deg2Rad));
    // Width and height of the upright box around the tilted piece. The cosine needs no absolute
    // value, as the tilt stays within 15 degrees.
    const Vec2 reach{kPiece.x * c + kPiece.y * sn, kPiece.x * sn + kPiece.y * c};
    // Shrinks a piece to its cell but never enlarges it. For the cone, three cells of 0.2 by 0.9,
    // the first piece reaches about 0.4 across, so fit is 0.18 / 0.4 = 0.45 and its collider is
    // about 0.16 by 0.09.
    const float fit = std::min({1.f, kFill * cell.x / reach.x, kFill * cell.y / reach.y});
    auto& body = piece.AddComponent<engine::Rigidbody2D>();
    body.mass(0.1f);
    piece.AddComponent<engine::BoxCollider2D>().size(kPiece * fit);
    Picture(piece, pictures, sprite, kOrder + 1);
    auto& part = piece.AddComponent<ObstaclePart>();
    // The links go both ways: the part knows its obstacle, and the obstacle lists its parts.
    part.obstacle = &obstacle;
    part.rb2D = &body;
    obstacle.obstacleParts.emplace_back(&part);
    piece.SetActive(false);
  }
}

// Sets up the root that is solid until the break. It is a template because the chest uses its own
// component class with the same fields. The type, and any sound other than the crate's, are left
// to the caller.
template <class Kind>
Kind& Breakable(GameObject& root, Vec2 size, float mass, const std::string& sprite, bool pictures) {
  root.layer = Layers::OBSTACLE;
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.mass(mass);
  auto& box = root.AddComponent<engine::BoxCollider2D>();
  box.size(size);
  auto& o = root.AddComponent<Kind>();
  o.rb2D = &body;
  o.boxColl2D = &box;
  o.spriteRenderer = Picture(root, pictures, sprite);
  o.audioSource = &Sound(root, "crate_break");
  return o;
}

}  // namespace

// `design` picks the id, the body sprite and the matching piece sprite. The collider is 0.98 wide,
// so crates placed one unit apart have a 0.02 gap, while the pieces are laid out over the full
// unit.
GameObject& Crate(engine::Transform& parent, int design, bool pictures) {
  engine::BuildScope scope;
  GameObject& root = engine::CreateGameObject("Crate " + std::to_string(design), &parent);
  const std::string look = "crate_" + std::to_string(design);
  auto& o = Breakable<Obstacle>(root, {0.98f, 0.98f}, 1, look, pictures);
  o.id = design;
  o.type = GameDataManager::Obstacle::Crate;
  Pieces(root, o, kCratePieces, {1, 1}, look + "_piece", pictures);
  return root;
}

GameObject& Plank(engine::Transform& parent, int n, bool pictures) {
  engine::BuildScope scope;
  GameObject& root = engine::CreateGameObject("Plank " + std::to_string(n), &parent);
  float length = oart::PlankLength(n);
  // Mass grows with length, 0.4 per unit, so a plank 3 long weighs 1.2. Longer break-up comes from
  // n as well: n = 1 gives 3 pieces in one row, n = 4 gives 6 in two.
  auto& o = Breakable<Obstacle>(root, {length, 0.28f}, 0.4f * length, "plank_" + std::to_string(n), pictures);
  o.type = GameDataManager::Obstacle::WoodPlank;
  Pieces(root, o, 2 + n, {length, 0.3f}, "plank_piece", pictures);
  return root;
}

GameObject& Cone(engine::Transform& parent, bool pictures) {
  engine::BuildScope scope;
  GameObject& root = engine::CreateGameObject("Cone", &parent);
  auto& o = Breakable<Obstacle>(root, {0.6f, 0.9f}, 0.3f, "cone", pictures);
  o.type = GameDataManager::Obstacle::Cone;
  Pieces(root, o, 3, {0.6f, 0.9f}, "cone_piece", pictures);
  return root;
}

GameObject& Chest(engine::Transform& parent, bool pictures) {
  engine::BuildScope scope;
  GameObject& root = engine::CreateGameObject("Chest", &parent);
  // The leading `::` is needed for the component class, since this function hides its name inside
  // the namespace. The barrel and mine builders do the same.
  auto& o = Breakable<::Chest>(root, {1.15f, 1.0f}, 1.2f, "chest", pictures);
  // Replaces the crate sound that Breakable has just set, so it has to come after that call.
  o.audioSource->clip = art::sounds::GetClip("chest_collected");
  Pieces(root, o, 5, {1.2f, 1}, "chest_piece", pictures);
  GameObject& sparkle = engine::CreateGameObject("sparkle", &root.transform());
  // Not made with Burst, as this is a steady trickle: 5 a second living 0.85 s on average keeps
  // about four sparkles in view.
  auto& ps = sparkle.AddComponent<render::ParticleSystem>();
  ps.rateOverTime = 5;
  ps.shape = render::ParticleShape::Circle;
  ps.shapeRadius = 0.6f;
  ps.startSpeed = {0.1f, 0.4f};
  ps.startLifetime = {0.6f, 1.1f};
  ps.startSize = {0.25f, 0.5f};
  ps.sizeAtEnd = 0.2f;
  if (pictures) ps.sprite = oart::Get("sparkle");
  ps.sortingOrder = kOrder + 2;
  o.particles = &ps;
  GameObject& coins = engine::CreateGameObject("coin burst", &root.transform());
  auto& burst = Burst(coins, "chest_coin", pictures, 14, 7, 1.2f, engine::Color::white(), kOrder + 3);
  // Changes Burst's smoke-like defaults for coins: they fall under gravity, and an end size of 1
  // replaces the growth to 1.8.
  burst.gravityModifier = 1.2f;
  burst.startSize = {0.35f, 0.5f};
  burst.sizeAtEnd = 1;
  o.coinParticles = &burst;
  return root;
}

namespace {

// Works for anything derived from Explosion. The smoke hangs under the fire's object, where
// LinkSmoke looks for it, and is drawn one layer below it. The sound goes on `root`, so that
// object must stay active for the blast to be heard.
Explosion& Blast(GameObject& root, Explosion& e, bool pictures) {
  GameObject& fx = engine::CreateGameObject("blast", &root.transform());
  auto& fire = Burst(fx, "blast", pictures, 26, 9, 1.1f, engine::Color::FromRGB(0xffd070), 30);
  GameObject& smoke = engine::CreateGameObject("smoke", &fx.transform());
  Burst(smoke, "smoke", pictures, 14, 4, 1.6f, engine::Color{1, 1, 1, 0.8f}, 29).playOnAwake = false;
  e.explosionParticles = &fire;
  e.explosionAudioSource = &Sound(root, "explosion");
  return e;
}

// The smoke plays with the fireball.
void LinkSmoke(Explosion& e) {
  // Call after Blast, which sets this pointer; without it there is nothing to link.
  if (!e.explosionParticles) return;
  engine::GameObject& fx = e.explosionParticles->gameObject();
  for (auto* child : fx.transform().children()) {
    // Gives the smoke the fire's duration, 1.1 in place of its own 1.6. Particle lifetimes are not
    // touched, so the smoke can still hang on longer than the fire.
    if (auto* ps = child->gameObject().GetComponent<render::ParticleSystem>())
      ps->duration = e.explosionParticles->duration;
  }
}

void Flames(GameObject& root, ::Barrel& b, bool pictures) {
  GameObject& f = engine::CreateGameObject("flames", &root.transform());
  // Just above the barrel's top, which is at 1.15 / 2 = 0.575. Being a child, the emitter turns
  // with the barrel, while world space lets flames already emitted trail behind.
  f.transform().localPosition({0, 0.6f});
  auto& ps = f.AddComponent<render::ParticleSystem>();
  ps.rateOverTime = 14;
  ps.startSpeed = {0.6f, 1.4f};
  ps.startLifetime = {0.4f, 0.8f};
  ps.startSize = {0.3f, 0.6f};
  ps.sizeAtEnd = 0.2f;
  ps.shapeAngle = 15;
  ps.simulationSpace = render::ParticleSpace::World;
  if (pictures) ps.sprite = oart::Get("flame");
  ps.sortingOrder = kOrder + 1;
  b.fireParticles = &ps;
}

}  // namespace

// The type's number picks the sprite, and the Fire type alone gets burning flames. Blast has to
// run before LinkSmoke.
GameObject& Barrel(engine::Transform& parent, BarrelID::BarrelType type, bool pictures) {
  engine::BuildScope scope;
  const int t = static_cast<int>(type);
  GameObject& root = engine::CreateGameObject("Barrel " + std::to_string(t), &parent);
  root.layer = Layers::OBSTACLE;
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.mass(2);
  auto& box = root.AddComponent<engine::BoxCollider2D>();
  box.size({0.78f, 1.15f});
  auto& b = root.AddComponent<::Barrel>();
  b.type = type;
  b.rigidBody = &body;
  b.boxCollider2D = &box;
  b.spriteRenderer = Picture(root, pictures, "barrel_" + std::to_string(t));
  Blast(root, b, pictures);
  LinkSmoke(b);
  if (type == BarrelID::BarrelType::Fire) Flames(root, b, pictures);
  return root;
}

// Balloon and barrel are siblings under a root that carries the levitation, so moving the root
// carries both. Each holds a pointer to the other, and the balloon also points to the levitation.
GameObject& FlyingBarrel(engine::Transform& parent, BarrelID::BarrelType type, bool pictures) {
  engine::BuildScope scope;
  const int t = static_cast<int>(type);
  GameObject& root = engine::CreateGameObject("FlyingBarrel", &parent);
  auto& bob = root.AddComponent<LevitateOnY>();
  GameObject& balloonObject = engine::CreateGameObject("BarrelBalloon", &root.transform());
  balloonObject.layer = Layers::OBSTACLE;
  balloonObject.transform().localPosition({0, 1.55f});
  auto& balloonBody = balloonObject.AddComponent<engine::Rigidbody2D>();
  // Kinematic, so gravity does not pull the balloon down.
  balloonBody.bodyType(engine::RigidbodyType2D::Kinematic);
  auto& capsule = balloonObject.AddComponent<engine::CapsuleCollider2D>();
  capsule.size({0.8f, 1.0f});
  // Together with the object's height this puts the capsule's centre at 1.8, covering 1.3 to 2.3,
  // well above the barrel's top at 0.575.
  capsule.offset({0, 0.25f});
  // A trigger reports what touches the balloon without pushing it away.
  capsule.isTrigger(true);
  auto& balloon = balloonObject.AddComponent<BarrelBalloon>();
  balloon.capsuleCollider2D = &capsule;
  balloon.levitateOnY = &bob;
  balloon.meshRenderer = Picture(balloonObject, pictures, "barrel_balloon", kOrder - 1);
  // Has no clip of its own; the two pop sounds are kept in `audioClips` instead.
  balloon.audioSource = &balloonObject.AddComponent<engine::AudioSource>();
  balloon.audioClips = {art::sounds::GetClip("balloon_pop_1"), art::sounds::GetClip("balloon_pop_2")};
  GameObject& pop = engine::CreateGameObject("pop", &balloonObject.transform());
  pop.transform().localPosition({0, 0.3f});
  balloon.balloonPS = &Burst(pop, "sparkle", pictures, 10, 4, 0.5f, engine::Color::FromRGB(0xffe066), kOrder + 2);

  GameObject& barrelObject = engine::CreateGameObject("Barrel", &root.transform());
  barrelObject.layer = Layers::OBSTACLE;
  auto& body = barrelObject.AddComponent<engine::Rigidbody2D>();
  body.bodyType(engine::RigidbodyType2D::Kinematic);
  // Mass has no effect while the body is kinematic; it counts once the body is made dynamic.
  body.mass(2);
  auto& box = barrelObject.AddComponent<engine::BoxCollider2D>();
  box.size({0.78f, 1.15f});
  auto& fb = barrelObject.AddComponent<::FlyingBarrel>();
  fb.doExplosion = false;
  fb.rigidBody = &body;
  fb.boxCollider2D = &box;
  fb.barrelBalloon = &balloon;
  fb.spriteRenderer = Picture(barrelObject, pictures, "barrel_" + std::to_string(t));
  Blast(barrelObject, fb, pictures);
  LinkSmoke(fb);
  // Closes the loop last, because the barrel component did not exist when the balloon was set up.
  balloon.flyingBarrel = &fb;
  return root;
}

// A static root and chain object hold the fixed end, jointed links lead up from there, and a
// dynamic head floats `length` above. The Mine component on the root owns the logic and gets
// pointers to all of these.
GameObject& Mine(engine::Transform& parent, float length, bool pictures) {
  engine::BuildScope scope;
  GameObject& root = engine::CreateGameObject("Mine", &parent);
  root.layer = Layers::OBSTACLE;
  auto& anchor = root.AddComponent<engine::Rigidbody2D>();
  anchor.bodyType(engine::RigidbodyType2D::Static);
  auto& m = root.AddComponent<::Mine>();
  m.rb2D = &anchor;
  m.type = GameDataManager::Obstacle::Barrel;
  m.length = length;
  GameObject& chain = engine::CreateGameObject("chain", &root.transform());
  chain.AddComponent<engine::Rigidbody2D>().bodyType(engine::RigidbodyType2D::Static);
  m.chain = &chain;
  GameObject& head = engine::CreateGameObject("mine", &root.transform());
  head.layer = Layers::OBSTACLE;
  head.transform().localPosition({0, length});
  auto& headBody = head.AddComponent<engine::Rigidbody2D>();
  headBody.mass(3);
  // Negative gravity makes the head rise, at 0.6 of normal strength, which pulls the chain
  // upright.
  headBody.gravityScale(-0.6f);
  head.AddComponent<engine::CircleCollider2D>().radius(0.55f);
  // The head has a body of its own, apart from the root's, so this component sits there and points
  // back to the mine.
  head.AddComponent<MineCollisionCatcher>().mine = &m;
  Picture(head, pictures, "mine", kOrder + 1);
  m.mine = &head;
  m.mineHead = &head;
  // A factory for one link, stored in the mine so that links can be made later too; `pictures` is
  // therefore captured by value.
  m.chainPartTemplate = [pictures](engine::Transform& under) -> GameObject& {
    GameObject& link = engine::CreateGameObject("link", &under);
    link.layer = Layers::CRATEPART;
    auto& body = link.AddComponent<engine::Rigidbody2D>();
    body.mass(0.2f);
    // Weightless links leave the head's lift to hold the chain up.
    body.gravityScale(0);
    link.AddComponent<engine::BoxCollider2D>().size({0.2f, 1.3f});
    auto& joint = link.AddComponent<engine::HingeJoint2D>();
    // The link is 1.3 tall, so its lower end is at -0.65 and the hinge sits 0.06 beyond it.
    joint.anchor({0, -0.71f});
    Picture(link, pictures, "mine_link", kOrder - 1);
    return link;
  };
  // Runs after the length, chain, head and link factory are all set. The cast drops any fraction
  // of a link.
  m.UpdateChainParts(static_cast<int>(length / ::Mine::kLinkLength));
  // The pieces fly from where the mine was.
  GameObject& pieces = engine::CreateGameObject("pieces", &head.transform());
  // The 1.1 square matches the head's diameter, 2 x 0.55, and splits into 3 by 2 cells. The parts
  // are registered with the mine though they hang under the head.
  Pieces(pieces, m, 6, {1.1f, 1.1f}, "mine_piece", pictures);
  // Beside the mine rather than on it: hiding the mine must not stop the blast's routines.
  GameObject& fx = engine::CreateGameObject("explosion", &root.transform());
  fx.transform().localPosition({0, length});
  auto& e = fx.AddComponent<Explosion>();
  e.force = 1200;
  // Passing `fx` as the root puts the sound beside the mine too, so hiding the head does not cut
  // it off.
  Blast(fx, e, pictures);
  LinkSmoke(e);
  m.explosion = &e;
  return root;
}

}  // namespace scenes::obstacle_prefabs
