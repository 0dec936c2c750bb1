#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace art::rigs {

/// Things a look carries besides its colours.
enum class Accessory {
  Saw,  // a circular saw in the front hand
  Scythe,
  Shovel,
  Spear,
  Barrel,      // strapped to the back
  SecondHead,  // beside the first
  Helmet,      // round, with a visor
  Glow,        // a halo of light around the body
  Hat,         // a brimmed hat
  PointyHat,   // a soft cap with a bobble
  Feathers,
  Pumpkin,  // over the head
  Cape,
  Goggles,
  Flames,  // on the shoulders and head
  Fur,     // a shaggy coat
  Bolts,   // metal plates and rivets
};

/// Colours and accessories of one look; the name is the skin's name in the rig
/// and the card's name in the collection.
struct Look {
  std::string_view name;
  engine::Color flesh;
  engine::Color shirt;
  engine::Color pants;
  engine::Color hair;
  engine::Color eyes;
  std::vector<Accessory> accessories;
  /// Colour of the first accessory that takes one (hat, cape, glow, helmet).
  engine::Color accent = engine::Color::white();
};

/// The looks of each kind, in the order the game numbers them.
std::span<const Look> SmallZombieLooks();
std::span<const Look> BigZombieLooks();
std::span<const Look> LargeZombieLooks();
std::span<const Look> BossZombieLooks();

}  // namespace art::rigs
