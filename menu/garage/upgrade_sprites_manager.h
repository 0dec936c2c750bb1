#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/data/game_data_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

/// The icons of one car's upgrades, each kind's by level.
struct UpgradeSprites {
  bool loaded = false;
  std::vector<engine::render::SpritePtr> turboSprites, wheelSprites, armorSprites, gunSprites, fuelSprites,
      weightSprites, engineSprites, TransmissionSprites;
  /// The array of a kind; empty for a kind outside the eight.
  const std::vector<engine::render::SpritePtr>& Of(GameDataManager::CarUpgrade kind) const;
};

/// The upgrade icons of every car, with a default icon per kind for a car
/// whose array of that kind is empty.
class UpgradeSpritesManager : public engine::Component {
 public:
  static inline engine::Ref<UpgradeSpritesManager> I;

  /// Index = car id.
  std::vector<UpgradeSprites> upgradeSprites;
  std::array<engine::render::SpritePtr, GameDataManager::kUpgradeCount> defaultSprites;
  /// Fills a car's arrays the first time its icons are asked for (its pictures are drawn on demand).
  std::function<void(UpgradeSprites&, int carID)> loader;

  void Awake() override;
  void OnDestroy() override;

  /// The icon of the kind's next part for that car's current level (the top part once maxed).
  engine::render::SpritePtr GetSprite(GameDataManager::CarUpgrade kind, int carID);
  /// The car's fully upgraded part of the kind.
  engine::render::SpritePtr GetSteelPassSprite(GameDataManager::CarUpgrade kind, int carID);

 private:
  engine::render::SpritePtr Pick(GameDataManager::CarUpgrade kind, int carID, int level);
};
