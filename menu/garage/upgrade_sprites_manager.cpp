/*
 * Finds the icon for a car's upgrade kind at a given level. Both public getters go through Pick,
 * which has the car's arrays filled on first use, takes the entry for the level and falls back to
 * the kind's default icon.
 */
#include "menu/garage/upgrade_sprites_manager.h"

#include "core/util/log.h"
#include "engine/core/static_resets.h"

using Kind = GameDataManager::CarUpgrade;
using engine::render::SpritePtr;

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(UpgradeSpritesManager::I);

const std::vector<SpritePtr>& UpgradeSprites::Of(Kind kind) const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<SpritePtr> kNone;
  switch (kind) {
    case Kind::Turbo:
      return turboSprites;
    case Kind::Tire:
      return wheelSprites;
    case Kind::Armor:
      return armorSprites;
    case Kind::Weapon:
      return gunSprites;
    case Kind::Fuel:
      return fuelSprites;
    case Kind::Weight:
      return weightSprites;
    case Kind::Engine:
      return engineSprites;
    case Kind::Transmission:
      return TransmissionSprites;
    default:
      return kNone;
  }
}

void UpgradeSpritesManager::Awake() {
  if (!I) I = this;
}

void UpgradeSpritesManager::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

SpritePtr UpgradeSpritesManager::Pick(Kind kind, int carID, int level) {
  const int k = static_cast<int>(kind);
  // Keeps the index into defaultSprites in range for None and other outside values.
  if (k < 0 || k >= GameDataManager::kUpgradeCount) return nullptr;
  const std::vector<SpritePtr>* sprites = nullptr;
  if (carID >= 0 && carID < static_cast<int>(upgradeSprites.size())) {
    UpgradeSprites& car = upgradeSprites[static_cast<size_t>(carID)];
    if (!car.loaded && loader) loader(car, carID);
    // Set even when there is no loader, so the loader must be in place before a car's icons are
    // first asked for.
    car.loaded = true;
    sprites = &car.Of(kind);
  }
  if (!sprites || sprites->empty()) return defaultSprites[static_cast<size_t>(k)];
  if (level < 0) level = 0;
  // With three icons, level 0 gives the first, and level 3 or more gives the last.
  return level < static_cast<int>(sprites->size()) ? (*sprites)[static_cast<size_t>(level)] : sprites->back();
}

SpritePtr UpgradeSpritesManager::GetSprite(Kind kind, int carID) {
  const int level = GameDataManager::I ? GameDataManager::I->GetCarUpgradeLevel(carID, kind) : 0;
  return Pick(kind, carID, level);
}

SpritePtr UpgradeSpritesManager::GetSteelPassSprite(Kind kind, int carID) {
  const int k = static_cast<int>(kind);
  if (k < 0 || k >= GameDataManager::kUpgradeCount) {
    Log::Error("Wrong car upgrade idx !");
    return nullptr;
  }
  // The level, 1048576, lies far beyond the array's length, so Pick ends on the last icon.
  return Pick(kind, carID, 1 << 20);
}
