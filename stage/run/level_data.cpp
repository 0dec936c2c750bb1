/*
 * Picks the skin a new zombie wears, as the number of a value in its kind's skin enumeration. The
 * public calls fetch the festive flags from the live stage controller and use the global random
 * generator, then pass both down to a function that draws from the list of that kind. Only small
 * zombies can get a festive skin.
 */
#include "stage/run/level_data.h"

#include <algorithm>

#include "engine/core/random.h"
#include "stage/run/level_controller.h"

namespace {

// Each listed skin is equally likely, and a skin listed twice is twice as likely. An empty list
// gives 0, so the index is never taken from an empty range.
template <class Skin>
int Pick(const std::vector<Skin>& skins, engine::Random& random) {
  if (skins.empty()) return 0;
  return static_cast<int>(skins[static_cast<size_t>(random.Range(0, static_cast<int>(skins.size())))]);
}

FestiveSkins StageFestiveSkins() {
  FestiveSkins festive;
  // Without a stage controller all three flags stay off.
  if (LevelController* level = LevelController::I.get()) {
    festive.santa = level->needToAddSantaZombieSkinInList;
    festive.christmas = level->needToAddSanta2ZombieSkinInList;
    festive.halloween = level->needToAddHalloweenZombieSkinInList;
  }
  return festive;
}

}  // namespace

// Both zombie type enumerations are cast to the same numbers, so their order has to match the
// cases of SkinOf.
int LevelData::GetZombieSkinID(ZombieKinds::ZombieType type) const {
  return SkinOf(static_cast<int>(type), StageFestiveSkins(), engine::Random::Global());
}

int LevelData::GetZombieSkinID(ZombieType type) const {
  return SkinOf(static_cast<int>(type), StageFestiveSkins(), engine::Random::Global());
}

int LevelData::SkinOf(int type, const FestiveSkins& festive, engine::Random& random) const {
  switch (type) {
    case 0:
      // An empty list leaves early; otherwise the draw would consist of festive slots alone.
      return smallZombieSkins.empty() ? 0 : GetSmallZombieSkin(festive, random);
    case 1:
      return Pick(bigZombieSkins, random);
    case 2:
      return Pick(bigRunningZombieSkins, random);
    case 3:
      return Pick(bossZombieSkins, random);
    default:
      return 0;
  }
}

int LevelData::GetSmallZombieSkin() const { return GetSmallZombieSkin(StageFestiveSkins(), engine::Random::Global()); }

// One draw over the listed skins and three festive slots: each festive skin that
// is on comes with 1 / (n + 3); a slot that is off falls back to the list.
int LevelData::GetSmallZombieSkin(const FestiveSkins& festive, engine::Random& random) const {
  const int n = static_cast<int>(smallZombieSkins.size());
  const int r = random.Range(0, n + 3);
  if (r == n && festive.santa) return static_cast<int>(SmallZombieSkin::Santa);
  if (r == n + 1 && festive.christmas) return static_cast<int>(SmallZombieSkin::Christmas);
  if (r == n + 2 && festive.halloween) return static_cast<int>(SmallZombieSkin::Halloween);
  if (r < n) return static_cast<int>(smallZombieSkins[static_cast<size_t>(r)]);
  // With 2 listed skins and no festive ones, each gets 1/5 directly and half of the 3/5 that lands
  // here, 1/2 in all.
  return Pick(smallZombieSkins, random);
}

bool LevelData::ListsSmallSkin(SmallZombieSkin skin) const {
  return std::find(smallZombieSkins.begin(), smallZombieSkins.end(), skin) != smallZombieSkins.end();
}
