// Beam pieces as the stages build them: what breaks a piece, what sets it
// falling, how its shards bring it back to its pool whole, and beams that
// come apart at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/layers.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "scenes/stage_beams.h"
#include "world/obstacles/beam.h"
#include "world/obstacles/beam_piece.h"
#include "world/obstacles/object_pooler.h"
#include "world/testing/zombie_world.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using zombietest::ZombieWorld;

// Every piece the tests take or lay comes from the pool at this index, so it has to stay below the
// four pools that Beams makes.
constexpr int kPlankLook = 3;

// The stage's beam pools, one per look, as a stage makes them; the handle is dropped after.
struct Beams {
  ZombieWorld zw;
  LevelObjectPooler* pools = nullptr;

  Beams() {
    // The static outlives each world, so it is cleared before the new pooler is added and again in
    // the destructor.
    LevelObjectPooler::I = nullptr;
    GameObject& root = zw.w.CreateGameObject("LevelObjectPooler");
    pools = &root.AddComponent<LevelObjectPooler>();
    // The pools are appended in the order of the looks, so a pool's index in brokenBeamOPs equals
    // its look and kPlankLook can serve as both.
    for (int look = 0; look < 4; ++look) {
      GameObject& o = zw.w.CreateGameObject("beam pieces", &root.transform());
      auto& pool = o.AddComponent<ObjectPooler>();
      // The look is captured by value because the pool keeps the function after this loop variable
      // is gone.
      pool.prefab = [look](engine::Transform& p) -> GameObject& { return scenes::BeamPiece(p, look, false); };
      pools->brokenBeamOPs.emplace_back(&pool);
    }
  }
  // The body runs before zw is destroyed, so the static never points at a pooler whose world has
  // gone.
  ~Beams() { LevelObjectPooler::I = nullptr; }

  // Takes a piece from the pool and sets its place and break force before SetActive, so that
  // activation already sees them. The default of 10 is the threshold the impact speeds below are
  // chosen around.
  BrokenBeamCrate& Piece(float breakForce = 10) {
    GameObject* o = pools->brokenBeamOPs[kPlankLook]->GetObject();
    o->transform().position({20, 3});
    auto* piece = o->GetComponent<BrokenBeamCrate>();
    piece->brakeForce = breakForce;
    o->SetActive(true);
    zw.w.RunFrames(1);
    return *piece;
  }
  // A bare collider on a layer. It is not placed near the piece, since the tests report the
  // contact themselves through Touch.
  GameObject& Thing(int layer) {
    GameObject& o = zw.w.CreateGameObject("thing");
    o.layer = layer;
    o.AddComponent<engine::BoxCollider2D>();
    return o;
  }
  BrokenBeam& Beam(int parts, bool brakeAll) {
    GameObject& o = zw.w.CreateGameObject("bridge");
    o.transform().position({30, 2});
    o.layer = Layers::BEAM;
    auto& beam = o.AddComponent<BrokenBeam>();
    beam.boxCollider2D = &o.AddComponent<engine::BoxCollider2D>();
    beam.manualBrokenBeamOPIndex = kPlankLook;
    beam.brakeAll = brakeAll;
    beam.beamParts = parts;
    // The pieces lie one unit apart and centred on the beam: five parts on a beam at x 30 come out
    // at 28, 29, 30, 31 and 32, as the spawner test checks.
    beam.beamPartsPositions = BrokenBeam::Layout(1, parts);
    return beam;
  }
};

// Calls the piece's collision handler directly instead of letting two bodies meet, which fixes the
// impact exactly. The velocity lies along x alone, so its length is the given speed. The other
// object must carry a Collider2D.
void Touch(BrokenBeamCrate& piece, GameObject& other, float speed) {
  engine::Collision2D c;
  c.collider = other.GetComponent<engine::Collider2D>();
  c.otherCollider = piece.boxColl2D.get();
  c.relativeVelocity = {speed, 0};
  piece.OnCollisionEnter2D(c);
}

// True when nothing of an earlier use is left on the piece. It reads each shard's own active flag,
// so a shard left switched on is noticed even while the piece itself is off. Whether the piece is
// active is for the caller to check.
bool Whole(const BrokenBeamCrate& piece) {
  bool shardsHidden = true;
  for (const auto& s : piece.brokenBeamShards) shardsHidden = shardsHidden && !s->gameObject().activeSelf();
  return shardsHidden && !piece.shattered() && !piece.isActivated && piece.destroyedParts == 0 &&
         piece.boxColl2D->enabled() && piece.rb2D->bodyType() == engine::RigidbodyType2D::Kinematic;
}

TEST(BeamPiece, WhatBreaksItAndWhatSetsItFalling) {
  enum class Who { Car, Wreck, Road, Zombie, DeadZombie };
  struct Case {
    const char* what;
    bool touchedFirst;
    Who who;
    float speed;
    // The two are independent: a piece the car touched first and that then shatters has both,
    // while a dead zombie breaks a resting piece without setting it falling.
    bool breaks, falls;
  };
  // Until the car has touched it, a piece ignores even an impact of 30 from the road, a wreck or a
  // living zombie. After that the impact must exceed the break force, so 10 against 10 leaves it
  // whole and 10.5 shatters it, but a wreck needs no such speed and breaks it at 0.5.
  const Case cases[] = {
      {"touched, an impact at the break force", true, Who::Road, 10, false, true},
      {"touched, an impact above it", true, Who::Road, 10.5f, true, true},
      {"touched, a slow wreck", true, Who::Wreck, 0.5f, true, true},
      {"touched, the car again hard", true, Who::Car, 25, true, true},
      {"touched, a living zombie slowly", true, Who::Zombie, 1, false, true},
      {"untouched, the car hard", false, Who::Car, 25, false, true},
      {"untouched, a wreck", false, Who::Wreck, 30, false, false},
      {"untouched, a hard impact on the road", false, Who::Road, 30, false, false},
      {"untouched, a living zombie", false, Who::Zombie, 30, false, false},
      {"untouched, a dead zombie", false, Who::DeadZombie, 0.5f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Beams b;
    BrokenBeamCrate& piece = b.Piece();
    GameObject& car = b.Thing(Layers::CAR);
    if (c.touchedFirst) {
      Touch(piece, car, 3);
      ASSERT_TRUE(piece.isActivated);
      ASSERT_FALSE(piece.shattered()) << "the car's first touch only sets it falling";
    }
    GameObject* other = nullptr;
    if (c.who == Who::Car) other = &car;
    if (c.who == Who::Wreck) other = &b.Thing(Layers::WRECK);
    if (c.who == Who::Road) other = &b.Thing(Layers::ROAD);
    if (c.who == Who::Zombie || c.who == Who::DeadZombie) {
      auto& z = b.zw.Place(ZombiePlacement::Kind::Small, 40, 0, 1, "idle");
      if (c.who == Who::DeadZombie) z.ReportBulletCollision({2000, 500});
      other = &z.bones.front()->gameObject();
      // Living and dead zombies share this layer, so the different results in the table must come
      // from the zombie's state.
      ASSERT_EQ(other->layer, Layers::ZOMBIE);
    }
    Touch(piece, *other, c.speed);
    EXPECT_EQ(piece.shattered(), c.breaks);
    // The body type is read here because a break clears isActivated but leaves a falling body
    // Dynamic.
    EXPECT_EQ(piece.rb2D->bodyType() == engine::RigidbodyType2D::Dynamic, c.falls);
    if (c.breaks) {
      EXPECT_FALSE(piece.boxColl2D->enabled());
      EXPECT_FALSE(piece.isActivated);
      for (const auto& s : piece.brokenBeamShards) EXPECT_TRUE(s->gameObject().activeSelf());
    }
  }
}

// However its shards go, the piece returns to its pool whole, and only once all four are gone.
TEST(BeamPiece, ItReturnsWholeOnceEveryShardIsHidden) {
  enum class Gone { Timer, OffScreen, Collector };
  struct Case {
    const char* what;
    Gone gone;
  };
  const Case cases[] = {{"three seconds pass", Gone::Timer},
                        {"the shards leave the screen", Gone::OffScreen},
                        {"the collector hides the shards", Gone::Collector}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Beams b;
    BrokenBeamCrate& piece = b.Piece();
    Touch(piece, b.Thing(Layers::CAR), 3);
    // A speed of 2 is far below the break force; it shatters the piece because a wreck hits it
    // after the car's touch.
    Touch(piece, b.Thing(Layers::WRECK), 2);
    ASSERT_TRUE(piece.shattered());
    ASSERT_EQ(piece.brokenBeamShards.size(), 4u);
    b.zw.w.RunFrames(30);  // half a second
    for (size_t i = 0; i < 4; ++i) {
      // Checked before shard i goes, so the last pass finds the piece still out with three of its
      // four shards gone. In the timer case the loop hides nothing.
      EXPECT_TRUE(piece.gameObject().activeSelf()) << i << " shards gone";
      BrokenBeamShard& shard = *piece.brokenBeamShards[i];
      if (c.gone == Gone::OffScreen) shard.OnBecameInvisible();
      if (c.gone == Gone::Collector) shard.gameObject().SetActive(false);
    }
    if (c.gone == Gone::Timer) {
      b.zw.w.RunFrames(120);
      EXPECT_TRUE(piece.gameObject().activeSelf()) << "2.5 s after the break";
      // The 30 frames above and the 120 before this make 2.5 s at 60 frames a second; 42 more
      // bring it to 3.2 s, past the three-second limit.
      b.zw.w.RunFrames(42);
    }
    EXPECT_FALSE(piece.gameObject().activeSelf());
    EXPECT_TRUE(Whole(piece));
    // Its pool hands it out again, and it takes a new touch as a fresh piece.
    BrokenBeamCrate& again = b.Piece();
    // The same address shows that the pool reused the piece and did not build another from its
    // prefab.
    EXPECT_EQ(&again, &piece);
    // An impact of 30 would shatter a piece still marked as touched, so surviving it proves that
    // the mark was cleared.
    Touch(again, b.Thing(Layers::ROAD), 30);
    EXPECT_FALSE(again.shattered()) << "untouched again";
  }
}

TEST(BeamPiece, TheCollectorReturnsItWholeWhateverItsState) {
  struct Case {
    const char* what;
    bool touched, shattered;
    bool byContact;
  };
  const Case cases[] = {{"resting, met by the collector", false, false, true},
                        {"falling, met by the collector", true, false, true},
                        {"shattered, met by the collector", true, true, true},
                        {"falling, switched off by the collector", true, false, false},
                        {"shattered, switched off by the collector", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Beams b;
    BrokenBeamCrate& piece = b.Piece();
    if (c.touched) Touch(piece, b.Thing(Layers::CAR), 3);
    // A wreck breaks only a piece the car has touched, so a shattered case has to be a touched one
    // too.
    if (c.shattered) Touch(piece, b.Thing(Layers::WRECK), 3);
    GameObject& collector = b.Thing(Layers::OBJCOLLECTOR);
    if (c.byContact) {
      piece.OnTriggerEnter2D(*collector.GetComponent<engine::Collider2D>());
    } else {
      // No handler is called with the collector here, so the piece has to be made whole by being
      // switched off.
      piece.gameObject().SetActive(false);
    }
    EXPECT_FALSE(piece.gameObject().activeSelf());
    EXPECT_TRUE(Whole(piece));
  }
}

TEST(BrokenBeam, ItsSpawnerLaysThePiecesRestingAndABeamThatBreaksAllDropsThemAtATouch) {
  Beams b;
  BrokenBeam& beam = b.Beam(5, false);
  GameObject& spawnerObject = b.zw.w.CreateGameObject("beam spawner");
  auto& spawner = spawnerObject.AddComponent<BrokenBeamSpawner>();
  spawner.brokenBeam = &beam;
  spawner.boxCollider2D = &spawnerObject.AddComponent<engine::BoxCollider2D>();
  GameObject& camTrigger = b.Thing(Layers::CAMTRIGGER);
  spawner.OnTriggerEnter2D(*camTrigger.GetComponent<engine::Collider2D>());
  // The repeat must not lay a second set, which would make ten pieces. The direct call reaches the
  // spawner although it is disabled by now.
  spawner.OnTriggerEnter2D(*camTrigger.GetComponent<engine::Collider2D>());
  ASSERT_EQ(beam.pieces().size(), 5u) << "laid once";
  EXPECT_FALSE(beam.boxCollider2D->enabled());
  EXPECT_FALSE(spawner.enabled());
  for (size_t i = 0; i < 5; ++i) {
    const BrokenBeamCrate& piece = *beam.pieces()[i];
    EXPECT_NEAR(piece.transform().position().x, 28 + static_cast<float>(i), 1e-4f);
    EXPECT_FLOAT_EQ(piece.brakeForce, 10);
    EXPECT_EQ(piece.rb2D->bodyType(), engine::RigidbodyType2D::Kinematic);
  }
  beam.Touched(Layers::CAR);
  EXPECT_EQ(beam.pieces().size(), 5u) << "a beam that waits for its spawner ignores touches";

  BrokenBeam& all = b.Beam(4, true);
  GameObject& other = b.zw.w.CreateGameObject("all spawner");
  auto& allSpawner = other.AddComponent<BrokenBeamSpawner>();
  allSpawner.brokenBeam = &all;
  // For a beam with brakeAll the spawner's trigger lays nothing; the pieces come from Touched.
  allSpawner.OnTriggerEnter2D(*camTrigger.GetComponent<engine::Collider2D>());
  EXPECT_TRUE(all.pieces().empty()) << "whole until touched";
  // The road does not count as a touch, while the container below does.
  all.Touched(Layers::ROAD);
  EXPECT_TRUE(all.pieces().empty());
  all.Touched(Layers::CONTAINER);
  ASSERT_EQ(all.pieces().size(), 4u);
  for (const auto& piece : all.pieces()) {
    EXPECT_EQ(piece->rb2D->bodyType(), engine::RigidbodyType2D::Dynamic);
    // These pieces fall without being marked as touched, unlike those the car sets falling, so the
    // road's impact of 30 leaves them whole.
    EXPECT_FALSE(piece->isActivated);
    Touch(*piece, b.Thing(Layers::ROAD), 30);
    EXPECT_FALSE(piece->shattered()) << "shatters only once the car has touched it";
  }
}

TEST(BrokenBeam, ThePoolIsChosenByTheSpritesName) {
  struct Case {
    const char* sprite;
    int pool;
  };
  // The whole name has to match: "most_damaged" gives 3, but the same name with " 2" after it
  // falls back to pool 0.
  for (Case c : {Case{"hangar_roof_transparent_damaged 1", 1}, Case{"most_alternative_damaged", 2},
                 Case{"most_damaged", 3}, Case{"most_damaged 2", 0}, Case{"", 0}}) {
    EXPECT_EQ(BrokenBeam::PoolOfSprite(c.sprite), c.pool) << c.sprite;
  }
  Beams b;
  BrokenBeam& beam = b.Beam(1, false);
  beam.manualBrokenBeamOPIndex = 2;
  EXPECT_EQ(beam.GetBrokenBeamOPIndex(), 2);
  // A negative index hands the choice to the sprite's name, whereas the 2 set above was used as it
  // stood.
  beam.manualBrokenBeamOPIndex = -1;
  EXPECT_EQ(beam.GetBrokenBeamOPIndex(), 0) << "no picture, no name";
}

}  // namespace
