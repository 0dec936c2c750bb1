#pragma once

/// Kind of a current zombie (ZombieNew::type): it chooses the skin list, the hit counter and the card.
enum class ZombieType : int { Small = 0, Big = 1, Large = 2, Boss = 3 };

/// The kinds and skins of the older zombie family. The older family's `Zombie`
/// derives from this, so they read as `Zombie::ZombieType` and
/// `Zombie::SmallZombieSkin`; the stage's hit counters, kill totals and skin
/// lists use them for both families.
struct ZombieKinds {
  enum class ZombieType : int { Small = 0, Big = 1, Large = 2, Boss = 3 };
  static constexpr int kZombieTypeCount = 4;

  enum class SmallZombieSkin : int {
    Green = 0,
    CircularSaw = 1,
    Scythe = 2,
    Shovel = 3,
    GreyPilot = 4,
    RedJacket = 5,
    Halloween = 6,
    Indian = 7,
    Santa = 8,
    Electric = 9,
    Cyberpunk = 10,
    Vampire = 11,
    Mechanical = 12,
    Christmas = 13,
    Explorer = 14,
    IndianRed = 15,
    IndianRedSpear = 16,
    Beach = 17,
    Cowboy = 18
  };
  static constexpr int kSmallZombieSkinCount = 19;
  enum class BigZombieSkin : int { Green = 0, TwoHeaded = 1, Fire = 2, Halloween = 3, Jungle = 4, Yeti = 5, Beach = 6 };
  static constexpr int kBigZombieSkinCount = 7;
  /// Skins of the Large kind.
  enum class BigRunningZombieSkin : int { Green = 0, BlueWithBarrel = 1, Fire = 2, Toxic = 3 };
  static constexpr int kBigRunningZombieSkinCount = 4;
  enum class BossZombieSkin : int { Brown = 0, Indian = 1, Electric = 2, Astronaut = 3 };
  static constexpr int kBossZombieSkinCount = 4;
};
