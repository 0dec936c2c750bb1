#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

/// The physics layers of the game's objects. Actors compare a collider's
/// object layer with these numbers; ray and overlap masks hold bit n for each
/// layer n they list.
class Layers {
 public:
  static constexpr int CAR = 8;
  static constexpr int ROAD = 9;
  static constexpr int FINISH = 10;
  static constexpr int OBSTACLE = 11;
  static constexpr int CRATEPART = 12;
  static constexpr int TRIGGER = 13;
  static constexpr int GUN = 14;
  static constexpr int DECOR = 15;
  static constexpr int WALL = 16;
  static constexpr int ZOMBIE = 17;
  static constexpr int ZOMBIEATTACK = 18;
  static constexpr int OBJCOLLECTOR = 19;
  static constexpr int BEAM = 20;
  static constexpr int CIRCULAR = 21;
  static constexpr int HANGINGZOMBIEBONE = 22;
  static constexpr int ZOMBIEASOBSTACLE = 23;
  static constexpr int CAMTRIGGER = 24;
  static constexpr int GEYSER = 25;
  static constexpr int BROKENBEAMCRATE = 26;
  static constexpr int CONTAINER = 27;
  static constexpr int WRECK = 28;
  static constexpr int ROADFORZOMBIES = 29;
  static constexpr int TREE = 30;

  /// The layer table: the name of each of the 32 layers ("" for unused ones).
  /// Ground rays and the water zone look "Road", "Beam" and "Zombie" up by name.
  static constexpr std::array<std::string_view, 32> kNames = {"Default",
                                                              "TransparentFX",
                                                              "Ignore Raycast",
                                                              "",
                                                              "Water",
                                                              "UI",
                                                              "",
                                                              "",
                                                              "Car",
                                                              "Road",
                                                              "Finish",
                                                              "Obstacle",
                                                              "CratePart",
                                                              "Trigger",
                                                              "Gun",
                                                              "Decor",
                                                              "Wall",
                                                              "Zombie",
                                                              "ZombieAttack",
                                                              "ObjCollector",
                                                              "Beam",
                                                              "Circular",
                                                              "HangingZombieBone",
                                                              "ZombieAsObstacle",
                                                              "CamTrigger",
                                                              "Geyser",
                                                              "BrokenBeamCrate",
                                                              "Container",
                                                              "Wreck",
                                                              "RoadForZombies",
                                                              "Tree",
                                                              ""};

  /// The layer of a name, or −1.
  static constexpr int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i) {
      if (kNames[i] == name) return i;
    }
    return -1;
  }
  static constexpr std::string_view LayerToName(int layer) { return layer >= 0 && layer < 32 ? kNames[layer] : ""; }

  /// Names the game's layers in the engine's layer table (project settings, once at start).
  static void RegisterNames();

  /// A mask with the bits of the given layers.
  static constexpr uint32_t Mask(std::initializer_list<int> layers) {
    uint32_t m = 0;
    for (int l : layers) m |= (l >= 0 && l < 32) ? (1u << l) : 0u;
    return m;
  }
};

static_assert(Layers::NameToLayer("Road") == Layers::ROAD);
static_assert(Layers::NameToLayer("Beam") == Layers::BEAM);
static_assert(Layers::NameToLayer("Zombie") == Layers::ZOMBIE);
