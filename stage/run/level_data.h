#pragma once

#include <vector>

#include "engine/render/gradient.h"
#include "stage/run/zombie_kinds.h"

namespace engine {
class Random;
}

/// The festive small-zombie skins a run may add to its stage's list.
struct FestiveSkins {
  bool santa = false;
  bool christmas = false;
  bool halloween = false;
};

/// One stage's data: the skins its zombies may wear, the colour of the dust its
/// wheels throw up and whether it snows. Read-only during a run.
class LevelData {
 public:
  using SmallZombieSkin = ZombieKinds::SmallZombieSkin;
  using BigZombieSkin = ZombieKinds::BigZombieSkin;
  using BigRunningZombieSkin = ZombieKinds::BigRunningZombieSkin;
  using BossZombieSkin = ZombieKinds::BossZombieSkin;

  engine::render::Gradient groundParticlesGradient;
  std::vector<SmallZombieSkin> smallZombieSkins;
  std::vector<BigZombieSkin> bigZombieSkins;
  std::vector<BigRunningZombieSkin> bigRunningZombieSkins;
  std::vector<BossZombieSkin> bossZombieSkins;
  bool enableSnow = false;

  /// The skin of a new zombie of that kind: a value of the kind's skin enumeration.
  int GetZombieSkinID(ZombieKinds::ZombieType type) const;
  int GetZombieSkinID(ZombieType type) const;
  /// A small zombie's skin, with the festive skins the stage controller switched on for this run.
  int GetSmallZombieSkin() const;
  int GetSmallZombieSkin(const FestiveSkins& festive, engine::Random& random) const;
  bool ListsSmallSkin(SmallZombieSkin skin) const;

 private:
  int SkinOf(int type, const FestiveSkins& festive, engine::Random& random) const;
};
